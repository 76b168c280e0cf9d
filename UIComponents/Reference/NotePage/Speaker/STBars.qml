pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// Bouncing bars beside a live speaker: capsules 3 wide that swell to 1.5
// and shrink to 0.7 of their height one after the other; still at 0.7 while
// motion is reduced or the bars are off screen.
Row {
    id: root
    objectName: "stBars"
    property color color: "black"
    property int bars: 4
    property bool reduceMotion: Theme.reduceMotion
    readonly property bool bouncing: !reduceMotion && visible
    height: 16
    spacing: 2.5

    Repeater {
        model: root.bars
        delegate: Rectangle {
            id: bar
            required property int index
            objectName: "stBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: TranscriptTurns.bouncingBarHeight(index)
            radius: 1.5
            color: root.color
            transform: Scale {
                id: squeeze
                origin.y: bar.height / 2
                yScale: 0.7
            }
            SequentialAnimation {
                running: root.bouncing
                onRunningChanged: if (!running) squeeze.yScale = 0.7
                PauseAnimation { duration: bar.index * 120 }
                SequentialAnimation {
                    loops: Animation.Infinite
                    NumberAnimation { target: squeeze; property: "yScale"; from: 0.7; to: 1.5; duration: 450; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: squeeze; property: "yScale"; to: 0.7; duration: 450; easing.type: Easing.InOutQuad }
                }
            }
        }
    }
}
