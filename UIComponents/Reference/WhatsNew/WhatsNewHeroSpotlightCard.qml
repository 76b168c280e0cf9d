import QtQuick
import Velmora.Design
import Velmora.Settings

// One feature in the spotlight: a mock note on a tinted stage, a tag, a
// headline, its sentence and "Learn more".
WhatsNewCardSurface {
    id: card
    objectName: "whatsNewHeroSpotlightCard"
    signal close()
    width: 360
    implicitHeight: content.implicitHeight + 48

    Column {
        id: content
        x: 24
        y: 24
        width: card.width - 48
        Rectangle {
            width: parent.width
            height: 168
            radius: 14
            color: Theme.brandTint
            Rectangle {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48
                height: mock.implicitHeight + 28
                radius: 10
                color: Theme.controlSurface
                Column {
                    id: mock
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 8
                    Text {
                        text: qsTr("Ask AI")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Rectangle { width: parent.width; height: 6; radius: 3; color: Theme.border }
                    Rectangle { width: 150; height: 6; radius: 3; color: Theme.border }
                    Rectangle {
                        width: 120
                        height: 22
                        radius: 6
                        color: Theme.brandTint
                        border.width: 1
                        border.color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.4)
                    }
                }
            }
        }
        Item { width: 1; height: 18 }
        WhatsNewPill { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("What's new") }
        Item { width: 1; height: 12 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Ask AI, right in your notes")
            textFormat: Text.PlainText
            font.pixelSize: 19
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 6 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Summarize or ask anything about your meeting with ChatGPT, Claude, or Perplexity.")
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.textSecondary
        }
        Item { width: 1; height: 16 }
        WhatsNewPrimaryLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            width: implicitWidth
            radius: 22
            text: qsTr("Learn more")
        }
    }
    WhatsNewLayoutClose {
        bordered: true
        padding: 14
        x: card.width - width
        onClicked: card.close()
    }
}
