pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// Every utterance its own soft card with the speaker, the time and an
// ellipsis; the live card's border is a gradient turning round the card.
Column {
    id: layout
    objectName: "txSegmentedCards"
    property bool reduceMotion: Theme.reduceMotion
    width: parent ? parent.width : 0
    spacing: 10

    Repeater {
        model: TXSample.turnCount
        delegate: Item {
            id: card
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            readonly property color accent: TXSample.accentColor(turn.isMe)
            objectName: "txSegmentCard"
            width: layout.width
            height: body.height + 28
            ContinuousRectangle {
                anchors.fill: parent
                radius: 14
                color: Theme.surfaceMuted
                borderColor: Theme.cardBorder
                borderWidth: card.live ? 0 : 1
            }
            GlowBorder {
                objectName: "txSegmentGlow"
                visible: card.live
                anchors.fill: parent
                radius: 14
                color: card.accent
                interval: 50
                reduceMotion: layout.reduceMotion
            }
            Column {
                id: body
                x: 14
                y: 14
                width: card.width - 28
                spacing: 8
                Item {
                    width: parent.width
                    height: Math.max(chip.height, time.height)
                    Row {
                        id: chip
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        STAvatar { anchors.verticalCenter: parent.verticalCenter; isMe: card.turn.isMe; name: TXSample.shortName(true); size: 18 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: TXSample.displayName(card.turn.isMe)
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
                            id: time
                            objectName: "txSegmentTime"
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: card.turn.time
                            font.family: AppFonts.monospaceFamily
                            font.pixelSize: 11
                            color: Theme.textMuted
                        }
                        Icon {
                            objectName: "txSegmentEllipsis"
                            anchors.verticalCenter: parent.verticalCenter
                            name: "ellipsis"
                            size: 12
                            color: Theme.textMuted
                            opacity: 0.6
                        }
                    }
                }
                TXTurnText { turn: card.turn; live: card.live; size: 15; lineSpacing: 3 }
            }
        }
    }
}
