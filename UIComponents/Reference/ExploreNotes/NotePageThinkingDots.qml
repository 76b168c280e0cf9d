pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The mark at the end of a line being transcribed: a ring, then three dots.
Row {
    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Theme.token("textMuted", false)
    }
    Row {
        objectName: "thinkingDots"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Repeater {
            model: 3
            Rectangle { width: 4; height: 4; radius: 2; color: Theme.token("textMuted", false) }
        }
    }
}
