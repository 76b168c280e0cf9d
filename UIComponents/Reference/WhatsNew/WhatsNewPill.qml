import QtQuick
import Velmora.Design

// A tinted capsule with a short blue label: the version pill ("Version "
// and the version) or a tag shown as it stands.
Rectangle {
    id: pill
    property string text
    width: label.implicitWidth + 20
    height: label.implicitHeight + 8
    radius: height / 2
    color: Theme.brandTint
    Text {
        id: label
        anchors.centerIn: parent
        text: pill.text
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.velmoraBlue
    }
}
