pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// The what's-new card: the version badge, the heading, the promise and the
// release's features with hairlines between them, and a close button in
// its corner. `features` holds {id, icon, title, subtitle, sparkle} per
// feature, in display order.
WhatsNewCardSurface {
    id: card
    objectName: "whatsNewCard"
    property string version: ""
    property var features: []
    signal close()

    width: 440
    implicitHeight: content.implicitHeight + 22 + 12
    // Clicks on the card stay on the card.
    MouseArea { width: card.width; height: card.height }

    Column {
        id: content
        x: 28
        y: 22
        width: card.width - 56
        spacing: 0

        Column {
            width: parent.width
            bottomPadding: 24
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: badgeText.implicitWidth + 20
                height: badgeText.implicitHeight + 8
                radius: height / 2
                color: Theme.brandTint
                Text {
                    id: badgeText
                    objectName: "whatsNewBadge"
                    anchors.centerIn: parent
                    text: qsTr("Version %1").arg(card.version)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.brandAccent
                }
            }
            Item { width: 1; height: 12 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("What's new in Velmora")
                textFormat: Text.PlainText
                font.pixelSize: 21
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Item { width: 1; height: 8 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("The latest improvements, from smarter AI to a cleaner interface.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textSecondary
            }
        }

        Repeater {
            model: card.features
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                width: content.width
                Rectangle {
                    objectName: "whatsNewSeparator"
                    visible: entry.index > 0
                    width: parent.width
                    height: 1
                    color: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.5)
                }
                WhatsNewFeatureRow {
                    objectName: "whatsNewFeature_" + entry.index
                    width: parent.width
                    topPadding: 14
                    bottomPadding: 14
                    feature: entry.modelData
                }
            }
        }
    }

    AbstractButton {
        objectName: "whatsNewClose"
        x: card.width - width - 16
        y: 16
        width: 28
        height: 28
        Accessible.name: qsTr("Close")
        onClicked: card.close()
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "xmark"
                size: 13
                lineWidth: 2.2
                color: Theme.textMuted
            }
        }
        PointingHandHover {}
    }
}
