import QtQuick
import Velmora.Design

// A status dot that breathes: a filled circle of `color`, `size` across.
// Paused it rests at half colour; otherwise, once it has first been shown and
// unless motion is reduced, it swells and fades between full size at full
// opacity and 0.8 size at 0.35 opacity, 0.9 s each way. A dot first shown
// with reduced motion never starts.
Item {
    id: root
    property color color: Theme.velmoraBlue
    property real size: 8
    property bool paused: false
    property bool reduceMotion: Theme.reduceMotion
    // Set once, on the first appearance; pausing and resuming never reset it.
    readonly property bool pulsing: d.pulsing
    readonly property bool active: d.pulsing && !paused && !reduceMotion
    readonly property bool breathing: breath.running
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    QtObject {
        id: d
        property bool pulsing: false
        property bool appeared: false
        function appear() {
            if (appeared || !root.visible)
                return
            appeared = true
            pulsing = !root.reduceMotion
        }
    }
    Component.onCompleted: d.appear()
    onVisibleChanged: d.appear()

    Rectangle {
        id: dot
        objectName: "pulsingDotCircle"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: root.size / 2
        color: root.paused ? Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.5) : root.color
    }

    // Breathing runs while active; leaving it settles back with the theme's
    // short motion so a pause never snaps.
    SequentialAnimation {
        id: breath
        running: root.active && root.visible
        loops: Animation.Infinite
        ParallelAnimation {
            NumberAnimation { target: dot; property: "scale"; to: 0.8; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { target: dot; property: "opacity"; to: 0.35; duration: 900; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: dot; property: "scale"; to: 1; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { target: dot; property: "opacity"; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        }
    }
    onActiveChanged: if (!active) settle.restart()
    ParallelAnimation {
        id: settle
        NumberAnimation { target: dot; property: "scale"; to: 1; duration: Theme.hoverAnimation.duration }
        NumberAnimation { target: dot; property: "opacity"; to: 1; duration: Theme.hoverAnimation.duration }
    }
}
