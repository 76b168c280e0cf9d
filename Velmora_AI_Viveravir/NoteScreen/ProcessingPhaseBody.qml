import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants

// A stopped recording while its transcript and summary are made, or a
// saved note whose summary is being made again: the title, the date, and
// the box with the steps, the notes as typed and the transcript so far.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Column {
    id: body
    objectName: "processingPhaseBody"
    required property NotePageModel model
    spacing: 0

    Text {
        objectName: "processingTitle"
        width: body.width
        topPadding: 16
        bottomPadding: 16
        text: body.model.title === "" ? "Untitled meeting" : body.model.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppFonts.font(Font.Medium, 32)
        color: Theme.textPrimary
    }
    Row {
        spacing: 8
        bottomPadding: 28
        MetaChip { icon: "calendar"; label: body.model.dateLabel }
        ParticipantsPill {
            objectName: "participantsPill"
            visible: body.model.participants !== null
            anchors.verticalCenter: parent.verticalCenter
            // Centred on the chips beside it, above the row's bottom padding.
            anchors.verticalCenterOffset: -parent.bottomPadding / 2
            store: body.model.participants
            noteId: body.model.participantsNoteId
        }
    }
    NoteBox {
        width: body.width
        NoteControlBar {
            width: parent.width
            active: body.model.activeTab
            onTabSelected: tab => body.model.activeTab = tab
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            width: parent.width
            height: Math.max(200, content.implicitHeight + 48)
            Loader {
                id: content
                x: 24; y: 24
                width: parent.width - 48
                sourceComponent: {
                    switch (body.model.activeTab) {
                    case NotePageModel.NoteTab.notes: return notesText
                    case NotePageModel.NoteTab.transcript: return transcript
                    default: return steps
                    }
                }
            }
        }
    }
    // qmllint disable unqualified
    Component { id: steps; NoteProcessingSteps { transcribeDone: body.model.transcribeDone } }
    // qmllint enable unqualified
    Component {
        id: notesText
        Text {
            objectName: "processingNotes"
            // qmllint disable unqualified
            readonly property bool empty: body.model.userNotes.trim() === ""
            text: empty ? qsTr("No notes captured.") : body.model.userNotes
            // qmllint enable unqualified
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            lineHeightMode: Text.FixedHeight
            lineHeight: 20
            color: empty ? Theme.textPlaceholder : Theme.textBody
        }
    }
    Component {
        id: transcript
        ProcessingTranscriptTab {
            // qmllint disable unqualified
            entries: body.model.transcriptRows
            isTranscribing: !body.model.transcribeDone
            // qmllint enable unqualified
        }
    }
}
