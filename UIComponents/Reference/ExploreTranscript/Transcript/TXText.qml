import QtQuick
import Velmora.Design

// Transcript text as the gallery's layouts set it: plain, wrapping at its
// full width, with `lineSpacing` points between lines.
Text {
    property real lineSpacing: 0
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.ceil(font.pixelSize * 1.25) + lineSpacing
    color: Theme.textPrimary
}
