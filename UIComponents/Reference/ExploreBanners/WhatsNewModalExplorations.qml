pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreBanners
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// Directions for the what's-new modal: the live panel's buttons pop the real
// modal over the window; below, every style as a live card whose own close
// controls do nothing here.
Column {
    id: page
    objectName: "whatsNewModalExplorations"
    required property AppUpdateState appUpdate
    width: parent ? parent.width : 0
    spacing: 30

    // The preview well: the card centred at its own size, the well 24 taller
    // above and below, not clipped, so the card's shadows reach past it.
    component Card: GalleryOptionBlock {
        id: card
        default property alias well: holder.data
        preview: Item {
            objectName: "whatsNewWell"
            width: card.width
            height: holder.height + 48
            ContinuousRectangle {
                anchors.fill: parent
                radius: 14
                color: Theme.calendarCardBackground
                borderColor: Theme.cardBorder
                borderWidth: 1
            }
            Item {
                id: holder
                y: 24
                x: (parent.width - width) / 2
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }
    component Header: Row {
        id: header
        property string title
        width: page.width
        topPadding: 6
        spacing: 12
        Text {
            id: headerText
            objectName: "whatsNewSectionHeader"
            anchors.verticalCenter: rule.verticalCenter
            textFormat: Text.PlainText
            text: header.title.toUpperCase()
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.textMuted
        }
        Rectangle {
            id: rule
            width: header.width - headerText.width - 12
            height: 1
            y: header.topPadding + headerText.height / 2
            color: Theme.border
        }
    }
    component Modal: WhatsNewCard {
        version: "1.4.0"
        features: WhatsNewSamples.features
    }

    GalleryLivePanel {
        objectName: "whatsNewLivePanel"
        description: qsTr("Present the real modal over the app. It appears centered over a dimmed backdrop — dismiss with ×, Skip, Done, or Get started. (Also triggerable from the Design Debug drawer.)")
        // Wraps where the four labels are wider than the panel.
        Flow {
            width: parent.width
            spacing: 10
            Repeater {
                model: UpdateGallery.showButtons
                delegate: UpdateMockPill {
                    id: button
                    required property var modelData
                    objectName: "showButton"
                    text: modelData.label
                    fill: Theme.velmoraBlue
                    horizontalPadding: 14
                    verticalPadding: 7
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    PointingHandHover {}
                    TapHandler { onTapped: page.appUpdate.previewWhatsNew(button.modelData.style) }
                }
            }
        }
    }

    Card {
        title: qsTr("Option 1 — Carousel")
        caption: "One feature per slide with its own hero clip; Next walks through them (try it — this card is live). Strongest for a narrative \"here's what changed\" moment, but the user has to click through to see everything."
        Modal { style: AppUpdateState.WhatsNewStyle.carousel }
    }
    Card {
        title: qsTr("Option 2 — Hero + list")
        caption: "One hero clip for the headline feature, the rest as a compact icon list, single primary. Everything is visible at once with no swiping — the most efficient way to summarise a release."
        Modal { style: AppUpdateState.WhatsNewStyle.heroList }
    }
    Card {
        title: qsTr("Option 3 — Corner popover")
        caption: "The carousel content, but anchored bottom-right with no dim backdrop — the app stays usable behind it. The least intrusive placement: a gentle nudge rather than a blocking moment. Slides in from the edge (shown here statically)."
        Modal { style: AppUpdateState.WhatsNewStyle.cornerPopover }
    }
    Card {
        title: qsTr("Option 4 — Centered list")
        caption: "Media-free and text-forward: a centered header (sparkle mark, version, one intro line) over a divided feature list with neutral icon tiles. No hero clip and no primary button — the quietest of the four, best when the clips aren't ready or the release is small."
        Modal { style: AppUpdateState.WhatsNewStyle.centeredList }
    }
    Header { title: qsTr("More layouts") }
    Card {
        title: qsTr("Layout 1 — 2×2 grid")
        caption: "Four features as equal tinted cards in a two-by-two grid. Scannable and balanced; scales to exactly four highlights."
        WhatsNewGridCard {}
    }
    Card {
        title: qsTr("Layout 2 — Timeline")
        caption: "A vertical timeline connecting each feature with a rail. Reads as a sequence / changelog; good when the order tells a story."
        WhatsNewTimelineCard {}
    }
    Card {
        title: qsTr("Layout 3 — Tinted feature cards")
        caption: "Each feature in its own tinted card with a white icon tile. Softer and more spacious than a plain divided list."
        WhatsNewTintedCardsCard {}
    }
    Card {
        title: qsTr("Layout 4 — Compact list")
        caption: "Dense divided rows with an inline “Title — blurb”. The most compact treatment; fits many features without scrolling."
        WhatsNewCompactListCard {}
    }
    Header { title: qsTr("Creative directions") }
    Card {
        title: qsTr("Creative A — List + live preview")
        caption: "Two panes: a selectable feature list on the left, a live “try it” panel with a demo thumbnail and primary action on the right. Most interactive; pushes the user to act."
        WhatsNewLoomCard {}
    }
    Card {
        title: qsTr("Creative B — Hero spotlight")
        caption: "A single hero feature with a large media area, headline, and one call to action. Best when there's one flagship feature to sell."
        WhatsNewHeroSpotlightCard {}
    }
    Card {
        title: qsTr("Creative C — Screenshot + list")
        caption: "A product screenshot beside a punchy headline and a one-line feature list. Marketing-forward; strong for a bigger release moment."
        WhatsNewScreenshotListCard {}
    }
    Card {
        title: qsTr("Creative D — Dark promo + features")
        caption: "A bold dark promo panel paired with a light feature list and progress dots. The most editorial / branded treatment."
        WhatsNewDarkPromoCard {}
    }
}
