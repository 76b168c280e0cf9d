import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.Exploration
import Velmora.Reference.ExplorationKit

// The meeting-prompt galleries in the hub: the name prompt, the meeting
// banner and the meeting-detection promo, each card's heading and tag, the
// fixed widths of the mock-ups and the framing around them.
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

    TestCase {
        name: "ReferencePromptGalleries"
        when: windowShown

        function hub() { return loader.item }
        function open(topic) {
            loader.active = false
            loader.topic = topic
            loader.active = true
            tryVerify(() => hub() !== null)
            waitForRendering(hub())
        }
        function init() { failOnWarning(/./) }
        function cleanup() {
            loader.active = false
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function page(name) {
            const p = findChild(hub(), name)
            verify(p, name)
            return p
        }
        function cardsOf(container) {
            const cards = []
            for (let i = 0; i < container.children.length; ++i)
                if (container.children[i].numbered !== undefined)
                    cards.push(container.children[i])
            return cards
        }
        // Each card's heading, with its tag after a bar when it shows one.
        function headings(container) {
            return cardsOf(container).map(c => {
                const tag = findChild(c, "cardTag")
                return findChild(c, "cardHeading").text + (tag.visible ? " | " + tag.text : "")
            })
        }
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
        // Every colour drawn inside the item: texts, glyphs, fills and outlines.
        function colours(item) {
            const found = []
            const walk = it => {
                for (const key of ["color", "borderColor"])
                    if (it[key] !== undefined && typeof it[key] === "object")
                        found.push((it.objectName || it.toString().split("(")[0]) + "." + key + " " + it[key])
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return found
        }
        // The mock-ups lie on light surfaces in both appearances: what is
        // drawn on them looks the same in dark as in light.
        function checkLightInDark(names) {
            Theme.appearanceOverride = Theme.Off
            const light = names.map(n => colours(page(n)))
            Theme.appearanceOverride = Theme.On
            verify(Theme.dark)
            for (let i = 0; i < names.length; ++i) {
                verify(light[i].length > 3, names[i])
                compare(colours(page(names[i])), light[i], names[i])
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        // The mock-up sits `pad` below the well's top and as far above its bottom, centred across it.
        function checkWell(mock, pad) {
            const holder = mock.parent
            const well = holder.parent
            compare(holder.y, pad, mock.objectName)
            compare(well.height, mock.height + 2 * pad, mock.objectName)
            fuzzyCompare(holder.x + mock.width / 2, well.width / 2, 0.5, mock.objectName)
            verify(holder.x >= 18, mock.objectName)
        }

        function test_namePrompts() {
            open(ExplorationTopic.Value.mePrompt)
            const p = page("meNamePromptExplorations")
            compare(headings(p), [
                "Current — soft purple card | CURRENT", "1. Inline single row", "2. Clean centered",
                "3. Accent edge card", "4. Field-forward", "5. Slim banner", "6. Soft neutral sheet"])
            const table = [["currentMeVariant", 440], ["inlineRowMeVariant", 440], ["centeredMeVariant", 340],
                           ["accentEdgeMeVariant", 440], ["fieldForwardMeVariant", 360],
                           ["slimBannerMeVariant", 460], ["neutralSheetMeVariant", 380]]
            for (const [name, width] of table) {
                const mock = page(name)
                compare(mock.width, width, name)
                checkWell(mock, 24)
            }
            // The question and the ask keep their single line; the footnote starts under the question.
            const question = page("inlineQuestion")
            compare(question.width, question.implicitWidth)
            compare(page("inlineFootnote").mapToItem(null, page("inlineFootnote").leftPadding, 0).x,
                    question.mapToItem(null, 0, 0).x)
            const ask = page("slimAsk")
            compare(ask.width, ask.implicitWidth)
            compare(page("slimField").width, 120)
            compare(page("accentRail").height, page("accentEdgeMeVariant").height)
            compare(page("centeredField").children[0].borderWidth, 1.5)
            checkLightInDark(table.map(row => row[0]))
            shoot("name-prompt")
        }

        function test_meetingBanners() {
            open(ExplorationTopic.Value.meetingBanner)
            const p = page("meetingBannerExplorations")
            const titles = headings(p)
            compare(titles.length, 10)
            compare(titles[0], "1. Current — card + countdown | CURRENT")
            compare(titles[9], "10. Toast with progress glyph")
            for (let i = 1; i < 10; ++i)
                verify(titles[i].startsWith((i + 1) + ". ") && titles[i].indexOf("|") < 0, titles[i])

            const heights = {currentCountdownBanner: 64, compactSingleLineBanner: 46, questionPillBanner: 56}
            for (const name of ["currentCountdownBanner", "appIconLedBanner", "compactSingleLineBanner", "darkHUDBanner",
                                "accentBarBanner", "twoActionsBanner", "contextAvatarsBanner", "softTintedBanner",
                                "questionPillBanner", "toastGlyphBanner"]) {
                const banner = page(name)
                compare(banner.width, 380, name)
                if (heights[name] !== undefined)
                    compare(banner.height, heights[name], name)
                checkWell(banner, 22)
            }
            // The frozen countdown: the leading 0.62 of the bottom 4 points, drawn
            // beside the card rather than inside its clip.
            const bar = page("countdownBar")
            compare(bar.width, 235.6)
            compare(bar.height, 4)
            const strip = page("countdownStrip")
            compare(strip.parent, page("currentCountdownBanner"))
            compare(strip.y, 60)
            verify(!strip.clip)
            compare(page("bannerDivider").height, 40)

            const avatars = page("participantAvatars")
            compare(avatars.width, 51)
            compare(avatars.height, 18)
            const faces = []
            for (let i = 0; i < avatars.children.length; ++i)
                if (avatars.children[i].objectName === "participantAvatar")
                    faces.push(avatars.children[i])
            compare(faces.length, 4)
            compare(faces.map(f => f.x), [0, 11, 22, 33])
            compare(faces[3].x + faces[3].width, 51)
            // As written: a lower-case name gives a lower-case initial.
            compare(faces.map(f => findChild(f, "avatarInitial").text), ["A", "b", "C", "D"])
            shoot("meeting-banner")
        }

        function test_meetingDetectionPromo() {
            open(ExplorationTopic.Value.meetingPromo)
            compare(headings(page("cardTreatments")), [
                "Current — soft yellow card | CURRENT", "1. Inline single row", "2. Clean neutral card",
                "3. Accent edge card", "4. Icon-led centered", "5. Slim banner strip", "6. Elevated glass card"])
            compare(headings(page("placements")), [
                "A. Inline — top of the dashboard list | SHIPPED", "B. Sticky — floating bottom-right",
                "C. Top banner — under the toolbar", "D. Sidebar footer nudge"])
            const table = [["currentPromoVariant", 460], ["inlineRowPromoVariant", 460], ["neutralPromoVariant", 460],
                           ["accentEdgePromoVariant", 460], ["centeredPromoVariant", 360],
                           ["slimBannerPromoVariant", 500], ["elevatedPromoVariant", 400]]
            for (const [name, width] of table) {
                compare(page(name).width, width, name)
                checkWell(page(name), 24)
            }
            const ask = page("slimPromoAsk")
            compare(ask.width, ask.implicitWidth)

            // Every placement is one 540 × 320 window in a shorter well; the floating cards lie beside it.
            for (const name of ["placementInline", "placementSticky", "placementTopBanner", "placementSidebar"]) {
                const placement = page(name)
                compare(placement.width, 540, name)
                compare(placement.height, 320, name)
                checkWell(placement, 18)
            }
            const sticky = page("stickyPromo")
            compare(sticky.width, 300)
            compare(sticky.x + sticky.width, 540 - 16)
            compare(sticky.y + sticky.height, 320 - 16)
            compare(sticky.parent, page("placementSticky"))
            const side = page("sidebarPromo")
            compare(side.width, 114)
            compare(side.x, 8)
            compare(side.y + side.height, 320 - 8)
            compare(side.parent, page("placementSidebar"))
            verify(side.width + 2 * 8 <= 130)

            // The placeholder list: 42 a row and 8 between; no rows, no height.
            const skeleton = findChild(page("placementTopBanner"), "noteListSkeleton")
            for (const [rows, height] of [[4, 192], [3, 142], [5, 242], [0, 0]]) {
                skeleton.rows = rows
                tryCompare(skeleton, "height", height + skeleton.topPadding, 1000, "rows " + rows)
            }
            skeleton.rows = 4
            // The promo cards keep their light look in dark; the windows around them do not.
            checkLightInDark(table.map(row => row[0]).concat(["miniPromo", "stickyPromo", "sidebarPromo", "topBannerStrip"]))
            const sidebar = findChild(page("placementInline"), "windowSidebar")
            const lightSidebar = colours(sidebar)
            Theme.appearanceOverride = Theme.On
            verify(colours(sidebar).join() !== lightSidebar.join())
            Theme.appearanceOverride = Theme.FollowDesktop
            shoot("meeting-promo")
        }
    }
}
