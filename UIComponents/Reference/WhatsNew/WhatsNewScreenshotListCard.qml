import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// A mock window beside a headline and four feature lines. It has no close
// button: its host closes it.
WhatsNewCardSurface {
    id: card
    objectName: "whatsNewScreenshotListCard"
    signal close()
    width: 680
    implicitHeight: Math.max(220, text.implicitHeight) + 48

    Rectangle {
        id: shot
        x: 24
        y: 24 + (card.height - 48 - height) / 2
        width: 300
        height: 220
        radius: 14
        color: Theme.brandTint
        Rectangle {
            x: 18
            y: 18
            width: parent.width - 36
            height: parent.height - 36
            radius: 10
            color: Theme.controlSurface
            Column {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Row {
                    spacing: 8
                    Rectangle { width: 20; height: 20; radius: 4; color: Theme.velmoraBlue }
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 120; height: 6; radius: 3; color: Theme.border }
                }
                Repeater {
                    model: 3
                    Rectangle { width: parent.width; height: 34; radius: 8; color: Theme.controlSurface }
                }
            }
        }
    }
    Column {
        id: text
        x: shot.x + shot.width + 20
        y: 24 + (card.height - 48 - height) / 2
        width: card.width - 48 - 300 - 20
        WhatsNewPill { text: qsTr("New") }
        Item { width: 1; height: 12 }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Your notes just got smarter")
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 16 }
        Column {
            spacing: 14
            Repeater {
                model: WhatsNewSamples.screenshotRows
                Row {
                    id: line
                    required property var modelData
                    spacing: 12
                    Item {
                        width: 22
                        height: 22
                        WhatsNewGlyph { anchors.centerIn: parent; name: line.modelData.icon; size: 17; color: Theme.velmoraBlue }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: Theme.textPrimary
                    }
                }
            }
        }
        Item { width: 1; height: 18 }
        WhatsNewPrimaryLabel { width: parent.width; radius: 12; text: qsTr("Check it out") }
    }
}
