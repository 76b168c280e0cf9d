pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// A plain list of transcript rows: time, side and text.
Column {
    id: list
    property TranscriptRowsModel rows
    spacing: 10
    Repeater {
        model: list.rows
        delegate: Row {
            required property string time
            required property string text
            required property bool isMe
            width: list.width
            spacing: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: (isMe ? qsTr("Me") : qsTr("Them")) + ", " + time + ": " + text
            Text {
                Accessible.ignored: true
                width: 44
                text: parent.time
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textMuted
            }
            Text {
                Accessible.ignored: true
                width: parent.width - 56
                text: parent.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: parent.isMe ? Theme.textPrimary : Theme.textBody
            }
        }
    }
}
