pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The avatar timeline: a node per turn with its avatar on a thin rail, the
// name and words beside it; the live speaker last, on a pulsing ring.
Column {
    id: layout
    objectName: "txAvatarTimeline"
    property TranscriptRowsModel entries
    property var live: null
    readonly property int count: entries ? entries.count : 0
    readonly property int nodeCount: count + (live !== null ? 1 : 0)
    width: parent ? parent.width : 0
    spacing: 0

    component Node: Row {
        id: node
        property bool speakerIsMe: false
        property string speakerName: ""
        property string words: ""
        property bool isLive: false
        property bool connector: false
        default property alias liveBody: textColumn.data
        width: parent ? parent.width : 0
        spacing: 14
        Item {
            width: 28
            height: Math.max(28, textColumn.height)
            Rectangle {
                objectName: "timelineConnector"
                visible: node.connector
                x: 13
                y: 14
                width: 2
                height: parent.height - 14
                color: Theme.border
            }
            PulseRing {
                visible: node.isLive
                ringColor: TranscriptTurns.speakerColor(node.speakerIsMe)
            }
            STAvatar { isMe: node.speakerIsMe; name: node.speakerName; size: 28 }
        }
        Column {
            id: textColumn
            width: node.width - 42
            spacing: 3
            bottomPadding: node.connector ? 18 : 0
            Text {
                text: node.speakerName
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: TranscriptTurns.speakerColor(node.speakerIsMe)
            }
            Text {
                visible: !node.isLive
                width: parent.width
                text: node.words
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(font.pixelSize * 1.25) + 2
                color: Theme.textPrimary
            }
        }
    }

    Repeater {
        model: layout.entries
        delegate: Node {
            required property int index
            required property string text
            required property bool isMe
            objectName: "timelineNode"
            speakerIsMe: isMe
            speakerName: TranscriptTurns.turnName(isMe)
            words: text
            connector: TranscriptTurns.timelineConnector(index, layout.nodeCount)
        }
    }
    Node {
        objectName: "txLiveRow"
        visible: layout.live !== null
        isLive: true
        speakerIsMe: layout.live ? layout.live.isMe : false
        speakerName: layout.live ? layout.live.name : ""
        connector: false
        STSpeakingInline { name: layout.live ? layout.live.name : ""; isMe: layout.live ? layout.live.isMe : false; size: 15 }
    }
}
