import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Feedback

// The feedback form laid out as a page of its own (the settings' "Send
// feedback"): the large header, the form's groups at most 640 wide and the
// send button at their leading edge. Nobody closes a page, so a delivered
// report empties the form and the page shows the toast itself.
Rectangle {
    id: page
    objectName: "referenceSendFeedbackPage"
    required property FeedbackEnvironment environment
    // "bug", "feature" or "" for a bug report; taken when the page appears.
    property string initialKind: ""
    property string initialBody: ""
    readonly property SendFeedbackViewModel model: formModel
    readonly property ToastState toasts: pageToasts
    readonly property bool sending: formModel.phase === SendFeedbackViewModel.Phase.sending

    color: Theme.appBackground

    SendFeedbackViewModel {
        id: formModel
        environment: page.environment
        initialKind: page.initialKind
        initialBody: page.initialBody
        allowsVideo: true
        resetAfterSent: true
        onSent: (icon, title, subtitle) => pageToasts.show(icon, title, subtitle)
    }
    ToastState {
        id: pageToasts
        duration: 3
    }

    Component.onCompleted: {
        formModel.handleAppear()
        if (formModel.message.length > 0)
            sections.focusMessage()
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: !page.sending
        onActivated: formModel.send()
    }

    Flickable {
        id: scroller
        objectName: "feedbackPageScroller"
        anchors.fill: parent
        contentHeight: content.implicitHeight + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content
            x: 32
            y: 32
            width: Math.min(640, page.width - 64)
            spacing: 24

            Column {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "feedbackPageTitle"
                    text: qsTr("Send feedback")
                    textFormat: Text.PlainText
                    font: AppFonts.font(Font.Medium, 32)
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "feedbackPageSubtitle"
                    width: parent.width
                    text: formModel.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
            SendFeedbackSections {
                id: sections
                width: parent.width
                model: formModel
            }
            Row {
                SendButton {
                    objectName: "sendFeedbackButton"
                    enabled: !page.sending
                    busy: page.sending
                    iconName: formModel.phase === SendFeedbackViewModel.Phase.failed ? "arrow.clockwise" : ""
                    text: formModel.sendText
                    onClicked: formModel.send()
                }
            }
        }
    }

    ToastOverlay {
        anchors.fill: parent
        toasts: pageToasts
    }
}
