import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.DesignSystem
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The design-system page over the runner's environment: its sections and
// their specimens, built without a warning; the contents following the
// scroll and scrolling to a clicked section; the labels of the colour
// section; the specimens sharing the window's stores; pictures in light
// and dark.
Item {
    id: root
    width: 1340
    height: 860

    Loader {
        id: loader
        width: 1100
        height: parent.height
        active: false
        sourceComponent: DesignSystemView { environment: ReferenceTest.environment }
    }
    // The main window's sidebar, over the same stores.
    Loader {
        id: mainSidebar
        x: 1100
        width: 240
        height: parent.height
        active: false
        sourceComponent: SidebarView {
            model: SidebarModel {
                notesStore: ReferenceTest.environment.notesStore
                folderStore: ReferenceTest.environment.folderStore
                participantsStore: ReferenceTest.environment.participantsStore
            }
        }
    }

    TestCase {
        name: "ReferenceDesignSystem"
        when: windowShown

        function page() { return loader.item }
        function section(anchor) { return findChild(page(), "designSection_" + anchor) }
        function count(item, name) {
            let n = item.objectName === name ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                n += count(item.children[i], name)
            return n
        }
        function settle() {
            const scroll = page().scroller
            tryVerify(() => !scroll.moving && !scroll.flicking, 10000)
            wait(300)
            waitForRendering(page())
        }
        function shownOnce(sidebar, name) {
            let n = 0
            const folders = ReferenceTest.environment.folderStore
            for (let i = 0; i < folders.count; ++i) {
                const row = findChild(sidebar, "folderRow" + i)
                if (row && row.title === name)
                    ++n
            }
            return n
        }

        function init() {
            failOnWarning(/.*/)
            Theme.appearanceOverride = Theme.Off
            loader.active = true
            tryVerify(() => page() !== null)
            waitForRendering(page())
        }
        function cleanup() {
            loader.active = false
            mainSidebar.active = false
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_sectionsHoldTheirSpecimens() {
            const specimens = [0, 0, 3, 3, 1, 3, 5, 8, 2, 5, 6, 0, 0]
            for (let i = 0; i < 13; ++i) {
                const s = section(i)
                verify(s, "section " + i)
                compare(s.title, page().model.anchors[i].title)
                compare(count(s, "specimenCard"), specimens[i], s.title)
            }
            compare(section(0).title, "Colors")
            compare(section(12).subtitle, "Shared curves keep motion coherent across the app \u2014 two easings for hover/press feedback, two springs for surfaces that move and reshape.")
            compare(count(section(1), "typeSample"), 8)
            compare(count(section(12), "motionSpec"), 4)
            compare(count(section(11), "surfaceCard_surfaceMuted") + count(section(11), "surfaceCard_controlSurface"), 2)
            // The content column stays 760 wide at the left.
            compare(findChild(page(), "designSystemColumn").width, 760)
            compare(findChild(page(), "designSystemColumn").x, 32)
        }

        function test_contentsFollowTheScrollAndScrollToAClickedSection() {
            const model = page().model
            const scroll = page().scroller
            compare(model.activeSection, DesignSystemViewModel.Anchor.colors)
            verify(findChild(page(), "tocRow_0").active)

            mouseClick(findChild(page(), "tocRow_7"))
            compare(model.activeSection, DesignSystemViewModel.Anchor.notes)
            settle()
            const notes = section(7)
            fuzzyCompare(scroll.contentY, notes.y + notes.parent.y, 1)
            compare(model.activeSection, DesignSystemViewModel.Anchor.notes)

            // Near the end the page cannot bring Motion to the top: the
            // scroll stops at the end, and the highlight is the offsets' pick.
            mouseClick(findChild(page(), "tocRow_12"))
            settle()
            fuzzyCompare(scroll.contentY, scroll.contentHeight - scroll.height, 1)
            verify(model.activeSection >= DesignSystemViewModel.Anchor.primitives)

            // A scroll by hand moves the highlight too.
            scroll.contentY = section(3).y + section(3).parent.y - 10
            compare(model.activeSection, DesignSystemViewModel.Anchor.navigation)
            verify(findChild(page(), "tocRow_3").active)
            verify(!findChild(page(), "tocRow_12").active)
        }

        function test_colorLabelsFollowTheAppearance() {
            const primary = findChild(page(), "swatch_textPrimary")
            const border = findChild(page(), "swatch_cardBorder")
            const ramp = findChild(page(), "swatch_gray/900")
            compare(findChild(primary, "hexLabel").text, "#111928")
            verify(findChild(primary, "grayBadge").visible)
            compare(findChild(border, "hexLabel").text, "#E5E7EB")
            verify(findChild(border, "grayBadge").visible)
            verify(!findChild(ramp, "grayBadge").visible)
            // 760 wide: four columns of 181.
            compare(findChild(section(0), "swatchGrid").columns, 4)

            Theme.appearanceOverride = Theme.On
            compare(findChild(primary, "hexLabel").text, "#F2F2F7")
            verify(!findChild(primary, "grayBadge").visible)
            verify(!findChild(border, "grayBadge").visible)
        }

        function test_personalDrawsItsEmojiOnTheNeutralTile() {
            const personal = findChild(page(), "folderPersonal")
            verify(personal)
            compare(personal.emoji, "\u{1F331}")
            verify(Qt.colorEqual(personal.children[0].color, "#ECECEC"))
            const big = findChild(page(), "folderBig")
            compare(big.width, 32)
            verify(Qt.colorEqual(big.children[0].color, "#10B981"))
        }

        function test_specimensShareTheWindowsStores() {
            mainSidebar.active = true
            tryVerify(() => mainSidebar.item !== null)
            const folders = ReferenceTest.environment.folderStore
            const before = folders.count
            const picker = findChild(page(), "folderPickerSpecimen")
            picker.picker.query = "Specimen folder"
            picker.picker.create()
            compare(folders.count, before + 1)
            waitForRendering(page())
            compare(shownOnce(mainSidebar.item, "Specimen folder"), 1)
            compare(shownOnce(findChild(page(), "sidebarSpecimen"), "Specimen folder"), 1)

            // The pill and the popovers read the window's people store.
            compare(findChild(page(), "pillSpecimen").store, ReferenceTest.environment.participantsStore)
            compare(findChild(page(), "peopleListSpecimen").store, ReferenceTest.environment.participantsStore)
            compare(findChild(page(), "promoSpecimen").detection, ReferenceTest.environment.meetingDetection)

            // The same sample objects after the page is made again.
            const selection = findChild(page(), "selectionBarSpecimen").selection
            compare(selection.count, 3)
            loader.active = false
            loader.active = true
            tryVerify(() => page() !== null)
            compare(findChild(page(), "selectionBarSpecimen").selection, selection)
            verify(findChild(page(), "noticeSpecimen").shown)

            for (let i = folders.count - 1; i >= 0; --i) {
                const id = folders.data(folders.index(i, 0), 257)
                if (findChild(mainSidebar.item, "folderRow" + i).title === "Specimen folder")
                    ReferenceTest.environment.deleteFolder(id)
            }
        }

        // The top bar's specimen has its own search field: Escape there
        // clears it, though the page also shows the people list, which
        // closes on Escape wherever it is open for real.
        function test_topBarSpecimenSearchesInline() {
            const bar = findChild(page(), "topBarSpecimen")
            compare(findChild(bar, "newNoteButton").iconBadge, "plus")
            const pill = findChild(bar, "inlineSearchPill")
            page().scroller.contentY = pill.mapToItem(page().scroller.contentItem, 0, 0).y - 100
            waitForRendering(page())
            verify(findChild(bar, "idleShortcutHint").visible)
            mouseClick(pill, 40, pill.height / 2)
            verify(bar.searchFocused)
            keyClick(Qt.Key_A)
            compare(bar.query, "a")
            keyClick(Qt.Key_Escape)
            compare(bar.query, "")
            verify(!bar.searchFocused)
            verify(findChild(bar, "searchIdleOverlay").visible)
        }

        // The specimen's trailing row starts with the download slot, which
        // follows the debug menu's treatment: the chip for 2, the ring for 5,
        // nothing (and no gap) for the rest.
        function test_topBarSpecimenHasTheDownloadSlot() {
            const switches = ReferenceTest.environment.developerSwitches
            const styleWas = switches.bgDownloadStyle
            const bar = findChild(page(), "topBarSpecimen")
            const slot = findChild(bar, "specimenDownloadSlot")
            verify(slot !== null, "the bar's download slot")
            const accessory = findChild(bar, "downloadAccessory")
            for (const row of [{ style: 1, content: BackgroundDownload.Content.nothing },
                               { style: 2, content: BackgroundDownload.Content.chipPill },
                               { style: 5, content: BackgroundDownload.Content.ring },
                               { style: 7, content: BackgroundDownload.Content.nothing }]) {
                switches.bgDownloadStyle = row.style
                compare(slot.content, row.content, "style " + row.style)
                compare(accessory.visible, row.content !== BackgroundDownload.Content.nothing, "style " + row.style)
            }
            switches.bgDownloadStyle = 2
            waitForRendering(bar)
            const newNote = findChild(bar, "newNoteButton")
            verify(accessory.mapToItem(bar, 0, 0).x + accessory.width <= newNote.mapToItem(bar, 0, 0).x - 8, "before New note")
            const pill = findChild(bar, "inlineSearchPill")
            page().scroller.contentY = pill.mapToItem(page().scroller.contentItem, 0, 0).y - 100
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(page())
                grabImage(page()).save(TestPaths.screenshotDir + "/reference-design-system-topbar-slot-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            switches.bgDownloadStyle = styleWas
        }

        function test_zz_pictures() {
            const scroll = page().scroller
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                for (const at of [0, 2, 6, 8, 10]) {
                    scroll.contentY = Math.min(section(at).y + section(at).parent.y, scroll.contentHeight - scroll.height)
                    waitForRendering(page())
                    grabImage(page()).save(TestPaths.screenshotDir + "/reference-design-system-" + at + "-" + (dark ? "dark" : "light") + ".png")
                }
            }
        }
    }
}
