import QtQuick
import Velmora.Design
import Velmora.Settings

// A key drawn as a keycap.
Item {
    id: cap
    property string text: ""
    implicitWidth: Math.max(24, label.implicitWidth + 10)
    implicitHeight: 24
    ContinuousRectangle {
        anchors.fill: parent
        radius: 6
        color: Theme.keyCapFill
        borderColor: Theme.keyCapBorder
        borderWidth: 1
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: cap.text
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
}
