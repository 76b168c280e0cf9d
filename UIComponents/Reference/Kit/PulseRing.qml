import QtQuick
import Velmora.Design

// The ring behind the live speaker's avatar: it swells from 0.7 to full
// size while fading from 80 % to 20 %, and back, 0.6 s each way; still at
// 0.7 and 80 % while motion is reduced or it is off screen.
Rectangle {
    id: ring
    objectName: "pulseRing"
    property color ringColor: "black"
    property bool reduceMotion: Theme.reduceMotion
    readonly property bool pulsing: !reduceMotion && visible
    width: 28
    height: 28
    radius: 14
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(ringColor.r, ringColor.g, ringColor.b, 0.35)
    scale: 0.7
    opacity: 0.8

    SequentialAnimation {
        running: ring.pulsing
        loops: Animation.Infinite
        onRunningChanged: if (!running) { ring.scale = 0.7; ring.opacity = 0.8 }
        ParallelAnimation {
            NumberAnimation { target: ring; property: "scale"; from: 0.7; to: 1; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: ring; property: "opacity"; from: 0.8; to: 0.2; duration: 600; easing.type: Easing.InOutQuad }
        }
        ParallelAnimation {
            NumberAnimation { target: ring; property: "scale"; to: 0.7; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { target: ring; property: "opacity"; to: 0.8; duration: 600; easing.type: Easing.InOutQuad }
        }
    }
}
