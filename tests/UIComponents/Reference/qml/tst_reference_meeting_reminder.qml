import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.Reference.Exploration
import Velmora.Reference.ExplorationKit
import Velmora.Reference.States

// The meeting-reminder gallery and the upcoming-events options in the hub:
// the page's order, the banner shells and split buttons, the live-preview
// rows, the three working lead-time mocks, and the five agenda options.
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
        name: "ReferenceMeetingReminder"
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
            if (hub())
                hub().hub.showLiveReminder = false
            loader.active = false
        }
        function page(name, within) {
            const p = findChild(within || hub(), name)
            verify(p, name)
            return p
        }
        function all(within, name) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name)
                        found.push(c)
                    walk(c)
                }
            }
            walk(within)
            return found
        }
        function texts(within) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.text !== undefined && typeof c.text === "string")
                        found.push(c.text)
                    walk(c)
                }
            }
            walk(within)
            return found
        }
        function cardsOf(p) {
            const cards = []
            for (let i = 0; i < p.children.length; ++i)
                if (p.children[i].numbered !== undefined)
                    cards.push(p.children[i])
            return cards
        }
        // Scrolls the hub until the item is in the window.
        function reveal(item) {
            const scroller = findChild(hub(), "explorationScroller")
            scroller.contentY = Math.max(0, item.mapToItem(scroller.contentItem, 0, 0).y - 200)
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

        function test_reminderPageOrderCardsAndShells() {
            open(ExplorationTopic.Value.meetingReminder)
            const p = page("meetingReminderExplorations")
            compare(p.children.length, 16)
            compare([0, 2, 4, 10].map(i => p.children[i].text), ["Live preview", "Remind-me dropdown", "Banner", "Simplified"])
            compare(p.children[1].objectName, "livePreviewPanel")
            compare(p.children[3].objectName, "reminderDropdownExploration")
            for (let i = 1; i < p.children.length; ++i)
                compare(p.children[i].y, p.children[i - 1].y + p.children[i - 1].height + 14)

            const cards = cardsOf(p)
            compare(cards.map(c => c.number), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10])
            compare(cards.filter(c => c.tag !== "").map(c => c.number + " " + c.tag), ["1 CURRENT", "6 RECOMMENDED"])
            compare(String(findChild(cards[5], "cardTag").tint), "#1f9d55")
            compare(String(findChild(cards[0], "cardTag").tint), String(Theme.velmoraBlue))
            compare(findChild(cards[9], "cardHeading").text, "10. Provider mark + Velmora CTA")
            for (const c of cards) {
                const rationale = findChild(c, "cardRationale")
                verify(!rationale.truncated, "card " + c.number)
                compare(findChild(c, "bannerStage").width, c.width - 28)
            }

            // Standard shells 400 × 64, the padded one as high as its row and 12 more each side, the slim one 52.
            for (const name of ["currentBanner", "noLinkBanner", "startingBanner", "leadTimeBanner", "singleLineBanner",
                                "tightestBanner", "outlinedMeetBanner"]) {
                compare(page(name).width, 400, name)
                compare(page(name).height, 64, name)
                verify(page(name).children[2].clip, name)
            }
            const padded = page("calendarGlyphBanner")
            compare(padded.height, page("bannerRow", padded).implicitHeight + 24)
            verify(padded.height !== 64)
            const slim = page("compactRowBanner")
            compare(slim.height, 52)
            verify(!slim.children[2].clip)
            // The stage pads the banner 22 above and below.
            compare(page("currentBanner").parent.parent.height, 64 + 44)

            // Only card 1's underline, at 62 % of the banner's width.
            const underlines = all(p, "autoDismissUnderline").filter(u => u.visible)
            compare(underlines.length, 1)
            compare(underlines[0].width, 248)
            compare(underlines[0].height, 4)
            compare(underlines[0].parent, page("currentBanner"))
            // The dividers stand 40 high in their 64-high rows, centred.
            const dividers = all(p, "pulseDivider")
            compare(dividers.length, 4)
            for (const d of dividers) {
                compare(d.height, 40)
                compare(d.y, 12)
                compare(d.opacity, 0.85)
            }

            // Split buttons keep their whole label; their rules stand clear of the ends by their inset.
            for (const b of all(p, "compoundJoinAction").concat(all(p, "singleLineJoinAction"), all(p, "markJoinAction"),
                                                               all(p, "outlinedMeetJoinAction"))) {
                // Laid out on whole points at least as wide as it needs.
                verify(b.width >= b.implicitWidth && b.width < b.implicitWidth + 1, b.objectName)
                const label = findChild(b, "splitLabel")
                compare(label.width, label.implicitWidth)
                const rule = findChild(b, "splitRule")
                compare(rule.width, 1)
                compare(rule.y, b.ruleInset)
                compare(rule.height, b.height - 2 * b.ruleInset, b.objectName)
            }
            const compound = all(p, "compoundJoinAction")[0]
            const single = all(p, "singleLineJoinAction")[0]
            verify(compound.height > single.height)
            compare(compound.ruleInset, 10)
            compare(single.ruleInset, 9)
            compare(all(p, "outlinedMeetJoinAction")[0].ruleInset, 8)
            // The outlined pill leads with the Meet mark of its own file, 18 wide at its 50:41.
            const meetMark = findChild(all(p, "outlinedMeetJoinAction")[0], "meetOutlines")
            verify(meetMark.visible && meetMark.known)
            compare(meetMark.width, 18)
            fuzzyCompare(meetMark.height, 18 * 41 / 50, 1e-9)
            // The tightest card's shorter label makes a narrower button, not a wider gap.
            verify(all(p, "singleLineJoinAction")[1].width < single.width)

            // Card 10: Meet, Zoom, Teams, 14 apart, whatever the live provider is.
            hub().hub.liveReminderProvider = MeetingDetectedBannerViewState.Provider.teams
            const banners = all(page("providerMarkBanners"), "providerMarkBanner")
            compare(banners.map(b => findChild(b, "providerMarkIcon").provider),
                    [MeetingDetectedBannerViewState.Provider.googleMeet, MeetingDetectedBannerViewState.Provider.zoom,
                     MeetingDetectedBannerViewState.Provider.teams])
            compare(banners.map(b => findChild(b, "bannerTitle").text),
                    ["Product Standup", "Velmora Lunch & Learn", "Acme — design walkthrough"])
            compare(banners[1].y, banners[0].y + 64 + 14)
            for (const b of banners) {
                compare(findChild(b, "providerMarkIcon").width, 22)
                verify(!findChild(b, "bannerCloseGlyph"))
            }
            hub().hub.liveReminderProvider = MeetingDetectedBannerViewState.Provider.googleMeet
            shoot("meeting-reminder")
        }

        function test_livePreviewRows() {
            open(ExplorationTopic.Value.meetingReminder)
            const state = hub().hub
            compare(state.showLiveReminder, false)
            compare(page("liveReminderSwitch").checked, false)
            compare(page("liveReminderStyleMenu").label, "Outlined — Google Meet")
            verify(!page("providerRow").visible)
            verify(!page("providerDivider").visible)
            const description = page("triggerDescription")
            verify(description.lineCount >= 1 && !description.truncated)

            state.liveReminderStyle = LiveReminderStyle.Value.providerLed
            verify(page("providerRow").visible)
            verify(page("providerDivider").visible)
            compare(page("liveReminderStyleMenu").label, "Provider mark + Velmora CTA")
            const zoom = page("providerSegment_Zoom")
            mouseClick(zoom)
            compare(state.liveReminderProvider, MeetingDetectedBannerViewState.Provider.zoom)
            verify(zoom.selected)
            verify(!page("providerSegment_Meet").selected)
            state.liveReminderStyle = LiveReminderStyle.Value.singleLine
            verify(!page("providerRow").visible)
            compare(state.liveReminderProvider, MeetingDetectedBannerViewState.Provider.zoom)

            // The switch writes the hub, and the hub's flag reads back on the switch.
            mouseClick(page("liveReminderSwitch"))
            compare(state.showLiveReminder, true)
            state.showLiveReminder = false
            compare(page("liveReminderSwitch").checked, false)
            state.liveReminderStyle = LiveReminderStyle.Value.outlinedMeet
            state.liveReminderProvider = MeetingDetectedBannerViewState.Provider.googleMeet
        }

        // The shown menu items whose text is `text`; open menus hang in the window's overlay.
        // Until the menu's entrance has run, so that its items take clicks.
        function settled(item) {
            let top = item
            while (top.parent && top.parent !== root.Window.contentItem)
                top = top.parent
            tryVerify(() => top.opacity === 1 && top.scale === 1)
            waitForRendering(item)
        }
        function menuItems(text) {
            return all(root.Window.contentItem, "").filter(i => i.text === text && i.visible && i.checkable !== undefined)
        }
        function test_styleMenuPicksAndCloses() {
            open(ExplorationTopic.Value.meetingReminder)
            const menu = page("liveReminderStyleMenu")
            mouseClick(menu)
            tryVerify(() => menuItems("Tightest — Join").length === 1)
            const item = menuItems("Tightest — Join")[0]
            settled(item)
            verify(item.checkable && !item.checked)
            verify(menuItems("Outlined — Google Meet")[0].checked)
            // The longest title is not cut.
            const longest = menuItems("Provider mark + Velmora CTA")[0]
            verify(!longest.contentItem.truncated)
            mouseClick(item)
            compare(hub().hub.liveReminderStyle, LiveReminderStyle.Value.tightestJoin)
            compare(menu.label, "Tightest — Join")
            tryVerify(() => menuItems("Tightest — Join").length === 0)
            // Opened again, it checks the new choice.
            mouseClick(menu)
            tryVerify(() => menuItems("Tightest — Join").length === 1)
            verify(menuItems("Tightest — Join")[0].checked)
            verify(!menuItems("Outlined — Google Meet")[0].checked)
            keyClick(Qt.Key_Escape)
            tryVerify(() => menuItems("Tightest — Join").length === 0)
            hub().hub.liveReminderStyle = LiveReminderStyle.Value.outlinedMeet
        }

        function test_leadTimeMocks() {
            open(ExplorationTopic.Value.meetingReminder)
            const exploration = page("reminderDropdownExploration")
            const cards = cardsOf(exploration)
            compare(cards.map(c => findChild(c, "cardHeading").text),
                    ["1. Current — compact menu", "2. Full sentence — “minutes before the event”", "3. Chips row — one-click choices"])
            compare(cards.map(c => c.tag), ["CURRENT", "RECOMMENDED", ""])
            compare(String(cards[1].tagTint), "#1f9d55")

            const menus = cards.slice(0, 2).map(c => findChild(c, "leadMenu"))
            compare(menus.map(m => m.label), ["1 min", "1 minute before the event"])
            compare(menus[0].entries.map(e => e.title), ["1 min", "5 min", "10 min", "15 min"])
            compare(menus[1].entries.map(e => e.title),
                    ["0 minutes before the event", "1 minute before the event", "2 minutes before the event",
                     "5 minutes before the event", "10 minutes before the event", "15 minutes before the event"])
            verify(menus.every(m => m.entries.every(e => e.checkable !== true)))

            // One chip selected: 1 min at first, then the one clicked.
            const chipFor = n => page("leadChip_" + n, cards[2])
            const selected = () => [0, 1, 2, 5, 10, 15].filter(n => chipFor(n).selected)
            compare([0, 1, 2, 5, 10, 15].map(n => chipFor(n).contentItem.text),
                    ["At start", "1 min", "2 min", "5 min", "10 min", "15 min"])
            compare(selected(), [1])
            compare(String(chipFor(1).contentItem.color), "#ffffff")
            compare(chipFor(1).contentItem.font.weight, Font.DemiBold)
            reveal(chipFor(0))
            mouseClick(chipFor(0))
            compare(selected(), [0])
            mouseClick(chipFor(0))
            compare(selected(), [0])
            const chipsRow = page("leadChips", cards[2])
            verify(chipsRow.width >= chipsRow.implicitWidth)
            compare(chipFor(15).y, chipFor(0).y)

            // Card 1's pick leaves the others as they are.
            menus[0].chosen(15, false)
            compare(menus[0].label, "15 min")
            compare(menus[1].label, "1 minute before the event")
            compare(selected(), [0])
            menus[1].chosen(0, false)
            compare(menus[1].label, "0 minutes before the event")

            // Card 2's master switch folds its rows away and brings them back as they were.
            const mock = findChild(cards[1], "notifySettingsMock")
            const folding = findChild(mock, "foldingRows")
            const unfolded = folding.height
            const others = [cards[0], cards[2]].map(c => findChild(c, "foldingRows").height)
            verify(unfolded > 0)
            exploration.sentenceMock.enabled = false
            tryCompare(folding, "height", 0)
            verify(!folding.visible)
            compare(mock.height, findChild(mock, "masterSwitchRow").parent.height)
            compare([cards[0], cards[2]].map(c => findChild(c, "foldingRows").height), others)
            verify(exploration.compactMock.enabled && exploration.chipsMock.enabled)
            exploration.sentenceMock.enabled = true
            tryCompare(folding, "height", unfolded)
            compare(menus[1].label, "0 minutes before the event")
            verify(exploration.sentenceMock.linkOnly)
        }

        function test_upcomingEventsOptions() {
            open(ExplorationTopic.Value.upcomingEvents)
            const p = page("upcomingEventsExplorations")
            const blocks = []
            for (let i = 0; i < p.children.length; ++i)
                blocks.push(p.children[i])
            compare(blocks.length, 5)
            compare(blocks.map(b => findChild(b, "optionTitle").text),
                    ["Option A — Timeline rail", "Option B — Compact rows", "Option C — Next-up hero",
                     "Option D — Horizontal cards", "Option E — Relative grouping"])
            for (let i = 1; i < blocks.length; ++i)
                compare(blocks[i].y, blocks[i - 1].y + blocks[i - 1].height + 30)
            for (const b of blocks) {
                const title = findChild(b, "optionTitle")
                const caption = findChild(b, "optionCaption")
                const preview = findChild(b, "optionPreview")
                compare(caption.y, title.y + title.height + 8)
                compare(preview.y, caption.y + caption.height + 8)
                compare(preview.children[0].y, 4)
                compare(caption.width, p.width)
                compare(preview.width, 520)
                compare(preview.x, 0)
            }

            // A: connectors under the first two dots; the gutter and relative labels.
            const rails = all(page("timelineRailVariant"), "timelineRow")
            compare(rails.map(r => findChild(r, "timelineConnector").visible), [true, true, false])
            compare(rails.map(r => findChild(r, "timelineGutter").text), ["11:00 AM", "11:00 AM", "2:00 PM"])
            compare(findChild(rails[0], "timelineGutter").horizontalAlignment, Text.AlignRight)
            // The connectors join into one line from the first dot to the last.
            compare(rails[1].y, rails[0].y + rails[0].height)
            // B: the date chips.
            const rows = all(page("compactRowsVariant"), "compactRow")
            compare(rows.map(r => findChild(r, "dateChipWeekday").text + " " + findChild(r, "dateChipDay").text),
                    ["TUE 9", "WED 10", "WED 10"])
            // C: the tile, then the other two without badges.
            compare(page("heroKicker").text, "NEXT · TOMORROW")
            compare(page("heroTitle").text, "Standup")
            compare(page("heroTime").text, "11:00 – 11:15 AM")
            const rest = all(page("heroRest"), "heroRestRow")
            compare(rest.map(r => findChild(r, "heroRestWhen").text), ["Wed · 11:00 – 11:30 AM", "Wed · 2:00 – 3:00 PM"])
            verify(rest.every(r => !findChild(r, "ueMeetPill")))
            // D: three 150 × 124 cards with their dates.
            const eventCards = all(page("horizontalCardsVariant"), "horizontalEventCard")
            compare(eventCards.map(c => c.width + "x" + c.height), ["150x124", "150x124", "150x124"])
            compare(eventCards.map(c => findChild(c, "horizontalCardDate").text), ["Tue 9 Jun", "Wed 10 Jun", "Wed 10 Jun"])
            // E: the sections by position.
            const relativeRows = all(page("relativeGroupingVariant"), "relativeEventRow")
            compare(relativeRows.map(r => findChild(r, "relativeStart").text + " " + findChild(r, "ueEventTitle").text),
                    ["11:00 AM Standup", "11:00 AM Accounting Sprint Review", "2:00 PM Design system sync"])
            // No option shows a location.
            verify(texts(p).every(t => t.indexOf("Boardroom") < 0))
            shoot("upcoming-events")
        }

        function test_upcomingEventsEdgeLists() {
            open(ExplorationTopic.Value.upcomingEvents)
            // An empty list: no hero tile, nothing below it.
            const hero = page("nextUpHeroVariant")
            hero.events = []
            verify(!page("heroTile").visible)
            compare(all(hero, "heroRestRow").length, 0)
            tryCompare(hero, "height", page("ueHeader", hero).height + 36)
            // A narrow column: the cards scroll sideways and keep their size.
            root.width = 400
            const scroller = page("horizontalScroller")
            compare(scroller.contentWidth, 3 * 150 + 2 * 10)
            verify(scroller.width < scroller.contentWidth)
            compare(scroller.flickableDirection, Flickable.HorizontalFlick)
            compare(all(page("horizontalCardsVariant"), "horizontalEventCard").map(c => c.width), [150, 150, 150])
            // The captions wrap in full.
            const caption = findChild(page("upcomingEventsExplorations").children[0], "optionCaption")
            verify(caption.lineCount > 1 && !caption.truncated)
            root.width = 1200
        }
    }
}
