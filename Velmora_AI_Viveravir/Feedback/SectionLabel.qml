import QtQuick
import Velmora.Design

// The caption above a form field.
Text {
    textFormat: Text.PlainText
    font.pixelSize: 13
    font.weight: Font.Medium
    color: Theme.textSecondary
}
