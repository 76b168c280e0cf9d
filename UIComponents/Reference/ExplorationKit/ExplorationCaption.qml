import QtQuick
import Velmora.Design

// A gallery's sub-heading between groups of cards.
Text {
    width: parent ? parent.width : implicitWidth
    topPadding: 6
    textFormat: Text.PlainText
    font.pixelSize: 10
    font.bold: true
    font.letterSpacing: 0.6
    font.capitalization: Font.AllUppercase
    color: Theme.textMuted
}
