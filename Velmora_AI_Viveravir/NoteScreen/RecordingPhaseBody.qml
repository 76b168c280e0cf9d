import QtQuick
import Velmora
import Velmora.Design

// The meeting while it is recorded: the clock, the controls, the live
// waveform in the control bar and the transcript as it grows.
Column {
    id: body
    objectName: "recordingPhaseBody"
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
            levels: body.model.meter ? body.model.meter.levels : []
            onTabSelected: tab => body.model.activeTab = tab
            leading: Component {
                NoteLivePill {
                    objectName: "noteLivePill"
                    elapsed: body.model.elapsedLabel
                    paused: body.model.paused
                }
            }
            trailing: Component {
                NoteRecordControls {
                    paused: body.model.paused
                    diameter: 28
                    onPauseResume: body.model.pauseResume()
                    onStop: body.model.stopRecording()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            width: parent.width
            height: Math.max(200, rowsList.implicitHeight + 36)
            NoteTranscriptList {
                id: rowsList
                x: 18
                y: 18
                width: parent.width - 36
                rows: body.model.transcriptRows
            }
            Text {
                anchors.centerIn: parent
                visible: body.model.transcriptRows.count === 0
                text: qsTr("Listening…")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textMuted
            }
        }
    }
}
