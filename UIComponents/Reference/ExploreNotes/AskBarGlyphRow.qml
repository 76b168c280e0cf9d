import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The row inside the border treatments: the AI sparkle, the placeholder and send.
RowLayout {
    id: row
    property string placeholder: qsTr("Ask anything")
    anchors.fill: parent
    spacing: 10

    Icon {
        name: "sparkles"
        size: 14
        lineWidth: ExplorationGallery.symbolStroke(Font.Medium)
        color: Theme.velmoraBlue
    }
    Text {
        textFormat: Text.PlainText
        text: row.placeholder
        font.pixelSize: 15
        color: Theme.textMuted
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    AskBarCircleButton {}
}
