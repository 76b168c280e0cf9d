import QtQuick
import Velmora.Design

// A grey placeholder bar that breathes between full and half opacity,
// 0.9 s each way, while it is on screen. `holdStill` keeps it at full
// opacity (cards that honour reduce motion set it).
Rectangle {
    id: bar
    objectName: "skeletonBar"
    property bool holdStill: false
    property real breath: 1
    readonly property bool breathing: breathe.running
    radius: 4
    color: Theme.chipBackground
    opacity: holdStill ? 1 : breath

    SequentialAnimation on breath {
        id: breathe
        running: bar.visible && !bar.holdStill
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.5; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.5; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        // A bar shown again starts from full opacity.
        onStopped: bar.breath = 1
    }
}
