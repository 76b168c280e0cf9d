import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// The turn being spoken: its words appear one every 0.24 s with a braille
// glyph behind them, then the whole line rests in its finished colour for
// seven steps. What shows is a function of the clock alone.
TXText {
    id: line
    objectName: "txLiveLine"
    property string full
    property real size: 15
    property color base: Theme.textMuted
    property color done: Theme.textPrimary
    property color brailleColor: Theme.velmoraBlue
    property bool reduceMotion: Theme.reduceMotion
    // Seconds since 2001; tests pin it, the timeline moves it.
    property real time: clock.time
    readonly property var words: TXSample.words(full)
    readonly property string typingMarkup: reduceMotion ? "" : TXPhases.liveLineMarkup(words, time, base, brailleColor)
    readonly property bool typing: typingMarkup !== ""

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: line.visible && !line.reduceMotion
    }

    text: typing ? typingMarkup : full
    textFormat: typing ? Text.StyledText : Text.PlainText
    font.pixelSize: size
    lineSpacing: 3
    color: done
}
