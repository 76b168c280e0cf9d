pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// The timestamp rail: a 46-point time column beside each turn, dividers
// between turns and before the live speaker, whose time reads "•••".
Column {
    id: layout
    objectName: "txTimestampRail"
    property TranscriptRowsModel entries
    property var live: null
    readonly property int count: entries ? entries.count : 0
    width: parent ? parent.width : 0
    spacing: 0

    component RailRow: Row {
        id: row
        property string time: ""
        property bool isMe: false
        property string name: ""
        default property alias body: bodyColumn.data
        width: parent ? parent.width : 0
        topPadding: 12
        bottomPadding: 12
        spacing: 14
        Text {
            width: 46
            topPadding: 2
            text: row.time
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.family: "monospace"
            color: Theme.textMuted
        }
        Column {
            id: bodyColumn
            width: row.width - 60
            spacing: 3
            Text {
                text: row.name
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: row.isMe ? "#5B7CFA" : "#1FA98A" // the speaker colours of every layout
            }
        }
    }

    Repeater {
        model: layout.entries
        delegate: Column {
            id: turn
            required property int index
            required property string time
            required property string text
            required property bool isMe
            width: layout.width
            RailRow {
                time: turn.time
                isMe: turn.isMe
                name: TranscriptTurns.turnName(turn.isMe)
                Text {
                    width: parent.width
                    text: turn.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.ceil(font.pixelSize * 1.25) + 2
                    color: Theme.textPrimary
                }
            }
            Rectangle {
                objectName: "railDivider"
                visible: TranscriptTurns.railDividerAfter(turn.index, layout.count, layout.live !== null)
                width: parent.width
                height: 1
                color: Theme.cardBorder
                opacity: 0.5
            }
        }
    }
    RailRow {
        objectName: "txLiveRow"
        visible: layout.live !== null
        time: "\u2022\u2022\u2022"
        isMe: layout.live ? layout.live.isMe : false
        name: layout.live ? layout.live.name : ""
        STSpeakingInline { name: layout.live ? layout.live.name : ""; isMe: layout.live ? layout.live.isMe : false; size: 15 }
    }
}
