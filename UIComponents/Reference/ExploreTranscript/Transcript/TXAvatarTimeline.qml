pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// Avatars as nodes on a connecting line, name and words beside each; the
// live node breathes with a ring that shrinks and brightens every half second.
TXPanel {
    id: layout
    objectName: "txAvatarTimeline"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 500
        running: layout.visible && !layout.reduceMotion
    }

    Repeater {
        model: TXSample.turnCount
        delegate: Row {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            readonly property color accent: TXSample.accentColor(turn.isMe)
            width: layout.column.width
            spacing: 14
            Item {
                width: 28
                height: body.height
                Rectangle {
                    objectName: "txTimelineLine"
                    visible: !row.live
                    x: 13
                    y: 14
                    width: 2
                    height: Math.max(0, parent.height - 14)
                    color: Theme.border
                }
                Item {
                    width: 28
                    height: 28
                    Rectangle {
                        objectName: "txPulseRing"
                        visible: row.live && !layout.reduceMotion
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        // Stroked on its outline: half of the 2 points outside.
                        anchors.margins: -1
                        border.width: 2
                        border.color: Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.35)
                        scale: TXPhases.pulseScale(layout.time)
                        opacity: TXPhases.pulseOpacity(layout.time)
                        Behavior on scale { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                        Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    }
                    STAvatar { isMe: row.turn.isMe; name: TXSample.shortName(true); size: 28 }
                }
            }
            Column {
                id: body
                width: row.width - 28 - 14
                spacing: 3
                bottomPadding: row.live ? 0 : 18
                Text {
                    textFormat: Text.PlainText
                    text: TXSample.displayName(row.turn.isMe)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: row.accent
                }
                TXTurnText { turn: row.turn; live: row.live; size: 15; lineSpacing: 2 }
            }
        }
    }
}
