import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants

// A note prepared for a meeting: the title, the date, whether the event is
// under way and its meeting link, and the box where notes can be written
// before "Start transcribing".
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Column {
    id: body
    objectName: "scheduledPhaseBody"
    required property NotePageModel model
    property Component notesEditor
    spacing: 0

    Component.onCompleted: {
        if (body.model.activeTab === NotePageModel.NoteTab.summary)
            body.model.activeTab = NotePageModel.NoteTab.notes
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
        InProgressChip { visible: body.model.eventInProgress; anchors.verticalCenter: parent.verticalCenter }
        MetaChip {
            objectName: "notStartedChip"
            visible: !body.model.eventInProgress
            anchors.verticalCenter: parent.verticalCenter
            icon: "clock"
            label: "Not started"
        }
        MeetingLinkPill {
            visible: body.model.hasMeetingLink
            anchors.verticalCenter: parent.verticalCenter
            label: body.model.meetingLinkLabel
            provider: body.model.meetingProvider
            onClicked: body.model.openMeetingLink()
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
        width: body.width
        NoteControlBar {
            width: parent.width
            tabs: [NotePageModel.NoteTab.notes, NotePageModel.NoteTab.transcript]
            active: body.model.activeTab
            onTabSelected: tab => body.model.activeTab = tab
            trailing: Component {
                // qmllint disable unqualified
                NoteStartTranscribingButton { onClicked: body.model.startRecording() }
                // qmllint enable unqualified
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            width: parent.width
            height: Math.max(220 + 48, content.implicitHeight + 48)
            Loader {
                id: content
                x: 24; y: 24
                width: parent.width - 48
                sourceComponent: body.model.activeTab === NotePageModel.NoteTab.transcript ? placeholder : notes
            }
        }
    }
    Component {
        id: notes
        NoteEditorHost {
            height: Math.max(220, item ? (item as Item).implicitHeight : 0)
            // Before the recording the notes are plain text.
            // qmllint disable unqualified
            editor: plainCanvas
            text: body.model.userNotes
            onEdited: t => body.model.setRecordingNotes(t)
            onTyped: body.model.noteTyped()
            // qmllint enable unqualified
        }
    }
    Component { id: plainCanvas; PlainNotesCanvas {} }
    Component {
        id: placeholder
        Column {
            objectName: "scheduledTranscriptPlaceholder"
            height: 220
            spacing: 10
            topPadding: (220 - implicitHeight) / 2
            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "waveform"; size: 26; color: Theme.textPlaceholder }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, implicitWidth)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Transcription will appear here once you start transcribing.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textPlaceholder
            }
        }
    }
}
