import QtQuick
import Velmora.Shell
import Velmora.Design

// Stands in for a modal over the main view (feedback form, what's new,
// search palette): a dimmed backdrop and a card that closes.
Item {
    id: modal
    property string heading: ""
    signal closed()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.25)
        MouseArea {
            anchors.fill: parent
            onClicked: modal.closed()
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 420
        height: 180
        radius: 16
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.border
        Text {
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            text: modal.heading
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        PillButton {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Close")
            variant: PillButton.Secondary
            onClicked: modal.closed()
        }
    }
    Keys.onEscapePressed: modal.closed()
}
