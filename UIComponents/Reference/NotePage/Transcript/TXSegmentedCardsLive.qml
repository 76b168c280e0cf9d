pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.NotePage

// Segmented cards: every turn a rounded card with a header (avatar, name,
// time, an ellipsis) above its words; the live speaker's card last, with a
// border that travels round it.
Column {
    id: layout
    objectName: "txSegmentedCards"
    property TranscriptRowsModel entries
    property var live: null
    width: parent ? parent.width : 0
    spacing: 10

    component Card: Item {
        id: card
        property bool speakerIsMe: false
        property string speakerName: ""
        property string words: ""
        property string timeLabel: ""
        property bool isLive: false
        default property alias liveBody: content.data
        width: parent ? parent.width : 0
        height: content.height + 28

        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.surfaceMuted
            borderColor: Theme.cardBorder
            borderWidth: card.isLive ? 0 : 1
        }
        GlowBorder {
            visible: card.isLive
            anchors.fill: parent
            color: TranscriptTurns.speakerColor(card.speakerIsMe)
        }
        Column {
            id: content
            x: 14
            y: 14
            width: card.width - 28
            spacing: 8
            Item {
                width: parent.width
                height: Math.max(18, nameText.implicitHeight)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    STAvatar { anchors.verticalCenter: parent.verticalCenter; isMe: card.speakerIsMe; name: card.speakerName; size: 18 }
                    Text {
                        id: nameText
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.speakerName
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Text {
                        objectName: "cardTime"
                        visible: card.timeLabel !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.timeLabel
                        textFormat: Text.PlainText
                        font.family: AppFonts.monospaceFamily
                        font.pixelSize: 11
                        color: Theme.textMuted
                    }
                    Icon {
                        objectName: "cardEllipsis"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "ellipsis"
                        size: 12
                        color: Theme.textMuted
                        opacity: 0.6
                    }
                }
            }
            Text {
                visible: !card.isLive
                width: parent.width
                text: card.words
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(font.pixelSize * 1.25) + 3
                color: Theme.textPrimary
            }
        }
    }

    Repeater {
        model: layout.entries
        delegate: Card {
            required property string time
            required property string text
            required property bool isMe
            objectName: "segmentCard"
            speakerIsMe: isMe
            speakerName: TranscriptTurns.turnName(isMe)
            words: text
            timeLabel: time
        }
    }
    Card {
        objectName: "txLiveRow"
        visible: layout.live !== null
        isLive: true
        speakerIsMe: layout.live ? layout.live.isMe : false
        speakerName: layout.live ? layout.live.name : ""
        STSpeakingInline { name: layout.live ? layout.live.name : ""; isMe: layout.live ? layout.live.isMe : false; size: 15 }
    }
}
