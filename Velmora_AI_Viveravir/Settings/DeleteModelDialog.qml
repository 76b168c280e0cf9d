import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Settings

// Asks before a model's files are deleted.
Dialog {
    id: dialog
    property string modelName: ""
    objectName: "deleteModelDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 380
    padding: 24
    background: ContinuousRectangle {
        radius: 14
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    contentItem: Column {
        width: dialog.availableWidth
        spacing: 12
        Text {
            width: parent.width
            text: qsTr("Delete %1?").arg(dialog.modelName)
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: qsTr("Its files are removed from this computer. Velmora won't download it again until you choose Download.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Theme.textSecondary
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            PillButton {
                text: qsTr("Cancel")
                variant: PillButton.Secondary
                onClicked: dialog.reject()
            }
            PillButton {
                objectName: "confirmDeleteModel"
                text: qsTr("Delete")
                variant: PillButton.Destructive
                onClicked: dialog.accept()
            }
        }
    }
}
