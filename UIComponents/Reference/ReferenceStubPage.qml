import QtQuick
import Velmora.Design
import Velmora.Reference

// A named stand-in for a screen that is not built yet: its title, a line
// saying what comes here, and a close button when it is laid over the window.
Rectangle {
    id: stub
    property string title: ""
    property string detail: ""
    property bool closable: false
    signal closeRequested()
    color: Theme.appBackground
    border.width: closable ? 1 : 0
    border.color: Theme.border

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 8
        Text {
            objectName: "stubTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: stub.title
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: stub.detail
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textMuted
        }
        KitPillButton {
            objectName: "stubClose"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: stub.closable
            variant: PillButton.Secondary
            text: qsTr("Close")
            onClicked: stub.closeRequested()
        }
    }
}
