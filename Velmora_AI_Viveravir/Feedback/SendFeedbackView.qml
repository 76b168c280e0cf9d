pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmora.Design
import Velmora.Feedback

// The bug report or idea form: a header, the scrolling fields and a footer
// with the send button. Everything it decides is its model's.
Rectangle {
    id: card
    objectName: "sendFeedbackView"
    required property SendFeedbackViewModel model
    signal requestClose()

    readonly property bool sending: model.phase === SendFeedbackViewModel.Phase.sending
    readonly property bool isBug: model.kind === SendFeedbackViewModel.Kind.bug

    implicitWidth: 540
    implicitHeight: Math.min(560, header.height + 1 + form.implicitHeight + 40 + footer.height)
    radius: 16
    color: Theme.appBackground
    border.width: 1
    border.color: Theme.cardBorder
    clip: true
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Send feedback")

    Component.onCompleted: {
        model.handleAppear()
        if (model.message.length > 0)
            messageEditor.forceActiveFocus()
        titleField.forceActiveFocus()
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: !card.sending
        onActivated: card.model.send()
    }
    Shortcut {
        sequence: "Escape"
        onActivated: card.requestClose()
    }

    FileDialog {
        id: picker
        title: card.model.attachText
        fileMode: FileDialog.OpenFiles
        nameFilters: card.model.imageNameFilters
        onAccepted: card.model.addAttachments(selectedFiles)
    }

    Column {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        // Header.
        Item {
            id: header
            width: parent.width
            height: headerText.implicitHeight + 36
            Column {
                id: headerText
                x: 24
                y: 18
                width: parent.width - 24 - 24 - 28 - 12
                spacing: 4
                Text {
                    text: qsTr("Send feedback")
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "feedbackSubtitle"
                    width: parent.width
                    text: card.model.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
            ModalCloseButton {
                objectName: "feedbackClose"
                anchors.right: parent.right
                anchors.rightMargin: 24 - 6
                y: 18 - 2
                onClicked: card.requestClose()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.border }

        Flickable {
            id: scroller
            objectName: "feedbackScroller"
            width: parent.width
            height: parent.height - header.height - 1 - footer.height
            contentHeight: form.implicitHeight + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: form
                objectName: "feedbackForm"
                x: 24
                y: 20
                width: scroller.width - 48
                spacing: 24
                opacity: card.sending ? 0.55 : 1
                enabled: !card.sending

                // Kind picker.
                Row {
                    spacing: 8
                    Accessible.role: Accessible.Grouping
                    Accessible.name: qsTr("Feedback type")
                    Repeater {
                        model: card.model.kindSegments
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            readonly property bool selected: card.model.kind === modelData.kind
                            objectName: "kind_" + modelData.kind
                            leftPadding: 16
                            rightPadding: 16
                            topPadding: 8
                            bottomPadding: 8
                            Accessible.name: modelData.text
                            Accessible.selected: selected
                            onClicked: card.model.selectKind(modelData.kind)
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
                    readonly property bool danger: card.model.bannerStyle === SendFeedbackViewModel.BannerStyle.danger
                    // The warning's amber has no token of its own.
                    readonly property color tint: danger ? Theme.dangerText : "#D97706"
                    visible: card.model.bannerStyle !== SendFeedbackViewModel.BannerStyle.none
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
                            name: card.model.bannerIcon
                            size: 14
                            color: banner.tint
                        }
                        Text {
                            objectName: "feedbackBannerText"
                            width: banner.width - 24 - 24
                            text: card.model.bannerMessage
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
                    SectionLabel { text: card.model.titleLabel }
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
                            placeholderText: card.model.titlePlaceholder
                            placeholderTextColor: Theme.textPlaceholder
                            text: card.model.title
                            onTextEdited: card.model.title = text
                            font.pixelSize: 14
                            color: Theme.textPrimary
                        }
                    }
                }

                // Message.
                Column {
                    width: form.width
                    spacing: 6
                    SectionLabel { text: card.model.messageLabel }
                    FieldBox {
                        width: parent.width
                        height: Math.max(120, Math.min(240, messageEditor.contentHeight + 16))
                        focused: messageEditor.activeFocus
                        error: card.model.messageError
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
                                placeholderText: card.model.messagePlaceholder
                                placeholderTextColor: Theme.textPlaceholder
                                text: card.model.message
                                onTextChanged: if (text !== card.model.message) card.model.message = text
                                font.pixelSize: 14
                                color: Theme.textPrimary
                                Keys.onEscapePressed: event => { focus = false; event.accepted = false }
                            }
                        }
                    }
                    FieldError {
                        objectName: "messageError"
                        visible: card.model.messageError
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
                            text: card.model.attachText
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
                            text: card.model.attachHint
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Theme.textMuted
                        }
                    }
                    Flow {
                        objectName: "attachmentChips"
                        width: form.width
                        spacing: 8
                        visible: card.model.attachments.count > 0
                        Repeater {
                            model: card.model.attachments
                            delegate: RemovableChip {
                                required property string attachmentId
                                required property string name
                                icon: "photo"
                                text: name
                                onRemove: card.model.removeAttachment(attachmentId)
                            }
                        }
                    }
                }

                // Attach notes, bug reports only.
                AttachNotesSection {
                    objectName: "attachNotesSection"
                    visible: card.model.showsNotesSection
                    width: form.width
                    picker: card.model.notes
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
                        error: card.model.emailError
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
                            text: card.model.replyEmail
                            onTextEdited: card.model.replyEmail = text
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            font.pixelSize: 14
                            color: Theme.textPrimary
                        }
                    }
                    FieldError {
                        objectName: "emailError"
                        visible: card.model.emailError
                        text: qsTr("That email doesn't look right.")
                    }
                }
            }
        }

        // Footer.
        Item {
            id: footer
            width: parent.width
            height: sendButton.implicitHeight + 33
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            SendButton {
                id: sendButton
                objectName: "sendFeedbackButton"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 0.5
                enabled: !card.sending
                busy: card.sending
                iconName: card.model.phase === SendFeedbackViewModel.Phase.failed ? "arrow.clockwise" : ""
                text: card.model.sendText
                onClicked: card.model.send()
            }
        }
    }
}
