import QtQuick
import Velmora.Dashboard
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants
import Velmora.Reference

// The reference note page, on the note the window opened or on the live
// session: the phase's body (recording, processing, ready) in a centred
// scrolling column under a translucent header bar that holds the back
// button and, once the note is ready, its copy, share and options controls.
Rectangle {
    id: page
    objectName: live ? "liveNotePage" : "openedNotePage"
    required property DesignMockEnvironment environment
    property bool live: false
    // The people pill of the chip rows and the share button of the header.
    property Component participantsPill: Component {
        ParticipantsPill {
            objectName: "notePagePeople"
            store: page.environment.participantsStore
            noteId: page.controller.noteId
            navigator: page.environment.participantsNavigator
            ctrlReturnSubmits: true
        }
    }
    property Component shareButton: Component {
        NoteShareControl {
            objectName: "notePageShare"
            store: page.environment.participantsStore
            noteId: page.controller.noteId
        }
    }
    readonly property NotePageController controller: environment.notePageController
    readonly property ReferenceMainViewModel model: environment.mainView
    readonly property int phase: controller.phase
    readonly property bool readyPhase: phase === NotePageController.Phase.ready
    readonly property alias scroll: scroll
    readonly property alias column: column
    readonly property alias overflowFolderPopover: overflowFolderPopover
    // The note box's body fills what the window leaves below the chips.
    readonly property real boxBodyHeight: scroll.height - header.height - 260
    color: Theme.appBackground

    Component.onCompleted: {
        environment.showNotePage(live)
        controller.appear()
    }
    function back() { live ? model.liveBack() : model.openedBack() }

    Flickable {
        id: scroll
        objectName: "notePageScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            objectName: "notePageColumn"
            x: (page.width - width) / 2
            y: header.height
            width: Math.max(0, Math.min(720, page.width - 48))
            Loader {
                id: bodyLoader
                objectName: "phaseBody"
                width: column.width
                sourceComponent: page.phase === NotePageController.Phase.recording ? recordingBody
                               : page.phase === NotePageController.Phase.processing ? processingBody : readyBody
            }
            Item { width: 1; height: 48 }
        }
    }

    Item {
        id: header
        objectName: "noteHeaderBar"
        width: page.width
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
            TapHandler { onTapped: page.back() }
        }
        Row {
            objectName: "noteHeaderControls"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            visible: page.readyPhase
            CopySummaryButton {
                anchors.verticalCenter: parent.verticalCenter
                onClicked: page.controller.copySummaryAsMarkdown()
            }
            Loader {
                objectName: "shareButtonSlot"
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: page.shareButton
            }
            NoteOptionsMenu {
                id: options
                objectName: "notePageOptions"
                anchors.verticalCenter: parent.verticalCenter
                isStarred: page.controller.starred
                hasMoveToFolder: !page.controller.isLive
                hasNoteTools: true
                onRename: page.controller.showRenameHint()
                onToggleStar: page.controller.toggleStar()
                onMoveToFolder: overflowFolderPopover.open()
                onCopyTranscript: page.controller.copyTranscript()
                onRevealAudio: page.controller.revealAudio()
                onRegenerateSummary: page.controller.requestSummary()
                onDeleteNote: confirm.visible = true
            }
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
                folderStore: page.environment.folderStore
                currentFolderId: page.controller.folderId
                onSelected: (folderId) => page.controller.moveNote(folderId)
                onCloseRequested: overflowFolderPopover.close()
            }
        }
    }

    Component {
        id: recordingBody
        ReferenceRecordingPhaseBody {
            controller: page.controller
            environment: page.environment
            participantsPill: page.participantsPill
            boxBodyHeight: page.boxBodyHeight
        }
    }
    Component {
        id: processingBody
        ReferenceProcessingPhaseBody {
            controller: page.controller
            environment: page.environment
            participantsPill: page.participantsPill
            boxBodyHeight: page.boxBodyHeight
        }
    }
    Component {
        id: readyBody
        ReferenceReadyPhaseBody {
            controller: page.controller
            environment: page.environment
            participantsPill: page.participantsPill
            boxBodyHeight: page.boxBodyHeight
        }
    }

    ConfirmDeleteDialog {
        id: confirm
        anchors.fill: parent
        visible: false
        title: qsTr("Delete this note?")
        message: page.live ? qsTr("The recording and its saved note will be removed.")
                           : qsTr("“%1” will be removed from your notes.").arg(page.controller.title)
        onCancelled: visible = false
        onConfirmed: {
            visible = false
            page.live ? page.model.liveDelete() : page.model.openedDelete()
        }
    }
}
