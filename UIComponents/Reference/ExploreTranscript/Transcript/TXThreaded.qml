pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// The threaded document: each turn's avatar at the top of a thin thread
// line, the speaker's name above the words.
TXPanel {
    id: layout
    objectName: "txThreaded"
    spacing: 22

    Repeater {
        model: TXSample.turnCount
        delegate: Row {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            width: layout.column.width
            spacing: 12
            Column {
                width: 22
                height: body.height
                spacing: 6
                STAvatar { isMe: row.turn.isMe; name: TXSample.shortName(true); size: 22 }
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
                width: row.width - 34
                spacing: 6
                Text {
                    textFormat: Text.PlainText
                    text: TXSample.displayName(row.turn.isMe)
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.textSecondary
                }
                TXTurnText { turn: row.turn; live: TXSample.isLive(row.index); size: 16; lineSpacing: 3 }
            }
        }
    }
}
