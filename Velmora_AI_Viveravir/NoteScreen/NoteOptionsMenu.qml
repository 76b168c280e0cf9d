import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The ellipsis button of a finished note, with Rename, Star or Unstar, and
// Move to Trash. Every entry calls back; the page does the work.
Item {
    id: menuButton
    property bool isStarred: false
    signal rename()
    signal toggleStar()
    signal deleteNote()
    implicitWidth: 26
    implicitHeight: 26
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTr("Note options")
    Accessible.onPressAction: menu.open()

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered ? Theme.chipBackground : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
    }
    Icon {
        anchors.centerIn: parent
        name: "ellipsis"
        size: 14
        color: hover.hovered ? Theme.textPrimary : Theme.textSecondary
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: menu.open() }

    Menu {
        id: menu
        objectName: "noteOptionsMenu"
        y: menuButton.height + 4
        x: menuButton.width - width
        MenuItem {
            objectName: "renameEntry"
            text: qsTr("Rename")
            icon.name: "pencil"
            onTriggered: menuButton.rename()
        }
        MenuItem {
            objectName: "starEntry"
            text: menuButton.isStarred ? qsTr("Unstar") : qsTr("Star")
            onTriggered: menuButton.toggleStar()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "trashEntry"
            text: qsTr("Move to Trash")
            palette.windowText: "#EF4444"
            onTriggered: menuButton.deleteNote()
        }
    }
}
