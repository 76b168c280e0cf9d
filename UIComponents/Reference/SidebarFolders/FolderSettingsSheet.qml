import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders

// The sheet that edits one folder: name, description and look are saved as
// they change (while the name is not blank); the folder can be deleted.
// It opens when made; `dismissed` asks the presenter to drop it.
Popup {
    id: sheet
    objectName: "folderSettingsSheet"
    property alias folderStore: settingsModel.folderStore
    property alias notesStore: settingsModel.notesStore
    property alias folderId: settingsModel.folderId
    readonly property FolderSettingsModel settings: settingsModel
    signal deleted()
    signal dismissed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 460
    height: Math.max(420, body.implicitHeight)
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()
    onClosed: sheet.dismissed()
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: ContinuousRectangle {
        radius: 14
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }

    FolderSettingsModel {
        id: settingsModel
        onDeleted: sheet.deleted()
        onDismissRequested: sheet.close()
    }

    component FieldBox: Rectangle {
        width: parent ? parent.width : 0
        radius: 10
        color: Theme.surfaceMuted
        border.width: 1
        border.color: Theme.pillBorder
    }
    component Heading: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }

    contentItem: Column { // qmllint disable deferred-property-id
        id: body
        width: sheet.width
        Item {
            width: parent.width
            height: 60
            Text {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Folder Settings")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Item {
                objectName: "closeSheet"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                Icon { anchors.centerIn: parent; name: "xmark"; size: 13; color: Theme.textMuted }
                PointingHandHover {}
                TapHandler { onTapped: sheet.close() }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }
        Column {
            x: 20
            width: parent.width - 40
            topPadding: 20
            bottomPadding: 20
            spacing: 22
            Column {
                width: parent.width
                spacing: 8
                Heading { text: qsTr("Title and icon") }
                FieldBox {
                    height: 46
                    Item {
                        id: iconButton
                        objectName: "folderIconButton"
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        FolderIcon {
                            objectName: "sheetFolderIcon"
                            size: 26
                            colorHex: settingsModel.colorHex
                            symbol: settingsModel.symbol
                            emoji: settingsModel.emoji
                        }
                        PointingHandHover {}
                        TapHandler { onTapped: iconPopover.visible ? iconPopover.close() : iconPopover.open() }
                        Popup {
                            id: iconPopover
                            objectName: "iconPickerPopover"
                            y: iconButton.height + 8
                            x: -12
                            padding: 1
                            closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
                            // A closing popup hands the keyboard to the window,
                            // where Escape would no longer reach the sheet.
                            onClosed: sheet.forceActiveFocus()
                            background: Rectangle {
                                radius: 12
                                color: Theme.appBackground
                                border.width: 1
                                border.color: Theme.cardBorder
                            }
                            contentItem: FolderIconPicker { folder: settingsModel }
                        }
                    }
                    TextField {
                        objectName: "folderNameField"
                        x: 48
                        width: parent.width - 60
                        anchors.verticalCenter: parent.verticalCenter
                        padding: 0
                        background: null
                        placeholderText: qsTr("Folder name")
                        placeholderTextColor: Theme.textPlaceholder
                        color: Theme.textPrimary
                        font.pixelSize: 15
                        text: settingsModel.name
                        onTextEdited: settingsModel.name = text
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Heading { text: qsTr("Description") }
                FieldBox {
                    height: descriptionField.font.pixelSize * 3 * 1.3 + 20
                    TextArea {
                        id: descriptionField
                        objectName: "folderDescriptionField"
                        x: 12
                        y: 10
                        width: parent.width - 24
                        height: parent.height - 20
                        padding: 0
                        background: null
                        wrapMode: TextEdit.Wrap
                        placeholderText: qsTr("Help describe the purpose of this folder")
                        placeholderTextColor: Theme.textPlaceholder
                        color: Theme.textPrimary
                        font.pixelSize: 14
                        text: settingsModel.details
                        onTextChanged: if (text !== settingsModel.details) settingsModel.details = text
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Heading { text: qsTr("Delete folder") }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("This folder will be permanently deleted. Your notes will not be affected.")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
                Rectangle {
                    objectName: "deleteFolderButton"
                    width: parent.width
                    height: deleteRow.implicitHeight + 20
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.pillBorder
                    Row {
                        id: deleteRow
                        anchors.centerIn: parent
                        spacing: 6
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "trash"; size: 13; color: FolderTileStyle.color("E5484D") }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Delete folder")
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: FolderTileStyle.color("E5484D")
                        }
                    }
                    PointingHandHover {}
                    TapHandler { onTapped: confirm.open() }
                }
            }
        }
    }

    ReferenceAlert {
        id: confirm
        objectName: "deleteFolderSheetAlert"
        title: qsTr("Delete this folder?")
        message: qsTr("This folder will be permanently deleted. Your notes will not be affected — they move back to All notes.")
        confirmText: qsTr("Delete folder")
        onConfirmed: { confirm.close(); settingsModel.performDelete() }
        onCancelled: confirm.close()
    }
}
