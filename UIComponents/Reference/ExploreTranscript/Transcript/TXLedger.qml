pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.NotePage

// The compact ledger: one line per utterance, avatar, short name, the text
// cut to one line and the time; the live line is tinted, types itself in and
// spins a braille glyph where its time would be.
TXPanel {
    id: layout
    objectName: "txLedger"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time
    readonly property var liveWords: TXSample.liveWords
    readonly property string typed: reduceMotion ? "" : TXPhases.typedText(liveWords, time)
    topPadding: 10; bottomPadding: 10; leftPadding: 14; rightPadding: 14
    spacing: 2

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: layout.visible && !layout.reduceMotion
    }

    Repeater {
        model: TXSample.turnCount
        delegate: Item {
            id: row
            required property int index
            readonly property txTurn turn: TXSample.turn(index)
            readonly property bool live: TXSample.isLive(index)
            readonly property bool spinning: live && !layout.reduceMotion
            readonly property color accent: TXSample.accentColor(turn.isMe)
            objectName: "txLedgerRow"
            width: layout.column.width
            height: Math.max(20, name.implicitHeight) + 12
            ContinuousRectangle {
                objectName: "txLedgerTint"
                anchors.fill: parent
                radius: 7
                color: row.live ? Qt.rgba(row.accent.r, row.accent.g, row.accent.b, 0.06) : "transparent"
            }
            STAvatar {
                id: avatar
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                isMe: row.turn.isMe
                name: TXSample.shortName(true)
                size: 20
            }
            Text {
                id: name
                anchors.left: avatar.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: TXSample.shortName(row.turn.isMe)
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "txLedgerText"
                readonly property bool typing: row.live && layout.typed !== ""
                anchors.left: name.right
                anchors.leftMargin: 10
                anchors.right: trailing.left
                anchors.rightMargin: 10 + 8 + 10
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: typing ? layout.typed : row.turn.text
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 13
                color: typing ? Theme.textMuted : Theme.textSecondary
            }
            Text {
                id: trailing
                objectName: "txLedgerTrailing"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: row.spinning ? TXPhases.brailleFrame(layout.time) : row.turn.time
                font.family: AppFonts.monospaceFamily
                font.pixelSize: row.spinning ? 13 : 11
                color: row.spinning ? row.accent : Theme.textMuted
            }
        }
    }
}
