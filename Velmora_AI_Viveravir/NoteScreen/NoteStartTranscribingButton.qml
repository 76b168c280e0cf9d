import QtQuick
import Velmora.Design

// The one action of a prepared note.
PillButton {
    id: button
    objectName: "startTranscribingButton"
    variant: PillButton.Primary
    size: PillButton.Medium
    text: qsTr("Start transcribing")
    iconBadge: ""
    Accessible.name: qsTr("Start transcribing")
    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "waveform"
            size: 12
            color: button.textColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Start transcribing")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: button.textColor
        }
    }
}
