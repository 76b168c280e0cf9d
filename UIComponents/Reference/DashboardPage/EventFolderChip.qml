import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.States

// The folder an event is filed under, as a capsule tinted in the folder's
// colour, or "Add to folder" while the row is hovered or the menu is open.
// A click opens the menu of every folder, with "Remove from folder".
Item {
    id: chip
    objectName: "eventFolderChip"
    required property ReferenceUpcomingEvents events
    property string eventId: ""
    // The row is hovered.
    property bool showWhenEmpty: false
    readonly property alias model: chipModel
    readonly property alias menu: menu

    EventFolderChipModel {
        id: chipModel
        events: chip.events
        eventId: chip.eventId
        showWhenEmpty: chip.showWhenEmpty
    }

    opacity: chipModel.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { enabled: !Theme.reduceMotion; NumberAnimation { duration: 160; easing.type: Easing.OutQuad } }
    implicitWidth: capsule.width
    implicitHeight: capsule.height
    width: visible ? implicitWidth : 0
    height: implicitHeight

    readonly property color nameColor: chipModel.tinted ? chipModel.tint : Theme.textBody
    readonly property color chevronColor: chipModel.tinted ? Qt.rgba(chipModel.tint.r, chipModel.tint.g, chipModel.tint.b, 0.7) : Theme.textMuted

    ContinuousRectangle {
        id: capsule
        objectName: "folderChipCapsule"
        width: label.width + 16
        height: label.height + 10
        capsule: true
        color: chipModel.tinted ? Qt.rgba(chipModel.tint.r, chipModel.tint.g, chipModel.tint.b, 0.16) : Theme.chipBackground
        Row {
            id: label
            x: 8
            y: 5
            spacing: 6
            FolderIcon {
                visible: chipModel.hasFolder
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                colorHex: chipModel.folderColorHex
                symbol: chipModel.folderSymbol
                emoji: chipModel.folderEmoji
            }
            Text {
                objectName: "folderChipName"
                visible: chipModel.hasFolder
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 160)
                text: chipModel.folderName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: chip.nameColor
            }
            Icon {
                visible: chipModel.hasFolder
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 9
                color: chip.chevronColor
            }
            Icon {
                visible: !chipModel.hasFolder
                anchors.verticalCenter: parent.verticalCenter
                name: "folder.badge.plus"
                size: 11
                color: Theme.textMuted
            }
            Text {
                objectName: "folderChipAdd"
                visible: !chipModel.hasFolder
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Add to folder")
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textMuted
            }
        }
        // Takes the click, so the row under it does not open the event.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                chipModel.menuOpen = true
                menu.open()
            }
        }
    }

    Connections {
        target: chipModel
        function onChanged() {
            if (!chipModel.menuOpen && menu.opened)
                menu.close()
        }
    }

    Popup {
        id: menu
        objectName: "folderMenu"
        y: capsule.height + 6
        x: Math.round((capsule.width - width) / 2)
        width: 230
        padding: 6
        // Modal without a dim: a click on the menu or beside it never reaches the row below.
        modal: true
        dim: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: chipModel.menuOpen = false
        background: ContinuousRectangle {
            radius: 10
            color: Theme.appBackground
            borderWidth: 1
            borderColor: Theme.border
        }
        contentItem: Column { // qmllint disable deferred-property-id
            spacing: 2
            Repeater {
                model: chip.events.folders
                HoverMenuRow {
                    id: folderRow
                    required property string folderId
                    required property string name
                    required property string colorHex
                    required property string symbol
                    required property string emoji
                    objectName: "folderMenuRow_" + name
                    width: menu.availableWidth // qmllint disable unqualified
                    onTriggered: chipModel.choose(folderId) // qmllint disable unqualified
                    Row {
                        width: parent.width
                        spacing: 8
                        FolderIcon {
                            id: rowIcon
                            anchors.verticalCenter: parent.verticalCenter
                            size: 16
                            colorHex: folderRow.colorHex
                            symbol: folderRow.symbol
                            emoji: folderRow.emoji
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - rowIcon.width - 8 - 12 - 8 - 11
                            text: folderRow.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Item { width: 12; height: 1 }
                        Icon {
                            objectName: "folderMenuCheck"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: folderRow.folderId === chipModel.assignedId // qmllint disable unqualified
                            name: "checkmark"
                            size: 11
                            color: Theme.textSecondary
                        }
                    }
                }
            }
            Text {
                objectName: "noFolders"
                visible: chip.events.folders.count === 0
                leftPadding: 8
                rightPadding: 8
                topPadding: 6
                bottomPadding: 6
                text: qsTr("No folders yet")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textMuted
            }
            Item {
                visible: chip.events.folders.count > 0
                width: menu.availableWidth
                height: 5
                Rectangle { y: 2; width: parent.width; height: 1; color: Theme.border }
            }
            HoverMenuRow {
                objectName: "removeFromFolder"
                width: menu.availableWidth
                enabled: chipModel.hasAssignment
                onTriggered: chipModel.removeFromFolder()
                Text {
                    text: qsTr("Remove from folder")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: chipModel.hasAssignment ? Theme.textPrimary : Theme.textMuted
                }
            }
        }
    }
}
