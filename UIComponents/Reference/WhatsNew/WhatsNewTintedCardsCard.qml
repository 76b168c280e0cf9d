import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// The first three features, each on a tinted card of its own.
WhatsNewLayoutFrame {
    id: card
    objectName: "whatsNewTintedCardsCard"
    width: 440
    bottomPadding: 22
    headerGap: 20
    subtitle: qsTr("The latest improvements, from smarter AI to a cleaner interface.")

    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: WhatsNewSamples.layoutFeatures
            Rectangle {
                id: tinted
                required property var modelData
                width: parent.width
                height: row.height + 28
                radius: 14
                color: Theme.brandTint
                Row {
                    id: row
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    Rectangle {
                        width: 38
                        height: 38
                        radius: 9
                        color: Theme.controlSurface
                        WhatsNewGlyph { anchors.centerIn: parent; name: tinted.modelData.icon; size: 17; color: Theme.velmoraBlue }
                    }
                    WhatsNewFeatureText {
                        width: row.width - 50
                        title: tinted.modelData.title
                        subtitle: tinted.modelData.subtitle
                    }
                }
            }
        }
    }
}
