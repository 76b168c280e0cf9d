import QtQuick
import Velmora
import Velmora.Design

// Stands in for the delete confirmation of an opened note.
Item {
    id: dialog
    property string title: ""
    property string message: ""
    signal cancel()
    signal confirm()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.3)
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 400
        height: column.implicitHeight + 48
        radius: 16
        color: Theme.appBackground
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12
            Text {
                width: parent.width
                text: dialog.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: dialog.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                PillButton {
                    objectName: "deleteCancel"
                    text: qsTr("Cancel")
                    variant: PillButton.Secondary
                    onClicked: dialog.cancel()
                }
                PillButton {
                    objectName: "deleteConfirm"
                    text: qsTr("Delete")
                    variant: PillButton.Destructive
                    onClicked: dialog.confirm()
                }
            }
        }
    }
}
