import QtQuick
import Velmora.Design

// Where the phase's button stands while the summary is made; no action.
Rectangle {
    objectName: "noteThinkingButton"
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 16
    radius: 9
    color: Theme.chipBackground
    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr("Thinking")
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.textMuted
    }
}
