import QtQuick
import Velmora.Design

// A text control of the note card's tab row ("Start transcribing", "Resume",
// "Thinking", "Pause", "Stop"): drawn only, on a rounded fill.
Item {
    id: pill
    property alias text: pillText.text
    property color textColor: Theme.token("textBody", false)
    property color fill: Theme.token("chipBackground", false)
    property int weight: Font.DemiBold
    property real padH: 16
    implicitWidth: pillText.implicitWidth + 2 * padH
    implicitHeight: pillText.implicitHeight + 16

    ContinuousRectangle { anchors.fill: parent; radius: 9; color: pill.fill }
    Text {
        id: pillText
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: pill.weight
        color: pill.textColor
    }
}
