import QtQuick
import Velmora.Design

// A drawn capsule label of the update mock-ups; it does nothing when clicked.
Item {
    id: pill
    property string text
    property color fill: Theme.velmoraBlue
    property real horizontalPadding: 13
    property real verticalPadding: 6
    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: pill.fill
    }
    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: pill.text
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: "white"
    }
}
