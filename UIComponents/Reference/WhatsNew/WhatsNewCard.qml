import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings
import Velmora.Reference.States

// The what's-new card in one of its twelve styles. The four modal styles
// show the given version and features on the card surface at their fixed
// width (the centered list is the application's own what's-new card); the
// eight layout cards bring their own surface and content. The card never
// closes itself: its controls emit close().
Item {
    id: root
    objectName: "whatsNewStyledCard"
    property int style: AppUpdateState.WhatsNewStyle.carousel
    property string version
    property var features: []
    signal close()

    readonly property int chromeWidth: WhatsNewSamples.styleChromeWidth(style)
    readonly property Item card: loader.item // qmllint disable type
    implicitWidth: card ? card.width : 0
    implicitHeight: card ? card.height : 0

    Loader {
        id: loader
        sourceComponent: {
            switch (root.style) {
            case AppUpdateState.WhatsNewStyle.carousel:
            case AppUpdateState.WhatsNewStyle.cornerPopover: return carousel
            case AppUpdateState.WhatsNewStyle.heroList: return heroList
            case AppUpdateState.WhatsNewStyle.centeredList: return centeredList
            case AppUpdateState.WhatsNewStyle.grid: return grid
            case AppUpdateState.WhatsNewStyle.timeline: return timeline
            case AppUpdateState.WhatsNewStyle.tintedCards: return tintedCards
            case AppUpdateState.WhatsNewStyle.compactList: return compactList
            case AppUpdateState.WhatsNewStyle.loom: return loom
            case AppUpdateState.WhatsNewStyle.heroSpotlight: return heroSpotlight
            case AppUpdateState.WhatsNewStyle.screenshotList: return screenshotList
            case AppUpdateState.WhatsNewStyle.darkPromo: return darkPromo
            }
            return null
        }
    }

    Component {
        id: carousel
        WhatsNewCardSurface {
            objectName: "whatsNewChrome"
            width: root.chromeWidth // qmllint disable unqualified
            height: implicitHeight
            implicitHeight: carouselCard.implicitHeight
            WhatsNewCarouselCard {
                id: carouselCard
                width: root.chromeWidth // qmllint disable unqualified
                version: root.version // qmllint disable unqualified
                features: root.features // qmllint disable unqualified
                onClose: root.close() // qmllint disable unqualified
            }
        }
    }
    Component {
        id: heroList
        WhatsNewCardSurface {
            objectName: "whatsNewChrome"
            width: root.chromeWidth // qmllint disable unqualified
            height: implicitHeight
            implicitHeight: heroCard.implicitHeight
            WhatsNewHeroListCard {
                id: heroCard
                width: root.chromeWidth // qmllint disable unqualified
                version: root.version // qmllint disable unqualified
                features: root.features // qmllint disable unqualified
                onClose: root.close() // qmllint disable unqualified
            }
        }
    }
    Component {
        id: centeredList
        WhatsNewListCard {
            width: root.chromeWidth // qmllint disable unqualified
            height: implicitHeight
            version: root.version // qmllint disable unqualified
            features: root.features // qmllint disable unqualified
            onClose: root.close() // qmllint disable unqualified
        }
    }
    Component { id: grid; WhatsNewGridCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: timeline; WhatsNewTimelineCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: tintedCards; WhatsNewTintedCardsCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: compactList; WhatsNewCompactListCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: loom; WhatsNewLoomCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: heroSpotlight; WhatsNewHeroSpotlightCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: screenshotList; WhatsNewScreenshotListCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
    Component { id: darkPromo; WhatsNewDarkPromoCard { height: implicitHeight; onClose: root.close() } } // qmllint disable unqualified
}
