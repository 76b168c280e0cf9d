pragma ComponentBehavior: Bound
import QtQuick
import Velmora.QuickAccess
import Velmora.Design

// A row of capsule bars following the live audio levels; flat while paused.
Item {
    id: root
    property var levels: []
    property bool paused: false
    property bool dark: Theme.dark
    height: 20

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Repeater {
            model: WaveformBars.barCount(root.width)
            Rectangle {
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                width: 2.5
                radius: width / 2
                height: WaveformBars.barHeight(WaveformBars.levelAt(root.levels ? root.levels : [], index), root.paused)
                color: root.paused ? Qt.rgba(Theme.token("textMuted", root.dark).r, Theme.token("textMuted", root.dark).g,
                                             Theme.token("textMuted", root.dark).b, 0.45)
                                   : Theme.token("velmoraBlue", root.dark)
                Behavior on height { NumberAnimation { duration: 80; easing.type: Easing.OutQuad } }
            }
        }
    }
}
