import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Participants

// The card a participants list row shows while the pointer rests on it: a
// large avatar, the name, the calendar mark for people from the calendar,
// and the e-mail address.
Rectangle {
    id: card
    property string name: ""
    property bool isMe: false
    property string email: ""
    property url photoURL
    property bool isFromCalendar: false
    // The pointer is over the card.
    readonly property bool hovered: hover.hovered

    width: 300
    implicitWidth: 300
    implicitHeight: row.implicitHeight + 28
    color: Theme.appBackground

    HoverHandler { id: hover }

    Row {
        id: row
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 12
        Avatar {
            id: bigAvatar
            anchors.verticalCenter: parent.verticalCenter
            size: 48
            name: card.name
            isMe: card.isMe
            photoURL: card.photoURL
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - bigAvatar.width - parent.spacing
            spacing: 2
            Row {
                spacing: 6
                width: parent.width
                Text {
                    objectName: "cardName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (calendarMark.visible ? 20 : 0))
                    text: card.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Icon {
                    id: calendarMark
                    objectName: "calendarMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.isFromCalendar
                    name: "calendar"
                    size: 14
                    color: Theme.velmoraBlue
                    HoverHandler { id: markHover }
                    ToolTip.visible: markHover.hovered
                    ToolTip.text: qsTr("From Google Calendar")
                }
            }
            Text {
                objectName: "cardEmail"
                visible: card.email.length > 0
                width: parent.width
                text: card.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }
    }
}
