import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Participants
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders

// The sheet about one person across all notes: rename them everywhere, or
// take them out of every note. It opens when made; `dismissed` asks the
// presenter to drop it.
Popup {
    id: sheet
    objectName: "participantSettingsSheet"
    property alias store: settingsModel.store
    property alias name: settingsModel.name
    readonly property ParticipantSettingsModel settings: settingsModel
    signal renamed(string name)
    signal deleted()
    signal dismissed()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 460
    height: Math.max(300, body.implicitHeight)
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()
    onClosed: { settingsModel.disappeared(); sheet.dismissed() }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: ContinuousRectangle {
        radius: 14
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }

    ParticipantSettingsModel {
        id: settingsModel
        onRenamed: (name) => sheet.renamed(name)
        onDeleted: sheet.deleted()
        onDismissRequested: sheet.close()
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
                text: qsTr("Participant Settings")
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
                TapHandler { onTapped: settingsModel.close() }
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
                Text { text: qsTr("Name"); textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                Rectangle {
                    width: parent.width
                    height: 46
                    radius: 10
                    color: Theme.surfaceMuted
                    border.width: 1
                    border.color: Theme.pillBorder
                    Avatar { x: 12; anchors.verticalCenter: parent.verticalCenter; name: settingsModel.previewName; size: 26 }
                    TextField {
                        objectName: "participantNameField"
                        x: 48
                        width: parent.width - 60
                        anchors.verticalCenter: parent.verticalCenter
                        padding: 0
                        background: null
                        placeholderText: qsTr("Participant name")
                        placeholderTextColor: Theme.textPlaceholder
                        color: Theme.textPrimary
                        font.pixelSize: 15
                        text: settingsModel.draftName
                        onTextEdited: settingsModel.draftName = text
                        onAccepted: settingsModel.commitRename()
                    }
                }
            }
            Column {
                width: parent.width
                spacing: 8
                Text { text: qsTr("Remove participant"); textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: qsTr("Removes them from every note they appear in. Your notes are not deleted.")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
                Rectangle {
                    objectName: "removeParticipant"
                    width: parent.width
                    height: removeRow.implicitHeight + 20
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.pillBorder
                    Row {
                        id: removeRow
                        anchors.centerIn: parent
                        spacing: 6
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "person.badge.minus"; size: 13; color: FolderTileStyle.color("E5484D") }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Remove from all notes")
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
        objectName: "removeParticipantAlert"
        title: qsTr("Remove this participant?")
        message: qsTr("They'll be removed from every note. Your notes are not deleted.")
        confirmText: qsTr("Remove participant")
        onConfirmed: { confirm.close(); settingsModel.removeFromAllNotes() }
        onCancelled: confirm.close()
    }
}
