import QtQuick
import Velmora.Updates
import Velmora.Design
import Velmora.Reference.States

// The in-page update notice over the reference update state: the
// application's strip or gentle card (as a band), in the variant the state
// gives. It draws whatever the state offers; whether a notice is wanted at
// all is its host's question (showsBanner).
Item {
    id: banner
    objectName: "appUpdateBanner"
    required property AppUpdateState appUpdate
    property bool dark: Theme.dark
    readonly property int variant: appUpdate.bannerVariant
    readonly property bool isStrip: variant === AppUpdateState.BannerVariant.thinStripOptional
                                    || variant === AppUpdateState.BannerVariant.thinStripRequired
    readonly property bool isCard: variant === AppUpdateState.BannerVariant.gentleCardOptional
                                   || variant === AppUpdateState.BannerVariant.gentleCardRequired

    implicitHeight: isStrip ? strip.implicitHeight : isCard ? card.implicitHeight : 0
    height: implicitHeight
    visible: isStrip || isCard

    UpdateStrip {
        id: strip
        objectName: "bannerStrip"
        visible: banner.isStrip
        width: banner.width
        dark: banner.dark
        required: banner.appUpdate.isRequired
        onDismiss: banner.appUpdate.dismiss()
    }
    UpdateGentleCard {
        id: card
        objectName: "bannerGentleCard"
        visible: banner.isCard
        width: banner.width
        height: implicitHeight
        band: true
        dark: banner.dark
        required: banner.appUpdate.isRequired
        version: banner.appUpdate.availableVersion
        summary: banner.appUpdate.headline
        detail: banner.appUpdate.requiredDetail
        onLater: banner.appUpdate.dismiss()
    }
}
