pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// The teleprompter: at most two faint one-line captions of the latest
// turns, then one turn in large type: the live speaker while someone talks,
// else the last turn.
Column {
    id: layout
    objectName: "txTeleprompter"
    property TranscriptRowsModel entries
    property var live: null
    readonly property int count: entries ? entries.count : 0
    width: parent ? parent.width : 0
    spacing: 12

    TranscriptLatestTurn {
        id: latest
        rows: layout.entries
        hasLive: layout.live !== null
    }

    Repeater {
        model: layout.entries
        delegate: Item {
            id: turn
            required property int index
            required property string text
            objectName: "teleprompterEarlier"
            visible: TranscriptTurns.teleprompterEarlierLine(index, layout.count, layout.live !== null)
            width: layout.width
            height: line.height
            Text {
                id: line
                width: parent.width
                text: turn.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 14
                color: Theme.textMuted
                opacity: 0.55
            }
        }
    }
    STSpeakerLabel {
        objectName: "teleprompterHeader"
        visible: layout.live !== null || latest.present
        topPadding: 2
        spacing: 8
        dotSize: 8
        isMe: layout.live ? layout.live.isMe : latest.isMe
        name: layout.live ? layout.live.name : latest.name
    }
    STSpeakingInline {
        objectName: "txLiveRow"
        visible: layout.live !== null
        name: layout.live ? layout.live.name : ""
        isMe: layout.live ? layout.live.isMe : false
        size: 21
    }
    Text {
        objectName: "teleprompterFocus"
        visible: layout.live === null && latest.present
        width: layout.width
        text: latest.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 21
        font.weight: Font.Medium
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(font.pixelSize * 1.25) + 4
        color: Theme.textPrimary
    }
}
