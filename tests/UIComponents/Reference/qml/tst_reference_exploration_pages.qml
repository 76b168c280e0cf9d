import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.Exploration
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// The hub's full-page, dot-spinner, background-download, connect-calendar
// and calendar-onboarding topics: what each state and card shows, the sizes
// the pictures keep, the one live control, that a hidden page leaves every
// clock still, and pictures of each page in light and dark.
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
        name: "ReferenceExplorationPages"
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
            Theme.reduceMotionOverride = Theme.FollowDesktop
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function page(name) {
            const p = findChild(hub(), name)
            verify(p, name)
            return p
        }
        // Every object of that name under the item, items and the objects beside them.
        function all(item, name, found) {
            found = found || []
            if (item.objectName === name)
                found.push(item)
            const kids = []
            for (let i = 0; item.children !== undefined && i < item.children.length; ++i)
                kids.push(item.children[i])
            for (let i = 0; item.resources !== undefined && i < item.resources.length; ++i)
                kids.push(item.resources[i])
            for (const k of kids)
                all(k, name, found)
            return found
        }
        function shown(item) {
            const found = []
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].visible)
                    found.push(item.children[i])
            return found
        }
        function cardsOf(p) {
            return shown(p).filter(c => c.numbered !== undefined)
        }
        function headings(p) {
            return cardsOf(p).map(c => {
                const tag = findChild(c, "cardTag")
                return findChild(c, "cardHeading").text + (tag.visible ? " | " + tag.text : "")
            })
        }
        function at(item, reference) { return item.mapToItem(reference, 0, 0) }
        // Every object under the item that the test accepts.
        function allWhere(item, accept, found) {
            found = found || []
            if (accept(item))
                found.push(item)
            for (let i = 0; item.children !== undefined && i < item.children.length; ++i)
                allWhere(item.children[i], accept, found)
            return found
        }
        // The hub scrolled so that the item stands in the window.
        function scrollTo(item) {
            const scroller = findChild(hub(), "explorationScroller")
            const y = item.mapToItem(scroller.contentItem, 0, 0).y
            scroller.contentY = Math.max(0, Math.min(y - 100, scroller.contentHeight - scroller.height))
            waitForRendering(hub())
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
        // Hidden, the page keeps no spinner ticking, no clock held and no turn running.
        function checkStillWhenHidden(p) {
            const tickers = all(p, "spinnerTicker")
            const turns = all(p, "waitingTurn")
            hub().visible = false
            for (const t of tickers)
                verify(!t.active)
            for (const a of turns)
                verify(!a.running)
            verify(!ReferenceTest.environment.backgroundDownload.running)
            hub().visible = true
            return tickers.length
        }

        function test_fullPageStates() {
            open(ExplorationTopic.Value.notionFullPage)
            const p = page("notionFullPageExplorations")
            const kids = shown(p)
            compare(kids.length, 8)
            compare([0, 2, 4, 6].map(i => kids[i].text),
                    ["A · Recording — starts on open", "B · Recording — Transcript tab",
                     "C · Thinking — generating summary", "D · Ready — summary, your notes, transcript"])
            for (const i of [0, 2, 4, 6])
                compare(kids[i].font.capitalization, Font.AllUppercase)
            const frames = [1, 3, 5, 7].map(i => kids[i])
            const table = [
                { title: "Untitled meeting", placeholder: true, recording: true, time: "00:11" },
                { title: "Untitled meeting", placeholder: true, recording: true, time: "01:42" },
                { title: "Untitled meeting", placeholder: true, recording: false, time: "12 min" },
                { title: "Accounting Progress and Meeting Notes Features", placeholder: false, recording: false, time: "12 min" },
            ]
            for (let s = 0; s < 4; ++s) {
                const f = frames[s]
                const row = table[s]
                compare(f.objectName, "fullPageFrame")
                compare(f.width, p.width)
                const title = findChild(f, "fullPageTitle")
                compare(title.text, row.title)
                compare(title.color, Theme.token(row.placeholder ? "textPlaceholder" : "textPrimary", false))
                compare(findChild(f, "recordingPill").visible, row.recording, "state " + s)
                compare(findChild(f, "addParticipantsPill").visible, row.recording)
                compare(findChild(f, "clockPill").visible, !row.recording)
                compare(findChild(f, "participantsPill").visible, !row.recording)
                if (row.recording)
                    compare(findChild(f, "recordingTime").text, row.time)
                else
                    compare(findChild(findChild(f, "clockPill"), "metaText").text, row.time)
            }
            // Three typed lines, yet at least 180 high.
            verify(findChild(frames[0], "notesArea").height >= 180)
            // The caret 2 after "– overview", on its line.
            const line = findChild(frames[0], "caretLine")
            const caret = findChild(frames[0], "notesCaret")
            compare(at(caret, line).x, line.width + 2)
            compare(caret.width, 2)
            compare(caret.height, 18)
            compare(caret.color, FolderTileStyle.color("E5484D"))
            // The finished turn's rule runs its text's height; the live one stays 22.
            compare(findChild(frames[1], "turnRule").height, findChild(frames[1], "turnText").height)
            compare(findChild(frames[1], "liveRule").height, 22)

            // Two avatars centred in a 29-wide frame, the second 11 to the
            // right: 5.5 in, 34.5 out, half a point before the names.
            const avatarFrame = findChild(frames[3], "avatarFrame")
            compare(avatarFrame.width, 29)
            compare(avatarFrame.height, 18)
            const avatars = all(avatarFrame, "avatar")
            compare(avatars.length, 2)
            compare(avatars[0].x, 5.5)
            compare(avatars[1].x + avatars[1].width, 34.5)
            compare(at(findChild(frames[3], "participantNames"), avatarFrame).x, 29 + 6)
            compare(findChild(frames[3], "participantNames").text, "Maren, Tomas")
            // The ready summary's chips read 1, 1, 2, 2; the blocks stay one line.
            const chips = all(frames[3], "citationChip").filter(c => c.visible).map(c => c.number)
            compare(chips, [1, 1, 2, 2])
            for (const d of all(frames[3], "collapsedDetail"))
                compare(d.lineCount, 1)
            shoot("full-page")
        }

        function test_dotSpinnerPresets() {
            open(ExplorationTopic.Value.dotSpinner)
            const p = page("dotSpinnerExplorations")
            compare(shown(p).filter(c => c.text !== undefined).map(c => c.text),
                    ["Presets", "With label", "Size & speed", "In context — light surface"])
            const rows = all(p, "presetRow")
            compare(rows.map(r => findChild(r, "presetName").text),
                    ["braille", "brailleDouble", "dots", "bounce", "line", "bar", "pulse", "custom"])
            // The names keep a 130-wide column, so every spinner starts at one x.
            const spinners = rows.map(r => findChild(r, "presetSpinner"))
            for (const s of spinners) {
                compare(at(s, p).x, at(spinners[0], p).x)
                compare(s.size, 18)
            }
            compare(spinners[7].style, DotSpinnerTicker.Custom)
            compare(spinners[7].customFrames, ["◐", "◓", "◑", "◒"])
            compare(spinners[7].customInterval, 0.12)
            const sizes = all(p, "sizeSpinner")
            compare(sizes.map(s => s.size), [12, 20, 32, 20])
            compare(sizes.map(s => s.speed), [1, 1, 1, 2])
            // The pill keeps its width and is centred; the card spans the page.
            const pill = page("summarizingPill")
            fuzzyCompare(at(pill, p).x + pill.width / 2, p.width / 2, 0.5)
            compare(page("summaryCard").width, p.width)
            compare(page("presetsPanel").width, p.width)

            // Motion reduced: every preset stands on its middle frame.
            Theme.reduceMotionOverride = Theme.On
            compare(spinners.map(s => s.text), ["⠴", "⠠⠴", ".. ", "⠄", "-", "▰▰▰", "●", "◑"])
            shoot("dot-spinner")
            Theme.reduceMotionOverride = Theme.Off
            verify(all(p, "spinnerTicker").every(t => t.active))
            compare(checkStillWhenHidden(p), 8 + 3 + 4 + 2)
        }

        function test_backgroundDownloadCards() {
            open(ExplorationTopic.Value.backgroundDownload)
            const p = page("backgroundDownloadExplorations")
            compare(headings(p), ["1. Docked banner — current | CURRENT", "2. Toolbar status chip", "3. Sidebar sync row",
                                  "4. Floating toast", "5. Minimal ring badge", "6. Downloads panel", "7. Setup hero card",
                                  "8. “Summarise” waiting", "9. Error + retry", "10. Pause / resume control"])
            for (const c of cardsOf(p))
                compare(c.width, p.width)
            verify(ReferenceTest.environment.backgroundDownload.running)
            // The mock sidebar keeps its sync row at its foot; the toolbar its chip at the end.
            const sidebar = page("mockSidebar")
            compare(sidebar.width, 260)
            compare(sidebar.height, 230)
            const syncRow = page("mockSidebarSyncRow")
            compare(syncRow.y + syncRow.height, 230 - 14)
            verify(page("mockToolbar").width <= 520)
            compare(page("mockToolbar").height, 48)
            compare(page("ringBadge").size, 46)

            // The pause button holds the row at 62 %; a page built anew starts unpaused.
            const row = page("galleryPauseResume")
            compare(row.paused, false)
            scrollTo(row)
            mouseClick(findChild(row, "pauseToggle"))
            compare(row.paused, true)
            compare(findChild(row, "pauseStatus").text, "Paused · 1.1 GB of 1.8 GB")
            shoot("background-download")
            checkStillWhenHidden(p)
            open(ExplorationTopic.Value.backgroundDownload)
            compare(page("galleryPauseResume").paused, false)
            // Leaving the topic lets the shared clock stop.
            loader.active = false
            verify(!ReferenceTest.environment.backgroundDownload.running)
        }

        function test_connectCalendarVariants() {
            open(ExplorationTopic.Value.connectCalendar)
            const p = page("connectCalendarExplorations")
            compare(headings(p), ["1. Homepage banner — current | CURRENT", "2. Settings card — current | CURRENT",
                                  "3. Compact single-line", "4. Dark HUD", "5. Accent left bar", "6. Soft tinted (brand)",
                                  "7. Two clear actions", "8. Hero card"])
            const widths = { settingsCard: 520, compactBanner: 420, hudBanner: 440, accentBarBanner: 440,
                             softTintedBanner: 440, twoActionsBanner: 500, heroCard: 320 }
            for (const name in widths) {
                const mock = page(name)
                compare(mock.width, widths[name], name)
                // Centred on its stage.
                const stage = mock.parent.parent
                fuzzyCompare(at(mock, stage).x + mock.width / 2, stage.width / 2, 0.5, name)
            }
            const banner = page("galleryConnectBanner")
            const stage = banner.parent.parent
            compare(banner.width, stage.width - 36)
            compare(page("accentStripe").width, 4)
            compare(page("accentStripe").height, page("accentBarBanner").height)

            // Every button and the banner's dismiss leave the page as it was.
            const before = p.height
            const buttons = allWhere(p, b => b.variant !== undefined && b.iconBadge !== undefined)
            compare(buttons.length, 7)
            for (const b of buttons) {
                scrollTo(b)
                mouseClick(b)
            }
            scrollTo(banner)
            mouseClick(findChild(banner, "bannerConnect"))
            mouseClick(findChild(banner, "bannerDismiss"))
            waitForRendering(p)
            verify(banner.visible)
            compare(p.height, before)
            compare(headings(p).length, 8)
            shoot("connect-calendar")
        }

        function test_calendarOnboardingDirections() {
            open(ExplorationTopic.Value.calendarOnboarding)
            const p = page("connectCalendarOnboardingExplorations")
            compare(headings(p), ["1. Split — pitch + agenda", "2. Week-grid hero", "3. Benefit list", "4. Floating cards",
                                  "5. Dark premium", "6. Staggered stack"])
            const directions = all(p, "onboardingDirection")
            compare(directions.length, 6)
            for (const d of directions) {
                compare(d.width, 620)
                compare(d.height, 500)
                // At least 20 of backdrop on every side.
                const backdrop = d.parent.parent
                verify(at(d, backdrop).x >= 20)
                compare(at(d, backdrop).y, 20)
                compare(backdrop.height, 540)
            }
            // Two lines, never cut.
            for (const name of ["splitHeadline", "darkHeadline"]) {
                compare(page(name).lineCount, 2, name)
                verify(!page(name).truncated, name)
            }
            // Only agenda rows 1 and 2 carry the green pill.
            compare(all(p, "agendaPill").map(x => x.visible), [true, true, false, false])

            // The week strip: seven equal columns 120 high, the second tinted.
            const columns = all(page("weekStrip"), "dayColumn")
            compare(columns.map(c => findChild(c, "dayLabel").text), ["M", "T", "W", "T", "F", "S", "S"])
            for (const c of columns) {
                compare(c.height, 120)
                fuzzyCompare(c.width, columns[0].width, 0.01)
            }
            compare(columns.map(c => c.isToday), [false, true, false, false, false, false, false])
            compare(findChild(columns[1], "dayLabel").color, Theme.velmoraBlue)
            compare(columns.map(c => all(c, "eventBlock").length), [1, 2, 0, 1, 1, 0, 1])
            compare(columns.map(c => all(c, "placeholderBlock").length), [0, 0, 1, 0, 0, 1, 0])
            compare(all(page("benefitList"), "benefitRow").map(r => at(r, page("benefitList")).x), [0, 0, 0])

            // The floating pile, back to front: green turned -7, purple +6,
            // blue upright; the badge over all three, 78 above the centre.
            const pile = page("cardPile")
            const cards = all(pile, "eventCard")
            compare(cards.map(c => c.accent), [Theme.tagAccounting, Theme.tagDesign, Qt.rgba(147 / 255, 197 / 255, 253 / 255, 1)])
            compare(cards.map(c => c.rotation), [-7, 6, 0])
            compare(cards.map(c => c.width), [230, 240, 250])
            compare(cards.map(c => c.opacity), [0.9, 0.95, 1])
            const badge = page("pileBadge")
            verify(badge.parent === pile && badge.z >= cards[2].z)
            compare(pile.children[pile.children.length - 1], badge)
            const badgeCentre = badge.mapToItem(pile, badge.width / 2, badge.height / 2)
            compare(badgeCentre.y, pile.height / 2 - 78)
            compare(pile.height, 180)

            // The staggered stack is laid out 140 high and drawn at 78 %.
            const stack = page("cardStack")
            compare(stack.height, 140)
            const drawn = page("cardStackCards")
            compare(drawn.scale, 0.78)
            const top = drawn.mapToItem(stack, 0, 0).y
            const bottom = drawn.mapToItem(stack, 0, drawn.height).y
            fuzzyCompare(bottom - top, drawn.height * 0.78, 0.01)
            compare(all(drawn, "eventCard").map(c => c.width), [200, 200, 200])
            shoot("calendar-onboarding")
        }
    }
}
