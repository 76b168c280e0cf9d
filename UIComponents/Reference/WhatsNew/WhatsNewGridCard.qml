import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// The short features in two columns of tinted cells, row by row.
WhatsNewLayoutFrame {
    id: card
    objectName: "whatsNewGridCard"
    width: 460
    bottomPadding: 20
    headerGap: 22
    subtitle: qsTr("The latest improvements in one place.")

    Grid {
        id: grid
        objectName: "gridCells"
        width: parent.width
        columns: 2
        columnSpacing: 14
        rowSpacing: 14
        Repeater {
            model: WhatsNewSamples.shortFeatures
            Rectangle {
                id: cell
                required property var modelData
                width: (grid.width - 14) / 2 // qmllint disable unqualified
                height: cellColumn.implicitHeight
                radius: 14
                color: Theme.surfaceMuted
                Column {
                    id: cellColumn
                    width: parent.width
                    padding: 14
                    Rectangle {
                        width: 38
                        height: 38
                        radius: 10
                        color: Theme.brandTint
                        WhatsNewGlyph { anchors.centerIn: parent; name: cell.modelData.icon; size: 17; color: Theme.velmoraBlue }
                    }
                    Item { width: 1; height: 12 }
                    Text {
                        width: parent.width - 28
                        bottomPadding: 3
                        wrapMode: Text.WordWrap
                        text: cell.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        width: parent.width - 28
                        wrapMode: Text.WordWrap
                        text: cell.modelData.blurb
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
