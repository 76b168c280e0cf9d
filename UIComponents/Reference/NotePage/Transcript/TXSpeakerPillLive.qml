pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// The speaker pill layout: each turn headed by a tinted capsule naming its
// speaker; the live speaker's capsule has bouncing bars beside it.
Column {
    id: layout
    objectName: "txSpeakerPill"
    property TranscriptRowsModel entries
    property var live: null
    width: parent ? parent.width : 0
    spacing: 18

    component Pill: Item {
        id: pill
        property bool isMe: false
        property string name: ""
        objectName: "speakerPill"
        implicitWidth: label.implicitWidth + 18
        implicitHeight: label.implicitHeight + 8
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: TranscriptTurns.speakerColor(pill.isMe)
            opacity: 0.12
        }
        STSpeakerLabel {
            id: label
            anchors.centerIn: parent
            isMe: pill.isMe
            name: pill.name
            dotSize: 7
        }
    }

    Repeater {
        model: layout.entries
        delegate: Column {
            id: turn
            required property string text
            required property bool isMe
            width: layout.width
            spacing: 8
            Pill { isMe: turn.isMe; name: TranscriptTurns.turnName(turn.isMe) }
            Text {
                x: 2
                width: parent.width - 2
                text: turn.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(font.pixelSize * 1.25) + 3
                color: Theme.textPrimary
            }
        }
    }
    Column {
        objectName: "txLiveRow"
        visible: layout.live !== null
        width: layout.width
        spacing: 8
        Row {
            spacing: 8
            Pill {
                anchors.verticalCenter: parent.verticalCenter
                isMe: layout.live ? layout.live.isMe : false
                name: layout.live ? layout.live.name : ""
            }
            STBars {
                anchors.verticalCenter: parent.verticalCenter
                color: TranscriptTurns.speakerColor(layout.live ? layout.live.isMe : false)
                bars: 4
            }
        }
        STSpeakingInline {
            x: 2
            name: layout.live ? layout.live.name : ""
            isMe: layout.live ? layout.live.isMe : false
            size: 16
        }
    }
}
