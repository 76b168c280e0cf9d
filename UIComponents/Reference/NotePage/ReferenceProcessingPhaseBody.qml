import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.States

// The stopped note while its summary is made: the title as text, the date
// chip, and the note box with the progress steps, the notes read-only and
// the finished transcript. Nothing here edits or starts anything.
Column {
    id: body
    objectName: "processingPhaseBody"
    required property NotePageController controller
    required property DesignMockEnvironment environment
    property Component participantsPill: null
    property real boxBodyHeight: 240

    Text {
        objectName: "processingTitle"
        width: body.width
        topPadding: 16
        bottomPadding: 16
        wrapMode: Text.Wrap
        text: body.controller.processingTitle
        textFormat: Text.PlainText
        font.family: Theme.brandFamily
        font.pixelSize: 24
        font.weight: Font.Medium
        color: Theme.textPrimary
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
            tabs: [0, 1, 2]
            trailing: thinkingButton
        }
        Rectangle { width: box.width; height: 1; color: Theme.cardBorder }
        Item {
            id: content
            width: box.width
            height: Math.max(240, body.boxBodyHeight)
            NoteTabStack {
                objectName: "noteTabStack"
                controller: body.controller
                x: 18
                y: 16
                width: parent.width - 36
                height: parent.height - 32
                // Made afresh each time the tab is shown: the steps start over.
                Loader {
                    active: body.controller.activeTab === 0
                    sourceComponent: NoteThinkingSteps {}
                }
                Flickable {
                    objectName: "processingNotes"
                    visible: body.controller.activeTab === 1
                    anchors.fill: parent
                    clip: true
                    contentHeight: notes.height
                    boundsBehavior: Flickable.StopAtBounds
                    Item {
                        id: notes
                        width: parent.width
                        height: body.controller.userNotes === "" ? placeholder.height : markdown.height
                        Text {
                            id: placeholder
                            objectName: "noNotesCaptured"
                            visible: body.controller.userNotes === ""
                            text: qsTr("No notes captured.")
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: Theme.textPlaceholder
                        }
                        MarkdownText {
                            id: markdown
                            visible: body.controller.userNotes !== ""
                            width: parent.width
                            markdown: body.controller.userNotes
                        }
                    }
                }
                NoteTranscriptTab {
                    visible: body.controller.activeTab === 2
                    anchors.fill: parent
                    entries: body.controller.rows
                    searchable: true
                    followsNewest: false
                    transcriptStyle: body.environment.developerSwitches.transcriptStyle
                }
            }
        }
    }

    Component {
        id: thinkingButton
        NoteThinkingButton {}
    }
}
