import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Design

// The offer to take a note of a meeting that detection found: the
// application's name, "Take note" and a close button that snoozes it.
Item {
    id: notice
    objectName: "meetingDetectedCard"
    property MeetingDetectedCardModel model: null
    readonly property bool shown: model !== null && model.shown

    implicitHeight: shown ? card.height + 12 : 0
    height: implicitHeight
    // Folded away it is hidden, so its buttons leave the accessibility tree
    // and the focus chain too.
    visible: shown || height > 0
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Rectangle {
        id: card
        x: 40
        y: 12 + (notice.shown ? 0 : -16)
        width: notice.width - 80
        height: row.implicitHeight + 24
        radius: 16
        opacity: notice.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        // Warm amber in both appearances, like the bell.
        color: Theme.dark ? "#2A2620" : "#FFFBEB"
        border.width: 1
        border.color: Qt.rgba(0xF5 / 255, 0x9E / 255, 0x0B / 255, 0.25)

        Row {
            id: row
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            spacing: 14
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36; radius: 18
                color: "#FEF3C7"
                Icon { anchors.centerIn: parent; name: "bell.badge"; size: 16; color: "#B45309" }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 36 - takeNote.width - close.width - 3 * row.spacing - 12
                spacing: 3
                Text {
                    text: qsTr("Meeting detected")
                    textFormat: Text.PlainText
                    font.pixelSize: 14; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "meetingDetectedSubtitle"
                    width: parent.width
                    text: notice.model ? notice.model.subtitle : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            Item { width: 12 - row.spacing; height: 1 }
            PillButton {
                id: takeNote
                objectName: "meetingTakeNote"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Take note")
                variant: PillButton.Primary
                size: PillButton.Large
                onClicked: notice.model.takeNote()
            }
            Item {
                id: close
                objectName: "meetingDismiss"
                anchors.verticalCenter: parent.verticalCenter
                width: 26; height: 26
                Icon { anchors.centerIn: parent; name: "xmark"; size: 12; color: Theme.textSecondary }
                TapHandler { onTapped: notice.model.dismiss() }
                HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Dismiss · snooze for 30 minutes")
                Accessible.onPressAction: notice.model.dismiss()
                Accessible.ignored: !visible
                ToolTip.visible: closeHover.hovered
                ToolTip.text: qsTr("Dismiss · snooze for 30 minutes")
            }
        }
    }
}
