import QtQuick
import Velmora.Dashboard
import Velmora.Design
import Velmora.Reference

// Stands for the reference note page: the opened note's title and date
// label, Back, and Delete behind the confirmation.
Rectangle {
    id: page
    objectName: "openedNoteStub"
    required property DesignMockEnvironment environment
    readonly property ReferenceMainViewModel model: environment.mainView
    color: Theme.appBackground

    Row {
        x: 16
        y: 12
        spacing: 8
        KitPillButton {
            objectName: "openedNoteBack"
            variant: PillButton.Secondary
            text: qsTr("Back")
            onClicked: page.model.openedBack()
        }
        KitPillButton {
            objectName: "openedNoteDelete"
            variant: PillButton.Destructive
            iconBadge: "trash"
            text: qsTr("Delete")
            onClicked: confirm.visible = true
        }
    }
    Column {
        x: 40
        y: 80
        width: parent.width - 80
        spacing: 8
        Text {
            objectName: "openedNoteDate"
            text: page.model.openedNoteDate
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textMuted
        }
        Text {
            objectName: "openedNoteTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: page.model.openedNoteTitle
            textFormat: Text.PlainText
            font.pixelSize: 26
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Stand-in note page: the reference note page comes with its own screens.")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
    ConfirmDeleteDialog {
        id: confirm
        anchors.fill: parent
        visible: false
        title: qsTr("Delete this note?")
        message: qsTr("“%1” will be removed from your notes.").arg(page.model.openedNoteTitle)
        onCancelled: visible = false
        onConfirmed: { visible = false; page.model.openedDelete() }
    }
}
