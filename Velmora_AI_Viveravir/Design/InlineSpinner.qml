import QtQuick
import QtQuick.Shapes

// A turning arc: 70 % of a circle (or `arcFraction`), round caps, one turn
// every 0.8 s while it is on screen; still while `reduceMotion` is set. It
// takes `size` by `size`; half the line width reaches outside.
Item {
    id: root
    property color color: "black"
    property real size: 14
    property real lineWidth: 2
    property real arcFraction: 0.7
    // The application's arcs always turn; the kit's stand still when asked.
    property bool reduceMotion: false
    // Left to the text beside it unless it speaks for itself ("Loading").
    property bool accessible: false
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: !accessible
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Shape {
        id: arc
        objectName: "spinnerArc"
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
                sweepAngle: 360 * root.arcFraction
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 800
            loops: Animation.Infinite
            running: !root.reduceMotion && root.visible && root.Window.window !== null && root.Window.window.visible
        }
    }
}
