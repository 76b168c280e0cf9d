import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.Exploration
import Velmora.Reference.ExplorationKit

// The exploration hub over the mock environment: every topic in page order
// or one alone, the column's width, the pages built only near the view, and
// the gallery building blocks that every page is made of. Scrolling through
// the hub with every topic builds each of its pages, so one run of it shows
// whether any page warns.
Item {
    id: root
    width: 1200
    height: 860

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

    Component {
        id: cardComponent
        ExplorationVariantCard {
            width: 500
            Rectangle { objectName: "cardPreview"; width: parent.width; height: 40; color: "white" }
        }
    }
    Component {
        id: rowComponent
        ExplorationVariantRow {
            width: 600
            label: "Option A"
            Rectangle { width: 120; height: 30; color: "white" }
        }
    }

    TestCase {
        name: "ReferenceExploration"
        when: windowShown

        function hub() { return loader.item }
        function open(topic) {
            loader.active = false
            loader.topic = topic
            loader.active = true
            tryVerify(() => hub() !== null)
            waitForRendering(hub())
        }
        function shownSlots() {
            const column = findChild(hub(), "explorationColumn")
            const found = []
            for (let i = 0; i < column.children.length; ++i) {
                const c = column.children[i]
                if (c.objectName === "explorationSlot" && c.visible)
                    found.push(c)
            }
            return found
        }
        function init() { failOnWarning(/./) }
        function cleanup() {
            loader.active = false
            root.width = 1200
            Theme.reduceMotionOverride = Theme.FollowDesktop
        }

        function test_everyTopicInPageOrder() {
            open(-1)
            compare(findChild(hub(), "explorationTitle").text, "Exploration")
            const slots = shownSlots()
            compare(slots.length, 19)
            const titles = slots.map(s => findChild(s.item, "sectionKicker").text)
            compare(titles.indexOf("Dot spinner"), titles.indexOf("Meeting-detection promo") + 1)
            compare(titles.indexOf("Meeting banner"), titles.indexOf("App-update banner") + 1)
            compare(titles[0], "Recording bar")
            compare(titles[18], "What's new modal")
            // The kicker draws the title upper-cased; the header keeps its case.
            compare(findChild(slots[0].item, "sectionKicker").font.capitalization, Font.AllUppercase)
            for (let i = 1; i < slots.length; ++i)
                compare(slots[i].y, slots[i - 1].y + slots[i - 1].height + 32)

            // At most 820 wide with its padding, at the leading edge.
            const column = findChild(hub(), "explorationColumn")
            compare(column.x, 32)
            compare(column.width, 756)
            root.width = 600
            compare(column.width, 536)
        }

        // Down the hub and back up half a view at a time: every section in
        // view has its page, none far from it does, a few at a time, and a
        // page that goes leaves its height, so that nothing moves when it
        // comes back. (Reduced motion holds the live pages at one height.)
        function test_pagesBuiltOnlyNearTheView() {
            Theme.reduceMotionOverride = Theme.On
            open(-1)
            const scroller = findChild(hub(), "explorationScroller")
            const column = findChild(hub(), "explorationColumn")
            const pageOf = s => findChild(s.item, "explorationPage").item
            const seen = {}
            let most = 0
            const look = () => {
                const slots = shownSlots()
                const top = s => column.y + s.y - scroller.contentY
                const inView = slots.filter(s => top(s) + s.height > 0 && top(s) < scroller.height)
                verify(inView.length > 0)
                tryVerify(() => inView.every(s => pageOf(s) !== null), 5000, "at " + scroller.contentY)
                waitForRendering(hub())
                for (const s of slots) {
                    if (top(s) + s.height < -scroller.height || top(s) > 2 * scroller.height)
                        compare(pageOf(s), null, "far from the view: " + s.topic)
                }
                const built = slots.filter(s => pageOf(s) !== null)
                most = Math.max(most, built.length)
                for (const s of built)
                    seen[s.topic] = true
            }
            const end = () => Math.max(0, scroller.contentHeight - scroller.height)
            for (let step = 0; step < 400 && scroller.contentY < end(); ++step) {
                scroller.contentY = Math.min(scroller.contentY + scroller.height / 2, end())
                look()
            }
            compare(scroller.contentY, end())
            compare(Object.keys(seen).length, 19)
            verify(most <= 4, "built at once: " + most)

            const heights = shownSlots().map(s => s.height)
            const contentHeight = scroller.contentHeight
            for (let step = 0; step < 400 && scroller.contentY > 0; ++step) {
                scroller.contentY = Math.max(scroller.contentY - scroller.height / 2, 0)
                look()
            }
            compare(shownSlots().map(s => s.height), heights)
            compare(scroller.contentHeight, contentHeight)
        }

        // After a jump down the hub, the pages above the view were never
        // built; scrolling back up, each comes in at its own height, and
        // what is in view stays where it was on screen.
        function test_scrollingUpAfterAJumpKeepsTheViewInPlace() {
            Theme.reduceMotionOverride = Theme.On
            open(-1)
            const scroller = findChild(hub(), "explorationScroller")
            scroller.contentY = scroller.contentHeight * 0.6
            waitForRendering(hub())
            const onScreen = item => item.mapToItem(scroller, 0, 0).y
            const above = slot => shownSlots().filter(s => s.y < slot.y).map(s => s.height).join()
            let cameIn = 0
            for (let step = 0; step < 40 && scroller.contentY > 0; ++step) {
                // The section across the middle of the view.
                const slot = shownSlots().find(s => onScreen(s) <= scroller.height / 2
                                                    && onScreen(s) + s.height > scroller.height / 2)
                verify(slot)
                const before = onScreen(slot)
                const heightsAbove = above(slot)
                const by = Math.min(scroller.height / 4, scroller.contentY)
                scroller.contentY -= by
                waitForRendering(hub())
                wait(50)
                if (above(slot) !== heightsAbove)
                    ++cameIn
                compare(onScreen(slot), before + by, "section " + slot.topic)
            }
            verify(cameIn > 0)
        }

        function test_oneTopicAlone() {
            open(ExplorationTopic.Value.meetingBanner)
            compare(findChild(hub(), "explorationTitle").text, "Meeting banner")
            const slots = shownSlots()
            compare(slots.length, 1)
            compare(slots[0].topic, ExplorationTopic.Value.meetingBanner)
            const header = findChild(hub(), "explorationHeader")
            // The other 18 take neither space nor spacing.
            compare(slots[0].y, header.height + 32)
            compare(findChild(hub(), "explorationColumn").height, header.height + 32 + slots[0].height)
            compare(findChild(slots[0].item, "sectionSubtitle").text, ExplorationTopic.subtitle(ExplorationTopic.Value.meetingBanner))
        }

        function page(name) {
            const p = findChild(hub(), name)
            verify(p, name)
            return p
        }
        // The page scrolled through, a window at a time, light and dark.
        function shoot(name) {
            const scroller = findChild(hub(), "explorationScroller")
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                let part = 1
                for (let y = 0; ; y += scroller.height) {
                    scroller.contentY = Math.min(y, Math.max(0, scroller.contentHeight - scroller.height))
                    waitForRendering(hub())
                    grabImage(root).save(TestPaths.screenshotDir + "/reference-exploration-" + name + "-" + part + "-" + (dark ? "dark" : "light") + ".png")
                    ++part
                    if (y + scroller.height >= scroller.contentHeight)
                        break
                }
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            scroller.contentY = 0
        }
        function cardsOf(p) {
            const cards = []
            for (let i = 0; i < p.children.length; ++i)
                if (p.children[i].number !== undefined)
                    cards.push(p.children[i])
            return cards
        }

        function test_recordingBarsAndNoteCards() {
            open(ExplorationTopic.Value.recordingBar)
            for (const name of ["recordingBarPill", "recordingBarMinimal", "recordingBarLabeled"]) {
                const bar = page(name)
                const box = bar.parent.parent
                // As wide as its content, centred in the box.
                verify(bar.width < box.width - 100, name)
                fuzzyCompare(bar.parent.x + bar.width / 2, box.width / 2, 1, name)
            }
            compare(page("pillDivider").height, 18)
            compare(page("recordingBarPill").height, 28 + 20)
            shoot("recording-bar")

            open(ExplorationTopic.Value.noteCard)
            for (const name of ["noteCardRow", "noteCardSummary"])
                compare(page(name).width, 460)
            const people = page("participantsLine")
            const time = page("rowTime")
            verify(time.mapToItem(null, 0, 0).x - people.mapToItem(null, people.width, 0).x >= 12)
            // Two lines at most; the icon stays at the top.
            const summary = page("summaryText")
            verify(summary.lineCount <= 2)
            compare(page("summaryTile").y, 0)
            shoot("note-card")
        }

        function test_noteIconIdeas() {
            open(ExplorationTopic.Value.noteIcon)
            const p = page("noteIconExplorations")
            compare(p.children.length, 17)
            compare(p.children[0].text, "Participant-based")
            compare(p.children[11].text, "Other directions")
            const cards = cardsOf(p)
            compare(cards.length, 15)
            const tagged = cards.filter(c => c.tag !== "").map(c => c.number)
            compare(tagged, [1, 12])
            compare(cards[11].tag, "RECOMMENDED")
            for (const c of cards) {
                const strip = findChild(c, "variationStrip")
                // The six samples beside their repeater.
                compare(strip.children.length, 6 + 1, "idea " + c.number)
            }
            // The avatar group is wider than the others' 34.
            compare(findChild(cards[6], "contextIcon").width, 47)
            compare(findChild(cards[0], "contextIcon").width, 34)
            shoot("note-icon")
        }

        function test_askBarVariants() {
            open(ExplorationTopic.Value.askBar)
            const p = page("askBarExplorations")
            compare(p.children.length, 16)
            compare(p.children[10].text, "Border treatments")
            const cards = cardsOf(p)
            compare(cards.map(c => c.number), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15])
            compare(cards.filter(c => c.tag !== "").map(c => c.number), [1])
            compare(cards[0].tag, "CURRENT")
            compare(findChild(cards[0], "cardHeading").text, "1. Pill — current")
            compare(findChild(cards[9], "cardHeading").text, "10. Compact FAB")
            for (const c of cards) {
                const layer = findChild(c, "variantLayer")
                const canvas = layer.parent
                compare(canvas.height, 188, "card " + c.number)
                compare(layer.y + layer.height, 188 - 14, "card " + c.number)
            }
            for (const name of ["pillCurrent", "minimalCapsule", "toolsSourcesBar", "accentGlowBar", "gradientBorderBar",
                                "shimmerBorderBar", "conicGlowBar", "dashedBorderBar", "insetRingBar"])
                compare(page(name).height, 52, name)
            compare(page("twoLineComposer").height, 92)
            verify(page("inlineActionToolbar").height > 52)
            const fab = page("compactFAB")
            compare(fab.x + fab.width, fab.parent.width)
            compare(fab.height, 44)

            // Both borders turn from the start, the same way round.
            for (const name of ["shimmerBorderBar", "conicGlowBar"]) {
                const bar = page(name)
                const first = bar.angle
                tryVerify(() => { const d = (bar.angle - first + 360) % 360; return d > 5 && d < 180 }, 5000, name)
            }
            shoot("ask-bar")
        }

        function test_variantCardHeadingTagAndPreviews() {
            const card = createTemporaryObject(cardComponent, root, { number: 10, title: "Title", rationale: "Why it helps." })
            const heading = findChild(card, "cardHeading")
            compare(heading.text, "10. Title")
            verify(!findChild(card, "cardTag").visible)
            card.tag = "CURRENT"
            const tag = findChild(card, "cardTag")
            verify(tag.visible)
            tryCompare(tag, "x", heading.width + 8)
            // Padding 14, then 12 between the header, the rationale and each preview.
            const preview = findChild(card, "cardPreview")
            const rationale = findChild(card, "cardRationale")
            compare(heading.parent.parent.y, 14)
            compare(heading.parent.y, 0)
            compare(rationale.y, heading.parent.height + 12)
            compare(preview.y, rationale.y + rationale.height + 12)
            compare(preview.width, 500 - 28)
            compare(card.height, preview.y + preview.height + 28)
        }

        function test_variantRowCentresItsPreview() {
            const row = createTemporaryObject(rowComponent, root)
            const box = findChild(row, "variantBox")
            const preview = findChild(row, "variantPreview")
            compare(box.y, findChild(row, "variantLabel").height + 8)
            compare(box.height, 30 + 56)
            compare(preview.y, 28)
            compare(preview.x, (600 - 120) / 2)
        }
    }
}
