import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The 48-point strip over the page: the way back and, on a finished note,
// the options menu, over a translucent tint with a soft highlight.
Item {
    id: topBar
    objectName: "noteTopBar"
    required property NotePageModel model
    height: 48
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(Theme.appBackground.r, Theme.appBackground.g, Theme.appBackground.b, 0.92)
    }
    Rectangle {
        width: parent.width
        height: 8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.32) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: 92
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        TopBarIconButton {
            objectName: "noteBack"
            systemImage: "chevron.left"
            accessibleName: qsTr("Back")
            onClicked: topBar.model.back()
        }
    }
    NoteOptionsMenu {
        objectName: "noteOptions"
        visible: topBar.model.showsOptionsMenu
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        isStarred: topBar.model.starred
        onRename: topBar.model.showRenameHint()
        onToggleStar: topBar.model.toggleStar()
        onDeleteNote: topBar.model.deleteNote()
    }
}
