pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// The karaoke highlight: the speaker's name in capitals and colour above
// large text; the live speaker last.
Column {
    id: layout
    objectName: "txKaraoke"
    property TranscriptRowsModel entries
    property var live: null
    width: parent ? parent.width : 0
    spacing: 18

    component Header: Text {
        property bool isMe: false
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        font.capitalization: Font.AllUppercase
        color: isMe ? "#5B7CFA" : "#1FA98A" // the speaker colours of every layout
    }

    Repeater {
        model: layout.entries
        delegate: Column {
            id: turn
            required property string text
            required property bool isMe
            width: layout.width
            spacing: 5
            Header { isMe: turn.isMe; text: TranscriptTurns.turnName(turn.isMe) }
            Text {
                width: parent.width
                text: turn.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: Font.Medium
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(font.pixelSize * 1.25) + 4
                color: Theme.textPrimary
            }
        }
    }
    Column {
        objectName: "txLiveRow"
        visible: layout.live !== null
        spacing: 5
        Header { objectName: "txLiveHeader"; isMe: layout.live ? layout.live.isMe : false; text: layout.live ? layout.live.name : "" }
        STSpeakingInline { name: layout.live ? layout.live.name : ""; isMe: layout.live ? layout.live.isMe : false; size: 18 }
    }
}
