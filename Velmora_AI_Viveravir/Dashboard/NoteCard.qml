import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Participants

// One saved note on the dashboard: icon tile, title, the summary or the
// processing state, and the time label or (while hovered) the note's menu.
Item {
    id: card
    required property string noteId
    required property string title
    required property string time
    required property string summary
    required property bool starred
    required property bool summarizing
    required property string processingLabel
    required property bool selected
    // The note's people beside the time: up to four avatars and a count of
    // the rest; none while the user is the only one.
    property var people: []
    property int peopleHidden: 0
    property string peopleSummary: ""
    property bool compact: false
    signal select()
    signal toggleStar()
    signal deleteRequested()

    readonly property bool highlighted: hover.hovered || selected
    implicitHeight: 54
    // A row of the notes list to assistive technology: its title, then the
    // time and summary; pressing it opens the note.
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: summarizing ? processingLabel : (summary !== "" ? time + ", " + summary : time)
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: card.select()

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -10
        anchors.rightMargin: -10
        radius: 10
        color: card.highlighted ? Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6) : "transparent"
        border.width: 1
        border.color: card.compact || card.highlighted ? Theme.cardBorder : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
        Behavior on border.color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.select() }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 34; height: 34; radius: 8
            color: Theme.cardBorder
            Icon { anchors.centerIn: parent; name: "doc.text.fill"; size: 15; color: Theme.textSecondary; opacity: card.highlighted ? 1 : 0.85 }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            width: card.width - 34 - 12 - 12 - trailing.width - (stack.visible ? stack.width + 12 : 0)
            Text {
                objectName: "noteCardTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Row {
                visible: card.summarizing
                spacing: 5
                InlineSpinner { width: 10; height: 10; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: card.processingLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.dark ? "#60A5FA" : "#1A56DB"
                }
            }
            Text {
                visible: !card.summarizing && card.summary !== ""
                width: parent.width
                text: card.summary
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }
    }
    Row {
        id: stack
        objectName: "noteCardPeople"
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        visible: card.people.length > 0
        spacing: -6
        Accessible.role: Accessible.StaticText
        Accessible.name: card.peopleSummary
        Accessible.ignored: !visible
        Repeater {
            model: card.people
            delegate: Item {
                id: person
                required property var modelData
                width: 20
                height: 20
                Avatar {
                    anchors.fill: parent
                    size: 20
                    name: person.modelData.name
                    isMe: person.modelData.isMe
                    photoURL: person.modelData.photoURL
                }
                // The ring that parts overlapping avatars.
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.appBackground
                }
            }
        }
        Rectangle {
            visible: card.peopleHidden > 0
            width: 20
            height: 20
            radius: 10
            color: Theme.textMuted
            border.width: 2
            border.color: Theme.appBackground
            Text {
                anchors.centerIn: parent
                text: "+" + card.peopleHidden
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(timeLabel.implicitWidth, 26)
        height: 26
        Text {
            id: timeLabel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !hover.hovered && !menu.visible
            text: card.time
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }
        Item {
            objectName: "noteCardMenuButton"
            anchors.right: parent.right
            width: 26; height: 26
            visible: hover.hovered || menu.visible
            Icon { anchors.centerIn: parent; name: "ellipsis"; size: 14; color: Theme.textSecondary }
            TapHandler { onTapped: menu.popup() }
        }
        Menu {
            id: menu
            MenuItem { text: card.starred ? qsTr("Unstar") : qsTr("Star"); onTriggered: card.toggleStar() }
            MenuSeparator {}
            MenuItem { text: qsTr("Move to Trash"); onTriggered: card.deleteRequested() }
        }
    }
}
