import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.States

// The live note while the mock session is prepared, recording or paused:
// the editable title, the date and status chips, and the note box with the
// notes canvas and the live transcript.
Column {
    id: body
    objectName: "recordingPhaseBody"
    required property NotePageController controller
    required property DesignMockEnvironment environment
    // The participants pill, placed by its own screens.
    property Component participantsPill: null
    property real boxBodyHeight: 150
    readonly property bool scheduled: controller.scheduled

    TitleField {
        objectName: "notePageTitle"
        width: body.width
        fontSize: 24
        text: body.controller.titleDraft
        onEdited: t => body.controller.titleDraft = t
    }
    Item {
        width: body.width
        height: chips.height + 18
        Row {
            id: chips
            spacing: 8
            DateChip {
                anchors.verticalCenter: parent.verticalCenter
                dateLabel: body.controller.dateLabel
                onAboutToOpen: detailLine = body.controller.dateDetailLine
            }
            MetaChip {
                objectName: "notePageScheduledPill"
                anchors.verticalCenter: parent.verticalCenter
                visible: body.scheduled
                icon: "clock"
                label: qsTr("Not started")
                color: Theme.chipBackground
                border.width: 0
            }
            NoteLivePill {
                objectName: "notePageLivePill"
                anchors.verticalCenter: parent.verticalCenter
                visible: !body.scheduled
                elapsed: body.controller.elapsedLabel
                paused: body.controller.paused
            }
            Loader {
                objectName: "participantsPillSlot"
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: body.participantsPill
            }
        }
    }
    NoteBox {
        id: box
        objectName: "notePageBox"
        width: body.width
        height: bar.height + 1 + content.height
        ReferenceNoteControlBar {
            id: bar
            controller: body.controller
            width: box.width
            tabs: [1, 2]
            levels: body.scheduled ? null : body.controller.levels
            waveformRipples: false
            trailing: body.scheduled ? startButton : recordControls
        }
        Rectangle { width: box.width; height: 1; color: Theme.cardBorder }
        Item {
            id: content
            width: box.width
            height: Math.max(150, body.boxBodyHeight)
            NoteTabStack {
                objectName: "noteTabStack"
                controller: body.controller
                x: 18
                y: 16
                width: parent.width - 36
                height: parent.height - 32
                // The summary tab is not offered here: anything but the
                // transcript shows the notes.
                BorderlessNotesCanvas {
                    visible: body.controller.activeTab !== 2
                    anchors.fill: parent
                    text: body.controller.userNotes
                    onEdited: t => body.controller.userNotes = t
                }
                NoteTranscriptTab {
                    visible: body.controller.activeTab === 2
                    anchors.fill: parent
                    entries: body.controller.rows
                    speaking: body.controller.speaking
                    speakerName: body.controller.speakerName
                    speakerIsMe: body.controller.speakerIsMe
                    searchable: false
                    paused: body.controller.paused
                    transcriptStyle: body.environment.developerSwitches.transcriptStyle
                }
            }
        }
    }

    Component {
        id: startButton
        NoteStartTranscribingButton { onClicked: body.controller.startRecording() } // qmllint disable unqualified
    }
    Component {
        id: recordControls
        NoteRecordControls {
            diameter: 28
            paused: body.controller.paused // qmllint disable unqualified
            pauseFill: "#E3E5EA" // the pause grey, outside the token table
            // The fill stays light in dark: so does the glyph on it.
            pauseGlyph: Theme.token("textBody", false)
            pauseOutlined: false
            onPauseResume: body.controller.togglePause() // qmllint disable unqualified
            onStop: body.controller.stopRecording() // qmllint disable unqualified
        }
    }
}
