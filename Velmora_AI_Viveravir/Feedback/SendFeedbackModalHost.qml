import QtQuick
import Velmora.Design
import Velmora.Feedback

// The feedback form as a modal card over the whole window: a dimmed backdrop
// that closes it, and a fresh form for every opening. A report delivered by
// a form that is no longer shown only hands its toast on.
// Not bound (pragma ComponentBehavior): a Loader cannot build a bound
// component on this Qt. The lint then cannot follow ids into the
// components, and the lines that use them say so.
Item {
    id: host
    property bool presented: false
    property FeedbackEnvironment environment: null
    // "bug", "feature" or "" for the form's default.
    property string initialKind: ""
    property string initialBody: ""
    // A bug report takes videos besides pictures.
    property bool allowsVideo: false
    signal closeRequested()
    signal sent(string icon, string title, string subtitle)

    visible: presented || backdrop.opacity > 0

    Rectangle {
        id: backdrop
        objectName: "feedbackBackdrop"
        anchors.fill: parent
        color: "black"
        opacity: host.presented ? 0.45 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        MouseArea {
            anchors.fill: parent
            enabled: host.presented
            // Takes the pointer's hover too, so rows beneath the form do not
            // light up as if they could be clicked.
            hoverEnabled: true
            onClicked: host.closeRequested()
        }
    }

    Loader {
        id: formLoader
        objectName: "feedbackFormLoader"
        active: host.presented
        anchors.centerIn: parent
        width: Math.min(540, host.width - 48)
        height: item ? Math.min((item as Item).implicitHeight, host.height - 48) : 0
        z: 1
        sourceComponent: Item {
            id: frame
            property alias form: form
            implicitHeight: form.implicitHeight
            opacity: 0
            scale: 0.97
            Component.onCompleted: { opacity = 1; scale = 1 }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

            ShadowLayer {
                source: form
                color: Qt.rgba(0, 0, 0, 0.28)
                blur: 40
                offsetY: 18
            }
            SendFeedbackView {
                id: form
                anchors.fill: parent
                model: SendFeedbackViewModel {
                    // qmllint disable unqualified
                    environment: host.environment
                    initialKind: host.initialKind
                    initialBody: host.initialBody
                    allowsVideo: host.allowsVideo
                    // qmllint enable unqualified
                    onSent: (icon, title, subtitle) => {
                        // Only the shown form closes the modal.
                        if (formLoader.item === frame)
                            host.closeRequested()
                        host.sent(icon, title, subtitle)
                    }
                }
                // qmllint disable unqualified
                onRequestClose: host.closeRequested()
                // qmllint enable unqualified
            }
        }
    }
}
