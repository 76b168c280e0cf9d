pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// Each turn led by a tinted pill with the speaker's dot and name; the live
// speaker's pill has bouncing bars beside it.
TXPanel {
    id: layout
    objectName: "txSpeakerPill"
    spacing: 18

    Repeater {
        model: TXSample.turnCount
        delegate: Column {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            readonly property color accent: TXSample.accentColor(turn.isMe)
            width: layout.column.width
            spacing: 8
            Row {
                spacing: 8
                Item {
                    objectName: "txSpeakerPillChip"
                    anchors.verticalCenter: parent.verticalCenter
                    width: label.implicitWidth + 18
                    height: label.implicitHeight + 8
                    ContinuousRectangle {
                        anchors.fill: parent
                        capsule: true
                        color: Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.12)
                    }
                    STSpeakerLabel {
                        id: label
                        anchors.centerIn: parent
                        isMe: row.turn.isMe
                        name: TXSample.displayName(row.turn.isMe)
                    }
                }
                STBars {
                    objectName: "txSpeakerBars"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.live
                    color: row.accent
                    bars: 4
                }
            }
            Item {
                width: parent.width
                height: text.height
                TXTurnText { id: text; x: 2; width: parent.width - 2; turn: row.turn; live: row.live; size: 16; lineSpacing: 3 }
            }
        }
    }
}
