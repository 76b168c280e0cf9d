pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.NoteScreen
import Velmora.Design

// The transcript while the recording is turned into a note: the lines so
// far, then how far transcription has come.
Column {
    id: tab
    objectName: "processingTranscriptTab"
    property TranscriptRowsModel entries
    property bool isTranscribing: true
    readonly property bool hasRows: entries !== null && entries.count > 0
    spacing: 12

    Repeater {
        model: tab.entries
        delegate: TranscriptBubbleRow {
            required property var model
            width: tab.width
            timeTopPadding: 8
            time: model.time
            text: model.text
            isMe: model.isMe
        }
    }
    Row {
        objectName: "processingProgressRow"
        visible: tab.isTranscribing
        topPadding: tab.hasRows ? 4 : 0
        spacing: 8
        InlineSpinner { anchors.verticalCenter: parent.verticalCenter; size: 12; color: Theme.textSecondary }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.hasRows ? qsTr("Finishing transcription…") : qsTr("Transcribing…")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
    Text {
        visible: !tab.isTranscribing && !tab.hasRows
        width: tab.width
        text: qsTr("No transcription for this recording.")
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: Theme.textPlaceholder
    }
}
