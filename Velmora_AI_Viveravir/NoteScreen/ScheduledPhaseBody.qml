import QtQuick
import Velmora
import Velmora.Design

// A note prepared for a meeting, waiting for the user to start recording.
Column {
    id: body
    objectName: "scheduledPhaseBody"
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
            trailing: Component {
                NoteStartTranscribingButton { onClicked: body.model.startRecording() }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            width: parent.width
            height: 160
            Text {
                anchors.centerIn: parent
                text: qsTr("Start transcribing when the meeting begins.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textMuted
            }
        }
    }
}
