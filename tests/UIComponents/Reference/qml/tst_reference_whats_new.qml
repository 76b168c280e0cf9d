import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Settings
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// The what's-new card in its twelve styles, the carousel's paging, the
// layout cards' lists and the list-with-preview's selection; the update
// banners and chip over the reference update state. Every style and both
// banners are photographed in light and dark.
Item {
    id: root
    width: 1000
    height: 900
    property int closes: 0
    readonly property var samples: WhatsNewSamples.features

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    WhatsNewCard {
        id: card
        x: 160
        y: 60
        version: "1.4.0"
        features: root.samples
        onClose: root.closes += 1
    }

    Column {
        id: banners
        visible: false
        width: 720
        AppUpdateBanner { id: banner; width: 720; appUpdate: ReferenceTest.environment.appUpdate }
        Item { width: 1; height: 12 }
        AppUpdateToolbarChip { id: chip; x: 12; appUpdate: ReferenceTest.environment.appUpdate }
    }

    // The chip at the window's right edge, as it sits in the top bar.
    AppUpdateToolbarChip { id: edgeChip; x: root.width - width - 4; y: root.height - 40; appUpdate: ReferenceTest.environment.appUpdate }

    TestCase {
        name: "WhatsNewCard"
        when: windowShown

        function init() {
            root.closes = 0
            card.features = root.samples
            show(AppUpdateState.WhatsNewStyle.grid)
            show(AppUpdateState.WhatsNewStyle.carousel)
            Theme.appearanceOverride = Theme.Off
        }
        // A new card lays its columns out on the next frame.
        function show(style) {
            card.style = style
            waitForRendering(card)
        }
        function cleanupTestCase() { Theme.appearanceOverride = Theme.FollowDesktop }

        function visibleCount(item, name) {
            let n = 0
            const walk = it => {
                for (let i = 0; i < it.children.length; ++i) {
                    const c = it.children[i]
                    if (c.objectName === name && c.visible) n++
                    walk(c)
                }
            }
            walk(item)
            return n
        }

        function test_styleWidths_data() {
            return [
                { tag: "carousel", style: AppUpdateState.WhatsNewStyle.carousel, width: 380, chrome: true },
                { tag: "heroList", style: AppUpdateState.WhatsNewStyle.heroList, width: 380, chrome: true },
                { tag: "cornerPopover", style: AppUpdateState.WhatsNewStyle.cornerPopover, width: 326, chrome: true },
                { tag: "centeredList", style: AppUpdateState.WhatsNewStyle.centeredList, width: 440, chrome: true },
                { tag: "grid", style: AppUpdateState.WhatsNewStyle.grid, width: 460 },
                { tag: "timeline", style: AppUpdateState.WhatsNewStyle.timeline, width: 420 },
                { tag: "tintedCards", style: AppUpdateState.WhatsNewStyle.tintedCards, width: 440 },
                { tag: "compactList", style: AppUpdateState.WhatsNewStyle.compactList, width: 440 },
                { tag: "loom", style: AppUpdateState.WhatsNewStyle.loom, width: 640 },
                { tag: "heroSpotlight", style: AppUpdateState.WhatsNewStyle.heroSpotlight, width: 360 },
                { tag: "screenshotList", style: AppUpdateState.WhatsNewStyle.screenshotList, width: 680 },
                { tag: "darkPromo", style: AppUpdateState.WhatsNewStyle.darkPromo, width: 680 },
            ]
        }
        function test_styleWidths(data) {
            show(data.style)
            verify(card.card !== null)
            compare(card.width, data.width)
            verify(card.height > 100, "the content gives the height")
            compare(card.chromeWidth, data.chrome ? data.width : 0)
            // A layout card shows its own content whatever it is handed.
            if (!data.chrome) {
                const before = card.height
                card.features = []
                compare(card.height, before)
            }
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(card)
                wait(250) // the colour and fade behaviours settle before the picture
                grabImage(root).save(TestPaths.screenshotDir + "/reference-whats-new-" + data.tag + "-" + (dark ? "dark" : "light") + ".png")
            }
        }

        function test_carouselPaging_data() {
            return [
                { tag: "one feature", count: 1 },
                { tag: "four features", count: 4 },
            ]
        }
        function test_carouselPaging(data) {
            card.features = root.samples.slice(0, data.count)
            waitForRendering(card)
            const counter = findChild(card, "carouselCounter")
            const label = findChild(card, "carouselNextLabel")
            compare(counter.text, "1 of " + data.count + " \u00B7 New in 1.4.0")
            for (let page = 1; page < data.count; ++page) {
                verify(findChild(card, "carouselSkip").visible)
                verify(findChild(card, "carouselArrow").visible)
                compare(label.text, "Next")
                mouseClick(findChild(card, "carouselNext"))
                compare(counter.text, (page + 1) + " of " + data.count + " \u00B7 New in 1.4.0")
                compare(findChild(card, "carouselTitle").text, root.samples[page].title)
            }
            compare(label.text, "Done")
            verify(!findChild(card, "carouselSkip").visible)
            verify(!findChild(card, "carouselArrow").visible)
            compare(root.closes, 0)
            mouseClick(findChild(card, "carouselNext"))
            mouseClick(findChild(card, "carouselNext"))
            compare(root.closes, 2, "Done twice closes twice")
            verify(findChild(card, "carouselTitle").visible, "the last page stays until its host removes it")
        }

        function test_carouselSkipShortenedAndEmpty() {
            mouseClick(findChild(card, "carouselSkip"))
            compare(root.closes, 1, "Skip closes at once")
            compare(findChild(card, "carouselCounter").text, "1 of 4 \u00B7 New in 1.4.0")
            mouseClick(findChild(card, "mediaClose"))
            compare(root.closes, 2)

            const next = findChild(card, "carouselNext")
            mouseClick(next); mouseClick(next); mouseClick(next)
            card.features = root.samples.slice(0, 2)
            waitForRendering(card)
            compare(findChild(card, "carouselTitle").text, "Live transcript")
            compare(findChild(card, "carouselCounter").text, "2 of 2 \u00B7 New in 1.4.0", "the counter stays inside the list")

            card.features = []
            waitForRendering(card)
            verify(!findChild(card, "carouselTitle").visible)
            verify(!findChild(card, "carouselCounter").visible)
            compare(findChild(card, "carouselNextLabel").text, "Done")
            verify(card.height > 200, "the chrome and the media slot remain")
            mouseClick(findChild(card, "carouselNext"))
            compare(root.closes, 3)
        }

        function test_heroListAndCenteredList() {
            show(AppUpdateState.WhatsNewStyle.heroList)
            compare(findChild(card, "heroHeading").text, "What's new in 1.4.0")
            mouseClick(findChild(card, "heroGetStarted"))
            compare(root.closes, 1)
            show(AppUpdateState.WhatsNewStyle.centeredList)
            compare(findChild(card, "whatsNewBadge").text, "Version 1.4.0")
            compare(visibleCount(card, "whatsNewSeparator"), 3)
            compare(visibleCount(card, "whatsNewSparkle"), 1, "only Ask AI is the star")
            mouseClick(findChild(card, "whatsNewClose"))
            compare(root.closes, 2)
        }

        function test_layoutLists() {
            show(AppUpdateState.WhatsNewStyle.timeline)
            compare(visibleCount(card, "timelineRail"), 2, "a rail under the first two of three markers")
            show(AppUpdateState.WhatsNewStyle.compactList)
            compare(visibleCount(card, "compactDivider"), 3)
            verify(findChild(card, "compactLine").text.indexOf("\u2014 summarize with") > 0)
            show(AppUpdateState.WhatsNewStyle.grid)
            compare(findChild(card, "gridCells").children.length, 5) // four cells and the repeater
            compare(findChild(card, "layoutVersionPill").text, "Version 1.4.0")
            mouseClick(findChild(card, "layoutClose"))
            compare(root.closes, 1)
            show(AppUpdateState.WhatsNewStyle.screenshotList)
            compare(findChild(card.card, "layoutClose"), null, "the screenshot list has no close button")
            show(AppUpdateState.WhatsNewStyle.darkPromo)
            compare(findChild(card, "darkPanel").color, Qt.color("#111928"))
            Theme.appearanceOverride = Theme.On
            compare(findChild(card, "darkPanel").color, Qt.color("#111928"), "the dark panel keeps its fill")
            const panel = findChild(card, "darkPanel")
            const tile = findChild(card, "promoTile")
            compare(tile.y + tile.height, panel.height - 24, "the tile sits at the panel's foot")
        }

        function test_loomSelection() {
            show(AppUpdateState.WhatsNewStyle.loom)
            const first = findChild(card, "loomRow_0")
            const third = findChild(card, "loomRow_2")
            compare(first.border.width, 1.5)
            compare(third.border.width, 1)
            mouseClick(third)
            compare(card.card.selected, 2)
            tryVerify(function() { return third.border.width === 1.5 }, 10000)
            compare(first.border.width, 1)
            compare(findChild(card, "loomRow_3"), null, "three rows only")
            compare(root.closes, 0, "a row tap does not close")
            mouseClick(findChild(card, "layoutClose"))
            compare(root.closes, 1)
        }

        function test_starPath() {
            const star = createTemporaryObject(Qt.createComponent("qrc:/Velmora/Settings/SparkleStar.qml"), root, { width: 100, height: 40 })
            verify(star !== null)
            compare(star.cx, 50)
            compare(star.cy, 20)
            compare(star.r, 20, "sized by the shorter side")
            const path = star.data[0]
            compare(path.startX, 50)
            compare(path.startY, 0)
            compare(path.pathElements[0].x, 70)
            compare(path.pathElements[0].controlX, 50)
            compare(path.pathElements[1].y, 40)
            compare(path.pathElements[2].x, 30)
        }
    }

    TestCase {
        name: "UpdateBanners"
        when: windowShown

        function initTestCase() {
            card.visible = false
            banners.visible = true
        }
        function cleanupTestCase() {
            banners.visible = false
            card.visible = true
            ReferenceTest.environment.appUpdate.apply(AppUpdateState.Sample.none)
            ReferenceTest.environment.appUpdate.bannerStyle = AppUpdateState.BannerStyle.gentleCard
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_variants_data() {
            return [
                { tag: "thin strip, optional", style: AppUpdateState.BannerStyle.thinStrip, sample: AppUpdateState.Sample.optional, strip: true },
                { tag: "thin strip, required", style: AppUpdateState.BannerStyle.thinStrip, sample: AppUpdateState.Sample.required, strip: true },
                { tag: "gentle card, optional", style: AppUpdateState.BannerStyle.gentleCard, sample: AppUpdateState.Sample.optional, card: true },
                { tag: "gentle card, required", style: AppUpdateState.BannerStyle.gentleCard, sample: AppUpdateState.Sample.required, card: true },
                { tag: "toolbar chip", style: AppUpdateState.BannerStyle.toolbarChip, sample: AppUpdateState.Sample.required, chip: true },
                { tag: "no update", style: AppUpdateState.BannerStyle.thinStrip, sample: AppUpdateState.Sample.none },
            ]
        }
        function test_variants(data) {
            const state = ReferenceTest.environment.appUpdate
            state.bannerStyle = data.style
            state.apply(data.sample)
            const required = data.sample === AppUpdateState.Sample.required
            compare(findChild(banner, "bannerStrip").visible, data.strip === true)
            compare(findChild(banner, "bannerGentleCard").visible, data.card === true)
            compare(chip.shown, data.chip === true)
            if (data.strip) {
                compare(findChild(banner, "requiredRow").visible, required)
                compare(findChild(banner, "dismissButton").visible, !required)
            }
            if (data.card) {
                compare(findChild(banner, "gentleTitle").text, required ? "Update required" : "Version 1.4.0 is ready")
                compare(findChild(banner, "gentleDetail").text,
                        required ? "Update to keep using Velmora \u00B7 84 MB" : "Faster transcription and folder colors")
                compare(findChild(banner, "cardLaterButton").visible, !required)
            }
            if (data.strip || data.card)
                compare(findChild(banner, "requiredBand").visible || findChild(findChild(banner, "bannerGentleCard"), "requiredBand").visible, required)
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(banners)
                wait(300) // the chip's fade settles before the picture
                grabImage(banners).save(TestPaths.screenshotDir + "/reference-update-banner-" + data.tag.replace(/[ ,]+/g, "-") + "-" + (dark ? "dark" : "light") + ".png")
            }
        }

        // At the window's corner the popover shifts and flips to stay inside.
        function test_chipPopoverStaysInTheWindow() {
            const state = ReferenceTest.environment.appUpdate
            state.bannerStyle = AppUpdateState.BannerStyle.toolbarChip
            state.apply(AppUpdateState.Sample.optional)
            tryVerify(function() { return edgeChip.opacity === 1 }, 10000, "the chip comes in")
            mouseClick(findChild(edgeChip, "updateChip"))
            const popover = findChild(edgeChip, "updatePopover")
            tryVerify(function() { return popover.opened }, 10000)
            const box = popover.contentItem.mapToItem(null, 0, 0)
            verify(box.x >= 0 && box.x + popover.contentItem.width <= root.width, "inside left and right: " + box.x)
            verify(box.y >= 0 && box.y + popover.contentItem.height <= root.height, "inside top and bottom: " + box.y)
            popover.close()
            tryVerify(function() { return !edgeChip.showPopover }, 10000)
        }

        function test_chipLaterThenDismissed() {
            const state = ReferenceTest.environment.appUpdate
            state.bannerStyle = AppUpdateState.BannerStyle.toolbarChip
            state.apply(AppUpdateState.Sample.optional)
            verify(chip.shown)
            tryVerify(function() { return chip.opacity === 1 }, 10000, "the chip comes in")
            mouseClick(findChild(chip, "updateChip"))
            verify(chip.showPopover)
            const later = findChild(chip, "popoverLaterButton")
            tryVerify(function() { return later.visible && later.width > 0 }, 10000)
            mouseClick(later)
            verify(!chip.showPopover)
            verify(state.dismissedThisSession)
            verify(!chip.shown)
            tryVerify(function() { return !chip.visible }, 10000, "the chip leaves")

            state.apply(AppUpdateState.Sample.required)
            verify(chip.shown)
            tryVerify(function() { return chip.opacity === 1 }, 10000, "the chip comes back")
            mouseClick(findChild(chip, "updateChip"))
            tryVerify(function() { return findChild(chip, "popoverUpdateButton").visible }, 10000)
            verify(!findChild(chip, "popoverLaterButton").visible, "no Later for a required update")
            compare(findChild(chip, "versionRow").visible, true)
            mouseClick(findChild(chip, "popoverUpdateButton"))
            verify(!chip.showPopover)
            verify(chip.shown, "Update now only closes the popover")
        }
    }
}
