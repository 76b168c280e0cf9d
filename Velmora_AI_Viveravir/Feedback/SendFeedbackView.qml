pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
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
        // The title takes the keyboard; a prefilled message goes on from its end.
        if (model.message.length > 0)
            form.focusMessage()
        else
            form.focusTitle()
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

            SendFeedbackSections {
                id: form
                x: 24
                y: 20
                width: scroller.width - 48
                model: card.model
            }
        }

        // Footer.
        Item {
            id: footer
            width: parent.width
            height: sendButton.implicitHeight + 33
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            // Why the last send failed, beside the button that tries again:
            // the banner above may be scrolled out of sight.
            Text {
                objectName: "feedbackSendError"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.right: sendButton.left
                anchors.rightMargin: 16
                anchors.verticalCenter: sendButton.verticalCenter
                visible: text !== ""
                text: card.model.sendError
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.dangerText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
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
