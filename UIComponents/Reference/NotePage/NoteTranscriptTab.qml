import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The Transcript tab of the reference note page: the search field once
// there are rows (where searching is allowed), the placeholder while there
// is nothing at all, then the rows in the layout "dev.transcriptStyle"
// names: chat bubbles for 1, one of the alternative layouts otherwise. The
// speaking row shows only while the search text is empty.
Item {
    id: tab
    objectName: "noteTranscriptTab"
    property TranscriptRowsModel entries
    property SpeakingIndicatorsModel speaking
    property bool searchable: false
    property int transcriptStyle: 1
    property bool paused: false
    // Off for a finished transcript, which opens at its first line.
    property bool followsNewest: true
    // The first side speaking, for the alternative layouts' live row.
    property string speakerName: ""
    property bool speakerIsMe: false
    readonly property alias search: search
    readonly property bool hasRows: entries !== null && entries.count > 0
    readonly property bool hasSpeaker: speaking !== null && speaking.count > 0
    readonly property bool showsSpeaker: hasSpeaker && search.query === ""

    ReadyTranscriptTabModel {
        id: search
        source: tab.entries
    }

    Column {
        id: column
        width: tab.width
        height: tab.height
        spacing: 12
        TranscriptSearchField {
            id: field
            objectName: "noteTranscriptSearch"
            visible: tab.searchable && tab.hasRows
            width: parent.width
            tab: search
        }
        Text {
            objectName: "noteTranscriptPlaceholder"
            visible: !tab.hasRows && !tab.hasSpeaker
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Transcription will appear here as people speak")
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: Theme.textPlaceholder
        }
        Item {
            visible: tab.hasRows || tab.hasSpeaker
            width: parent.width
            height: Math.max(0, tab.height - (field.visible ? field.height + column.spacing : 0))
            LiveTranscriptTab {
                objectName: "noteTranscriptBubbles"
                visible: tab.transcriptStyle === 1
                anchors.fill: parent
                entries: search.matches
                speaking: tab.showsSpeaker ? tab.speaking : null
                paused: tab.paused
                followsNewest: tab.followsNewest
                showsEmptyState: false
            }
            Flickable {
                visible: tab.transcriptStyle !== 1
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: styled.height + 24
                boundsBehavior: Flickable.StopAtBounds
                TranscriptStyledContent {
                    id: styled
                    y: 12
                    width: parent.width
                    entries: search.matches
                    style: tab.transcriptStyle
                    live: tab.showsSpeaker ? { name: tab.speakerName, isMe: tab.speakerIsMe } : null
                }
            }
        }
    }
}
