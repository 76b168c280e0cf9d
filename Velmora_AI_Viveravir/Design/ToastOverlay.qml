import QtQuick
import Velmora.Design

// The toast layer of a window: fill the host with it, above everything else.
// It shows the state's toast at the top centre, 18 below the edge; the card
// slides down and fades in, and slides up and fades out when the state
// empties.
Item {
    id: root
    property ToastState toasts: null
    property bool animated: true
    readonly property bool showing: toasts !== null && toasts.hasToast
    readonly property Item card: view

    // The last toast shown, so the card keeps its texts while it leaves.
    property string shownIcon: ""
    property string shownTitle: ""
    property string shownSubtitle: ""
    property bool shownHasSubtitle: false

    function capture() {
        if (!showing)
            return
        shownIcon = toasts.icon
        shownTitle = toasts.title
        shownSubtitle = toasts.subtitle
        shownHasSubtitle = toasts.hasSubtitle
    }
    onShowingChanged: capture()
    Connections {
        target: root.toasts
        function onToastChanged() { root.capture() }
    }
    Component.onCompleted: capture()

    readonly property var springCurve: Theme.spring(0.45, 0.8)

    ToastView {
        id: view
        objectName: "toastCard"
        anchors.horizontalCenter: parent.horizontalCenter
        availableWidth: root.width
        icon: root.shownIcon
        title: root.shownTitle
        subtitle: root.shownSubtitle
        hasSubtitle: root.shownHasSubtitle
        y: root.showing ? 18 : -height
        opacity: root.showing ? 1 : 0
        visible: opacity > 0
        Behavior on y {
            enabled: root.animated
            NumberAnimation {
                duration: root.showing ? root.springCurve.duration : 250
                easing.type: Easing.Bezier
                easing.bezierCurve: root.showing ? root.springCurve.bezierCurve : [0.42, 0, 0.58, 1, 1, 1]
            }
        }
        Behavior on opacity {
            enabled: root.animated
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }
    }
}
