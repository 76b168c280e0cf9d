pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// The timestamp rail: a monospaced time column, the speaker's name in
// their colour above the words, hairlines between the finished turns.
TXPanel {
    id: layout
    objectName: "txTimestampRail"
    topPadding: 6; bottomPadding: 6; leftPadding: 16; rightPadding: 16

    Repeater {
        model: TXSample.turnCount
        delegate: Column {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            width: layout.column.width
            Row {
                topPadding: 12
                bottomPadding: 12
                width: parent.width
                spacing: 14
                Text {
                    objectName: "txRailTime"
                    width: 46
                    topPadding: 2
                    textFormat: Text.PlainText
                    text: row.turn.time
                    font.family: AppFonts.monospaceFamily
                    font.pixelSize: 12
                    color: row.live ? TXSample.accentColor(row.turn.isMe) : Theme.textMuted
                }
                Column {
                    width: parent.width - 46 - 14
                    spacing: 3
                    Text {
                        textFormat: Text.PlainText
                        text: TXSample.displayName(row.turn.isMe)
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: TXSample.accentColor(row.turn.isMe)
                    }
                    TXTurnText { turn: row.turn; live: row.live; size: 15; lineSpacing: 2 }
                }
            }
            Rectangle {
                objectName: "txRailDivider"
                visible: !row.live
                width: parent.width
                height: 1
                color: Theme.border
                opacity: 0.5
            }
        }
    }
}
