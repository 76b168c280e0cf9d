import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A symbol of the note-page mock-ups, its stroke set by a font weight.
Icon {
    property int weight: Font.Normal
    lineWidth: ExplorationGallery.symbolStroke(weight)
}
