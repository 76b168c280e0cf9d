import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The card's header: its title and a chevron at the trailing edge, drawn only.
RowLayout {
    objectName: "ueHeader"
    width: parent ? parent.width : implicitWidth
    spacing: 8

    Text {
        textFormat: Text.PlainText
        text: qsTr("Upcoming events")
        font.family: Theme.brandFamily
        font.weight: Font.Medium
        font.pixelSize: 17
        color: Theme.textPrimary
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    Icon {
        name: "chevron.down"
        size: 11
        lineWidth: ExplorationGallery.symbolStroke(Font.Bold)
        color: Theme.textMuted
    }
}
