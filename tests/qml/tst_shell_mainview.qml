import QtQuick
import QtTest
import VelmoraTestPaths
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Shell
import VelmoraTest

// The main view's pages and layers over its real view model, the notes in a
// temporary folder and the recording session on fake capture.
Item {
    id: root
    width: 1280
    height: 800

    ShellViewFixture { id: fixture }

    MainView {
        id: view
        anchors.fill: parent
        viewModel: fixture.viewModel
        shortcutStore: fixture.shortcuts
        notes: fixture.notes
        updateNotice: fixture.updateNotice
        whatsNew: fixture.whatsNew
        dashboard: fixture.dashboard
        notePages: fixture.notePages
    }

    TestCase {
        name: "ShellMainView"
        when: windowShown

        function pageItem(name) { return findChild(view, name) }
        function showsPage(item, page) {
            tryVerify(() => pageItem(item) !== null, 2000, item)
            compare(view.page, page)
        }

        function test_pages() {
            compare(fixture.shortcuts.registeredCommands.length, 3, "the view came on screen")
            const model = fixture.viewModel
            showsPage("dashboardView", MainViewModel.Page.dashboard)
            verify(findChild(view, "topRegion").visible)

            model.openSettings()
            showsPage("settingsView", MainViewModel.Page.settings)
            verify(findChild(view, "topRegion").visible)

            const id = fixture.storeNote("Budget review")
            model.selectDashboardNote(id, "Today")
            showsPage("openedNotePage", MainViewModel.Page.openedNote)
            // A note page carries its own header.
            verify(!findChild(view, "topRegion").visible)

            fixture.prepareNote()
            showsPage("liveNotePage", MainViewModel.Page.liveNote)
            fixture.dismissSession()
            model.closeOpenedNote()
            model.backToDashboard()
            showsPage("dashboardView", MainViewModel.Page.dashboard)
            // Every stored note is listed.
            tryVerify(() => findChild(view, "notesList").count === fixture.noteCount())

            // The palette opens over the page, searches the stored notes, and
            // a chosen hit opens its note.
            model.openSearch("keyShortcut")
            tryVerify(() => findChild(view, "searchPalette") !== null, 10000, "palette")
            const palette = findChild(view, "searchPalette")
            compare(palette.model.entryPoint, "keyShortcut")
            palette.model.query = "budg"
            tryVerify(() => palette.model.count === 1 && palette.model.sectionHeader !== "", 10000, "search hit")
            palette.model.open(0, "keyboard")
            showsPage("openedNotePage", MainViewModel.Page.openedNote)
            tryVerify(() => findChild(view, "searchPalette") === null, 10000, "palette closed")
            model.closeOpenedNote()
            showsPage("dashboardView", MainViewModel.Page.dashboard)
        }

        // F10 opens the window's "Actions": its commands, then Check for
        // Updates…, which waits for a check to run (none here).
        function test_actionsMenuEndsWithCheckForUpdates() {
            const menu = view.actions.menu
            keyClick(Qt.Key_F10)
            tryVerify(() => menu.opened)
            compare(menu.itemAt(0).text, "Open Search")
            const last = menu.itemAt(menu.count - 1)
            compare(last.objectName, "menuItem-checkForUpdates")
            compare(last.text, "Check for Updates\u2026")
            verify(!last.enabled)
            verify(menu.itemAt(menu.count - 2) instanceof MenuSeparator)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.opened)
            verify(findChild(view, "checkForUpdatesView") === null)
        }

        function test_emptySearch() {
            const model = fixture.viewModel
            model.openSearch("keyShortcut")
            tryVerify(() => findChild(view, "searchPalette") !== null, 10000, "palette")
            const palette = findChild(view, "searchPalette")
            palette.model.query = "zzqx"
            const empty = findChild(palette, "searchEmptyState")
            tryVerify(() => empty.visible, 10000, "no hits")
            const animation = findChild(palette, "emptySearchAnimation")
            compare(animation.width, 128)
            compare(animation.height, 128)
            tryVerify(() => animation.loaded, 10000, "the animation loads")
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(view)
                grabImage(view).save(TestPaths.screenshotDir + "/search-empty-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            model.showGlobalSearch = false
            tryVerify(() => findChild(view, "searchPalette") === null, 10000, "palette closed")
        }

        function test_layersAndPill() {
            const model = fixture.viewModel
            const id = fixture.storeNote("Budget review")
            fixture.startRecording()
            tryVerify(() => fixture.recordingStarted(), 20000, "recording")
            showsPage("liveNotePage", MainViewModel.Page.liveNote)
            model.liveNoteBack()
            model.selectDashboardNote(id, "Today")
            showsPage("openedNotePage", MainViewModel.Page.openedNote)
            const pill = findChild(view, "detachedPill")
            verify(pill.visible)
            tryVerify(() => pill.opacity === 1, 10000, "the pill's entrance")
            verify(!findChild(view, "sendFeedbackChip").visible)
            mouseClick(findChild(pill, "pillStopButton"))
            showsPage("liveNotePage", MainViewModel.Page.liveNote)
            verify(!pill.shown)
            tryVerify(() => !pill.visible, 10000, "the pill's exit")
            tryVerify(() => fixture.closingDone(), 20000, "the stop's note")
            compare(fixture.noteCount(), 2)
            model.liveNoteBack()

            // The delete confirmation lies above the toasts.
            model.selectDashboardNote(id, "Today")
            showsPage("openedNotePage", MainViewModel.Page.openedNote)
            // The application's page model: this note, and the window's modal state.
            const notePage = findChild(view, "openedNotePage")
            compare(notePage.model.noteId, id)
            verify(!notePage.model.modalPresented)
            model.requestOpenedDelete()
            verify(notePage.model.modalPresented, "the confirmation is modal over the page")
            model.toast.show("trash", "Note deleted")
            const layers = view.children
            const toastIndex = Array.prototype.indexOf.call(layers, findChild(view, "toastLayer"))
            const dialogIndex = Array.prototype.indexOf.call(layers, findChild(view, "deleteDialog"))
            verify(toastIndex >= 0 && dialogIndex > toastIndex)
            verify(findChild(view, "deleteDialog").visible)
            wait(0)
            grabImage(view).save(TestPaths.screenshotDir + "/shell_main_view_layers.png")
            mouseClick(findChild(findChild(view, "deleteDialog"), "dialogButtonDelete"))
            tryVerify(() => fixture.noteCount() === 1)
            verify(!findChild(view, "deleteDialog").visible)
            showsPage("dashboardView", MainViewModel.Page.dashboard)
        }
    }
}
