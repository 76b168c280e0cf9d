import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.DashboardPage
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States
import "dashboardRows.js" as DashboardRows

// The reference dashboard over the runner's environment: rows by day with
// their checkbox, folder popover and menu, the multi-selection bar, the
// detection promotion, the first-run page, and pictures in light and dark.
Item {
    id: root
    width: 1000
    height: 720

    Rectangle { anchors.fill: parent; color: Theme.appBackground }
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: ReferenceDashboardView { environment: ReferenceTest.environment }
    }

    Component { id: freshDashboard; ReferenceDashboardView { width: root.width; height: root.height; environment: ReferenceTest.environment } } // qmllint disable unqualified
    // What a drop on a sidebar folder runs: the notes filed in one spring.
    Component {
        id: sidebarModel
        SidebarModel {
            notesStore: ReferenceTest.environment.notesStore
            folderStore: ReferenceTest.environment.folderStore
            participantsStore: ReferenceTest.environment.participantsStore
        }
    }

    TestCase {
        name: "ReferenceDashboard"
        when: windowShown

        readonly property var page: loader.item
        readonly property var notes: ReferenceTest.environment.notesStore
        readonly property var folders: ReferenceTest.environment.folderStore
        readonly property var selection: ReferenceTest.environment.noteSelection

        function overlayChild(name) { return findChild(page, name) || findChild(root.Window.contentItem, name) }
        function row(title) { return findChild(page, "noteRow_" + title) }
        function listedRows(item) { return DashboardRows.listed(findChild, item) }
        function shot(name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(page)
                grabImage(page).save(TestPaths.screenshotDir + "/reference-dashboard-" + name + (dark ? "-dark" : "-light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        property bool samplesWereShown: false
        function noteIndex(title) {
            for (let i = 0; i < notes.count; ++i)
                if (notes.data(notes.index(i, 0), 258) === title)
                    return notes.index(i, 0)
            return null
        }
        function initTestCase() {
            clearFolders()
            samplesWereShown = ReferenceTest.environment.developerSwitches.showSampleNotes
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
        }
        function init() {
            selection.clear()
            ReferenceTest.environment.mainView.showAllNotes()
            mouseMove(root, root.width - 2, root.height - 2)
        }
        function clearFolders() {
            while (folders.count > 0)
                ReferenceTest.environment.deleteFolder(folders.data(folders.index(0, 0), 257))
        }
        function folderId(name) {
            for (let i = 0; i < folders.count; ++i)
                if (folders.data(folders.index(i, 0), 258) === name)
                    return folders.data(folders.index(i, 0), 257)
            return ""
        }
        function cleanupTestCase() {
            loader.active = false
            selection.clear()
            ReferenceTest.environment.mainView.showAllNotes()
            while (folders.count > 0)
                ReferenceTest.environment.deleteFolder(folders.data(folders.index(0, 0), 257))
            ReferenceTest.environment.meetingDetection.dismissedPromoCard = false
            // The canned notes as they came, for the tests that follow.
            ReferenceTest.environment.applySampleData(false)
            ReferenceTest.environment.applySampleData(true)
            ReferenceTest.environment.developerSwitches.showSampleNotes = samplesWereShown
        }

        // The first rows shown rise in one after another; rows made later
        // are in place at once.
        function test_0_rows_rise_in_once() {
            const fresh = createTemporaryObject(freshDashboard, root)
            verify(!fresh.rowsRevealed)
            const first = findChild(fresh, "noteRow_Q3 Strategy Review")
            compare(first.opacity, 0)
            tryVerify(function() { return fresh.rowsRevealed }, 10000, "revealed on the next turn")
            const rows = listedRows(fresh)
            const lastEntry = rows[rows.length - 1]
            const last = findChild(lastEntry, "noteRow_" + lastEntry.title)
            tryCompare(first, "opacity", 1, 10000)
            tryCompare(last, "opacity", 1, 10000)
            compare(page.dashboard.revealDelay(0), 0)
            compare(page.dashboard.revealDelay(10), 500)
        }

        function test_1_rows_by_day_with_hover_controls() {
            tryVerify(function() { return listedRows(page).length === notes.count }, 10000)
            verify(findChild(page, "dayLabel_Today").visible)
            const first = row("Q3 Strategy Review")
            const second = row("1:1 with Mira")
            const time = findChild(first, "noteRowTime")
            compare(time.text, "2:30 PM")
            verify(findChild(first, "noteCheckbox").opacity === 0)
            compare(findChild(first, "noteRowControls").opacity, 0)

            waitForRendering(page)
            mouseMove(first, first.width / 2, first.height / 2 + 1)
            wait(50)
            mouseMove(first, first.width / 2, first.height / 2)
            tryCompare(findChild(first, "noteCheckbox"), "opacity", 1)
            tryCompare(time, "opacity", 0)
            verify(findChild(first, "noteRowControls").enabled)
            compare(findChild(second, "noteCheckbox").opacity, 0)
            compare(findChild(first, "noteFolderLabel").text, "Add to folder")
            shot("rows")
        }

        function test_1b_drag_picture_reads_in_dark() {
            Theme.appearanceOverride = Theme.On
            compare(findChild(page, "dragPreviewCard").color, Theme.controlSurface)
            verify(Theme.controlSurface.r < 0.5) // not the white card it once was
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        // The system drag takes the pointer from the row's handler as soon as
        // it starts (its own event loop runs then); letting go inside the
        // start stands for that here. The drag's state is set, not bound to
        // the handler, so nothing is evaluated again inside its own write.
        function test_1c_a_drag_starts_without_a_binding_loop() {
            const first = row("Q3 Strategy Review")
            const dragger = findChild(first, "noteRowDragger")
            failOnWarning(/Binding loop/)
            let starts = 0
            const letGo = function() {
                if (!first.Drag.active)
                    return
                ++starts
                mouseRelease(first, 160, first.height / 2)
            }
            first.Drag.activeChanged.connect(letGo)
            mousePress(first, 100, first.height / 2)
            for (let dx = 6; dx <= 60; dx += 6)
                mouseMove(first, 100 + dx, first.height / 2, -1, Qt.LeftButton)
            tryVerify(function() { return starts === 1 }, 10000, "the drag started once its picture came")
            first.Drag.activeChanged.disconnect(letGo)
            tryVerify(function() { return !dragger.active && !first.Drag.active }, 10000)
            compare(first.Drag.mimeData["text/plain"], first.dragId)
            verify(!ReferenceTest.environment.mainView.hasOpenedNote, "a drag opens nothing")
        }

        function test_2_file_from_the_popover_and_star_from_the_menu() {
            folders.createFolderNamed("Research")
            folders.createFolderNamed("Design")
            const first = row("Q3 Strategy Review")
            mouseMove(first, first.width / 2, first.height / 2)
            const button = findChild(first, "noteFolderButton")
            tryCompare(findChild(first, "noteRowControls"), "opacity", 1)
            mouseClick(button)
            const popover = findChild(first, "noteFolderPopover")
            tryCompare(popover, "opened", true)
            verify(!overlayChild("removeFromFolder").enabled)
            shot("folder-popover")
            mouseClick(overlayChild("folderEntry_Design"))
            tryCompare(popover, "opened", false)
            compare(notes.data(noteIndex("Q3 Strategy Review"), 264), folderId("Design"))
            tryCompare(findChild(row("Q3 Strategy Review"), "noteFolderLabel"), "text", "Design")

            // A click on the row's menu opens the menu, not the note.
            const mira = row("1:1 with Mira")
            mouseMove(mira, mira.width / 2, mira.height / 2)
            const menu = findChild(mira, "noteRowMenu")
            tryCompare(findChild(mira, "noteRowControls"), "opacity", 1)
            mouseClick(menu)
            verify(!ReferenceTest.environment.mainView.hasOpenedNote, "the note stayed shut")
            const options = findChild(menu, "noteOptionsMenu")
            tryCompare(options, "opened", true)
            options.close()
            // Star from the row's menu: the store changes and the entry follows.
            const starBefore = notes.data(noteIndex("1:1 with Mira"), 263)
            menu.toggleStar()
            compare(notes.data(noteIndex("1:1 with Mira"), 263), !starBefore)
        }

        function test_3_select_several_and_file_them_from_the_bar() {
            const a = row("Design system color tokens review")
            const b = row("Customer feedback synthesis")
            mouseMove(a, a.width / 2, a.height / 2)
            const boxA = findChild(a, "noteCheckbox")
            tryCompare(boxA, "opacity", 1)
            mouseClick(boxA)
            compare(selection.count, 1)
            // Once one is picked, every row shows its checkbox.
            compare(findChild(b, "noteCheckbox").opacity, 1)
            mouseClick(findChild(b, "noteCheckbox"))
            compare(selection.count, 2)
            const bar = findChild(page, "selectionBar")
            tryCompare(bar, "opacity", 1)
            shot("selection")

            mouseClick(findChild(bar, "selectionAddToFolder"))
            const popover = findChild(bar, "selectionFolderPopover")
            tryCompare(popover, "opened", true)
            const picker = overlayChild("folderPickerPopover")
            picker.selected(folderId("Research"))
            compare(selection.count, 0)
            tryCompare(popover, "opened", false)
            const research = folderId("Research")
            let filed = 0
            for (let i = 0; i < notes.count; ++i)
                if (notes.data(notes.index(i, 0), 264) === research)
                    ++filed
            compare(filed, 2)
        }

        function test_4_trash_from_the_bar() {
            const count = notes.count
            const a = row("1:1 with Mira")
            mouseMove(a, a.width / 2, a.height / 2)
            tryCompare(findChild(a, "noteCheckbox"), "opacity", 1)
            mouseClick(findChild(a, "noteCheckbox"))
            const bar = findChild(page, "selectionBar")
            tryCompare(bar, "y", page.height - bar.height - 20)
            mouseClick(findChild(bar, "selectionTrash"))
            compare(notes.count, count - 1)
            compare(selection.count, 0)
        }

        function test_5_promotion_turns_detection_on() {
            const detection = ReferenceTest.environment.meetingDetection
            detection.dismissedPromoCard = false
            const promo = findChild(page, "detectionPromo")
            compare(promo.visible, !detection.hasEverBeenEnabled)
            if (!promo.visible)
                skip("detection was switched on before")
            mouseClick(findChild(promo, "promoTurnOn"))
            verify(detection.enabled)
            verify(!promo.visible)
        }

        function test_6_first_run_page_without_notes() {
            ReferenceTest.environment.applySampleData(false)
            while (notes.count > 0)
                findChild(page, "noteRowMenu").deleteNote()
            tryVerify(function() { return findChild(page, "firstRunPage").visible }, 10000)
            // The first-run page stands in for the header.
            verify(!findChild(page, "pageHeader").visible)
            shot("first-run")
            ReferenceTest.environment.mainView.select(ReferenceMainViewModel.Nav.trash)
            verify(!findChild(page, "firstRunPage").visible)
            verify(findChild(page, "pageHeader").visible)
            compare(findChild(page, "selectionEmptyText").text, "Trash is empty")
            ReferenceTest.environment.applySampleData(true)
            // Rows made after the first cascade come at once.
            ReferenceTest.environment.mainView.showAllNotes()
            tryVerify(function() { return row("Q3 Strategy Review") !== null }, 10000)
            compare(row("Q3 Strategy Review").opacity, 1)
        }

        // Deleting the shown folder from its settings sheet goes back to All notes.
        function test_7a_deleting_the_folder_from_its_sheet_shows_all_notes() {
            clearFolders()
            folders.createFolderNamed("Archive")
            ReferenceTest.environment.mainView.showFolder(folderId("Archive"))
            tryCompare(findChild(page, "dashboardTitle"), "text", "Archive")
            mouseClick(findChild(page, "dashboardTitleButton"))
            const host = findChild(page, "folderSettingsHost")
            tryVerify(() => host.item !== null && host.item.opened, 10000)
            host.item.settings.performDelete()
            compare(folders.count, 0)
            compare(ReferenceTest.environment.mainView.navKind, ReferenceMainViewModel.Nav.allNotes)
            tryCompare(page, "showFolderSettings", false)
            tryCompare(host, "item", null)
        }

        function test_7_header_grid_and_folder_settings() {
            clearFolders()
            folders.createFolderNamed("Research")
            const research = folderId("Research")
            ReferenceTest.environment.dashboard.moveNote(notes.data(notes.index(0, 0), 257), research)
            ReferenceTest.environment.mainView.showFolder(research)
            tryCompare(findChild(page, "dashboardTitle"), "text", "Research")
            compare(findChild(page, "noteCountBadge").children[0].text, "1")
            verify(findChild(page, "folderTabs").visible)
            // A click on the title opens the folder's settings sheet over the page.
            mouseClick(findChild(page, "dashboardTitleButton"))
            tryVerify(() => findChild(page, "folderSettingsHost").item !== null, 10000)
            verify(page.showFolderSettings)
            findChild(page, "folderSettingsHost").item.close()
            tryCompare(page, "showFolderSettings", false)

            // The toggle's symbol names the layout it switches to.
            ReferenceTest.environment.mainView.showAllNotes()
            const toggle = findChild(page, "viewModeToggle")
            compare(findChild(toggle, "viewModeSymbol").name, "rectangle.grid.2x2")
            mouseClick(toggle)
            verify(page.gridMode)
            compare(findChild(toggle, "viewModeSymbol").name, "list.bullet")
            // Two columns at this width: a day's second note sits beside its first.
            compare(page.gridColumns, 2)
            const first = row("Q3 Strategy Review")
            const second = row("1:1 with Mira")
            verify(first.boxed)
            // The rows came in one by one, so each row's end of its day has
            // changed since it was made.
            const cell = (item) => item.mapToItem(page, 0, 0)
            tryVerify(() => cell(second).y === cell(first).y && cell(second).x > cell(first).x + first.width, 3000,
                      "the day's second note beside its first")
            // The next day starts a new line, at the left.
            const nextDay = row("Velmora accounting product launch roadmap")
            tryVerify(() => cell(nextDay).x === cell(first).x && cell(nextDay).y > cell(first).y + first.height, 10000)
            // At rest a cell's title reaches 12 short of its time: the hidden
            // controls leave no gap between them.
            const title = findChild(first, "noteRowTitle")
            const time = findChild(first, "noteRowTime")
            const titleEnd = title.mapToItem(first, title.width, 0).x
            fuzzyCompare(time.mapToItem(first, 0, 0).x - titleEnd, 12, 0.5)
            verify(title.width > 200, "the title has the cell's width, " + title.width)
            shot("grid")
            mouseClick(toggle)
            verify(!page.gridMode)
            compare(page.gridColumns, 1)
            compare(findChild(toggle, "viewModeSymbol").name, "rectangle.grid.2x2")

            // The sort menu shows the chosen order; oldest lists the other way round.
            const firstTitle = ReferenceTest.environment.dashboard.data(ReferenceTest.environment.dashboard.index(0, 0), 259)
            const lastTitle = ReferenceTest.environment.dashboard.data(
                ReferenceTest.environment.dashboard.index(ReferenceTest.environment.dashboard.noteCount - 1, 0), 259)
            ReferenceTest.environment.dashboard.sortOrder = DashboardModel.SortOrder.oldest
            compare(findChild(page, "sortMenuLabel").text, "Oldest")
            compare(ReferenceTest.environment.dashboard.data(ReferenceTest.environment.dashboard.index(0, 0), 259), lastTitle)
            ReferenceTest.environment.dashboard.sortOrder = DashboardModel.SortOrder.newest
            compare(ReferenceTest.environment.dashboard.data(ReferenceTest.environment.dashboard.index(0, 0), 259), firstTitle)
        }

        // A folder's People tab: the capsule slides over, and the people
        // table stands inset under headers that line up with its columns.
        function test_7b_folder_people_tab() {
            clearFolders()
            folders.createFolderNamed("Research")
            const research = folderId("Research")
            ReferenceTest.environment.dashboard.moveNote(notes.data(noteIndex("Customer feedback synthesis"), 257), research)
            ReferenceTest.environment.dashboard.moveNote(notes.data(noteIndex("Tillpoint payment gateway deep-dive"), 257), research)
            ReferenceTest.environment.mainView.showFolder(research)
            tryCompare(findChild(page, "dashboardTitle"), "text", "Research")
            // The title's tip hangs over the tabs beneath it.
            const title = findChild(page, "dashboardTitleButton")
            mouseMove(title, title.width / 2, title.height / 2)
            const bubble = findChild(title, "hoverTipBubble")
            tryCompare(bubble, "opacity", 1, 10000)
            compare(findChild(bubble, "hoverTipText").text, "Folder settings")
            const inside = bubble.mapToItem(page, 4, bubble.height / 2)
            const tabs = findChild(page, "folderTabs")
            verify(tabs.contains(tabs.mapFromItem(page, inside.x, inside.y)), "over the tabs")
            waitForRendering(page)
            const seen = grabImage(page).pixel(inside.x, inside.y)
            verify(Math.abs(seen.r - 0x1F / 255) < 0.02 && Math.abs(seen.g - 0x1F / 255) < 0.02
                   && Math.abs(seen.b - 0x22 / 255) < 0.02, "the tip's fill, not the tab: " + seen)
            mouseMove(root, root.width - 2, root.height - 2)
            const peopleTab = findChild(page, "folderTab_People")
            mouseClick(peopleTab)
            const table = findChild(page, "folderPeople")
            tryVerify(() => table.visible, 10000)
            const indicator = findChild(page, "folderTabIndicator")
            tryCompare(indicator, "x", peopleTab.x, 10000)
            compare(indicator.width, peopleTab.width)

            const column = findChild(page, "notesFlow").parent
            compare(table.mapToItem(column, 0, 0).x, 36)
            verify(findChild(table, "personName") !== null)
            const count = findChild(table, "personNoteCount")
            const notesHeader = findChild(table, "peopleHeader_Notes")
            compare(notesHeader.font.pixelSize, 12)
            compare(notesHeader.mapToItem(table, 0, 0).x, count.mapToItem(table, 0, 0).x)
            compare(findChild(table, "peopleHeader_Person").mapToItem(table, 0, 0).x, 0)
            verify(findChild(table, "personRule") !== null)
            shot("folder-people")
            mouseClick(findChild(page, "folderTab_Notes"))
            tryCompare(indicator, "x", findChild(page, "folderTab_Notes").x, 10000)
            ReferenceTest.environment.mainView.showAllNotes()
            clearFolders()
        }

        // A day's label belongs to its day, not to the day's first row: when
        // that row is filed away, the next one glides up into its place under
        // a label that stands still.
        function test_9a_a_days_label_stays_while_its_first_note_is_filed() {
            clearFolders()
            folders.createFolderNamed("Work")
            folders.createFolderNamed("Elsewhere")
            const work = folderId("Work")
            for (const title of ["Q3 Strategy Review", "1:1 with Mira", "Design system color tokens review"])
                page.dashboard.moveNote(row(title).noteId, work)
            ReferenceTest.environment.mainView.showFolder(work)
            tryVerify(function() { return row("Design system color tokens review") !== null && row("Customer feedback synthesis") === null }, 10000)
            const first = row("Q3 Strategy Review")
            const second = row("1:1 with Mira")
            const yesterday = findChild(page, "dayLabel_Yesterday")
            waitForRendering(page)
            const labelY = findChild(page, "dayLabel_Today").mapToItem(page, 0, 0).y
            const yesterdayY = yesterday.mapToItem(page, 0, 0).y
            const firstY = first.mapToItem(page, 0, 0).y
            const sidebar = createTemporaryObject(sidebarModel, root)
            compare(sidebar.fileNotes([first.dragId], folderId("Elsewhere")), 1)
            verify(page.springLayout, "filed in one spring")
            const label = findChild(page, "dayLabel_Today")
            verify(label.visible)
            const labels = []
            const rows = []
            tryVerify(function() {
                labels.push(label.mapToItem(page, 0, 0).y)
                rows.push(second.mapToItem(page, 0, 0).y)
                return !page.springLayout
            }, 3000, "the spring ends")
            verify(labels.every(y => Math.abs(y - labelY) < 0.5), "the label stood still: " + labels)
            tryVerify(function() { return Math.abs(second.mapToItem(page, 0, 0).y - firstY) < 0.5 }, 2000,
                      "the second row settles in the first one's place")
            verify(rows.some(y => y > firstY + 1), "the row glided up: " + rows)
            // The next day closes up by one row, as a whole.
            verify(yesterday.mapToItem(page, 0, 0).y < yesterdayY)
            shot("day-label-after-filing")
            clearFolders()
        }

        // Under the header 16 to the list, or 12 to a folder's tabs and
        // 16 from the tabs to the list.
        function test_9b_the_column_spaces_header_tabs_and_list() {
            clearFolders()
            const header = findChild(page, "pageHeader")
            const list = findChild(page, "notesFlow")
            tryVerify(function() { return list.visible && row("Mobile app performance audit") !== null }, 10000)
            compare(list.y - (header.y + header.height), 16)
            const today = findChild(page, "dayLabel_Today")
            compare(today.mapToItem(list, 0, 0).y + today.topPadding, 8)
            folders.createFolderNamed("Spaced")
            page.dashboard.moveNote(row("Q3 Strategy Review").noteId, folderId("Spaced"))
            ReferenceTest.environment.mainView.showFolder(folderId("Spaced"))
            const tabs = findChild(page, "folderTabs")
            tryVerify(function() { return tabs.visible && row("Q3 Strategy Review") !== null && row("1:1 with Mira") === null }, 10000)
            waitForRendering(page)
            tryVerify(function() { return tabs.y - (header.y + header.height) === 12 }, 1000, "12 under the header: " + (tabs.y - header.y - header.height))
            tryVerify(function() { return list.y - (tabs.y + tabs.height) === 16 }, 10000, "16 under the tabs")
            shot("folder-spacing")
            clearFolders()
        }

        function test_8_context_menu_files_and_trashes() {
            clearFolders()
            folders.createFolderNamed("Design")
            const target = row("Customer feedback synthesis")
            mouseClick(target, 200, target.height / 2, Qt.RightButton)
            const menu = findChild(target, "noteContextMenu")
            tryCompare(menu, "opened", true)
            const move = findChild(target, "moveToFolderMenu")
            verify(!findChild(move, "menuRemoveFromFolder").enabled)
            move.move(folderId("Design"))
            compare(notes.data(noteIndex("Customer feedback synthesis"), 264), folderId("Design"))
            menu.close()
            const before = notes.count
            findChild(target, "contextMoveToTrash").triggered()
            compare(notes.count, before - 1)
            ReferenceTest.environment.applySampleData(false)
            ReferenceTest.environment.applySampleData(true)
        }
    }
}
