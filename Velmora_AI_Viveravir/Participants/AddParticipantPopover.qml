pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// The form that adds a person to a note (with names from earlier notes) or
// renames or removes one. `editId` picks the person to edit; "" adds. Shown
// inside the list popover with `embedded`, it drops its header, its fixed
// width and its background. It only says `closed()` when it is finished.
// With `ctrlReturnSubmits`, Ctrl+Return commits from anywhere in the form.
Item {
    id: form
    required property ParticipantsDirectory store
    property string noteId: ""
    property string editId: ""
    property bool embedded: false
    property bool ctrlReturnSubmits: false
    signal closed()

    readonly property AddParticipantModel viewModel: formModel
    readonly property color errorRed: "#EF4444"

    implicitWidth: embedded ? column.implicitWidth : 320
    implicitHeight: column.implicitHeight
    width: embedded ? (parent ? parent.width : implicitWidth) : 320
    height: implicitHeight

    AddParticipantModel {
        id: formModel
        store: form.store
        noteId: form.noteId
        onCloseRequested: form.closed()
        Component.onCompleted: if (form.editId.length > 0) edit(form.editId)
    }

    Component.onCompleted: nameField.forceActiveFocus()

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: form.ctrlReturnSubmits && form.visible
        onActivated: formModel.commit()
    }

    Rectangle {
        anchors.fill: parent
        color: form.embedded ? "transparent" : Theme.appBackground
    }

    Column {
        id: column
        width: parent.width
        spacing: 0

        Item {
            objectName: "formHeader"
            visible: !form.embedded
            width: parent.width
            height: visible ? 17 + 24 : 0
            Text {
                objectName: "formTitle"
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                text: formModel.title
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            AbstractButton {
                objectName: "formClose"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 19
                height: 19
                Accessible.name: qsTr("Close")
                contentItem: Icon { name: "xmark"; size: 11; color: Theme.textMuted; anchors.centerIn: parent }
                onClicked: form.closed()
            }
        }
        Rectangle { visible: !form.embedded; width: parent.width; height: 1; color: Theme.cardBorder }

        Column {
            objectName: "fields"
            x: 14
            width: parent.width - 28
            topPadding: 12
            bottomPadding: 12
            spacing: 10

            Text {
                text: qsTr("NAME")
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                color: Theme.textMuted
            }
            ContinuousRectangle {
                id: fieldBox
                objectName: "nameBox"
                width: parent.width
                height: nameField.implicitHeight + 16
                radius: 8
                color: Theme.controlSurface
                borderWidth: 1
                borderColor: formModel.error.length > 0 ? form.errorRed : Theme.cardBorder
                TextInput {
                    id: nameField
                    objectName: "nameField"
                    x: 10
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 14
                    color: Theme.textPrimary
                    clip: true
                    text: formModel.name
                    onTextEdited: formModel.name = text
                    // Return and Ctrl+Return both commit.
                    onAccepted: formModel.commit()
                    Keys.onEscapePressed: form.closed()
                    Text {
                        anchors.fill: parent
                        visible: nameField.text.length === 0
                        text: qsTr("e.g. Jordan Lee")
                        font: nameField.font
                        color: Theme.textPlaceholder
                        textFormat: Text.PlainText
                    }
                }
            }
            Text {
                objectName: "errorText"
                visible: formModel.error.length > 0
                width: parent.width
                wrapMode: Text.WordWrap
                text: formModel.error
                font.pixelSize: 11
                color: form.errorRed
            }
            ContinuousRectangle {
                id: suggestionsBox
                objectName: "suggestionsBox"
                visible: formModel.showsSuggestionsBox
                width: parent.width
                height: visible ? boxColumn.implicitHeight : 0
                radius: 8
                color: Theme.surfaceMuted
                borderWidth: 1
                borderColor: Theme.cardBorder
                Column {
                    id: boxColumn
                    width: parent.width
                    Text {
                        objectName: "suggestedCaption"
                        visible: formModel.suggestions.length > 0
                        leftPadding: 10
                        topPadding: 8
                        text: qsTr("Suggested from your notes")
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: Theme.textMuted
                    }
                    Repeater {
                        objectName: "suggestionRows"
                        model: formModel.suggestions
                        delegate: AbstractButton {
                            id: suggestion
                            required property var modelData
                            objectName: "suggestion-" + modelData.name
                            width: boxColumn.width
                            height: 22 + 14
                            onClicked: formModel.choose(modelData.name)
                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                            // Reached by id, so it is built at once.
                            contentItem: Item { // qmllint disable deferred-property-id
                                Avatar {
                                    x: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    size: 22
                                    name: suggestion.modelData.name
                                }
                                Text {
                                    x: 10 + 22 + 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - x - countText.width - 20
                                    text: suggestion.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    color: Theme.textPrimary
                                }
                                Text {
                                    id: countText
                                    anchors.right: parent.right
                                    anchors.rightMargin: 10
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: suggestion.modelData.countText
                                    font.pixelSize: 11
                                    color: Theme.textMuted
                                }
                            }
                        }
                    }
                    Rectangle {
                        objectName: "newPersonRow"
                        visible: formModel.showsNewPersonRow
                        width: parent.width
                        height: visible ? newPersonText.implicitHeight + 16 : 0
                        radius: 8
                        color: formModel.suggestions.length > 0 ? Qt.rgba(Theme.surfaceMuted.r, Theme.surfaceMuted.g,
                                                                      Theme.surfaceMuted.b, 0.5) : "transparent"
                        Row {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 20
                            spacing: 6
                            Icon { name: "return"; size: 10; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                id: newPersonText
                                objectName: "newPersonText"
                                width: parent.width - 16
                                wrapMode: Text.WordWrap
                                text: formModel.newPersonText
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }

        Item {
            objectName: "footer"
            width: parent.width
            height: cancelButton.height + 24
            AbstractButton {
                objectName: "removeButton"
                visible: formModel.showsRemove
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: removeLabel.implicitWidth
                height: removeLabel.implicitHeight
                onClicked: formModel.remove()
                // Reached by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: removeLabel
                    text: qsTr("Remove")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: form.errorRed
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                PillButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    variant: PillButton.Secondary
                    size: PillButton.Medium
                    text: qsTr("Cancel")
                    onClicked: form.closed()
                }
                PillButton {
                    objectName: "commitButton"
                    variant: PillButton.Primary
                    size: PillButton.Medium
                    text: formModel.commitTitle
                    enabled: formModel.canCommit
                    onClicked: formModel.commit()
                }
            }
        }
    }
}
