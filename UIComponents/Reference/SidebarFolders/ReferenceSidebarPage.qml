import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The design kit's specimen of the sidebar, over the mock stores and a
// selection of its own, beside a small content area: what is selected, the
// notes to drag onto folder rows or file with the folder picker, and the
// selected folder's settings.
Rectangle {
    id: page
    objectName: "referenceSidebarPage"
    required property DesignMockEnvironment environment
    readonly property SidebarModel sidebarModel: navModel
    signal backRequested()
    color: Theme.appBackground

    SidebarModel {
        id: navModel
        notesStore: page.environment.notesStore
        folderStore: page.environment.folderStore
        participantsStore: page.environment.participantsStore
    }
    // People to list: the canned notes' participants.
    Component.onCompleted: page.environment.participantsStore.applySampleParticipants(true)
    FocusReleaseLayer { target: page }

    SidebarView {
        id: sidebar
        width: 240
        height: parent.height
        model: navModel
    }
    Rectangle { x: sidebar.width; width: 1; height: parent.height; color: Theme.border }

    Item {
        id: content
        x: sidebar.width + 1
        width: parent.width - x
        height: parent.height

        Row {
            id: top
            x: 24
            y: 18
            spacing: 12
            KitPillButton {
                objectName: "backFromSidebar"
                variant: PillButton.Secondary
                text: qsTr("Design kit")
                onClicked: page.backRequested()
            }
            Text {
                objectName: "selectionTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: navModel.selectionKind === NavSelectionKind.Kind.folder ? (navModel.folderRevision, navModel.folderName(navModel.selectedFolderId))
                    : navModel.selectionKind === NavSelectionKind.Kind.person ? navModel.selectedPerson
                    : navModel.selectionKind === NavSelectionKind.Kind.starred ? qsTr("Starred")
                    : navModel.selectionKind === NavSelectionKind.Kind.askAI ? qsTr("Ask AI")
                    : navModel.selectionKind === NavSelectionKind.Kind.settings ? qsTr("Settings") : qsTr("All notes")
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            KitPillButton {
                objectName: "openFolderSettings"
                visible: navModel.selectionKind === NavSelectionKind.Kind.folder
                variant: PillButton.Secondary
                iconBadge: "gearshape"
                text: qsTr("Folder settings")
                onClicked: folderSheet.active = true
            }
        }

        Text {
            x: 24
            y: top.y + top.height + 14
            text: qsTr("Drag a note onto a folder in the sidebar, or file it with its folder button.")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }

        ListView {
            id: notes
            objectName: "stubNotes"
            x: 24
            y: top.y + top.height + 44
            width: Math.min(560, content.width - 48)
            height: content.height - y - 16
            clip: true
            spacing: 4
            model: page.environment.notesStore
            delegate: Rectangle {
                id: noteRow
                required property int index
                required property string noteId
                required property string title
                required property string folderId
                // What a drop onto a folder row reads.
                readonly property string dragText: noteId.toUpperCase()
                objectName: "stubNote" + index
                width: notes.width // qmllint disable unqualified
                height: 40
                radius: 8
                color: Theme.surfaceMuted
                border.width: 1
                border.color: Theme.cardBorder
                Text {
                    x: 14
                    width: parent.width - 180
                    anchors.verticalCenter: parent.verticalCenter
                    text: noteRow.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Theme.textPrimary
                }
                KitPillButton {
                    id: fileButton
                    objectName: "fileNote" + noteRow.index
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    variant: PillButton.Secondary
                    iconBadge: "folder"
                    text: noteRow.folderId === "" ? qsTr("No folder") : (navModel.folderRevision, navModel.folderName(noteRow.folderId)) // qmllint disable unqualified
                    onClicked: { pickerHost.noteId = noteRow.noteId; pickerHost.currentFolderId = noteRow.folderId; pickerHost.parent = fileButton; pickerHost.open() } // qmllint disable unqualified
                }
                MouseArea {
                    id: dragArea
                    anchors.fill: parent
                    anchors.rightMargin: 150
                    cursorShape: Qt.OpenHandCursor
                    drag.target: ghost // qmllint disable unqualified
                    drag.threshold: 4
                    onPressed: (mouse) => {
                        const p = mapToItem(page, mouse.x, mouse.y)
                        ghost.x = p.x - 20
                        ghost.y = p.y - 20
                        ghost.dragText = noteRow.dragText
                        ghost.title = noteRow.title
                    }
                    drag.onActiveChanged: {
                        if (drag.active) {
                            ghost.dragging = true // qmllint disable unqualified
                        } else {
                            ghost.Drag.drop()
                            ghost.dragging = false
                        }
                    }
                }
            }
        }
    }

    // What is dragged: the note's title, carrying its id as plain text.
    Rectangle {
        id: ghost
        objectName: "noteDragGhost"
        property bool dragging: false
        property string dragText: ""
        property string title: ""
        visible: dragging
        width: ghostLabel.implicitWidth + 24
        height: 30
        radius: 8
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.velmoraBlue
        opacity: 0.92
        z: 100
        Drag.active: dragging
        Drag.keys: ["text/plain"]
        Drag.hotSpot.x: 20
        Drag.hotSpot.y: 15
        Text {
            id: ghostLabel
            anchors.centerIn: parent
            text: ghost.title
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textPrimary
        }
    }

    Popup {
        id: pickerHost
        objectName: "folderPickerHost"
        property string noteId: ""
        property string currentFolderId: ""
        y: parent ? parent.height + 6 : 0
        x: parent ? parent.width - width : 0
        // The border shows around the picker's own background.
        padding: 1
        background: Rectangle {
            radius: 12
            color: Theme.appBackground
            border.width: 1
            border.color: Theme.cardBorder
        }
        contentItem: Loader {
            active: pickerHost.visible
            sourceComponent: FolderPickerPopover {
                folderStore: page.environment.folderStore // qmllint disable unqualified
                currentFolderId: pickerHost.currentFolderId // qmllint disable unqualified
                onSelected: (folderId) => page.environment.notesStore.fileNote(pickerHost.noteId, folderId)
                onCloseRequested: pickerHost.close() // qmllint disable unqualified
            }
        }
    }

    Loader {
        id: folderSheet
        objectName: "folderSheetHost"
        active: false
        sourceComponent: FolderSettingsSheet {
            folderStore: page.environment.folderStore // qmllint disable unqualified
            notesStore: page.environment.notesStore // qmllint disable unqualified
            folderId: navModel.selectedFolderId // qmllint disable unqualified
            onDeleted: navModel.select(NavSelectionKind.Kind.allNotes) // qmllint disable unqualified
            onDismissed: folderSheet.active = false // qmllint disable unqualified
        }
    }
}
