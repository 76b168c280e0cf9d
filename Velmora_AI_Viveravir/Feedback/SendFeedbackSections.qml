pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmora.Design
import Velmora.Feedback

// The form's groups, one under the other: the kind picker, the banner, the
// title, the message, the attachments, the notes of a bug report and the
// reply address. Both the modal card and a page lay them out; dimmed and
// inert while a report is being sent.
Column {
    id: form
    objectName: "feedbackForm"
    required property SendFeedbackViewModel model
    readonly property bool sending: model.phase === SendFeedbackViewModel.Phase.sending

    function focusTitle() { titleField.forceActiveFocus() }
    function focusMessage() { messageEditor.forceActiveFocus() }

    spacing: 24
    opacity: sending ? 0.55 : 1
    enabled: !sending

    FileDialog {
        id: picker
        title: form.model.attachText
        fileMode: FileDialog.OpenFiles
        nameFilters: form.model.nameFilters
        onAccepted: form.model.addAttachments(selectedFiles)
    }

    // Kind picker.
    Row {
        spacing: 8
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTr("Feedback type")
        Repeater {
            model: form.model.kindSegments
            delegate: AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: form.model.kind === modelData.kind
                objectName: "kind_" + modelData.kind
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 8
                Accessible.name: modelData.text
                Accessible.selected: selected
                onClicked: form.model.selectKind(modelData.kind)
                background: Rectangle {
                    radius: height / 2
                    color: segment.selected ? Theme.chipBackground : Theme.controlSurface
                    border.width: 1
                    border.color: segment.selected ? Theme.cardBorder : Theme.pillBorder
                }
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.modelData.icon
                        size: 11
                        color: segment.selected ? Theme.textPrimary : Theme.textBody
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.text
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: segment.selected ? Font.DemiBold : Font.Normal
                        color: segment.selected ? Theme.textPrimary : Theme.textBody
                    }
                }
                PointingHandHover {}
            }
        }
    }

    // Banner.
    Rectangle {
        id: banner
        objectName: "feedbackBanner"
        readonly property bool danger: form.model.bannerStyle === SendFeedbackViewModel.BannerStyle.danger
        // The warning's amber has no token of its own.
        readonly property color tint: danger ? Theme.dangerText : "#D97706"
        visible: form.model.bannerStyle !== SendFeedbackViewModel.BannerStyle.none
        width: form.width
        height: bannerRow.implicitHeight + 24
        radius: 10
        color: danger ? Theme.dangerBackground : Qt.rgba(tint.r, tint.g, tint.b, 0.08)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.35)
        Row {
            id: bannerRow
            x: 12
            y: 12
            spacing: 10
            Icon {
                y: 1
                name: form.model.bannerIcon
                size: 14
                color: banner.tint
            }
            Text {
                objectName: "feedbackBannerText"
                width: banner.width - 24 - 24
                text: form.model.bannerMessage
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
        }
    }

    // Title.
    Column {
        width: form.width
        spacing: 6
        SectionLabel { text: form.model.titleLabel }
        FieldBox {
            width: parent.width
            height: titleField.implicitHeight + 20
            focused: titleField.activeFocus
            TextField {
                id: titleField
                objectName: "feedbackTitle"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20
                padding: 0
                background: null
                placeholderText: form.model.titlePlaceholder
                placeholderTextColor: Theme.textPlaceholder
                text: form.model.title
                onTextEdited: form.model.title = text
                font.pixelSize: 14
                color: Theme.textPrimary
            }
        }
    }

    // Message.
    Column {
        width: form.width
        spacing: 6
        SectionLabel { text: form.model.messageLabel }
        FieldBox {
            width: parent.width
            height: Math.max(120, Math.min(240, messageEditor.contentHeight + 16))
            focused: messageEditor.activeFocus
            error: form.model.messageError
            ScrollView {
                anchors.fill: parent
                anchors.margins: 8
                TextArea {
                    id: messageEditor
                    objectName: "feedbackMessage"
                    padding: 0
                    leftPadding: 5
                    background: null
                    wrapMode: TextArea.Wrap
                    placeholderText: form.model.messagePlaceholder
                    placeholderTextColor: Theme.textPlaceholder
                    text: form.model.message
                    onTextChanged: if (text !== form.model.message) form.model.message = text
                    font.pixelSize: 14
                    color: Theme.textPrimary
                    Keys.onEscapePressed: event => { focus = false; event.accepted = false }
                }
            }
        }
        FieldError {
            objectName: "messageError"
            visible: form.model.messageError
            text: qsTr("Tell us a bit more, at least a few words.")
        }
    }

    // Attachments.
    Column {
        width: form.width
        spacing: 8
        Row {
            spacing: 10
            PillButton {
                id: attachButton
                objectName: "attachButton"
                variant: PillButton.Secondary
                text: form.model.attachText
                onClicked: picker.open()
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "paperclip"
                        size: 12
                        color: attachButton.textColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: attachButton.text
                        textFormat: Text.PlainText
                        font: attachButton.font
                        color: attachButton.textColor
                    }
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: form.model.attachHint
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textMuted
            }
        }
        FlowLayout {
            objectName: "attachmentChips"
            width: form.width
            spacing: 8
            visible: form.model.attachments.count > 0
            Repeater {
                model: form.model.attachments
                delegate: RemovableChip {
                    required property string attachmentId
                    required property string name
                    required property bool isVideo
                    icon: isVideo ? "video" : "photo"
                    text: name
                    onRemove: form.model.removeAttachment(attachmentId)
                }
            }
        }
    }

    // Attach notes, bug reports only.
    AttachNotesSection {
        objectName: "attachNotesSection"
        visible: form.model.showsNotesSection
        width: form.width
        picker: form.model.notes
    }

    // E-mail.
    Column {
        width: form.width
        spacing: 6
        SectionLabel { text: qsTr("Your email (optional)") }
        FieldBox {
            width: parent.width
            height: emailField.implicitHeight + 20
            focused: emailField.activeFocus
            error: form.model.emailError
            TextField {
                id: emailField
                objectName: "feedbackEmail"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20
                padding: 0
                background: null
                placeholderText: "you@example.com"
                placeholderTextColor: Theme.textPlaceholder
                text: form.model.replyEmail
                onTextEdited: form.model.replyEmail = text
                inputMethodHints: Qt.ImhEmailCharactersOnly
                font.pixelSize: 14
                color: Theme.textPrimary
            }
        }
        FieldError {
            objectName: "emailError"
            visible: form.model.emailError
            text: qsTr("That email doesn't look right.")
        }
    }
}
