import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// "<name> is speaking" with a small spinner in the speaker's colour.
Row {
    id: inline
    property string name: ""
    property bool isMe: false
    property real size: 16
    spacing: 8
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("%1 is speaking").arg(inline.name)
        textFormat: Text.PlainText
        font.pixelSize: inline.size
        font.weight: Font.Medium
        color: Theme.textSecondary
    }
    KitDotSpinner {
        anchors.verticalCenter: parent.verticalCenter
        size: inline.size * 0.85
        color: inline.isMe ? "#5B7CFA" : "#1FA98A" // the speaker colours of every layout
        label: ""
    }
}
