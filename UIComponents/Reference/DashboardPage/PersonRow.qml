import QtQuick
import Velmora.Design
import Velmora.Participants

// One person of a folder's People tab: avatar and name (" (me)" for the
// user), how many of the folder's notes they are in, and the last of them.
// The highlight reaches 8 points past the row on both sides.
Item {
    id: row
    // {id, name, isMe, noteCount, lastNote}
    property var person: ({})
    signal select()
    implicitHeight: 54
    readonly property bool hovering: hover.hovered

    Rectangle {
        x: -8
        width: parent.width + 16
        height: parent.height
        radius: 8
        color: row.hovering ? Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.5) : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: row.select() }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        Row {
            width: row.width - 180
            spacing: 10
            Avatar {
                anchors.verticalCenter: parent.verticalCenter
                size: 34
                name: row.person.name || ""
                isMe: row.person.isMe || false
            }
            Text {
                objectName: "personName"
                anchors.verticalCenter: parent.verticalCenter
                text: (row.person.name || "") + (row.person.isMe ? qsTr(" (me)") : "")
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
        }
        Text {
            objectName: "personNoteCount"
            width: 70
            anchors.verticalCenter: parent.verticalCenter
            text: Number(row.person.noteCount || 0).toString()
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textSecondary
        }
        Text {
            width: 110
            anchors.verticalCenter: parent.verticalCenter
            text: row.person.lastNote || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
}
