pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// Bars that follow the live audio levels and ripple, 30 times a second: as
// smooth as bars this small need, and each ripple redraws the window. Given
// the page's step, they ripple on it instead (each step, 8 to 12.5 times a
// second), in the same frames as the page's other small animations.
Item {
    id: wave
    property var levels: []
    property real barWidth: 2.5
    property real spacing: 3
    // Still bars at their levels' heights, each change eased over 0.08 s.
    property bool ripples: true
    property AnimationStep step: null
    implicitHeight: 24
    height: 24
    clip: false

    NoteLiveWaveformBars {
        id: bars
        levels: wave.levels
        width: wave.width
        barWidth: wave.barWidth
        spacing: wave.spacing
        ripples: wave.ripples
    }
    Timer {
        interval: 33
        repeat: true
        running: wave.visible && wave.ripples && wave.step === null
        onTriggered: wave.advance()
    }
    Connections {
        target: wave.step
        enabled: wave.visible && wave.ripples
        function onStepped() { wave.advance() }
    }
    function advance() { bars.time = Date.now() / 1000 - 978307200 }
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
                Behavior on height {
                    enabled: !wave.ripples
                    NumberAnimation { duration: 80; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
