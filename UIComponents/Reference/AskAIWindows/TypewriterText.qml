import QtQuick
import Velmora.Design
import Velmora.Reference.AskAIWindows

// Answer text that types itself out; the full text simply stands once done.
Text {
    id: root
    property string fullText: ""
    readonly property bool typing: writer.typing
    text: writer.shown
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: 15
    color: Theme.textPrimary
    Typewriter {
        id: writer
        text: root.fullText
    }
}
