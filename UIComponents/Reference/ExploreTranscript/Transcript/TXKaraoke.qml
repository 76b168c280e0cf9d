pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// Karaoke: a small upper-case speaker header over large text; on the live
// turn the spoken words turn dark, the current one blue, the rest faint.
TXPanel {
    id: layout
    objectName: "txKaraoke"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time
    readonly property var liveWords: TXSample.liveWords
    readonly property string highlight: reduceMotion ? ""
        : TXPhases.highlightMarkup(liveWords, time, Theme.textPrimary, Theme.velmoraBlue,
                                   Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.4))
    topPadding: 22; bottomPadding: 22; leftPadding: 22; rightPadding: 22
    spacing: 18

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: layout.visible && !layout.reduceMotion
    }

    Repeater {
        model: TXSample.turnCount
        delegate: Column {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            width: layout.column.width
            spacing: 5
            Text {
                objectName: "txKaraokeHeader"
                textFormat: Text.PlainText
                text: TXSample.displayName(row.turn.isMe).toUpperCase()
                font.pixelSize: 10
                font.weight: Font.Bold
                font.letterSpacing: 0.6
                color: TXSample.accentColor(row.turn.isMe)
            }
            TXText {
                objectName: row.live ? "txKaraokeLive" : "txKaraokeText"
                readonly property bool lit: row.live && layout.highlight !== ""
                text: lit ? layout.highlight : row.turn.text
                textFormat: lit ? Text.StyledText : Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Medium
                lineSpacing: 4
            }
        }
    }
}
