import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A mode menu's label at rest: the mode's name and a small chevron.
Row {
    id: root
    property string mode
    spacing: 3

    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.mode
        font.pixelSize: 13
        color: Theme.textSecondary
    }
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.down"
        size: 10
        lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
        color: Theme.textSecondary
    }
}
