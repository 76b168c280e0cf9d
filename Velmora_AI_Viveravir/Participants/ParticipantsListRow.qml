import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// One person in the participants list: avatar, name and the "YOU" badge;
// Edit and Remove while the row or its card is hovered (no Edit for people
// from the calendar, no Remove for the user); the hover card after a rest.
// With `selectable`, a click on the avatar and name asks to open the person
// (the user's own row answers nothing), and the name underlines while hovered.
Item {
    id: row
    required property string participantId
    required property string name
    required property bool isMe
    required property string email
    required property url photoURL
    required property bool isFromCalendar
    property bool selectable: false
    // Handed to the hover card, which then lists the person's notes.
    property ParticipantsNavigator navigator: null
    property ParticipantsDirectory store: null
    signal editRequested()
    signal removeRequested()
    signal selectRequested()

    readonly property HoverCardTimer hoverTimer: timer
    height: 16 + 12 + 4

    HoverCardTimer { id: timer }
    HoverHandler {
        id: rowHover
        onHoveredChanged: timer.rowHoverChanged(hovered)
    }

    Rectangle {
        objectName: "rowHighlight"
        anchors.fill: parent
        radius: 6
        color: timer.highlighted ? Theme.chipBackground : "transparent"
        Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutCubic } }
    }
    // The avatar and name; the buttons lie outside it.
    MouseArea {
        objectName: "rowNamePart"
        visible: row.selectable
        width: actions.visible ? actions.x - 4 : row.width
        height: row.height
        cursorShape: row.isMe ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: row.selectRequested()
    }
    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Avatar {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            name: row.name
            isMe: row.isMe
            photoURL: row.photoURL
        }
        Text {
            objectName: "rowName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - 16 - 24 - (youBadge.visible ? youBadge.width + 6 : 0)
                            - (actions.visible ? actions.width + 8 : 0))
            elide: Text.ElideRight
            maximumLineCount: 1
            text: row.name
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.underline: row.selectable && !row.isMe && timer.highlighted
            color: Theme.textPrimary
        }
        Rectangle {
            id: youBadge
            objectName: "youBadge"
            visible: row.isMe
            anchors.verticalCenter: parent.verticalCenter
            width: youText.implicitWidth + 10
            height: youText.implicitHeight + 2
            radius: height / 2
            color: "#8B5CF6"
            Text {
                id: youText
                anchors.centerIn: parent
                text: qsTr("YOU")
                font.pixelSize: 9
                font.weight: Font.DemiBold
                font.letterSpacing: 0.5
                color: "#FFFFFF"
            }
        }
    }
    Row {
        id: actions
        objectName: "rowActions"
        visible: timer.highlighted
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        AbstractButton {
            objectName: "editButton"
            visible: !row.isFromCalendar
            width: editText.implicitWidth
            height: editText.implicitHeight
            // Reached by id, so it is built at once.
            contentItem: Text { id: editText; text: qsTr("Edit"); font.pixelSize: 12; font.weight: Font.Medium; color: Theme.textSecondary } // qmllint disable deferred-property-id
            onClicked: row.editRequested()
        }
        AbstractButton {
            objectName: "removeButton"
            visible: !row.isMe
            width: removeText.implicitWidth
            height: removeText.implicitHeight
            // Reached by id, so it is built at once.
            contentItem: Text { id: removeText; text: qsTr("Remove"); font.pixelSize: 12; font.weight: Font.Medium; color: "#EF4444" } // qmllint disable deferred-property-id
            onClicked: row.removeRequested()
        }
    }

    Popup {
        id: cardPopup
        objectName: "hoverCard"
        visible: timer.showCard
        x: row.width + 6
        y: (row.height - height) / 2
        padding: 0
        closePolicy: Popup.NoAutoClose
        background: Rectangle { color: Theme.appBackground; border.color: Theme.cardBorder; radius: 10 }
        // Reached by id, so it is built at once.
        contentItem: ParticipantHoverCard { // qmllint disable deferred-property-id
            id: hoverCard
            name: row.name
            isMe: row.isMe
            email: row.email
            photoURL: row.photoURL
            isFromCalendar: row.isFromCalendar
            navigator: row.navigator
            store: row.store
            onHoveredChanged: timer.cardHoverChanged(hovered)
        }
    }
}
