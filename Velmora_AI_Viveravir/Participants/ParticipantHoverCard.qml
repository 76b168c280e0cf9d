import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// The card a participants list row shows while the pointer rests on it: a
// large avatar, the name, the calendar mark for people from the calendar,
// and the e-mail address. Given a navigator (and the store), it also lists
// the person's recent notes, each opening its note, with "View all ›" for
// the person's page.
Rectangle {
    id: card
    property string name: ""
    property bool isMe: false
    property string email: ""
    property url photoURL
    property bool isFromCalendar: false
    property ParticipantsNavigator navigator: null
    property ParticipantsDirectory store: null
    readonly property bool showsRecentNotes: navigator !== null && store !== null
    // The pointer is over the card.
    readonly property bool hovered: hover.hovered
    readonly property ParticipantRecentNotesModel recentNotes: recent

    width: 300
    implicitWidth: 300
    implicitHeight: row.implicitHeight + 28 + (showsRecentNotes ? 1 + section.implicitHeight : 0)
    color: Theme.appBackground

    HoverHandler { id: hover }
    ParticipantRecentNotesModel {
        id: recent
        navigator: card.navigator
        store: card.store
        name: card.name
        email: card.email
    }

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

    Rectangle {
        visible: card.showsRecentNotes
        y: row.implicitHeight + 28
        width: parent.width
        height: 1
        color: Theme.cardBorder
    }
    Column {
        id: section
        objectName: "recentNotes"
        visible: card.showsRecentNotes
        x: 14
        y: row.implicitHeight + 28 + 1
        width: parent.width - 28
        topPadding: 14
        bottomPadding: 14
        spacing: 8
        Item {
            width: parent.width
            height: recentTitle.implicitHeight
            Text {
                id: recentTitle
                text: qsTr("Recent notes")
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textSecondary
            }
            AbstractButton {
                objectName: "viewAll"
                visible: recent.hasNotes
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: viewAllText.implicitWidth
                height: viewAllText.implicitHeight
                onClicked: recent.viewAll()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                // Reached by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: viewAllText
                    text: qsTr("View all ›")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.velmoraBlue
                }
            }
        }
        Text {
            objectName: "noNotesYet"
            visible: !recent.hasNotes
            topPadding: 2
            bottomPadding: 2
            text: qsTr("No notes yet")
            font.pixelSize: 12
            color: Theme.textMuted
        }
        Repeater {
            model: recent.notes
            delegate: AbstractButton {
                id: noteRow
                required property var modelData
                objectName: "recentNote-" + modelData.id
                width: section.width // qmllint disable unqualified
                height: noteColumn.implicitHeight + 8
                hoverEnabled: true
                onClicked: recent.open(modelData.id) // qmllint disable unqualified
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: 6
                    color: noteRow.hovered ? Theme.chipBackground : "transparent"
                    Behavior on color {
                        ColorAnimation {
                            duration: Theme.hoverAnimation.duration
                            easing.type: Easing.Bezier
                            easing.bezierCurve: Theme.hoverAnimation.bezierCurve
                        }
                    }
                }
                contentItem: Item { // qmllint disable deferred-property-id
                    Icon {
                        x: 6 + 3
                        anchors.verticalCenter: parent.verticalCenter
                        name: "doc.text"
                        size: 14
                        color: Theme.textMuted
                    }
                    Column {
                        id: noteColumn
                        x: 6 + 20 + 10
                        width: parent.width - x - 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text {
                            width: parent.width
                            text: noteRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            text: noteRow.modelData.time
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 11
                            color: Theme.textMuted
                        }
                    }
                }
            }
        }
    }
}
