pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// The threaded document: an avatar and a thread line beside each turn, the
// speaker's name above the text; the live speaker last, without a line.
Column {
    id: layout
    objectName: "txThreaded"
    property TranscriptRowsModel entries
    property var live: null
    width: parent ? parent.width : 0
    spacing: 22

    Repeater {
        model: layout.entries
        delegate: Row {
            id: turn
            required property string time
            required property string text
            required property bool isMe
            width: layout.width
            spacing: 12
            Column {
                width: 22
                height: body.height
                spacing: 6
                STAvatar { isMe: turn.isMe; name: TranscriptTurns.turnName(turn.isMe); size: 22 }
                Rectangle {
                    objectName: "threadLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 2
                    height: Math.max(0, parent.height - 28)
                    radius: 1
                    color: Theme.border
                }
            }
            Column {
                id: body
                width: turn.width - 34
                spacing: 6
                Text {
                    text: TranscriptTurns.turnName(turn.isMe)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.textSecondary
                }
                Text {
                    width: parent.width
                    text: turn.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.ceil(font.pixelSize * 1.25) + 3
                    color: Theme.textPrimary
                }
            }
        }
    }
    Row {
        objectName: "txLiveRow"
        visible: layout.live !== null
        width: layout.width
        spacing: 12
        STAvatar { isMe: layout.live ? layout.live.isMe : false; name: layout.live ? layout.live.name : ""; size: 22 }
        Column {
            spacing: 6
            Text {
                text: layout.live ? layout.live.name : ""
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Theme.textSecondary
            }
            STSpeakingInline { name: layout.live ? layout.live.name : ""; isMe: layout.live ? layout.live.isMe : false; size: 16 }
        }
    }
}
