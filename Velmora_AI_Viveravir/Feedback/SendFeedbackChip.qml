import QtQuick
import QtQuick.Controls.Basic
import Velmora.Feedback
import Velmora.Design

// The dashboard's small "Send feedback" capsule in the bottom corner.
Button {
    id: control
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible
    text: qsTr("Send feedback")
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    readonly property color ink: Qt.rgba(17 / 255, 25 / 255, 40 / 255, 1)
    background: Rectangle {
        radius: height / 2
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.12)
    }
    contentItem: Row {
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.bubble"
            size: 10
            color: control.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: control.ink
        }
    }
    PointingHandHover {}
}
