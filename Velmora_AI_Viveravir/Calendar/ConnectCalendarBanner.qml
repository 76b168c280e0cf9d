import QtQuick
import QtQuick.Controls
import Velmora.Calendar
import Velmora.Design

// A full-width strip inviting the user to connect a calendar: badge, two
// lines of text, "Connect" and a dismiss button. The page that shows it
// decides whether it stands at all and what the two choices do.
Item {
    id: root
    objectName: "connectCalendarBanner"
    // The last connection attempt's failure, shown in place of the invitation.
    property string error: ""
    property bool dark: Theme.dark
    // Off in tests that read the colours of a state at once.
    property bool animated: true
    signal connectRequested()
    signal hideRequested()

    implicitHeight: row.height + 18
    implicitWidth: 600

    Rectangle {
        id: strip
        anchors.fill: parent
        color: Theme.adaptive(0xEBF5FF, 0x16213A, 1, root.dark)
    }
    Rectangle {
        id: hairline
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.adaptive(0xE9EAEB, 0x38383A, 1, root.dark)
    }

    Item {
        id: row
        x: 20
        y: 9
        width: root.width - 40
        height: Math.max(badge.height, texts.height, connect.height, dismiss.height)

        GoogleCalendarBadge {
            id: badge
            size: 30
            dark: root.dark
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            id: texts
            objectName: "bannerTexts"
            x: badge.width + 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            // Leaves at least 12 before the buttons.
            width: Math.max(0, connect.x - 12 - x)
            Text {
                id: titleText
                objectName: "bannerTitle"
                // Never cut: it wraps when the strip is narrow.
                width: texts.width
                wrapMode: Text.Wrap
                text: qsTr("Connect Google Calendar")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.adaptive(0x111827, 0xF2F2F7, 1, root.dark)
            }
            Text {
                id: subtitleText
                objectName: "bannerSubtitle"
                readonly property bool failed: root.error !== ""
                width: texts.width
                text: failed ? root.error : qsTr("See your upcoming meetings and start a note in one tap.")
                textFormat: Text.PlainText
                font.pixelSize: 11
                // A failure is read whole, on two lines at most.
                wrapMode: failed ? Text.Wrap : Text.NoWrap
                maximumLineCount: failed ? 2 : 1
                elide: Text.ElideRight
                color: failed ? Theme.token("dangerText", root.dark) : Theme.adaptive(0x4B5563, 0xB0B0B5, 1, root.dark)
            }
        }
        PillButton {
            id: connect
            objectName: "bannerConnect"
            variant: PillButton.Secondary
            size: PillButton.Medium
            dark: root.dark
            animated: root.animated
            text: qsTr("Connect")
            x: dismiss.x - 12 - width
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.connectRequested()
        }
        Item {
            id: dismiss
            objectName: "bannerDismiss"
            width: 24
            height: 24
            x: row.width - width
            anchors.verticalCenter: parent.verticalCenter
            property alias hovered: dismissHover.hovered
            ToolTip.text: qsTr("Dismiss")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Dismiss")
            Accessible.onPressAction: root.hideRequested()
            Accessible.ignored: !visible

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: dismiss.hovered ? Theme.adaptive(0xF3F4F6, 0x2C2C2E, 1, root.dark) : "transparent"
            }
            Icon {
                anchors.centerIn: parent
                name: "xmark"
                size: 11
                lineWidth: 2.25
                color: Theme.adaptive(0x717680, 0x8E8E93, 1, root.dark)
            }
            PointingHandHover { id: dismissHover }
            TapHandler { onTapped: root.hideRequested() }
        }
    }
}
