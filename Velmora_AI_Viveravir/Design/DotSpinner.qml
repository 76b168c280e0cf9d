import QtQuick
import Velmora.Design

// A braille spinner: steps through ten frames every 80 ms; stands on one
// frame while motion is reduced. Keeps its width whatever frame it shows.
Text {
    id: root
    property real size: 13
    property bool reduceMotion: Theme.reduceMotion
    readonly property alias frameIndex: ticker.index

    text: ticker.frame
    textFormat: Text.PlainText
    font.family: "monospace"
    font.pixelSize: size
    horizontalAlignment: Text.AlignLeft
    width: Math.max(implicitWidth, size * ticker.longestFrame * 0.62)
    Accessible.ignored: true

    DotSpinnerTicker {
        id: ticker
        active: root.visible && root.Window.window !== null
        reduceMotion: root.reduceMotion
    }
}
