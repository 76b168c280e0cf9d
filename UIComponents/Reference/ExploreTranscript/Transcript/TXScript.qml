pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// The court-reporter script: numbered, ruled monospaced lines led by the
// speaker's name in bold capitals; the live line types itself in behind a
// blinking caret.
TXPanel {
    id: layout
    objectName: "txScript"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time
    readonly property var liveWords: TXSample.liveWords
    readonly property string typingMarkup: reduceMotion ? "" : TXPhases.scriptTypingMarkup(TXSample.liveTurn.isMe, liveWords, time, Theme.textMuted)
    topPadding: 18; bottomPadding: 18; leftPadding: 18; rightPadding: 18

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: layout.visible && !layout.reduceMotion
    }

    Repeater {
        model: TXSample.turnCount
        delegate: Item {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool typing: TXSample.isLive(index) && layout.typingMarkup !== ""
            objectName: "txScriptRow"
            width: layout.column.width
            height: line.height + 18
            Row {
                y: 9
                width: parent.width
                spacing: 12
                Text {
                    id: number
                    objectName: "txScriptNumber"
                    topPadding: 1
                    textFormat: Text.PlainText
                    text: TranscriptTurns.scriptNumber(row.index)
                    font.family: AppFonts.monospaceFamily
                    font.pixelSize: 12
                    color: Theme.textMuted
                    opacity: 0.6
                }
                TXText {
                    id: line
                    objectName: "txScriptLine"
                    width: row.width - number.width - 12
                    textFormat: Text.StyledText
                    text: row.typing ? layout.typingMarkup : TXSample.scriptLineMarkup(row.turn.isMe, row.turn.text, Theme.textPrimary)
                    font.family: AppFonts.monospaceFamily
                    font.pixelSize: 14
                    lineSpacing: 3
                }
            }
            Rectangle {
                objectName: "txScriptRule"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
                opacity: 0.6
            }
        }
    }
}
