import QtQuick
import Velmora.Design

// The red line under a field that needs fixing.
Row {
    property string text: ""
    spacing: 5
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: "exclamationmark.circle.fill"
        size: 10
        color: Theme.dangerText
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: Theme.dangerText
    }
}
