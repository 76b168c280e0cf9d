import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// A speaker's round avatar: the user's initial on blue, a waveform for others.
Rectangle {
    id: avatar
    property bool isMe: false
    property string name: ""
    property real size: 22
    width: size
    height: size
    radius: size / 2
    color: isMe ? "#5B7CFA" : Theme.chipBackground
    Text {
        anchors.centerIn: parent
        visible: avatar.isMe
        text: TranscriptTurns.avatarLetter(avatar.name)
        textFormat: Text.PlainText
        font.pixelSize: avatar.size * 0.5
        font.weight: Font.DemiBold
        color: "white"
    }
    Icon {
        anchors.centerIn: parent
        visible: !avatar.isMe
        name: "waveform"
        size: avatar.size * 0.5
        color: Theme.textSecondary
    }
}
