import QtQuick
import Velmora.Design

// A call to action drawn only: a blue rounded label, full width or its own.
Rectangle {
    id: label
    property string text
    property bool fullWidth: true
    implicitWidth: caption.implicitWidth + 44
    implicitHeight: caption.implicitHeight + 22
    color: Theme.velmoraBlue
    Text {
        id: caption
        anchors.centerIn: parent
        text: label.text
        textFormat: Text.PlainText
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: "white"
    }
}
