import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants

// The meeting while it is recorded: the title, the date and the live clock,
// then the box with the live transcript or the notes, the waveform and the
// pause and stop buttons.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Column {
    id: body
    objectName: "recordingPhaseBody"
    required property NotePageModel model
    property Component notesEditor
    spacing: 0

    Component.onCompleted: {
        body.model.activeTab = NotePageModel.NoteTab.transcript
        body.model.step = pageStep
    }
    Component.onDestruction: {
        if (body.model && body.model.step === pageStep)
            body.model.step = null
    }

    // The waveform's ripple, the speaking bubbles' spinners, the clock and
    // the new words move on one step: every frame of theirs redraws the
    // whole window, and apart they drew it more often. A software renderer
    // spends as much on each of those frames as the recogniser does on the
    // speech, so the step comes every 120 ms rather than the spinner's 80:
    // the ripple follows the clock and the spinner keeps its speed.
    AnimationStep {
        id: pageStep
        intervalMs: 120
        running: body.visible && body.Window.visibility !== Window.Hidden && body.Window.visibility !== Window.Minimized
    }

    TitleField {
        width: body.width
        text: body.model.titleDraft
        onEdited: t => body.model.titleDraft = t
    }
    Row {
        spacing: 8
        bottomPadding: 18
        MetaChip { anchors.verticalCenter: parent.verticalCenter; icon: "calendar"; label: body.model.dateLabel }
        NoteLivePill {
            objectName: "noteLivePill"
            anchors.verticalCenter: parent.verticalCenter
            elapsed: body.model.elapsedLabel
            paused: body.model.paused
        }
        ParticipantsPill {
            objectName: "participantsPill"
            visible: body.model.participants !== null
            anchors.verticalCenter: parent.verticalCenter
            store: body.model.participants
            noteId: body.model.participantsNoteId
        }
    }
    NoteBox {
        id: box
        width: body.width
        NoteControlBar {
            id: bar
            width: parent.width
            tabs: [NotePageModel.NoteTab.notes, NotePageModel.NoteTab.transcript]
            active: body.model.activeTab
            // The meter is a recording type, which has no QML module for the lint.
            levels: body.model.paused || !body.model.meter ? new Array(24).fill(0) : body.model.meter.levels // qmllint disable type
            waveformStep: pageStep
            onTabSelected: tab => body.model.activeTab = tab
            trailing: Component {
                NoteRecordControls {
                    // qmllint disable unqualified
                    paused: body.model.paused
                    diameter: 28
                    onPauseResume: body.model.pauseResume()
                    onStop: body.model.stopRecording()
                    // qmllint enable unqualified
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            width: parent.width
            height: Math.max(220, body.height - box.y - bar.height - 1)
            Loader {
                anchors.fill: parent
                // Keyed by the tab: a switch builds the other tab anew.
                sourceComponent: body.model.activeTab === NotePageModel.NoteTab.transcript ? liveTab : notesTab
                onLoaded: { item.opacity = 0; item.opacity = 1 }
            }
        }
    }
    Component {
        id: liveTab
        LiveTranscriptTab {
            // qmllint disable unqualified
            entries: body.model.transcriptRows
            speaking: body.model.speaking
            paused: body.model.paused
            step: pageStep
            // qmllint enable unqualified
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
    }
    Component {
        id: notesTab
        Item {
            Behavior on opacity { NumberAnimation { duration: 150 } }
            NoteEditorHost {
                x: ownsInsets ? 0 : 24; y: ownsInsets ? 0 : 18
                width: parent.width - 2 * x
                height: parent.height - 2 * y
                // qmllint disable unqualified
                editor: body.notesEditor
                text: body.model.userNotes
                documentId: body.model.recordingNotesDocumentId
                attachmentsDirectory: body.model.sessionDirectory
                onEdited: t => body.model.setRecordingNotes(t)
                onTyped: body.model.noteTyped()
                // qmllint enable unqualified
            }
        }
    }
}
