import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.Exploration
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// The transcript, update-banner and what's-new-modal gallery pages in the
// hub: their cards in order, the live layouts at pinned moments and under
// reduced motion, the chips and buttons writing the shared update state,
// and the real banner and modal that state drives.
Item {
    id: root
    width: 1000
    height: 860

    readonly property AppUpdateState appUpdate: ReferenceTest.environment.appUpdate

    Loader {
        id: loader
        width: root.width
        height: root.height
        active: false
        property int topic: -1
        sourceComponent: ExplorationView {
            environment: ReferenceTest.environment
            topic: loader.topic // qmllint disable unqualified
        }
    }
    // The real notice and modal, over the same state the chips write.
    Rectangle {
        id: stage
        visible: false
        width: 900
        height: 640
        color: Theme.appBackground
        AppUpdateBannerHost {
            id: bannerHost
            width: parent.width
            appUpdate: root.appUpdate
        }
        AppUpdateToolbarChip {
            id: toolbarChip
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 80
            appUpdate: root.appUpdate
        }
        WhatsNewPresentation {
            id: presentation
            anchors.fill: parent
            appUpdate: root.appUpdate
        }
    }

    TestCase {
        name: "ReferenceChromeGalleries"
        when: windowShown

        function hub() { return loader.item }
        function open(topic) {
            loader.active = false
            loader.topic = topic
            loader.active = true
            tryVerify(() => hub() !== null)
            waitForRendering(hub())
        }
        function page(name) {
            const p = findChild(hub(), name)
            verify(p, name)
            return p
        }
        function resetState() {
            root.appUpdate.apply(AppUpdateState.Sample.none)
            root.appUpdate.bannerStyle = AppUpdateState.BannerStyle.gentleCard
            root.appUpdate.closeWhatsNewPreview()
        }
        function initTestCase() { resetState() }
        function init() { failOnWarning(/./) }
        function cleanup() {
            loader.active = false
            stage.visible = false
            Theme.reduceMotionOverride = Theme.FollowDesktop
            Theme.appearanceOverride = Theme.FollowDesktop
            resetState()
        }
        function shoot(name) {
            const scroller = findChild(hub(), "explorationScroller")
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                // The chips fade to their new colours over the hover motion.
                wait(Theme.hoverAnimation.duration + 100)
                let part = 1
                for (let y = 0; ; y += scroller.height) {
                    scroller.contentY = Math.min(y, Math.max(0, scroller.contentHeight - scroller.height))
                    waitForRendering(hub())
                    grabImage(root).save(TestPaths.screenshotDir + "/reference-" + name + "-" + part + "-" + (dark ? "dark" : "light") + ".png")
                    ++part
                    if (y + scroller.height >= scroller.contentHeight)
                        break
                }
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            scroller.contentY = 0
        }
        function shootStage(name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(stage)
                grabImage(stage).save(TestPaths.screenshotDir + "/reference-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function cardsOf(p) {
            const cards = []
            for (let i = 0; i < p.children.length; ++i)
                if (p.children[i].number !== undefined)
                    cards.push(p.children[i])
            return cards
        }
        // A moment `step` steps of `period` into a cycle of `steps`.
        function at(step, period, steps) { return (1000 * steps + step) * period + period / 2 }

        function test_transcriptCardsInOrder() {
            open(ExplorationTopic.Value.transcriptPanel)
            const p = page("transcriptPanelExplorations")
            const cards = cardsOf(p)
            compare(cards.length, 11)
            const layouts = ["txCurrentBubbles", "txThreaded", "txKaraoke", "txTimestampRail", "txSpeakerPill", "txTeleprompter",
                             "txAvatarTimeline", "txCaptionHUD", "txScript", "txLedger", "txSegmentedCards"]
            for (let i = 0; i < cards.length; ++i) {
                compare(cards[i].number, i + 1)
                compare(findChild(cards[i], "cardTag").visible, i === 0, "tag of " + (i + 1))
                verify(findChild(cards[i], layouts[i]), layouts[i])
            }
            compare(findChild(cards[0], "cardHeading").text, "1. Chat bubbles — current")
            compare(findChild(cards[0], "cardTag").text, "CURRENT")
            verify(findChild(cards[0], "cardRationale").text.indexOf("“<name>'s audio is speaking”") > 0)
            // A narrow column wraps the caption; the stage keeps the card's width.
            const before = cards[0].height
            root.width = 520
            waitForRendering(hub())
            verify(cards[0].height > before)
            const stageItem = findChild(cards[0], "txStageLayout").parent
            compare(stageItem.width, cards[0].width - 28)
            root.width = 1000
            shoot("transcript-panel")
        }

        function test_liveTurnsFollowThePinnedClock() {
            open(ExplorationTopic.Value.transcriptPanel)
            const p = page("transcriptPanelExplorations")
            // The shipping bubbles: the placeholder for three seconds, then the bubble.
            const bubbles = findChild(p, "txCurrentBubbles")
            bubbles.time = 4000 + 2.999
            verify(findChild(bubbles, "txSpeakingRow").visible)
            verify(!findChild(bubbles, "txLiveBubble").visible)
            compare(findChild(bubbles, "txSpeakingText").text, TXSample.shortName(true) + "'s audio is speaking")
            const placeholder = findChild(bubbles, "txSpeakingPlaceholder")
            compare(placeholder.x + placeholder.width, placeholder.parent.width)
            bubbles.time = 4000 + 3.0
            verify(findChild(bubbles, "txLiveBubble").visible)

            // The live line: one word at steps 0 and 1, ten at step 10, then the sentence.
            const line = findAllNamed(findChild(p, "txThreaded"), "txLiveLine").filter(l => l.visible)[0]
            line.time = at(0, 0.24, 18)
            compare(line.textFormat, Text.StyledText)
            verify(line.text.indexOf("Action&nbsp; ") >= 0, line.text)
            line.time = at(10, 0.24, 18)
            verify(line.text.indexOf("Electron&nbsp; ") >= 0, line.text)
            line.time = at(11, 0.24, 18)
            compare(line.textFormat, Text.PlainText)
            compare(line.text, TXSample.liveTurn.text)
            compare(line.color, Theme.textPrimary)

            // Karaoke at step 3: "align" lit blue.
            const karaoke = findChild(p, "txKaraoke")
            karaoke.time = at(3, 0.3, 18)
            const lit = findChild(karaoke, "txKaraokeLive").text
            verify(lit.indexOf(Theme.velmoraBlue.toString().substring(1)) > 0, lit)
            verify(lit.indexOf("> align</font>") > 0, lit)

            // The script's caret goes with the typing and blinks on its own.
            const script = findChild(p, "txScript")
            const rows = []
            for (const r of findAllScriptRows(script))
                rows.push(r)
            compare(rows.length, 3)
            compare(findChild(rows[0], "txScriptNumber").text, "01")
            compare(findChild(rows[2], "txScriptNumber").text, "03")
            script.time = 4320 + 0.49
            verify(findChild(rows[2], "txScriptLine").text.indexOf("\u258F") > 0)
            script.time = 4320 + 0.71
            verify(findChild(rows[2], "txScriptLine").text.indexOf("\u258F") < 0)
            script.time = 4320 + 3.0
            verify(findChild(rows[2], "txScriptLine").text.indexOf("\u258F") < 0)

            // The ledger's live row spins a braille frame for its time.
            const ledger = findChild(p, "txLedger")
            ledger.time = 900 + 0.045
            const liveTrailing = findAllNamed(ledger, "txLedgerTrailing")
            compare(liveTrailing.length, 3)
            compare(liveTrailing[0].text, "00:00")
            compare(liveTrailing[2].text, "\u280B")

            // The timeline's ring is wide and faint, then small and bright.
            const timeline = findChild(p, "txAvatarTimeline")
            const ring = findChild(timeline, "txPulseRing")
            timeline.time = 100.25
            tryCompare(ring, "opacity", 0.2)
            timeline.time = 100.75
            tryCompare(ring, "opacity", 0.8)
            compare(findAllNamed(timeline, "txTimelineLine").filter(l => l.visible).length, 2)
            // On screen with motion allowed, every live clock runs.
            verify(findAllTimelines(p).every(c => c.running))
        }

        function findAllNamed(item, name) {
            const found = []
            const walk = (it) => {
                for (let i = 0; i < it.children.length; ++i) {
                    const c = it.children[i]
                    if (c.objectName === name)
                        found.push(c)
                    walk(c)
                }
            }
            walk(item)
            return found
        }
        // The clocks of the shown live elements, plain objects beside the items.
        function findAllTimelines(item) {
            const found = []
            const walk = (it) => {
                for (let i = 0; i < it.data.length; ++i) {
                    const c = it.data[i]
                    if (c.objectName === "txTimeline")
                        found.push(c)
                    else if (c.data !== undefined && c.visible)
                        walk(c)
                }
            }
            walk(item)
            return found
        }
        function findAllScriptRows(script) { return findAllNamed(script, "txScriptRow") }

        function test_reducedMotionShowsTheFinishedForms() {
            Theme.reduceMotionOverride = Theme.On
            open(ExplorationTopic.Value.transcriptPanel)
            const p = page("transcriptPanelExplorations")
            const bubbles = findChild(p, "txCurrentBubbles")
            bubbles.time = 4000.5
            verify(findChild(bubbles, "txLiveBubble").visible)
            const lines = findAllNamed(p, "txLiveLine").filter(l => l.visible)
            compare(lines.length, 6)
            for (const line of lines) {
                compare(line.textFormat, Text.PlainText)
                compare(line.text, TXSample.liveTurn.text)
            }
            const karaoke = findChild(findChild(p, "txKaraoke"), "txKaraokeLive")
            compare(karaoke.textFormat, Text.PlainText)
            verify(!findChild(findChild(p, "txAvatarTimeline"), "txPulseRing").visible)
            const ledger = findAllNamed(findChild(p, "txLedger"), "txLedgerTrailing")
            compare(ledger[2].text, "00:17")
            verify(findChild(p, "txSegmentGlow").reduceMotion)
            // Every timeline stands still.
            const clocks = findAllTimelines(p)
            compare(clocks.length, 12)
            verify(clocks.every(c => !c.running))
            // The bars rest at 0.7 of their heights: 7, 13, 6, 11.
            const bars = findAllNamed(findChild(p, "txSpeakerPill"), "stBar").filter(b => b.visible)
            compare(bars.length, 4)
            compare(bars.map(b => b.height), [7, 13, 6, 11])
            for (const b of bars)
                compare(b.transform[0].yScale, 0.7)
            shoot("transcript-panel-reduced")
        }

        function test_updateBannerChipsDriveTheRealBanner() {
            open(ExplorationTopic.Value.updateBanner)
            const p = page("updateBannerExplorations")
            const styleChips = findAllNamed(p, "styleChip")
            const stateChips = findAllNamed(p, "stateChip")
            compare(styleChips.map(c => c.text), ["Thin strip", "Gentle card", "Toolbar chip"])
            compare(stateChips.map(c => c.text), ["Optional", "Required", "Clear"])
            compare(styleChips.map(c => c.active), [false, true, false])
            compare(stateChips.map(c => c.active), [false, false, true])
            const status = findChild(p, "currentlyText")
            compare(status.text, "Currently: up to date — no banner showing.")
            compare(Array.from(p.children).filter(c => c.visible).length, 8)
            compare(findChild(p, "updateLivePanel").width, 540)
            shoot("update-banner")

            stage.visible = true
            verify(!bannerHost.shown)
            mouseClick(stateChips[0])
            compare(status.text, "Currently showing: Optional · Gentle card.")
            tryCompare(bannerHost, "height", bannerHost.banner.height)
            verify(bannerHost.banner.isCard)
            shootStage("update-banner-real-gentle-card")
            mouseClick(styleChips[2])
            compare(status.text, "Currently showing: Optional · Toolbar chip.")
            tryCompare(bannerHost, "height", 0)
            tryCompare(toolbarChip, "opacity", 1)
            shootStage("update-banner-real-chip")
            mouseClick(stateChips[1])
            compare(status.text, "Currently showing: Required · Toolbar chip.")
            mouseClick(styleChips[0])
            tryCompare(bannerHost, "height", bannerHost.banner.height)
            verify(bannerHost.banner.isStrip)
            shootStage("update-banner-real-required-strip")

            // A dismissal on the dashboard: the state chip brings the notice back.
            mouseClick(stateChips[0])
            root.appUpdate.dismiss()
            tryCompare(bannerHost, "height", 0)
            compare(status.text, "Currently showing: Optional · Thin strip.")
            mouseClick(stateChips[0])
            verify(!root.appUpdate.dismissedThisSession)
            tryCompare(bannerHost, "height", bannerHost.banner.height)
            // A style chip keeps the dismissal.
            root.appUpdate.dismiss()
            mouseClick(styleChips[1])
            verify(root.appUpdate.dismissedThisSession)
            mouseClick(stateChips[2])
            compare(stateChips.map(c => c.active), [false, false, true])
            tryCompare(bannerHost, "height", 0)
        }

        function test_whatsNewButtonsPopTheRealModal() {
            open(ExplorationTopic.Value.whatsNewModal)
            const p = page("whatsNewModalExplorations")
            compare(Array.from(p.children).filter(c => c.visible && c.height > 0).length, 15)
            const headers = findAllNamed(p, "whatsNewSectionHeader")
            compare(headers.map(h => h.text), ["MORE LAYOUTS", "CREATIVE DIRECTIONS"])
            const buttons = findAllNamed(p, "showButton")
            compare(buttons.map(b => b.text), ["Show carousel", "Show hero + list", "Show corner popover", "Show centered list"])
            // The wells hold each card at its own width, 24 above and below.
            const wells = findAllNamed(p, "whatsNewWell")
            compare(wells.length, 12)
            compare(wells[0].children[1].width, 380)
            compare(wells[2].children[1].width, 326)
            compare(wells[3].children[1].width, 440)
            compare(wells[0].height, wells[0].children[1].height + 48)
            shoot("whats-new-modal")

            // The stage lies over the page: a backdrop takes the clicks
            // there as it does over the window, so it is tapped away first.
            stage.visible = true
            for (let i = 0; i < buttons.length; ++i) {
                mouseClick(buttons[i])
                compare(root.appUpdate.whatsNewPreviewStyle, i)
                verify(root.appUpdate.hasWhatsNewPreview)
                const card = findChild(presentation, "presentedWhatsNew")
                tryVerify(() => card && card.opacity === 1)
                const corner = i === AppUpdateState.WhatsNewStyle.cornerPopover
                const backdrop = findChild(presentation, "whatsNewBackdrop")
                compare(backdrop.visible, !corner)
                if (corner) {
                    compare(card.parent.x + card.width, stage.width - 20)
                    compare(card.parent.y + card.height, stage.height - 20)
                }
                waitForRendering(stage)
                shootStage("whats-new-real-" + ["carousel", "hero-list", "corner-popover", "centered-list"][i])
                if (!corner) {
                    mouseClick(backdrop, 10, 10)
                    verify(!root.appUpdate.hasWhatsNewPreview)
                } else {
                    // On this small stage the popover lies over the last button.
                    root.appUpdate.closeWhatsNewPreview()
                }
            }
            // Beside the corner popover the page stays usable: pressed again
            // the style stays, and another replaces it.
            mouseClick(buttons[2])
            mouseClick(buttons[2])
            compare(root.appUpdate.whatsNewPreviewStyle, AppUpdateState.WhatsNewStyle.cornerPopover)
            mouseClick(buttons[0])
            compare(root.appUpdate.whatsNewPreviewStyle, AppUpdateState.WhatsNewStyle.carousel)
            verify(findChild(presentation, "whatsNewBackdrop").visible)
            // A tap on the backdrop ends the preview.
            mouseClick(findChild(presentation, "whatsNewBackdrop"), 10, 10)
            verify(!root.appUpdate.hasWhatsNewPreview)
        }
    }
}
