import QtQuick
import Velmora.Updates
import Velmora.Design

// Lays the card (bottom-trailing) and the hint (bottom-leading) over the
// content it fills, when the main view lets the notice show.
Item {
    id: overlays
    required property UpdateNotificationState notice
    // Tests turn the show/hide animation off to read final positions.
    property bool animated: true
    property bool active: false
    property bool detachedPillVisible: false
    property bool dark: false
    signal updateRequested()

    readonly property bool showsCard: active && notice.isVisible && notice.style === "gentleCard"
    readonly property bool showsHint: active && notice.isVisible && notice.style === "footerHint"

    UpdateGentleCard {
        id: card
        objectName: "updateGentleCard"
        visible: opacity > 0
        opacity: overlays.showsCard ? 1 : 0
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (overlays.detachedPillVisible ? 76 : 20) - (overlays.showsCard ? 0 : 24)
        version: overlays.notice.version
        summary: overlays.notice.summary
        dark: overlays.dark
        onUpdateRequested: overlays.updateRequested()
        onLater: overlays.notice.isAvailable = false
        Behavior on opacity { enabled: overlays.animated; NumberAnimation { duration: Theme.noticeAnimation.duration; easing.type: Easing.OutQuad } }
        Behavior on anchors.bottomMargin { enabled: overlays.animated; NumberAnimation { duration: Theme.noticeAnimation.duration; easing.type: Easing.OutQuad } }
    }

    UpdateFooterHint {
        id: hint
        objectName: "updateFooterHint"
        visible: opacity > 0
        opacity: overlays.showsHint ? 1 : 0
        anchors.left: parent.left
        anchors.leftMargin: overlays.showsHint ? 20 : -4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        version: overlays.notice.version
        dark: overlays.dark
        onClicked: overlays.updateRequested()
        Behavior on opacity { enabled: overlays.animated; NumberAnimation { duration: Theme.noticeAnimation.duration; easing.type: Easing.OutQuad } }
        Behavior on anchors.leftMargin { enabled: overlays.animated; NumberAnimation { duration: Theme.noticeAnimation.duration; easing.type: Easing.OutQuad } }
    }
}
