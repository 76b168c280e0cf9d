import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.NotePage

// The live card's travelling border: a 1.6-wide ring filled with an angular
// sweep of the speaker's colour that turns a quarter turn a second. While
// motion is reduced it is a still 1.5-wide line at 60 %.
Item {
    id: root
    objectName: "glowBorder"
    property color color: "black"
    property real radius: 14
    property bool reduceMotion: Theme.reduceMotion
    // Milliseconds since the epoch; tests pin it, the timer moves it.
    property real time: Date.now()
    // Milliseconds between readings of the clock.
    property int interval: 16
    readonly property bool turning: !reduceMotion && visible
    readonly property real angle: TranscriptTurns.glowAngle(time)

    Timer {
        interval: root.interval
        repeat: true
        running: root.turning
        onTriggered: root.time = Date.now()
    }
    ContinuousRectangle {
        visible: root.reduceMotion
        anchors.fill: parent
        radius: root.radius
        borderColor: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.6)
        borderWidth: 1.5
    }
    ContinuousRectangle {
        visible: !root.reduceMotion
        anchors.fill: parent
        radius: root.radius
        borderWidth: 1.6
        // The sweep turns clockwise on screen, as the angle grows.
        borderGradient: ConicalGradient {
            centerX: root.width / 2
            centerY: root.height / 2
            angle: -root.angle
            GradientStop { position: 0; color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.15) }
            GradientStop { position: 0.5; color: root.color }
            GradientStop { position: 1; color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.15) }
        }
    }
}
