import QtQuick
import QtQuick.Shapes

// A turning arc: 70 % of a circle, round caps, one turn every 0.8 s while it
// is on screen. It takes `size` by `size`; half the line width reaches outside.
Item {
    id: root
    property color color: "black"
    property real size: 14
    property real lineWidth: 2
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        id: arc
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: root.size / 2
                radiusY: root.size / 2
                startAngle: 0
                sweepAngle: 252
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 800
            loops: Animation.Infinite
            running: root.visible && root.Window.window !== null && root.Window.window.visible
        }
    }
}
