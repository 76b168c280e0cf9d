import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The ready card's footer: the instructions preset, then "Was this summary
// helpful?" with two drawn thumbs.
RowLayout {
    objectName: "feedbackFooter"
    Layout.fillWidth: true
    spacing: 10

    Text { textFormat: Text.PlainText; text: "Instructions:"; font.pixelSize: 13; color: Theme.token("textMuted", false) }
    NotePagePresetPill {}
    NotePageRule { vertical: true }
    Text {
        textFormat: Text.PlainText
        text: "Was this summary helpful?"
        font.pixelSize: 12
        color: Theme.token("textMuted", false)
    }
    NotePageSymbol { name: "hand.thumbsup"; size: 12; color: Theme.token("textSecondary", false) }
    NotePageSymbol { name: "hand.thumbsdown"; size: 12; color: Theme.token("textSecondary", false) }
    Item { Layout.fillWidth: true }
}
