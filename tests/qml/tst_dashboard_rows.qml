import QtQuick
import QtTest
import Velmora.Dashboard
import Velmora.Design

// The dashboard's small shared rows without the application: an event row
// with something in its trailing slot, day rows, the live row's clock text,
// the pill's scrolling title, the breathing dot, and the card's dashed rule
// and skeleton bar.
Item {
    id: root
    width: 720
    height: 560

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    readonly property var standup: ({ id: "standup", summary: "Team standup", timeRange: "9:00 – 9:30 AM",
                                      accent: "#A855F7", provider: "Zoom", location: "", help: "Open note for \"Team standup\"" })
    readonly property var lunch: ({ id: "lunch", summary: "Lunch with Ana", timeRange: "11:30 AM – 12:30 PM",
                                    accent: "#93C5FD", provider: "", location: "Cafe Lumen", help: "Open note for \"Lunch with Ana\"" })

    Column {
        x: 20; y: 20
        width: 560
        spacing: 24
        EventRow {
            id: plainRow
            width: parent.width
            event: root.standup
        }
        EventRow {
            id: trailingRow
            width: parent.width
            event: root.lunch
            Rectangle { id: action; objectName: "rowAction"; width: 60; height: 22; color: "tomato" }
        }
        DayRow {
            id: today
            width: parent.width
            day: ({ dayNumber: "14", month: "March", weekday: "Fri", isToday: true, events: [root.standup, root.lunch] })
            selectedEventId: "lunch"
            eventTrailing: Component { Item { objectName: "dayTrailing"; width: 30; height: 10 } }
        }
        DayRow {
            id: emptyDay
            width: parent.width
            day: ({ dayNumber: "7", month: "April", weekday: "Mon", isToday: false, events: [] })
        }
        LiveRecordingRow { id: liveRow; width: parent.width; title: ""; paused: true; clockText: "Paused · 1:05" }
        Rectangle {
            width: marquee.width + 20; height: 30; color: "#1F1F22"
            PillMarqueeTitle { id: marquee; x: 10; anchors.verticalCenter: parent.verticalCenter; title: "Short"; maxWidth: 220 }
        }
    }

    SignalSpy { id: opened; target: trailingRow; signalName: "openRequested" }
    SignalSpy { id: dayOpened; target: today; signalName: "openRequested" }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) findAll(kids[i], name, out)
        return out
    }
    function find(item, name) { return findAll(item, name, [])[0] || null }

    TestCase {
        name: "DashboardRows"
        when: windowShown

        function test_trailing_slot_sits_at_the_right_end_and_narrows_the_text() {
            const right = action.mapToItem(trailingRow, action.width, 0).x
            compare(right, trailingRow.width)
            const plainTitle = root.find(plainRow, "eventTitle")
            const title = root.find(trailingRow, "eventTitle")
            compare(plainTitle.width - title.width, action.width + 8)
            verify(title.mapToItem(trailingRow, title.width, 0).x <= action.mapToItem(trailingRow, 0, 0).x - 8)
        }

        function test_a_click_opens_the_rows_event() {
            opened.clear()
            mouseClick(trailingRow, 20, trailingRow.height / 2)
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "lunch")
            dayOpened.clear()
            const row = root.find(today, "eventRow_standup")
            mouseClick(row, 20, row.height / 2)
            compare(dayOpened.count, 1)
            compare(dayOpened.signalArguments[0][0], "standup")
        }

        function test_day_rows() {
            verify(root.find(today, "todayDot").visible)
            verify(!root.find(emptyDay, "todayDot").visible)
            verify(!root.find(today, "emptyDay").visible)
            verify(root.find(today, "eventRow_lunch").highlighted)
            verify(!root.find(today, "eventRow_standup").highlighted)
            compare(root.findAll(today, "dayTrailing", []).length, 2)
            const empty = root.find(emptyDay, "emptyDay")
            verify(empty.visible)
            compare(root.find(emptyDay, "emptyDayBar").height, root.find(emptyDay, "dateColumn").height)
        }

        function test_live_row_shows_the_clock_it_is_given() {
            compare(root.find(liveRow, "liveRowClock").text, "Paused · 1:05")
            compare(root.find(liveRow, "liveRowTitle").text, "New note")
            liveRow.clockText = "Recording · 1:06"
            compare(root.find(liveRow, "liveRowClock").text, "Recording · 1:06")
        }

        Component { id: dotComponent; PulsingDot { color: "#1A56DB"; size: 10 } }

        function test_pulsing_dot_data() {
            return [
                { tag: "running", paused: false, reduceMotion: false, active: true },
                { tag: "paused", paused: true, reduceMotion: false, active: false },
                { tag: "reduced motion at first sight", paused: false, reduceMotion: true, active: false },
            ]
        }

        function test_pulsing_dot(data) {
            const dot = createTemporaryObject(dotComponent, root, { paused: data.paused, reduceMotion: data.reduceMotion })
            compare(dot.width, 10)
            compare(dot.active, data.active)
            const circle = find(dot, "pulsingDotCircle")
            compare(circle.color.a, data.paused ? 0.5 : 1)
            compare(dot.breathing, data.active)
            // Resuming or allowing motion later: a dot that started breathes
            // again without a new appearance; one first shown still stays still.
            dot.paused = false
            dot.reduceMotion = false
            compare(dot.active, !data.reduceMotion)
        }

        function test_pulsing_dot_hidden_at_first_starts_when_shown() {
            const dot = createTemporaryObject(dotComponent, root, { visible: false })
            verify(!dot.pulsing)
            dot.visible = true
            verify(dot.pulsing)
            verify(dot.active)
            dot.paused = true
            verify(!dot.active)
            tryCompare(root.find(dot, "pulsingDotCircle"), "scale", 1)
        }

        function test_marquee_scrolls_only_a_title_that_does_not_fit() {
            marquee.title = "Short"
            verify(!marquee.overflows)
            compare(marquee.width, marquee.textWidth)
            verify(!root.find(marquee, "pillTitleRepeat").visible)

            marquee.title = "A very long meeting title that will certainly not fit in the pill"
            verify(marquee.overflows)
            compare(marquee.width, 220)
            verify(root.find(marquee, "pillTitleRepeat").visible)
            tryCompare(marquee, "scrolling", true)

            // A long title replaced by another stands still at its start.
            marquee.title = "Another very long meeting title that does not fit either, not at all"
            compare(marquee.scrolling, false)
            wait(0) // runs a deferred start, were one pending
            compare(marquee.scrolling, false)

            // Short, then long again: it scrolls anew.
            marquee.title = "Short"
            marquee.title = "Yet another long meeting title that overflows the two hundred twenty"
            tryCompare(marquee, "scrolling", true)
        }

        function test_marquee_title_exactly_as_wide_as_its_limit_stands_still() {
            marquee.title = "Weekly sync"
            marquee.maxWidth = marquee.textWidth
            verify(!marquee.overflows)
            verify(!root.find(marquee, "pillTitleRepeat").visible)
            marquee.maxWidth = 220
        }

        // The dash pattern (636 wide) is centred: cut equally when narrower,
        // blank beyond it at both ends when wider.
        function test_dashed_divider_centres_its_pattern_data() {
            return [
                { tag: "narrower", width: 300, x: -168 },
                { tag: "exact", width: 636, x: 0 },
                { tag: "wider", width: 800, x: 82 },
            ]
        }
        function test_dashed_divider_centres_its_pattern(data) {
            const divider = createTemporaryObject(dividerComponent, root, { width: data.width })
            const pattern = find(divider, "dashPattern")
            compare(pattern.children.length - 1, 80, "80 dashes and their repeater")
            compare(pattern.width, 636)
            compare(pattern.x, data.x)
            compare(divider.height, 1)
            verify(divider.clip)
        }

        function test_skeleton_bar_breathes_unless_held_still() {
            const bar = createTemporaryObject(barComponent, root)
            verify(bar.breathing)
            tryVerify(function() { return bar.opacity < 0.9 }, 10000, "the bar fades")
            bar.holdStill = true
            verify(!bar.breathing)
            compare(bar.opacity, 1)
            bar.holdStill = false
            verify(bar.breathing)
            bar.visible = false
            verify(!bar.breathing, "a hidden bar stops")
            compare(bar.breath, 1)
        }

        Component { id: dividerComponent; DashedDivider {} }
        Component { id: barComponent; SkeletonBar { width: 120; height: 11 } }
    }
}
