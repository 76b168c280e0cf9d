import QtQuick
import QtQuick.Shapes
import Velmora.Design

// A small download ring: a faint track and the done part from the top.
Shape {
    id: ring
    property real progress: 0
    property real size: 15
    property real line: 2
    property color tint: Theme.velmoraBlue
    width: size
    height: size
    ShapePath {
        strokeColor: Qt.rgba(ring.tint.r, ring.tint.g, ring.tint.b, 0.2)
        strokeWidth: ring.line
        fillColor: "transparent"
        PathAngleArc {
            centerX: ring.size / 2; centerY: ring.size / 2
            radiusX: (ring.size - ring.line) / 2; radiusY: radiusX
            startAngle: 0; sweepAngle: 360
        }
    }
    ShapePath {
        strokeColor: ring.tint
        strokeWidth: ring.line
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: ring.size / 2; centerY: ring.size / 2
            radiusX: (ring.size - ring.line) / 2; radiusY: radiusX
            startAngle: -90; sweepAngle: 360 * Math.max(0.02, Math.min(ring.progress, 1))
        }
    }
}
