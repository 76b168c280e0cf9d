import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A symbol and a text side by side, as the galleries' chips and controls
// draw them; the text is medium whatever the symbol's weight. The caller
// sets the spacing.
Row {
    id: root
    property string symbol
    property string text
    property real iconSize: 11
    property real textSize: 12
    property int iconWeight: Font.DemiBold
    property color color: Theme.textSecondary

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        size: root.iconSize
        lineWidth: ExplorationGallery.symbolStroke(root.iconWeight)
        color: root.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.text
        font.pixelSize: root.textSize
        font.weight: Font.Medium
        color: root.color
    }
}
