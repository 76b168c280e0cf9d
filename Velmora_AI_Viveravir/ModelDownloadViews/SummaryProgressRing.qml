import QtQuick
import QtQuick.Shapes
import Velmora.Design

// A download's progress as a ring: a faint track, an arc from twelve
// o'clock clockwise (never shorter than 2 %), the percentage inside.
Item {
    id: ring
    property real progress: 0
    property real size: 16
    property real line: 2
    property color tint: Theme.velmoraBlue
    property bool showPercent: false
    // What stands inside when shown, and how large and in which colour.
    property string label: Math.round(progress * 100) + "%"
    property real labelScale: 0.26
    property color labelColor: Theme.textPrimary
    readonly property real shownFraction: Math.max(Math.min(progress, 1), 0.02)
    property real animatedFraction: shownFraction
    Behavior on animatedFraction { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeColor: Qt.rgba(ring.tint.r, ring.tint.g, ring.tint.b, 0.18)
            strokeWidth: ring.line
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.size / 2; centerY: ring.size / 2
                radiusX: (ring.size - ring.line) / 2; radiusY: (ring.size - ring.line) / 2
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
                radiusX: (ring.size - ring.line) / 2; radiusY: (ring.size - ring.line) / 2
                startAngle: -90; sweepAngle: 360 * ring.animatedFraction
            }
        }
    }
    Text {
        visible: ring.showPercent
        anchors.centerIn: parent
        text: ring.label
        textFormat: Text.PlainText
        font.pixelSize: ring.labelScale * ring.size
        font.weight: Font.DemiBold
        color: ring.labelColor
    }
}
