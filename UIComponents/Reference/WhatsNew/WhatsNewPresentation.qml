import QtQuick
import Velmora.Design
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// The window's what's-new preview over its content, while the update state
// previews a style: the corner popover bottom-trailing with no backdrop,
// every other style centred over a light black backdrop. A tap on the
// backdrop or the card's own close ends the preview.
Item {
    id: presentation
    objectName: "whatsNewPresentation"
    required property AppUpdateState appUpdate
    readonly property bool active: appUpdate.hasWhatsNewPreview
    readonly property int style: appUpdate.whatsNewPreviewStyle
    readonly property bool corner: style === AppUpdateState.WhatsNewStyle.cornerPopover
    visible: active
    enabled: active

    Rectangle {
        objectName: "whatsNewBackdrop"
        anchors.fill: parent
        visible: !presentation.corner
        color: Qt.rgba(0, 0, 0, 0.18)
        MouseArea {
            anchors.fill: parent
            onClicked: presentation.appUpdate.closeWhatsNewPreview()
        }
    }
    Loader {
        id: loader
        active: presentation.active
        x: presentation.corner ? presentation.width - width - 20 : (presentation.width - width) / 2
        y: presentation.corner ? presentation.height - height - 20 : (presentation.height - height) / 2
        sourceComponent: WhatsNewCard {
            objectName: "presentedWhatsNew"
            style: presentation.style // qmllint disable unqualified
            version: "1.4.0"
            features: WhatsNewSamples.features
            // Taps on the card stay on the card.
            MouseArea { anchors.fill: parent; z: -1 }
            onClose: presentation.appUpdate.closeWhatsNewPreview() // qmllint disable unqualified
            opacity: 0
            scale: presentation.corner ? 1 : 0.96 // qmllint disable unqualified
            // The corner popover comes in from the trailing edge.
            transform: Translate {
                id: slide
                x: presentation.corner ? 40 : 0 // qmllint disable unqualified
                Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            }
            Component.onCompleted: { opacity = 1; scale = 1; slide.x = 0 }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
            Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
    }
}
