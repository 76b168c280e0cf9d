pragma ComponentBehavior: Bound
import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The court-reporter script: one numbered line per turn in a monospaced
// face, the speaker's name in capitals before the words, a faint rule under
// each line; the live speaker last, "speaking" with a spinner.
Column {
    id: layout
    objectName: "txScript"
    property TranscriptRowsModel entries
    property var live: null
    readonly property int count: entries ? entries.count : 0
    width: parent ? parent.width : 0
    spacing: 0

    component Line: Item {
        id: line
        property string number: ""
        default property alias body: content.data
        width: parent ? parent.width : 0
        height: content.height + 18
        Row {
            id: row
            y: 9
            width: parent.width
            spacing: 12
            Text {
                id: numberText
                objectName: "scriptNumber"
                topPadding: 1
                text: line.number
                textFormat: Text.PlainText
                font.family: AppFonts.monospaceFamily
                font.pixelSize: 12
                color: Theme.textMuted
                opacity: 0.6
            }
            Item {
                id: content
                width: row.width - numberText.width - row.spacing
                height: childrenRect.height
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
            opacity: 0.6
        }
    }

    Repeater {
        model: layout.entries
        delegate: Line {
            id: turn
            required property int index
            required property string text
            required property bool isMe
            objectName: "scriptLine"
            number: TranscriptTurns.scriptNumber(index)
            Text {
                objectName: "scriptText"
                width: parent.width
                text: TranscriptTurns.scriptLineMarkup(TranscriptTurns.turnName(turn.isMe), turn.text,
                                                       TranscriptTurns.speakerColor(turn.isMe), Theme.textPrimary)
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font.family: AppFonts.monospaceFamily
                font.pixelSize: 14
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.ceil(font.pixelSize * 1.25) + 3
            }
        }
    }
    Line {
        objectName: "txLiveRow"
        visible: layout.live !== null
        number: TranscriptTurns.scriptNumber(layout.count)
        Row {
            spacing: 6
            Text {
                id: liveText
                objectName: "scriptLiveText"
                anchors.verticalCenter: parent.verticalCenter
                readonly property string label: TranscriptTurns.scriptLabel(layout.live ? layout.live.name : "")
                text: TranscriptTurns.scriptLineMarkup(layout.live ? layout.live.name : "", qsTr("speaking"),
                                                       TranscriptTurns.speakerColor(layout.live ? layout.live.isMe : false),
                                                       Theme.textMuted)
                textFormat: Text.StyledText
                font.family: AppFonts.monospaceFamily
                font.pixelSize: 14
            }
            KitDotSpinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                color: TranscriptTurns.speakerColor(layout.live ? layout.live.isMe : false)
                label: ""
            }
        }
    }
}
