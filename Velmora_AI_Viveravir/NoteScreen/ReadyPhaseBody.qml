import QtQuick
import Velmora
import Velmora.Design

// A finished note: its summary, the user's notes or the transcript.
Column {
    id: body
    objectName: "readyPhaseBody"
    required property NotePageModel model
    spacing: 20

    NoteTitleLine {
        width: body.width
        model: body.model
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
            height: Math.max(200, content.implicitHeight + 36)
            Item {
                id: content
                x: 18
                y: 18
                width: parent.width - 36
                implicitHeight: body.model.activeTab === NotePageModel.NoteTab.transcript ? rowsList.implicitHeight : text.implicitHeight
                Text {
                    id: text
                    objectName: "readyBodyText"
                    width: parent.width
                    visible: body.model.activeTab !== NotePageModel.NoteTab.transcript
                    text: body.model.activeTab === NotePageModel.NoteTab.notes ? body.model.userNotes
                          : (body.model.hasSummary ? body.model.summaryMarkdown : qsTr("No summary yet."))
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.textBody
                }
                NoteTranscriptList {
                    id: rowsList
                    width: parent.width
                    visible: body.model.activeTab === NotePageModel.NoteTab.transcript
                    rows: body.model.transcriptRows
                }
            }
        }
    }
}
