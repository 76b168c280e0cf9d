import QtQuick
import Velmora.Reference.NotePage

// A speaker's dot and name in the speaker's colour.
Row {
    id: label
    property bool isMe: false
    property string name: ""
    property real dotSize: 7
    spacing: 6
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: label.dotSize
        height: label.dotSize
        radius: label.dotSize / 2
        color: TranscriptTurns.speakerColor(label.isMe)
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.name
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: TranscriptTurns.speakerColor(label.isMe)
    }
}
