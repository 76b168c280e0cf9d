import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// "What should we call you?": the card the note page shows once, centred
// over a dimmed page, until the user saves a name or presses Escape.
// `done()` asks the host to hide it.
Item {
    id: prompt
    required property ParticipantsDirectory participants
    signal done()

    readonly property MeNamePromptModel viewModel: promptModel

    MeNamePromptModel {
        id: promptModel
        participants: prompt.participants
        onDone: prompt.done()
    }

    // The backdrop takes the pointer and does nothing with it.
    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.2)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
    }

    Component.onCompleted: draftField.forceActiveFocus()

    ShadowLayer { source: card; color: Qt.rgba(0, 0, 0, 0.12); blur: 6; offsetY: 2 }
    ShadowLayer { source: card; color: Qt.rgba(0, 0, 0, 0.22); blur: 40; offsetY: 18 }
    ContinuousRectangle {
        id: card
        objectName: "nameCard"
        anchors.centerIn: parent
        width: 340
        height: content.implicitHeight + 40
        radius: 16
        color: Theme.appBackground
        borderWidth: 1
        borderColor: Theme.cardBorder

        Column {
            id: content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 16

            Column {
                width: parent.width
                spacing: 5
                Text {
                    objectName: "promptTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("What should we call you?")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "promptSubtitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("We'll reference you by name in summaries.")
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            ContinuousRectangle {
                id: fieldBox
                objectName: "fieldBox"
                width: parent.width
                height: 42
                radius: 12
                color: Theme.controlSurface
                borderWidth: draftField.activeFocus ? 1.5 : 1
                borderColor: draftField.activeFocus ? Theme.velmoraBlue : Theme.border
                TextInput {
                    id: draftField
                    objectName: "draftField"
                    x: 14
                    width: parent.width - 14 - saveButton.width - 5 - 8
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 13
                    color: Theme.textPrimary
                    clip: true
                    text: promptModel.draft
                    onTextEdited: promptModel.draft = text
                    onAccepted: promptModel.save()
                    Keys.onEscapePressed: promptModel.skip()
                    Text {
                        anchors.fill: parent
                        visible: draftField.text.length === 0
                        text: qsTr("Your name")
                        font: draftField.font
                        color: Theme.textPlaceholder
                    }
                }
                AbstractButton {
                    id: saveButton
                    objectName: "saveButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 5
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    enabled: promptModel.canSave
                    Accessible.name: qsTr("Save name")
                    onClicked: promptModel.save()
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    background: Rectangle {
                        objectName: "saveDisc"
                        radius: 15
                        color: Theme.velmoraBlue
                        opacity: promptModel.canSave ? 1 : 0.45
                    }
                    contentItem: Item {
                        Icon { anchors.centerIn: parent; name: "arrow.up"; size: 13; lineWidth: 2.5; color: "#FFFFFF" }
                    }
                }
            }
            Text {
                objectName: "promptFootnote"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("You can change it later.")
                font.pixelSize: 12
                color: Theme.textMuted
            }
        }
    }
}
