pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteScreen
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// One note of the dashboard's list: its tile, title and people, its clock
// time. Under the pointer a checkbox shows at the left and the time gives
// way to the folder button and the options menu. A click on the line opens
// the note; every change goes through the dashboard model.
Item {
    id: row
    required property DashboardModel dashboard
    required property NoteSelectionModel selection
    required property FolderStore folderStore
    property string noteId: ""
    property string dragId: ""
    property string title: ""
    property string subtitle: ""
    property string timeLabel: ""
    property string avatarName: ""
    // The initial tile's fill (already at 22 %) and letter colour.
    property color tileColor: "transparent"
    property color letterColor: "transparent"
    property bool starred: false
    property string folderId: ""
    property bool folderKnown: false
    property string folderName: ""
    property string folderColorHex: ""
    property string folderSymbol: ""
    property string folderEmoji: ""
    // Invalid when the note's folder tints nothing.
    property color folderTint: "transparent"
    readonly property bool hasTint: folderTint.a > 0
    property bool boxed: false
    signal open()

    readonly property bool hovering: hover.hovered
    readonly property bool showFolderMenu: folderPopover.opened
    readonly property bool controlsShown: hovering || showFolderMenu
    readonly property bool selected: selection.selected.indexOf(noteId.toLowerCase()) >= 0 // qmllint disable type

    function faded(c: color, a: real): color { return Qt.rgba(c.r, c.g, c.b, a) }

    implicitHeight: 54
    PointingHandHover { id: hover }

    NoteSelectCheckbox {
        id: checkbox
        objectName: "noteCheckbox"
        anchors.verticalCenter: parent.verticalCenter
        isOn: row.selected
        shown: row.hovering || row.selection.count > 0
        onToggled: row.selection.toggle(row.noteId)
    }

    Item {
        id: body
        objectName: "noteRowBody"
        anchors.left: checkbox.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        height: parent.height

        ContinuousRectangle {
            anchors.fill: parent
            radius: 10
            color: row.hovering ? Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6) : "transparent"
        }
        ContinuousRectangle {
            objectName: "noteRowBorder"
            anchors.fill: parent
            radius: 10
            borderWidth: 1
            borderColor: Theme.border
            opacity: row.boxed || row.hovering ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
        }
        // The trailing controls' own taps reach this handler too: only a tap
        // beside them opens the note.
        TapHandler {
            onTapped: (eventPoint) => {
                const p = controls.mapFromItem(body, eventPoint.position)
                if (!row.controlsShown || !controls.contains(p))
                    row.open()
            }
        }

        // The tile: the lead person's initial, else the document in the folder's tint.
        Item {
            id: tile
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            readonly property bool initial: row.avatarName !== ""
            ContinuousRectangle {
                objectName: "noteTile"
                anchors.fill: parent
                radius: tile.initial ? 9 : 8
                color: tile.initial ? row.tileColor
                     : row.hasTint ? row.faded(row.folderTint, 0.18) : "#E5E7EB"
            }
            Text {
                objectName: "noteTileLetter"
                anchors.centerIn: parent
                visible: tile.initial
                text: row.avatarName.charAt(0).toUpperCase()
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: row.letterColor
            }
            Icon {
                anchors.centerIn: parent
                visible: !tile.initial
                name: "doc.text.fill"
                size: 15
                color: row.hasTint ? row.folderTint : Theme.textSecondary
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: trailing.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "noteRowTitle"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                visible: row.subtitle !== ""
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }

        Item {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            // The hidden controls take no room from the title: at rest the
            // title reaches the time.
            width: row.controlsShown ? Math.max(time.implicitWidth, controls.implicitWidth) : time.implicitWidth
            height: 26
            Text {
                id: time
                objectName: "noteRowTime"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeLabel
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textMuted
                opacity: row.controlsShown ? 0 : 1
            }
            Row {
                id: controls
                objectName: "noteRowControls"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                opacity: row.controlsShown ? 1 : 0
                enabled: row.controlsShown
                Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }

                // The folder chip: "Add to folder", or the folder's icon and name.
                Item {
                    id: folderButton
                    objectName: "noteFolderButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: chip.implicitWidth + 16
                    height: chip.implicitHeight + 10
                    ContinuousRectangle {
                        anchors.fill: parent
                        capsule: true
                        color: row.folderKnown && row.hasTint ? row.faded(row.folderTint, 0.16) : Theme.chipBackground
                    }
                    Row {
                        id: chip
                        anchors.centerIn: parent
                        spacing: 6
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !row.folderKnown
                            name: "folder.badge.plus"
                            size: 11
                            color: Theme.textMuted
                        }
                        FolderIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.folderKnown
                            colorHex: row.folderColorHex
                            symbol: row.folderSymbol
                            emoji: row.folderEmoji
                            size: 16
                        }
                        Text {
                            objectName: "noteFolderLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.folderKnown ? row.folderName : qsTr("Add to folder")
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: row.folderKnown ? Font.DemiBold : Font.Medium
                            color: !row.folderKnown ? Theme.textMuted : row.hasTint ? row.folderTint : Theme.textBody
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.folderKnown
                            name: "chevron.down"
                            size: 9
                            color: row.hasTint ? row.faded(row.folderTint, 0.7) : Theme.textMuted
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: folderPopover.open()
                    }
                }
                NoteOptionsMenu {
                    id: options
                    objectName: "noteRowMenu"
                    anchors.verticalCenter: parent.verticalCenter
                    isStarred: row.starred
                    hasOpen: true
                    hasRename: false
                    onOpenNote: row.open()
                    onToggleStar: row.dashboard.setStarred(row.noteId, !row.starred)
                    onDeleteNote: row.dashboard.deleteNote(row.noteId)
                }
            }
        }
    }

    // A right click: the folder submenu, then "Move to Trash" at once.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => contextMenu.popup(row, point.position.x, point.position.y)
    }
    Menu {
        id: contextMenu
        objectName: "noteContextMenu"
        MoveToFolderMenu {
            folderStore: row.folderStore
            currentFolderId: row.folderId
            onMove: (folderId) => row.dashboard.moveNote(row.noteId, folderId)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "contextMoveToTrash"
            text: qsTr("Move to Trash")
            icon.name: "trash"
            palette.windowText: Theme.dangerText
            onTriggered: row.dashboard.deleteNote(row.noteId)
        }
    }

    // Files the note: every folder (a check on its own), then "Remove from folder".
    ArrowPopover {
        id: folderPopover
        objectName: "noteFolderPopover"
        anchorItem: folderButton
        arrowEdge: Qt.BottomEdge
        Column {
            id: menuColumn
            x: 6
            y: 6
            width: 218
            spacing: 2
            Repeater {
                model: row.folderStore
                HoverMenuRow {
                    id: entry
                    required property string folderId
                    required property string name
                    required property string colorHex
                    required property string symbol
                    required property string emoji
                    objectName: "folderEntry_" + name
                    width: menuColumn.width
                    height: 28
                    onTriggered: {
                        row.dashboard.moveNote(row.noteId, entry.folderId)
                        folderPopover.close()
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        FolderIcon { colorHex: entry.colorHex; symbol: entry.symbol; emoji: entry.emoji; size: 16 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.name
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                    }
                    Icon {
                        objectName: "folderEntryCheck"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: entry.folderId.toLowerCase() === row.folderId.toLowerCase()
                        name: "checkmark"
                        size: 11
                        color: Theme.textSecondary
                    }
                }
            }
            Rectangle {
                visible: row.folderStore.count > 0
                width: parent.width
                height: 5
                color: "transparent"
                Rectangle { anchors.centerIn: parent; width: parent.width; height: 1; color: Theme.border }
            }
            HoverMenuRow {
                objectName: "removeFromFolder"
                width: parent.width
                height: 28
                enabled: row.folderId !== ""
                onTriggered: {
                    row.dashboard.moveNote(row.noteId, "")
                    folderPopover.close()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Remove from folder")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: row.folderId !== "" ? Theme.textPrimary : Theme.textMuted
                }
            }
        }
    }
}
