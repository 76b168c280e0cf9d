import QtQuick
import Velmora.Design
import Velmora.Mocks
import Velmora.Reference.Kit
import Velmora.Reference.States

// The amber strip that offers automatic meeting detection: "Turn on"
// switches it on, the cross dismisses the offer; either one ends it.
Rectangle {
    id: promo
    required property MockMeetingDetections detection
    implicitHeight: 46
    color: Theme.dark ? "#3B2F0F" : "#FFFBEB"

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.dark ? "#6B530F" : "#FDE68A"
    }
    Row {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: Theme.dark ? "#4A3B12" : "#FEF3C7"
            Icon { anchors.centerIn: parent; name: "bell.badge"; size: 14; color: Theme.dark ? "#FCD34D" : "#B45309" }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                text: qsTr("Auto-detect your meetings")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: Math.max(0, promo.width - 20 - 28 - 12 - trailing.width - 20 - 24)
                elide: Text.ElideRight
                text: qsTr("Get a reminder to record when Zoom or Teams starts a call \u2014 fully on your computer.")
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        KitPillButton {
            objectName: "promoTurnOn"
            anchors.verticalCenter: parent.verticalCenter
            variant: PillButton.Secondary
            text: qsTr("Turn on")
            onClicked: promo.detection.enabled = true
        }
        Item {
            objectName: "promoDismiss"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            Icon { anchors.centerIn: parent; name: "xmark"; size: 11; color: Theme.textMuted }
            PointingHandHover {}
            HoverTip { text: qsTr("Dismiss") }
            TapHandler { onTapped: promo.detection.dismissedPromoCard = true }
        }
    }
}
