import QtQuick
import Velmora.Dashboard
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants
import Velmora.Reference

// The reference note page, on the note the window opened or on the live
// session: title, chips, and the note box whose tabs, controls and body
// follow the page's phase (recording, processing, ready).
Rectangle {
    id: page
    objectName: live ? "liveNotePage" : "openedNotePage"
    required property DesignMockEnvironment environment
    property bool live: false
    readonly property NotePageController controller: environment.notePageController
    readonly property ReferenceMainViewModel model: environment.mainView
    readonly property int phase: controller.phase
    readonly property bool recordingPhase: phase === NotePageController.Phase.recording
    readonly property bool processingPhase: phase === NotePageController.Phase.processing
    readonly property bool readyPhase: phase === NotePageController.Phase.ready
    // Tabs in NotePageModel.NoteTab's order: summary, notes, transcript.
    property int tab: 1
    readonly property var tabs: recordingPhase ? [1, 2] : [0, 1, 2]
    color: Theme.appBackground

    // From `phase` itself: the derived flags may not have followed it yet.
    function openTabFor() { tab = phase === NotePageController.Phase.recording ? 1 : 0 }
    Component.onCompleted: {
        environment.showNotePage(live)
        controller.prefillTitleDraft()
        openTabFor()
    }
    // Stopping moves to the thinking steps on the Summary tab.
    onPhaseChanged: openTabFor()

    Row {
        id: header
        x: 16
        y: 12
        width: page.width - 32
        spacing: 8
        KitPillButton {
            objectName: "notePageBack"
            variant: PillButton.Secondary
            text: qsTr("Back")
            onClicked: page.live ? page.model.liveBack() : page.model.openedBack()
        }
        KitPillButton {
            objectName: "notePageStar"
            variant: PillButton.Secondary
            iconBadge: page.controller.starred ? "star.fill" : "star"
            text: page.controller.starred ? qsTr("Starred") : qsTr("Star")
            onClicked: page.controller.toggleStar()
        }
        KitPillButton {
            objectName: "notePageCopyTranscript"
            visible: page.readyPhase
            variant: PillButton.Secondary
            iconBadge: "text.alignleft"
            text: qsTr("Copy transcript")
            onClicked: page.controller.copyTranscript()
        }
        CopySummaryButton {
            visible: page.readyPhase
            anchors.verticalCenter: parent.verticalCenter
            onClicked: page.controller.copySummaryAsMarkdown()
        }
        KitPillButton {
            objectName: "notePageDelete"
            variant: PillButton.Destructive
            iconBadge: "trash"
            text: qsTr("Delete")
            onClicked: confirm.visible = true
        }
    }

    NoteShareControl {
        objectName: "notePageShare"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: header.y + (header.height - height) / 2
        store: page.environment.participantsStore
        noteId: page.controller.noteId
    }

    Column {
        id: content
        x: 40
        y: header.y + header.height + 8
        width: page.width - 80
        spacing: 4
        TitleField {
            objectName: "notePageTitle"
            width: parent.width
            fontSize: 24
            text: page.controller.titleDraft !== "" ? page.controller.titleDraft : page.controller.title
            onEdited: t => page.controller.titleDraft = t
            onCommitted: t => { if (!page.live) page.controller.commitTitle(t) }
        }
        Row {
            spacing: 8
            DateChip {
                dateLabel: page.controller.dateLabel
                onAboutToOpen: detailLine = page.controller.dateDetailLine
            }
            MetaChip {
                objectName: "notePageScheduledPill"
                visible: page.recordingPhase && page.controller.scheduled
                icon: "clock"
                label: qsTr("Not started")
                color: Theme.chipBackground
                border.width: 0
            }
            NoteLivePill {
                objectName: "notePageLivePill"
                visible: page.recordingPhase && !page.controller.scheduled
                elapsed: page.controller.elapsedLabel
                paused: page.controller.paused
            }
            MetaChip {
                objectName: "notePageDuration"
                visible: page.readyPhase
                icon: "clock"
                label: page.controller.durationLabel
            }
            ParticipantsPill {
                objectName: "notePagePeople"
                anchors.verticalCenter: parent.verticalCenter
                store: page.environment.participantsStore
                noteId: page.controller.noteId
                navigator: page.environment.participantsNavigator
                ctrlReturnSubmits: true
            }
        }
    }
        NoteBox {
            id: box
            objectName: "notePageBox"
            x: content.x
            y: content.y + content.height + 16
            width: content.width
            height: Math.max(260, page.height - y - 24)
            NoteControlBar {
                id: bar
                width: box.width
                tabs: page.tabs
                active: page.tab
                onTabSelected: t => page.tab = t
                levels: page.recordingPhase && !page.controller.scheduled ? page.controller.levels : null
                waveformRipples: false
                trailing: page.recordingPhase ? (page.controller.scheduled ? startButton : recordControls)
                                              : page.processingPhase ? thinkingButton : null
            }
            Rectangle { width: box.width; height: 1; color: Theme.cardBorder }
            Item {
                id: body
                width: box.width
                height: box.height - bar.height - 1
                Item {
                    x: 18
                    y: 16
                    width: parent.width - 36
                    height: parent.height - 32
                    BorderlessNotesCanvas {
                        visible: page.tab === 1
                        anchors.fill: parent
                        text: page.controller.userNotes
                        onEdited: t => page.controller.userNotes = t
                    }
                    NoteThinkingSteps {
                        visible: page.tab === 0 && page.processingPhase
                    }
                    Flickable {
                        objectName: "notePageSummary"
                        visible: page.tab === 0 && page.readyPhase
                        anchors.fill: parent
                        clip: true
                        contentHeight: sections.height
                        boundsBehavior: Flickable.StopAtBounds
                        Column {
                            id: sections
                            width: parent.width
                            spacing: 18
                            Repeater {
                                model: page.controller.summarySections
                                delegate: Column {
                                    id: section
                                    required property var modelData
                                    width: sections.width
                                    spacing: 6
                                    Text {
                                        text: section.modelData.title
                                        textFormat: Text.PlainText
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                        color: Theme.textPrimary
                                    }
                                    Repeater {
                                        model: section.modelData.bullets
                                        delegate: Text {
                                            required property string modelData
                                            width: section.width
                                            wrapMode: Text.Wrap
                                            text: "•  " + modelData
                                            textFormat: Text.PlainText
                                            font.pixelSize: 14
                                            color: Theme.textBody
                                        }
                                    }
                                }
                            }
                        }
                    }
                    NoteTranscriptTab {
                        visible: page.tab === 2
                        anchors.fill: parent
                        entries: page.controller.rows
                        speaking: page.controller.speaking
                        speakerName: page.controller.speakerName
                        speakerIsMe: page.controller.speakerIsMe
                        searchable: !page.recordingPhase
                        paused: page.controller.paused
                        transcriptStyle: page.environment.developerSwitches.transcriptStyle
                    }
                }
            }
        }

    Component {
        id: startButton
        NoteStartTranscribingButton { onClicked: page.controller.startRecording() }
    }
    Component {
        id: recordControls
        NoteRecordControls {
            diameter: 28
            paused: page.controller.paused
            pauseFill: "#E3E5EA" // the pause grey, outside the token table
            pauseOutlined: false
            onPauseResume: page.controller.togglePause()
            onStop: page.controller.stopRecording()
        }
    }
    Component {
        id: thinkingButton
        NoteThinkingButton {}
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
