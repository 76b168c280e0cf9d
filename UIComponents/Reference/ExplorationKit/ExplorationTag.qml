import QtQuick
import Velmora.Design

// The small capsule a page puts on its chosen cards ("CURRENT", "RECOMMENDED").
Item {
    id: root
    property string text
    property color tint: Theme.velmoraBlue
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.15)
    }
    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.text
        font.pixelSize: 9
        font.bold: true
        font.letterSpacing: 0.4
        color: root.tint
    }
}
