import QtQuick
import Velmora.Design
import Velmora.Feedback
import Velmora.Reference.States

// The feedback form as a modal card over whatever lies beneath: always a
// fresh bug report, closed by its backdrop, its close button, Escape or a
// delivered report, after which the "sent" toast shows for 3.5 seconds. By
// default it keeps notes, a recording and a toast of its own; a window
// hands it its environment and toast slot instead. The owner keeps
// `presented` and clears it on `closeRequested`.
Item {
    id: host
    property bool presented: false
    property FeedbackEnvironment environment: ownStores.environment
    property ToastState toasts: ownToasts
    // Where the force-failure switch is read at each send (own environment only).
    property DeveloperSwitches switches: null
    signal closeRequested()

    ReferenceFeedbackStores {
        id: ownStores
        switches: host.switches
        toasts: host.toasts
    }
    ToastState {
        id: ownToasts
        duration: 3.5
    }

    SendFeedbackModalHost {
        objectName: "referenceFeedbackModal"
        anchors.fill: parent
        presented: host.presented
        environment: host.environment
        allowsVideo: true
        onCloseRequested: host.closeRequested()
        onSent: (icon, title, subtitle) => host.toasts.show(icon, title, subtitle)
    }
    ToastOverlay {
        objectName: "referenceFeedbackToast"
        anchors.fill: parent
        visible: host.toasts === ownToasts
        toasts: ownToasts
    }
}
