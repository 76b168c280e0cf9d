pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.Kit

// The shipping transcript: the user's bubbles on the right, the other
// side's on the left, times on the outer side; the live turn says whose
// audio is speaking for three seconds of every four and shows its finished
// bubble in the fourth.
TXPanel {
    id: layout
    objectName: "txCurrentBubbles"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time
    readonly property txTurn live: TXSample.liveTurn
    readonly property bool liveFinished: reduceMotion || TXPhases.bubbleFinished(time)
    spacing: 12

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: layout.visible && !layout.reduceMotion
    }

    Repeater {
        model: TXSample.turnCount - 1
        delegate: TranscriptBubbleRow {
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            objectName: "txBubbleRow"
            width: layout.column.width
            isMe: turn.isMe
            time: turn.time
            text: turn.text
            timeTopPadding: 8
        }
    }
    TranscriptBubbleRow {
        objectName: "txLiveBubble"
        visible: layout.liveFinished
        width: layout.column.width
        isMe: layout.live.isMe
        time: layout.live.time
        text: layout.live.text
        timeTopPadding: 8
    }
    Item {
        objectName: "txSpeakingRow"
        visible: !layout.liveFinished
        width: layout.column.width
        height: placeholder.height
        Rectangle {
            id: placeholder
            objectName: "txSpeakingPlaceholder"
            readonly property real maxWidth: Math.max(0, Math.min(460, parent.width - 44 - 8))
            x: layout.live.isMe ? parent.width - width : 0
            width: Math.min(maxWidth, speaking.implicitWidth + 28)
            height: speaking.height + 18
            radius: 16
            color: Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.6)
            Row {
                id: speaking
                x: 14
                y: 9
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: 11
                    readonly property color tone: layout.live.isMe ? Theme.velmoraBlue : Theme.textMuted
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.18)
                    Icon {
                        anchors.centerIn: parent
                        name: "waveform"
                        size: 10
                        color: layout.live.isMe ? Theme.velmoraBlue : Theme.textSecondary
                    }
                }
                Text {
                    objectName: "txSpeakingText"
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: qsTr("%1's audio is speaking").arg(TXSample.shortName(layout.live.isMe))
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.textSecondary
                }
                KitDotSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                    color: Theme.textSecondary
                    speed: 1
                    label: ""
                    spacing: 8
                    accessibilityText: qsTr("Loading")
                }
            }
        }
    }
}
