import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.DashboardPage

// The kit's upcoming-events card in each of its states, light and dark; an
// event filed into a folder from its chip; and the welcome backdrop's pose
// and artboard scale.
Item {
    id: root
    width: 680
    height: 900

    ComingUpCardPreview { id: preview }

    Rectangle {
        id: sheet
        width: 640
        height: section.height + 40
        color: Theme.appBackground
        ComingUpSection {
            id: section
            x: 20
            y: 20
            width: 600
            events: ReferenceTest.environment.upcomingEvents
            model: preview.card
        }
    }

    WelcomeBackgroundShapes {
        id: welcome
        y: 600
        width: 1512
        height: 982
        visible: false
        reduceMotion: true
    }

    SignalSpy { id: opened; target: preview.card; signalName: "eventOpened" }

    TestCase {
        name: "ComingUpCard"
        when: windowShown

        function cleanup() {
            preview.folded = false
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function shoot(name) {
            // The card's height follows its body over 300 ms of animation,
            // which a busy machine draws in far fewer frames than it should.
            const card = findChild(section, "upcomingEventsCard")
            const body = findChild(section, "upcomingEventsBody")
            tryVerify(function() { return card.height === body.y + body.height }, 30000, "the card settles")
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                waitForRendering(sheet)
                grabImage(sheet).save(TestPaths.screenshotDir + "/reference-card-" + name + "-" + look[0] + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function visibleChild(name) {
            const item = findChild(section, name)
            return item !== null && item.visible
        }

        function test_1_states_data() {
            return [
                { tag: "loading", days: null, folded: false },
                { tag: "empty", days: [], folded: false },
                { tag: "one-page", days: [2, 3], folded: false },
                { tag: "paged", days: [5, 4, 3], folded: false },
                { tag: "folded", days: [3, 2], folded: true },
            ]
        }

        function test_1_states(data) {
            if (data.days === null)
                preview.showConnecting()
            else
                preview.showDays(data.days)
            preview.folded = data.folded
            const card = preview.card
            compare(card.loading, data.tag === "loading")
            compare(card.showsEmptyMessage, data.tag === "empty")
            compare(visibleChild("upcomingEmpty"), data.tag === "empty")
            compare(card.showsPager, data.tag === "paged")
            compare(visibleChild("pagePrevious"), data.tag === "paged")
            compare(card.collapsed, data.folded)
            if (data.tag === "folded")
                compare(card.nextSummary, "Design review")
            if (data.tag === "paged")
                compare(card.pageCount, 2)
            shoot(data.tag)
        }

        function test_2_pagingAndFolding() {
            preview.showDays([5, 4, 3])
            waitForRendering(sheet)
            const next = findChild(section, "pageNext")
            const back = findChild(section, "pagePrevious")
            mouseClick(back)
            compare(preview.card.pageIndex, 0)
            // The header's buttons shrink while pressed and spring back.
            mousePress(next)
            tryCompare(next, "scale", 0.88, 10000)
            mouseRelease(next)
            tryCompare(next, "scale", 1, 10000)
            compare(preview.card.pageIndex, 1)
            verify(!preview.card.canGoForward)
            mouseClick(next)
            compare(preview.card.pageIndex, 1, "the last page's right button does nothing")
            mouseClick(findChild(section, "collapseButton"))
            verify(preview.folded)
            waitForRendering(sheet)
            verify(!preview.card.showsPager)
            mouseClick(findChild(section, "collapseButton"))
            verify(!preview.folded)
            // The page asked for survives the fold.
            compare(preview.card.pageIndex, 1)
        }

        function test_3_fileAnEventIntoAFolder() {
            const folders = ReferenceTest.environment.folderStore
            folders.createFolderNamed("Clients")
            preview.showDays([2])
            waitForRendering(sheet)
            const eventId = preview.card.days[0].events[0].id
            const row = findChild(section, "eventRow_" + eventId)
            verify(row)
            const chip = findChild(row, "eventFolderChip")
            verify(chip)
            verify(!chip.visible, "an unfiled event's chip waits for the pointer")
            mouseMove(row, 10, 10)
            tryVerify(function() { return chip.visible && chip.opacity === 1 }, 10000, "the chip on hover")
            compare(findChild(chip, "folderChipAdd").text, "Add to folder")

            opened.clear()
            mouseClick(findChild(chip, "folderChipCapsule"))
            compare(opened.count, 0, "a click on the chip does not open the event")
            tryVerify(function() { return chip.menu.opened }, 10000, "the folder menu")
            verify(chip.model.menuOpen)
            verify(!findChild(chip.menu.contentItem, "removeFromFolder").enabled)
            const folderRow = findChild(chip.menu.contentItem, "folderMenuRow_Clients")
            verify(folderRow)
            mouseClick(folderRow)
            tryVerify(function() { return !chip.menu.visible }, 10000, "the menu closes")
            compare(findChild(chip, "folderChipName").text, "Clients")
            verify(chip.model.tinted)

            // The row itself still opens the event.
            mouseMove(root, 0, 0)
            mouseClick(findChild(row, "eventTitle"))
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], eventId)
            mouseMove(row, 10, 10)
            shoot("filed")
            mouseMove(root, 0, 0)
        }

        // Every bar of the loading skeleton breathes, and all hold still
        // with reduced motion; the days of a page are split by the dash pattern.
        function test_3b_skeletonAndDivider() {
            preview.showConnecting()
            waitForRendering(sheet)
            let bars = findAll(section, "skeletonBar", [])
            compare(bars.length, 6)
            for (const bar of bars)
                verify(bar.visible && bar.breathing)
            Theme.reduceMotionOverride = Theme.On
            for (const bar of bars) {
                verify(!bar.breathing)
                compare(bar.opacity, 1)
            }
            Theme.reduceMotionOverride = Theme.FollowDesktop

            preview.showDays([2, 3])
            waitForRendering(sheet)
            const dividers = findAll(section, "dashedDivider", []).filter(function(d) { return d.visible })
            compare(dividers.length, 1, "one rule between two days")
            compare(dividers[0].width, section.width - 36)
            const pattern = findAll(dividers[0], "dashPattern", [])[0]
            compare(pattern.x, Math.round((dividers[0].width - 636) / 2))
        }

        function findAll(item, name, out) {
            if (!item) return out
            if (item.objectName === name) out.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) findAll(kids[i], name, out)
            return out
        }

        function test_4_welcomePoseAndScale_data() {
            return [
                { tag: "artboard", w: 1512, h: 982, scale: 1 },
                { tag: "half width", w: 756, h: 982, scale: 1 },
                { tag: "double width", w: 3024, h: 982, scale: 2 },
            ]
        }

        function test_4_welcomePoseAndScale(data) {
            welcome.width = data.w
            welcome.height = data.h
            compare(welcome.coverScale, data.scale)
            compare(welcome.canvasWidth, 1512 * data.scale)
            compare(welcome.canvasHeight, 982 * data.scale)
        }

        function test_5_welcomeStillPoses() {
            // Reduced motion, or no speed, stand in one pose; no motion, in none.
            for (const m of [1, 0.5]) {
                welcome.motionMultiplier = m
                welcome.reduceMotion = true
                compare([welcome.offsetX(0), welcome.offsetY(0), welcome.blobScale(0)], [0, 30 * m, 1])
                compare([welcome.offsetX(1), welcome.offsetY(1), welcome.blobScale(1)], [0, 60 * m, 1])
                compare([welcome.offsetX(2), welcome.offsetY(2), welcome.blobScale(2), welcome.blobRotation(2)],
                        [0, 40 * m, 1 + 0.05 * m, 0])
                welcome.reduceMotion = false
                welcome.speedMultiplier = 0
                welcome.time = 1234.5
                compare([welcome.offsetY(1), welcome.blobScale(2)], [60 * m, 1 + 0.05 * m])
                welcome.speedMultiplier = 1
            }
            welcome.motionMultiplier = 0
            welcome.time = 1234.5
            for (let i = 0; i < 3; ++i)
                compare([welcome.offsetX(i), welcome.offsetY(i), welcome.blobScale(i), welcome.blobRotation(i)], [0, 0, 1, 0])
            welcome.motionMultiplier = 1
            welcome.reduceMotion = true
        }
    }
}
