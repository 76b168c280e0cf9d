import QtQuick
import Velmora.Design
import Velmora.Reference.States

// Places the in-page update notice above a page while a notice is wanted
// in a banner style: it grows to the banner's height and the banner moves in
// from the top edge with a fade, over 0.25 s, and leaves the same way.
Item {
    id: host
    objectName: "bannerHost"
    required property AppUpdateState appUpdate
    readonly property bool shown: appUpdate.showsBanner && (banner.isStrip || banner.isCard)
    readonly property alias banner: banner
    height: shown ? banner.height : 0
    clip: true
    visible: height > 0
    Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    AppUpdateBanner {
        id: banner
        width: parent.width
        y: host.shown ? 0 : -height
        opacity: host.shown ? 1 : 0
        appUpdate: host.appUpdate
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    }
}
