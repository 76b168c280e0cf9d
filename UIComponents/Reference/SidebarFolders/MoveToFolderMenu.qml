pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.States

// "Move to folder" as a submenu: every folder of the store in its order, a
// check on the note's own, then "Remove from folder" (only for a filed note).
Menu {
    id: menu
    objectName: "moveToFolderMenu"
    required property FolderStore folderStore
    property string currentFolderId: ""
    signal move(string folderId)
    title: qsTr("Move to folder")

    MenuItem {
        objectName: "noFoldersYet"
        visible: menu.folderStore.count === 0
        height: visible ? implicitHeight : 0
        enabled: false
        text: qsTr("No folders yet")
    }
    Instantiator {
        model: menu.folderStore
        delegate: MenuItem {
            required property string folderId
            required property string name
            objectName: "moveTo_" + name
            text: name
            checkable: false
            // Delegates can outlive the menu for a moment as a row goes away.
            checked: menu !== null && folderId.toLowerCase() === menu.currentFolderId.toLowerCase()
            indicator: Icon {
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                visible: parent.checked // qmllint disable type
                name: "checkmark"; size: 11; color: Theme.textSecondary
            }
            leftPadding: 24
            onTriggered: menu.move(folderId)
        }
        onObjectAdded: (index, object) => menu.insertItem(index + 1, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
    MenuSeparator { visible: menu.folderStore.count > 0; height: visible ? implicitHeight : 0 }
    MenuItem {
        objectName: "menuRemoveFromFolder"
        visible: menu.folderStore.count > 0
        height: visible ? implicitHeight : 0
        text: qsTr("Remove from folder")
        enabled: menu.currentFolderId !== ""
        onTriggered: menu.move("")
    }
}
