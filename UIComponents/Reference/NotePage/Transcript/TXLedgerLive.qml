pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The compact ledger: one line per turn, avatar, name, the first line of
// the words and the time at the right edge; the live speaker last, on a
// light tint of their colour, "speaking" with a spinner for the time.
Column {
    id: layout
    objectName: "txLedger"
    property TranscriptRowsModel entries
    property var live: null
    width: parent ? parent.width : 0
    spacing: 2

    component LedgerRow: Rectangle {
        id: row
        property bool speakerIsMe: false
        property string speakerName: ""
        property string words: ""
        property string timeLabel: ""
        property bool isLive: false
        readonly property alias wordsItem: wordsText
        readonly property alias trailingItem: trailing
        width: parent ? parent.width : 0
        height: Math.max(20, nameText.implicitHeight) + 12
        radius: 7
        color: isLive ? Qt.rgba(tint.r, tint.g, tint.b, 0.06) : "transparent"
        readonly property color tint: TranscriptTurns.speakerColor(speakerIsMe)

        STAvatar {
            id: avatar
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            isMe: row.speakerIsMe
            name: row.speakerName
            size: 20
        }
        Text {
            id: nameText
            anchors.left: avatar.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: row.speakerName
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            id: wordsText
            objectName: "ledgerWords"
            anchors.left: nameText.right
            anchors.leftMargin: 10
            anchors.right: trailing.left
            anchors.rightMargin: 10 + 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.isLive ? qsTr("speaking") : row.words
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 13
            color: row.isLive ? Theme.textMuted : Theme.textSecondary
        }
        Item {
            id: trailing
            objectName: "ledgerTrailing"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: row.isLive ? spinner.width : timeText.implicitWidth
            height: Math.max(spinner.height, timeText.implicitHeight)
            Text {
                id: timeText
                visible: !row.isLive
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeLabel
                textFormat: Text.PlainText
                font.family: AppFonts.monospaceFamily
                font.pixelSize: 11
                color: Theme.textMuted
            }
            KitDotSpinner {
                id: spinner
                visible: row.isLive
                anchors.verticalCenter: parent.verticalCenter
                size: 13
                color: row.tint
                label: ""
            }
        }
    }

    Repeater {
        model: layout.entries
        delegate: LedgerRow {
            required property string time
            required property string text
            required property bool isMe
            objectName: "ledgerRow"
            speakerIsMe: isMe
            speakerName: TranscriptTurns.turnName(isMe)
            words: text
            timeLabel: time
        }
    }
    LedgerRow {
        objectName: "txLiveRow"
        visible: layout.live !== null
        isLive: true
        speakerIsMe: layout.live ? layout.live.isMe : false
        speakerName: layout.live ? layout.live.name : ""
    }
}
