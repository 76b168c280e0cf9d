import QtQuick
import Velmora
import Velmora.Design

// Stands in for the note page, live or of a stored note: its header with the
// way back and the delete action.
Rectangle {
    id: page
    objectName: live ? "liveNoteStub" : "openedNoteStub"
    property bool live: false
    property string title: ""
    property string date: ""
    signal back()
    signal deleteRequested()
    color: Theme.appBackground

    Row {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.leftMargin: 92
        spacing: 10
        BackToDashboardButton {
            objectName: "noteBack"
            onClicked: page.back()
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: page.title
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                text: page.live ? qsTr("Live note") : page.date
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
    }
    PillButton {
        objectName: "noteDelete"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        text: qsTr("Delete")
        variant: PillButton.Destructive
        onClicked: page.deleteRequested()
    }
}
