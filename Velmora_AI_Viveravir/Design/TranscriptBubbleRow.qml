import QtQuick
import Velmora.Design

// One transcript line as a chat bubble: the user's on the right with the
// time after it, the other side's on the left with the time before it.
// `richText` carries a search's marks; without it the line shows as typed.
Item {
    id: row
    objectName: "transcriptLine"
    property string time: ""
    property string text: ""
    property string richText: ""
    property bool isMe: false
    // 6 in the panel and the live tab, 8 in a finished note's tab.
    property real timeTopPadding: 6
    readonly property real slotWidth: Math.max(0, Math.min(460, width - 2 * (44 + 8)))
    readonly property alias bubbleWidth: bubble.width
    implicitHeight: Math.max(bubble.height, timeLabel.y + timeLabel.implicitHeight)
    // Read as one line: who, when and what, not as three pieces.
    Accessible.role: Accessible.StaticText
    Accessible.name: (row.isMe ? qsTr("Me") : qsTr("Them")) + ", " + row.time + ": " + row.text

    Text {
        id: timeLabel
        objectName: "bubbleTime"
        Accessible.ignored: true
        x: row.isMe ? row.width - 44 : 0
        y: row.timeTopPadding
        width: 44
        text: row.time
        textFormat: Text.PlainText
        horizontalAlignment: row.isMe ? Text.AlignRight : Text.AlignLeft
        font.pixelSize: 11
        color: Theme.textPlaceholder
    }
    Rectangle {
        id: bubble
        objectName: "bubble"
        readonly property real textWidth: Math.min(label.implicitWidth, row.slotWidth - 28)
        x: row.isMe ? row.width - 44 - 8 - width : 44 + 8
        width: textWidth + 28
        height: label.height + 20
        radius: 16
        color: row.isMe ? Theme.transcriptBubbleMe : Theme.chipBackground
        Text {
            id: label
            objectName: "bubbleText"
            Accessible.ignored: true
            x: 14
            y: 10
            width: bubble.textWidth
            text: row.richText !== "" ? row.richText : row.text
            textFormat: row.richText !== "" ? Text.RichText : Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: 19
            font.pixelSize: 14
            color: Theme.textBody
        }
    }
}
