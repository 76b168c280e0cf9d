import QtQuick
import QtQuick.Controls.Basic
import Velmora
import Velmora.Design

// Asks the user to connect a calendar; the page decides whether it stands at all.
Rectangle {
    id: banner
    objectName: "connectCalendarBanner"
    // The last connection attempt's failure, shown in place of the invitation.
    property string error: ""
    signal connectRequested()
    signal hideRequested()
    implicitHeight: Math.max(56, textColumn.implicitHeight + 20)
    color: Theme.surfaceMuted

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }

    Row {
        x: 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32; radius: 16
            color: Theme.brandTint
            Icon { anchors.centerIn: parent; name: "calendar"; size: 16; color: Theme.dark ? "#93B4FF" : "#1A56DB" }
        }
        Column {
            id: textColumn
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: qsTr("Connect Google Calendar")
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "calendarBannerDetail"
                width: Math.min(implicitWidth, banner.width - 40 - 44 - 200)
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: banner.error !== "" ? banner.error : qsTr("See your upcoming meetings and start a note in one tap.")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: banner.error !== "" ? Theme.dangerText : Theme.textSecondary
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        PillButton {
            objectName: "connectCalendarButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Connect")
            onClicked: banner.connectRequested()
        }
        Item {
            objectName: "hideCalendarBanner"
            anchors.verticalCenter: parent.verticalCenter
            width: 26; height: 26
            Icon { anchors.centerIn: parent; name: "xmark"; size: 12; color: Theme.textSecondary }
            TapHandler { onTapped: banner.hideRequested() }
            HoverHandler { id: hideHover; cursorShape: Qt.PointingHandCursor }
            ToolTip.visible: hideHover.hovered
            ToolTip.text: qsTr("Dismiss")
        }
    }
}
