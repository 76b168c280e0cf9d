pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// Bars that follow the live audio levels and ripple every frame.
Item {
    id: wave
    property var levels: []
    property real barWidth: 2.5
    property real spacing: 3
    implicitHeight: 24
    height: 24
    clip: false

    NoteLiveWaveformBars {
        id: bars
        levels: wave.levels
        width: wave.width
        barWidth: wave.barWidth
        spacing: wave.spacing
    }
    FrameAnimation {
        running: wave.visible
        onTriggered: bars.time = Date.now() / 1000 - 978307200
    }
    Row {
        anchors.centerIn: parent
        spacing: wave.spacing
        Repeater {
            model: bars.heights.length
            Rectangle {
                required property int index
                width: wave.barWidth
                height: bars.heights[index]
                radius: width / 2
                color: Theme.textMuted
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
