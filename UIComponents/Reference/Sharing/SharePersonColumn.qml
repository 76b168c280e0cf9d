import QtQuick
import Velmora.Design

// A person in the share popover: the name, "(you)" for the user, and the
// address beneath.
Column {
    id: column
    property string name: ""
    property bool isMe: false
    property string address: ""
    spacing: 2
    Row {
        width: parent.width
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, column.width - (youText.visible ? youText.implicitWidth + 4 : 0))
            text: column.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.textPrimary
        }
        Text {
            id: youText
            visible: column.isMe
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("(you)")
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }
    Text {
        width: parent.width
        text: column.address
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 12
        color: Theme.textMuted
    }
}
