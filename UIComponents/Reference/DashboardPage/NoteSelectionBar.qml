import QtQuick
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The floating capsule over a multi-selection: how many notes are picked,
// a clear button, "Add to folder" with the folder picker, and Move to
// Trash. Each action reports while the notes are still selected, then the
// selection is emptied.
Item {
    id: bar
    required property NoteSelectionModel selection
    required property FolderStore folderStore
    signal moveToFolder(string folderId)
    signal deleteNotes()
    readonly property color trashRed: FolderTileStyle.color("E5484D")
    implicitWidth: content.implicitWidth
    implicitHeight: 44

    ShadowLayer { source: capsule; blur: 18; offsetY: 6; color: Qt.rgba(0, 0, 0, 0.14) }
    ContinuousRectangle {
        id: capsule
        anchors.fill: parent
        capsule: true
        color: Theme.controlSurface
        borderWidth: 1
        borderColor: Theme.border
    }

    Row {
        id: content
        height: parent.height
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 10
            rightPadding: 12
            spacing: 8
            Rectangle {
                objectName: "selectionCount"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(20, countText.implicitWidth + 8)
                height: 20
                radius: height / 2
                color: Theme.velmoraBlue
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: Number(bar.selection.count).toString()
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: "white"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Selected")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Item {
                objectName: "clearSelection"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: clearHover.hovered ? Theme.chipBackground : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
                }
                Icon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 11
                    color: clearHover.hovered ? Theme.textPrimary : Theme.textMuted
                }
                PointingHandHover { id: clearHover; changesCursor: false }
                TapHandler { onTapped: bar.selection.clear() }
            }
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 22; color: Theme.border }
        Item {
            id: folderButton
            objectName: "selectionAddToFolder"
            anchors.verticalCenter: parent.verticalCenter
            width: folderLabel.implicitWidth + 24 + 8
            height: 36
            Rectangle {
                x: 4
                width: parent.width - 8
                height: parent.height
                radius: 9
                color: folderHover.hovered ? Theme.chipBackground : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
            }
            Row {
                id: folderLabel
                anchors.centerIn: parent
                spacing: 7
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "folder.badge.plus"; size: 13; color: Theme.textPrimary }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Add to folder")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
            }
            PointingHandHover { id: folderHover; changesCursor: false }
            TapHandler { onTapped: picker.open() }
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 22; color: Theme.border }
        Item {
            objectName: "selectionTrash"
            anchors.verticalCenter: parent.verticalCenter
            width: 32 + 12
            height: 32
            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 32
                radius: 16
                color: trashHover.hovered ? Qt.rgba(bar.trashRed.r, bar.trashRed.g, bar.trashRed.b, 0.12) : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
            }
            Icon { anchors.centerIn: parent; name: "trash"; size: 14; color: bar.trashRed }
            PointingHandHover { id: trashHover; changesCursor: false }
            HoverTip { text: qsTr("Move to Trash") }
            TapHandler {
                onTapped: {
                    bar.deleteNotes()
                    bar.selection.clear()
                }
            }
        }
    }

    // Above the bar, which sits at the window's bottom edge.
    ArrowPopover {
        id: picker
        objectName: "selectionFolderPopover"
        anchorItem: folderButton
        arrowEdge: Qt.BottomEdge
        FolderPickerPopover {
            id: pickerContent
            folderStore: bar.folderStore
            currentFolderId: ""
            onSelected: (folderId) => {
                bar.moveToFolder(folderId)
                picker.close()
                bar.selection.clear()
            }
            onCloseRequested: picker.close()
        }
    }
}
