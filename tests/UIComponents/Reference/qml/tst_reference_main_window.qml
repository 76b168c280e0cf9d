import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Dashboard
import Velmora.Design
import Velmora.Participants
import Velmora.Reference.MainWindow
import Velmora.Reference.States
import "dashboardRows.js" as DashboardRows

// The reference main window over the runner's environment: the first
// screen, Ctrl+K to a canned note and back, a mock recording from New note
// through the detached pill to the saved-note toast, and the developer
// menu's sample-notes switch, the sidebar choosing what the window shows;
// pictured light and dark.
Item {
    id: root
    width: 1280
    height: 800

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ReferenceMainView { environment: ReferenceTest.environment }
    }
    ToastOverlay {
        id: toastLayer
        anchors.fill: parent
        toasts: ReferenceTest.environment.toasts
        animated: false
    }

    TestCase {
        name: "ReferenceMainWindow"
        when: windowShown

        readonly property ReferenceMainViewModel model: ReferenceTest.environment.mainView

        function initTestCase() {
            // The name prompt is the C++ tests'; here it would cover the window.
            ReferenceTest.environment.userNameStore.markPromptShown()
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
            // The runner's environment is shared with the files before this
            // one, which may have left the window on another page.
            model.openedBack()
            model.showAllNotes()
            model.showSearch = false
            loader.active = true
            tryVerify(function() { return loader.status === Loader.Ready }, 10000)
        }
        function cleanup() {
            ReferenceTest.environment.recording.dismissSession()
            model.openedBack()
            model.showAllNotes()
            model.showSearch = false
            loader.item.showDebugMenu = false
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function cleanupTestCase() {
            loader.active = false
        }
        function listedRows(item) { return DashboardRows.listed(findChild, item) }
        function shot(name) {
            waitForRendering(root)
            Theme.appearanceOverride = Theme.Off
            waitForRendering(root)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-" + name + "-light.png")
            Theme.appearanceOverride = Theme.On
            waitForRendering(root)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-" + name + "-dark.png")
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_1_firstScreen() {
            const view = loader.item
            verify(findChild(view, "referenceDashboard"))
            verify(findChild(view, "topBar").visible)
            verify(findChild(view, "sidebarColumn").visible)
            verify(!model.pillVisible)
            compare(model.navKind, ReferenceMainViewModel.Nav.allNotes)
            tryVerify(function() { return listedRows(view).length === ReferenceTest.environment.notesStore.count }, 10000)
            shot("main-window")
        }

        function test_2_ctrlKFindsACannedNoteAndOpensIt() {
            const view = loader.item
            const title = ReferenceTest.environment.notesStore.data(ReferenceTest.environment.notesStore.index(3, 0), 257 + 1)
            verify(title.length > 4)
            keyClick(Qt.Key_K, Qt.ControlModifier)
            verify(model.showSearch)
            const palette = findChild(view, "referenceSearchPalette")
            verify(palette)
            const field = findChild(palette, "paletteField")
            tryVerify(function() { return field.activeFocus }, 10000, "the field's focus")
            shot("search-palette")
            for (const ch of title.substring(0, 4))
                keyClick(ch)
            tryVerify(function() { return ReferenceTest.environment.searchPalette.query === title.substring(0, 4) }, 10000)
            // Down to the note, whichever groups come first.
            let guard = 0
            while (ReferenceTest.environment.searchPalette.data(ReferenceTest.environment.searchPalette.index(ReferenceTest.environment.searchPalette.selectedIndex, 0), 257 + 2) !== title && guard++ < 30)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return model.hasOpenedNote }, 10000, "the opened note")
            compare(model.openedNoteTitle, title)
            tryVerify(function() { return !model.showSearch }, 10000, "the palette closes itself")
            tryVerify(function() { return findChild(view, "openedNotePage") !== null }, 10000)
            verify(!findChild(view, "sidebarColumn").visible)
            // Labelled with the note's day group, as the palette lists it.
            compare(findChild(view, "dateChip").label, ReferenceTest.environment.notesStore.data(ReferenceTest.environment.notesStore.index(3, 0), 256 + 9))
            mouseClick(findChild(view, "notePageBack"))
            verify(!model.hasOpenedNote)
            verify(findChild(view, "sidebarColumn").visible)
        }

        function test_3_escapeAndTheBackdropClose() {
            keyClick(Qt.Key_K, Qt.ControlModifier)
            const palette = findChild(loader.item, "referenceSearchPalette")
            tryVerify(function() { return findChild(palette, "paletteField").activeFocus }, 10000)
            keyClick(Qt.Key_Escape)
            verify(model.showSearch) // closes after its animation
            tryVerify(function() { return !model.showSearch }, 10000)
            model.showSearch = true
            waitForRendering(loader.item)
            mouseClick(loader.item, 20, loader.item.height - 20)
            tryVerify(function() { return !model.showSearch }, 10000)
        }

        function test_4_recordBrowseAwayStopFromThePill() {
            const view = loader.item
            const recording = ReferenceTest.environment.recording
            const before = ReferenceTest.environment.notesStore.count
            // Long enough to outlast the screenshots' waits.
            ReferenceTest.environment.toasts.duration = 60
            mouseClick(findChild(view, "newNoteButton"))
            tryVerify(function() { return recording.statusName === "recording" }, 10000)
            tryVerify(function() { return findChild(view, "liveNotePage") !== null }, 10000, "the docked live note")
            verify(!findChild(view, "sidebarColumn").visible)
            mouseClick(findChild(view, "notePageBack"))
            verify(recording.isDetached)
            tryVerify(function() { return findChild(view, "referenceDashboard") !== null }, 10000)
            verify(model.pillVisible)
            // The dashboard lists the recording under "Now".
            tryVerify(function() { return findChild(view, "dashboardLiveRow").visible }, 10000)
            const now = findChild(view, "liveSectionLabel")
            verify(now.visible)
            compare(now.text, "Now")
            compare(now.font.capitalization, Font.AllUppercase)
            const pill = findChild(view, "detachedRecordingPill")
            tryVerify(function() { return pill.opacity === 1 }, 10000, "the pill slides in")
            shot("detached-pill")
            mouseClick(findChild(pill, "pillStopButton"))
            compare(recording.statusName, "summarizing")
            verify(!recording.isDetached)
            tryVerify(function() { return findChild(view, "liveNotePage") !== null }, 10000)
            tryVerify(function() { return ReferenceTest.environment.notesStore.count === before + 1 }, 10000, "the saved note")
            verify(ReferenceTest.environment.toasts.hasToast)
            compare(ReferenceTest.environment.toasts.title, "Meeting summary is ready")
            verify(findChild(toastLayer, "toastCard").visible)
            shot("summary-toast")
            ReferenceTest.environment.toasts.duration = 3.5
            // Delete (from the note's options) takes this session's note with it.
            findChild(view, "notePageOptions").deleteNote()
            mouseClick(findChild(view, "dialogButtonDelete"))
            compare(recording.statusName, "idle")
            compare(ReferenceTest.environment.notesStore.count, before)
        }

        function test_5_debugMenuSwitchesSampleNotes() {
            const view = loader.item
            mouseClick(findChild(view, "openDebugMenu"))
            verify(view.showDebugMenu)
            const sw = findChild(view, "sampleNotesSwitch")
            verify(sw.checked)
            const withSamples = ReferenceTest.environment.notesStore.count
            shot("debug-menu")
            mouseClick(sw)
            verify(!ReferenceTest.environment.developerSwitches.showSampleNotes)
            compare(ReferenceTest.environment.notesStore.count, withSamples - 9)
            mouseClick(sw)
            compare(ReferenceTest.environment.notesStore.count, withSamples)
            compare(findChild(view, "bgDownloadLabel").text, ReferenceTest.environment.debugMenu.bgDownloadLabel)

            // A picker's item reaches the menu's own handlers (not the item's menu).
            const transcript = findChild(view, "transcriptDesign").choices
            const lastStyle = transcript.itemAt(transcript.count - 1)
            lastStyle.triggered()
            verify(ReferenceTest.environment.developerSwitches.transcriptStyle !== 1, "the transcript picker took the choice")
            transcript.itemAt(0).triggered()
            const whatsNew = findChild(view, "whatsNew").choices
            verify(!whatsNew.itemAt(0).enabled, "a group title is inert")
            whatsNew.itemAt(1).triggered()
            verify(ReferenceTest.environment.appUpdate.hasWhatsNewPreview)
            tryVerify(function() { return findChild(view, "presentedWhatsNew") !== null }, 10000, "the card over the window")
            ReferenceTest.environment.appUpdate.closeWhatsNewPreview()
            verify(!ReferenceTest.environment.appUpdate.hasWhatsNewPreview)
        }

        // The pill's title: plain up to its limit, scrolling one point past
        // it, and still with reduce motion.
        function test_6_pillMarquee() {
            const pill = createTemporaryObject(pillComponent, root, { title: "A fairly long meeting title that overflows" })
            const marquee = findChild(pill, "pillTitle").parent.parent
            verify(marquee.overflows)
            tryVerify(function() { return marquee.animating }, 10000)
            pill.maxTitleWidth = marquee.textWidth
            verify(!marquee.overflows)
            pill.maxTitleWidth = marquee.textWidth - 1
            verify(marquee.overflows)
            Theme.reduceMotionOverride = Theme.On
            verify(!marquee.animating)
            Theme.reduceMotionOverride = Theme.FollowDesktop
            pill.title = "Another long meeting title that overflows too"
            verify(!marquee.scrolling)
        }

        // The application's views the window reuses load with no application object.
        function test_7_reusedViewsLoadOnTheirOwn() {
            for (const c of [pillComponent, dialogComponent, promptComponent]) {
                const item = createTemporaryObject(c, root)
                verify(item, c.url)
            }
        }

        // The sidebar in the window's column writes the window's selection,
        // and follows it when something else (the search palette) moves it.
        function test_8_sidebarDrivesTheWindow() {
            const view = loader.item
            const column = findChild(view, "sidebarColumn")
            const sidebar = findChild(column, "sidebarView")
            verify(sidebar, "the sidebar in the window's column")
            verify(!findChild(view, "sidebarStub"))
            const folders = ReferenceTest.environment.folderStore
            folders.createFolderNamed("Clients")
            const folderId = folders.data(folders.index(0, 0), 257)
            const folderName = folders.data(folders.index(0, 0), 258)
            // Earlier tests may have left folders of their own.
            const folderCount = folders.count
            const title = findChild(view, "dashboardTitle")

            const folderRow = findChild(sidebar, "folderRow0")
            mouseClick(folderRow)
            compare(model.navKind, ReferenceMainViewModel.Nav.folder)
            compare(model.navFolderId, folderId)
            verify(folderRow.active)
            // The dashboard's title names the place.
            compare(title.text, folderName)

            const person = findChild(sidebar, "personRow0")
            verify(person, "the sample notes' people")
            mouseClick(person)
            compare(model.navKind, ReferenceMainViewModel.Nav.person)
            compare(model.navPerson, person.title)
            compare(title.text, person.title)
            verify(person.active && !folderRow.active)
            shot("main-window-sidebar")

            mouseClick(findChild(sidebar, "starredRow"))
            compare(model.navKind, ReferenceMainViewModel.Nav.starred)
            mouseClick(findChild(sidebar, "settingsRow"))
            compare(model.page, ReferenceMainViewModel.Page.settingsScreen)
            tryVerify(function() { return findChild(view, "referenceSettingsView") !== null }, 10000)

            // The other way: the window moves, the sidebar's rows follow.
            model.showFolder(folderId)
            verify(folderRow.active)
            verify(!findChild(sidebar, "settingsRow").active)
            compare(sidebar.model.selectedFolderId, folderId)

            // Deleting the selected folder from the sidebar brings All notes back.
            sidebar.model.requestDelete(folderId)
            sidebar.model.confirmDelete()
            compare(folders.count, folderCount - 1)
            compare(model.navKind, ReferenceMainViewModel.Nav.allNotes)
            verify(findChild(sidebar, "allNotesRow").active)
        }

        // A press on the developer menu acts there and never on the note
        // rows beneath the panel, a picker's list popping up included.
        function test_9_debugMenuKeepsPressesFromThePage_data() {
            return [{ tag: "picker", item: "bgDownloadButton" }]
        }
        function test_9_debugMenuKeepsPressesFromThePage(data) {
            const view = loader.item
            view.showDebugMenu = true
            waitForRendering(view)
            const target = findChild(view, data.item)
            let rows = []
            tryVerify(function() { rows = listedRows(view); return rows.length > 0 }, 10000)
            const x = target.mapToItem(view, target.width / 2, 0).x
            // The list scrolled so that its first row lies under the item,
            // and a point of the menu's item that lies over a note row. The
            // window may still be settling from the page before (rows slide
            // in), so both are tried again until the rows stand still.
            const scroller = findChild(view, "dashboardScroller")
            const firstBody = findChild(rows[0], "noteRowBody")
            function pointOverARow() {
                for (let dy = 2; dy < target.height - 2; dy += 4) {
                    const y = target.mapToItem(view, 0, dy).y
                    for (let i = 0; i < rows.length; ++i) {
                        const noteRow = findChild(rows[i], "noteRowBody")
                        const p = noteRow.mapFromItem(view, x, y)
                        if (p.x > 0 && p.y > 0 && p.x < noteRow.width && p.y < noteRow.height)
                            return Qt.point(x, y)
                    }
                }
                return null
            }
            let point = null
            tryVerify(function() {
                scroller.contentY += firstBody.mapToItem(view, 0, firstBody.height / 2).y
                                     - target.mapToItem(view, 0, target.height / 2).y
                point = pointOverARow()
                return point !== null
            }, 3000, "a note row under the menu's item")
            waitForRendering(view)

            // Without the menu the same press opens that note.
            view.showDebugMenu = false
            waitForRendering(view)
            mouseClick(view, point.x, point.y)
            verify(model.hasOpenedNote)
            model.openedBack()
            tryVerify(function() { return findChild(view, "dashboardDays") !== null }, 10000)

            view.showDebugMenu = true
            waitForRendering(view)
            mouseClick(view, point.x, point.y)
            const choices = findChild(view, "bgDownload").choices
            verify(choices.opened, "the picker opened")
            choices.close()
            verify(!model.hasOpenedNote, "the note beneath stayed shut")
        }

        // The top bar's download chip sits clear of the search pill at the
        // window's first width: a hidden update chip takes no room after
        // New note.
        function test_10_toolbarChipClearsTheSearchPill() {
            const view = loader.item
            const switches = ReferenceTest.environment.developerSwitches
            const style = switches.bgDownloadStyle
            switches.bgDownloadStyle = 2
            const bar = findChild(view, "topBar")
            const chip = findChild(view, "toolbarDownloadSlot")
            tryVerify(function() { return chip !== null && chip.visible && chip.width > 0 }, 10000, "the chip")
            waitForRendering(view)
            verify(!ReferenceTest.environment.appUpdate.showsChip)
            compare(root.width, 1280)
            const pill = findChild(bar, "searchPill")
            const newNote = findChild(bar, "newNoteButton")
            compare(newNote.mapToItem(bar, newNote.width, 0).x, bar.width - 12)
            verify(chip.mapToItem(bar, 0, 0).x >= pill.mapToItem(bar, pill.width, 0).x + 8,
                   "the chip starts " + chip.mapToItem(bar, 0, 0).x + ", the pill ends " + pill.mapToItem(bar, pill.width, 0).x)
            shot("toolbar-chip")
            switches.bgDownloadStyle = style
        }

        // While a recording runs, resting on the disabled New note shows
        // why, in a tip that hangs over the page below the bar.
        function test_9y_newNotesTipHangsOverThePage() {
            const view = loader.item
            const recording = ReferenceTest.environment.recording
            mouseClick(findChild(view, "newNoteButton"))
            tryVerify(function() { return recording.statusName === "recording" }, 10000)
            tryVerify(function() { return findChild(view, "notePageBack") !== null }, 10000)
            mouseClick(findChild(view, "notePageBack"))
            tryVerify(function() { return findChild(view, "referenceDashboard") !== null }, 10000)
            const newNote = findChild(view, "newNoteButton")
            verify(!newNote.enabled)
            const tip = findChild(view, "recordDisabledTip")
            verify(tip.active)
            mouseMove(newNote, newNote.width / 2, newNote.height / 2)
            const bubble = findChild(tip, "hoverTipBubble")
            tryCompare(bubble, "opacity", 1, 10000)
            compare(findChild(bubble, "hoverTipText").text, "Finish your current recording first.")
            const inside = bubble.mapToItem(root, 4, bubble.height / 2)
            verify(inside.y > findChild(view, "topBar").mapToItem(root, 0, 48).y, "below the bar")
            waitForRendering(root)
            // The fill, give or take the rounding of its blend.
            const seen = grabImage(root).pixel(inside.x, inside.y)
            verify(Math.abs(seen.r - tip.fill.r) < 0.02 && Math.abs(seen.g - tip.fill.g) < 0.02
                   && Math.abs(seen.b - tip.fill.b) < 0.02, "the tip's fill, not the page: " + seen)
            shot("new-note-tip")
            mouseMove(root, 600, 500)
        }

        // A note page's back button and header are the window's top bar: a
        // 48-point bar over the page, which scrolls under it; the dashboard's
        // bar is gone meanwhile. Delete from its options asks first.
        function test_9z_aNotePagesHeaderIsTheWindowsTopBar() {
            const view = loader.item
            view.showDebugMenu = false
            const store = ReferenceTest.environment.notesStore
            const count = store.count
            // A sample note (they come last), which the switch brings back.
            const title = store.data(store.index(count - 1, 0), 258)
            model.openNoteById(store.data(store.index(count - 1, 0), 257), "Today")
            tryVerify(function() { return findChild(view, "openedNotePage") !== null }, 10000)
            const page = findChild(view, "openedNotePage")
            const bar = findChild(view, "noteHeaderBar")
            verify(bar, "the header in the window's top bar")
            verify(!findChild(page, "noteHeaderBar"), "not the page's own")
            verify(!findChild(view, "topBar").visible)
            const detail = findChild(view, "detailColumn")
            const barTop = bar.mapToItem(detail, 0, 0)
            compare(barTop.y, 0)
            compare(bar.height, 48)
            compare(bar.width, detail.width)
            compare(page.mapToItem(detail, 0, 0).y, 0, "the page starts under the bar")
            compare(page.column.y, 48)
            verify(findChild(bar, "noteHeaderControls").visible)
            const share = findChild(bar, "notePageShare")
            verify(share.mapToItem(bar, 0, 0).x + share.width <= bar.width - 12 + 0.5, "the controls at the trailing end")
            shot("note-top-bar")

            // Scrolled, the column passes under the bar.
            page.scroll.contentY = 80
            waitForRendering(view)
            verify(page.column.mapToItem(detail, 0, 0).y < 0)
            shot("note-top-bar-scrolled")
            page.scroll.contentY = 0

            // The share popover opens below its button.
            mouseClick(findChild(share, "shareButton"))
            tryVerify(function() { return share.open }, 10000)
            const popover = findChild(share, "sharePopover")
            verify(popover.y > share.mapToItem(null, 0, 0).y)
            shot("note-top-bar-share")
            popover.close()
            tryVerify(function() { return !share.open }, 10000)

            // Delete asks, Cancel keeps the note, Delete takes it.
            findChild(bar, "notePageOptions").deleteNote()
            const dialog = findChild(view, "confirmDeleteDialog")
            tryVerify(function() { return dialog.visible }, 10000)
            compare(dialog.message, "“" + title + "” will be removed from your notes.")
            mouseClick(findChild(view, "dialogButtonCancel"))
            verify(!dialog.visible)
            compare(store.count, count)
            findChild(bar, "notePageOptions").deleteNote()
            tryVerify(function() { return dialog.visible }, 10000)
            mouseClick(findChild(view, "dialogButtonDelete"))
            compare(store.count, count - 1)
            verify(!model.hasOpenedNote)
            tryVerify(function() { return findChild(view, "noteHeaderBar") === null }, 10000, "the bar goes with the page")
            verify(findChild(view, "topBar").visible)
            ReferenceTest.environment.developerSwitches.showSampleNotes = false
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
            compare(store.count, count)

            // While recording the bar holds the back button alone.
            mouseClick(findChild(view, "newNoteButton"))
            tryVerify(function() { return findChild(view, "liveNotePage") !== null }, 10000)
            const liveBar = findChild(view, "noteHeaderBar")
            verify(liveBar)
            verify(!findChild(liveBar, "noteHeaderControls").visible)
            mouseClick(findChild(liveBar, "notePageBack"))
            verify(ReferenceTest.environment.recording.isDetached)
            // The files after this one start with no recording under way.
            ReferenceTest.environment.recording.stopRecording()
            ReferenceTest.environment.recording.dismissSession()
        }

        Component { id: pillComponent; DetachedRecordingPill { title: "Weekly sync" } }
        Component { id: dialogComponent; ConfirmDeleteDialog { width: 400; height: 300; title: "Delete?"; message: "Gone." } }
        Component { id: promptComponent; MeNamePromptCard { width: 420; height: 300; participants: ReferenceTest.environment.participantsStore } }
    }
}
