import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// A dark promotional panel beside the first three features, progress dots
// and "See what's new". The dark panel keeps its fill in both appearances.
WhatsNewCardSurface {
    id: card
    objectName: "whatsNewDarkPromoCard"
    readonly property color darkFill: "#111928"
    signal close()
    width: 680
    radius: 20
    contactShadow: false
    implicitHeight: Math.max(24 + promo.implicitHeight + 24 + 64 + 24, light.implicitHeight)

    Rectangle {
        objectName: "darkPanel"
        width: 300
        height: card.height
        color: card.darkFill
        Column {
            id: promo
            x: 24
            y: 24
            width: parent.width - 48
            Text {
                bottomPadding: 12
                text: qsTr("New in Velmora")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.6)
            }
            Text {
                bottomPadding: 12
                text: qsTr("Record\nlike a pro.")
                textFormat: Text.PlainText
                font.pixelSize: 30
                font.weight: Font.Bold
                color: "white"
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Smarter AI, live transcripts, and a cleaner workspace, all in one update.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        Rectangle {
            objectName: "promoTile"
            x: 24
            // The tile sits at the panel's foot, at least 24 below the text.
            y: Math.max(promo.y + promo.height + 24, parent.height - 24 - height)
            width: 64
            height: 64
            radius: 14
            color: Theme.velmoraBlue
            Icon { anchors.centerIn: parent; name: "sparkles"; size: 26; color: "white" }
        }
    }
    Item {
        id: lightColumn
        x: 300
        y: (card.height - height) / 2
        width: card.width - 300
        height: light.implicitHeight
        Column {
            id: light
            width: parent.width
            padding: 24
            Column {
                width: parent.width - 48
                spacing: 16
                bottomPadding: 18
                Repeater {
                    model: WhatsNewSamples.darkPromoRows
                    Row {
                        id: promoRow
                        required property var modelData
                        required property int index
                        objectName: "promoRow_" + index
                        width: parent.width
                        spacing: 12
                        Item {
                            width: 24
                            height: 24
                            WhatsNewGlyph { anchors.centerIn: parent; name: promoRow.modelData.icon; size: 18; color: Theme.velmoraBlue }
                        }
                        WhatsNewFeatureText {
                            width: parent.width - 36
                            title: promoRow.modelData.title
                            subtitle: promoRow.modelData.line
                            subtitleSize: 13
                            leading: 0
                        }
                    }
                }
            }
            Row {
                spacing: 6
                bottomPadding: 16
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        width: 44
                        height: 4
                        radius: 2
                        color: index < 2 ? Theme.velmoraBlue : Theme.border
                    }
                }
            }
            WhatsNewPrimaryLabel { width: parent.width - 48; radius: 12; text: qsTr("See what's new") }
        }
        WhatsNewLayoutClose {
            bordered: true
            padding: 16
            x: parent.width - width
            onClicked: card.close()
        }
    }
}
