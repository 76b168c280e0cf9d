import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.Sharing
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The main window's top bar over a note page: a translucent 48-point bar
// that the page scrolls under, with the back button and, once the note is
// ready, its copy, share and options controls. What back and delete do is
// the window's.
Item {
    id: bar
    objectName: "noteHeaderBar"
    required property DesignMockEnvironment environment
    readonly property NotePageController controller: environment.notePageController
    readonly property bool readyPhase: controller.phase === NotePageController.Phase.ready
    readonly property alias overflowFolderPopover: overflowFolderPopover
    signal backRequested()
    signal deleteRequested()

    height: 48
    clip: true

    InteractiveGlassIfAvailable {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.appBackground; opacity: 0.82 }
        Rectangle { anchors.fill: parent; color: Theme.appBackground; opacity: 0.16 }
        Rectangle {
            width: parent.width
            height: 8
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.32) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }
    // The bar takes the clicks that miss its controls, so they do not reach
    // the page scrolled beneath it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = false
    }
    Item {
        objectName: "notePageBack"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back to notes")
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: backHover.hovered ? Theme.chipBackground : "transparent"
        }
        Icon { anchors.centerIn: parent; name: "chevron.left"; size: 14; color: Theme.textPrimary }
        HoverTip { text: qsTr("Back to notes") }
        PointingHandHover { id: backHover }
        TapHandler { onTapped: bar.backRequested() }
    }
    Row {
        objectName: "noteHeaderControls"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: bar.readyPhase
        CopySummaryButton {
            anchors.verticalCenter: parent.verticalCenter
            onClicked: bar.controller.copySummaryAsMarkdown()
        }
        NoteShareControl {
            objectName: "notePageShare"
            anchors.verticalCenter: parent.verticalCenter
            store: bar.environment.participantsStore
            noteId: bar.controller.noteId
        }
        NoteOptionsMenu {
            id: options
            objectName: "notePageOptions"
            anchors.verticalCenter: parent.verticalCenter
            isStarred: bar.controller.starred
            hasMoveToFolder: !bar.controller.isLive
            hasNoteTools: true
            onRename: bar.controller.showRenameHint()
            onToggleStar: bar.controller.toggleStar()
            onMoveToFolder: overflowFolderPopover.open()
            onCopyTranscript: bar.controller.copyTranscript()
            onRevealAudio: bar.controller.revealAudio()
            onRegenerateSummary: bar.controller.requestSummary()
            onDeleteNote: bar.deleteRequested()
        }
    }
    ArrowPopover {
        id: overflowFolderPopover
        objectName: "overflowFolderPopover"
        anchorItem: options
        arrowEdge: Qt.TopEdge
        Loader {
            active: overflowFolderPopover.opened
            sourceComponent: FolderPickerPopover {
                folderStore: bar.environment.folderStore // qmllint disable unqualified
                currentFolderId: bar.controller.folderId // qmllint disable unqualified
                onSelected: (folderId) => bar.controller.moveNote(folderId)
                onCloseRequested: overflowFolderPopover.close() // qmllint disable unqualified
            }
        }
    }
}
