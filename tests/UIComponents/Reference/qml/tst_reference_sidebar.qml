import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The sidebar page over the runner's environment: navigation, folders made,
// renamed, moved and deleted from the rows, notes dragged onto a folder, the
// folder picker, the folder and participant sheets, and their pictures in
// light and dark.
Item {
    id: root
    width: 1100
    height: 760

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: ReferenceSidebarPage { environment: ReferenceTest.environment }
    }

    SignalSpy { id: growth; signalName: "heightChanged" }
    Component { id: signalSpy; SignalSpy {} }

    // The two pickers over a tappable surface, as they stand over the notes list.
    Component {
        id: pickersOverTaps
        Item {
            id: stage
            property int taps: 0
            property alias folderId: look.folderId
            width: 700
            height: 500
            TapHandler { onTapped: stage.taps++ }
            FolderSettingsModel {
                id: look
                folderStore: ReferenceTest.environment.folderStore
                notesStore: ReferenceTest.environment.notesStore
            }
            FolderPickerPopover { objectName: "stagePicker"; folderStore: ReferenceTest.environment.folderStore }
            FolderIconPicker { objectName: "stageIconPicker"; x: 300; folder: look }
        }
    }

    TestCase {
        name: "ReferenceSidebar"
        when: windowShown

        readonly property var page: loader.item
        readonly property var model: loader.item.sidebarModel // qmllint disable type
        readonly property var folders: ReferenceTest.environment.folderStore

        function clearFolders() {
            while (folders.count > 0)
                ReferenceTest.environment.deleteFolder(folders.data(folders.index(0, 0), 257))
        }
        function init() {
            clearFolders()
            model.select(NavSelectionKind.Kind.allNotes)
        }
        function cleanupTestCase() {
            clearFolders()
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        // Popups hang in the window's overlay; the sheets' objects under their loaders.
        function overlayChild(name) { return findChild(page, name) || findChild(root.Window.contentItem, name) }
        function folderRow(i) { return findChild(page, "folderRow" + i) }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function createByHand(name, clickAway) {
            const header = findChild(page, "foldersHeader")
            mouseMove(header, header.width / 2, header.height / 2)
            const add = findChild(header, "addButton")
            tryVerify(function() { return add.enabled && add.opacity === 1 }, 10000, "the add button fades in")
            mouseClick(add)
            tryVerify(function() { const f = findChild(page, "folderField"); return f && f.activeFocus }, 10000, "the folder field has focus")
            typeText(name)
            if (clickAway)
                mouseClick(findChild(page, "stubNote4"), 40, 20)
            else
                keyClick(Qt.Key_Return)
        }
        function shot(item, name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                wait(50)
                grabImage(item).save(TestPaths.screenshotDir + "/reference-" + name + (dark ? "-dark" : "-light") + ".png")
            }
            Theme.appearanceOverride = Theme.Off
        }

        function test_1_fixedEntriesSelect() {
            for (const [row, kind] of [["starredRow", NavSelectionKind.Kind.starred], ["askAIRow", NavSelectionKind.Kind.askAI],
                                       ["settingsRow", NavSelectionKind.Kind.settings], ["allNotesRow", NavSelectionKind.Kind.allNotes]]) {
                mouseClick(findChild(page, row))
                compare(model.selectionKind, kind, row)
            }
            verify(findChild(page, "allNotesRow").active)
            verify(!findChild(page, "starredRow").active)
            compare(findChild(page, "peopleHint").visible, model.peopleCount === 0)
        }

        function test_2_foldersByHand() {
            createByHand("  Plans ")
            compare(folders.count, 1)
            compare(model.selectionKind, NavSelectionKind.Kind.folder)
            compare(model.folderName(model.selectedFolderId), "Plans")
            verify(!model.creatingFolder)
            verify(folderRow(0).active)

            // Clicking elsewhere (here a note of the list) commits a typed name as Return does.
            createByHand("Work", true)
            tryCompare(model, "creatingFolder", false)
            createByHand("Later")
            compare(folders.count, 3)

            // The ellipsis button opens the menu and leaves the selection alone.
            const selected = model.selectedFolderId
            const first = folderRow(0)
            mouseMove(first, 30, first.height / 2)
            const button = findChild(first, "rowMenuButton")
            tryVerify(function() { return button.opacity === 1 }, 10000, "the ellipsis fades in")
            mouseClick(button)
            tryVerify(function() { return first.menu.opened }, 10000, "the row menu")
            first.menu.close()
            compare(model.selectedFolderId, selected)

            // The context menu renames in place.
            mouseClick(folderRow(0), 20, 10, Qt.RightButton)
            tryVerify(function() { return folderRow(0).menu.opened }, 10000, "the context menu")
            const rename = findChild(folderRow(0).menu, "renameEntry")
            verify(rename)
            folderRow(0).menu.close()
            rename.triggered()
            tryVerify(function() { const f = findChild(page, "folderField"); return f && f.activeFocus }, 10000, "the rename field")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("Ideas")
            mouseClick(findChild(page, "selectionTitle"))
            tryCompare(model, "editingFolderId", "")
            compare(folders.data(folders.index(0, 0), 258), "Ideas")

            // Move down the first, then the end items are disabled.
            verify(!findChild(folderRow(0).menu, "moveUpEntry").enabled)
            findChild(folderRow(0).menu, "moveDownEntry").triggered()
            compare(folders.data(folders.index(1, 0), 258), "Ideas")
            verify(!findChild(folderRow(2).menu, "moveDownEntry").enabled)

            // Delete asks first.
            model.selectFolder(folders.data(folders.index(1, 0), 257))
            findChild(folderRow(1).menu, "deleteEntry").triggered()
            verify(model.deleteAlertPresented)
            const alert = findChild(page, "deleteFolderAlert")
            tryVerify(function() { return alert.opened }, 10000, "the alert")
            shot(root.Window.contentItem, "sidebar-delete-alert")
            model.confirmDelete()
            compare(folders.count, 2)
            compare(model.selectionKind, NavSelectionKind.Kind.allNotes)
        }

        function test_3_dropNotesOnAFolder() {
            createByHand("Inbox")
            const note = findChild(page, "stubNote1")
            verify(note)
            const target = folderRow(0)
            const from = note.mapToItem(root, 30, 20)
            const to = target.mapToItem(root, 40, target.height / 2)
            mousePress(root, from.x, from.y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(root, from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10)
            tryVerify(function() { return target.dropTargeted }, 10000, "the row is the drop target")
            mouseRelease(root, to.x, to.y)
            const id = folders.data(folders.index(0, 0), 257)
            tryCompare(note, "folderId", id)
            verify(target.dropPulse)
            tryVerify(function() { return !target.dropPulse }, 10000, "the pulse settles")
            // Its springs become a short ease-in-out with reduced motion.
            verify(target.growMotion.duration !== 200 && target.settleMotion.duration !== 200)
            Theme.reduceMotionOverride = Theme.On
            compare([target.growMotion.duration, target.settleMotion.duration], [200, 200])
            Theme.reduceMotionOverride = Theme.FollowDesktop
        }

        function test_4_pickerFilesANote() {
            createByHand("Work")
            createByHand("Homework")
            mouseClick(findChild(page, "fileNote2"))
            const picker = overlayChild("folderPickerPopover")
            verify(picker)
            tryVerify(function() { return picker.visible && picker.height > 0 }, 10000, "the picker")
            mouseClick(findChild(picker, "folderSearch"))
            typeText("Wor")
            tryVerify(function() { return findChild(picker, "pickerCreate").visible }, 10000, "the create row")
            shot(root.Window.contentItem, "folder-picker")
            mouseClick(findChild(picker, "pickerFolder_Work"))
            tryCompare(findChild(page, "stubNote2"), "folderId", folders.data(folders.index(0, 0), 257))
        }

        function test_5_folderSheetAndIconPicker() {
            createByHand("Design")
            mouseClick(findChild(page, "openFolderSettings"))
            const sheet = overlayChild("folderSettingsSheet")
            verify(sheet)
            tryVerify(function() { return sheet.opened }, 10000, "the sheet")
            mouseClick(findChild(sheet.contentItem, "folderIconButton"))
            const picker = overlayChild("folderIconPicker")
            tryVerify(function() { return picker && picker.visible }, 10000, "the icon picker")
            mouseClick(findChild(picker, "colorE8833A"))
            compare(folders.data(folders.index(0, 0), 260), "E8833A")
            shot(root.Window.contentItem, "folder-sheet-icons")
            mouseClick(findChild(picker, "emojisTab"))
            mouseClick(findChild(picker, "emojiSearch"))
            typeText("rocket")
            shot(root.Window.contentItem, "folder-sheet-emojis")
            sheet.settings.pickEmoji("\u{1F680}")
            compare(folders.data(folders.index(0, 0), 262), "\u{1F680}")
            sheet.settings.details = "Specs and reviews"
            compare(folders.data(folders.index(0, 0), 263), "Specs and reviews")
            // A press on the sheet beside the picker closes the picker, and
            // Escape then closes the sheet.
            mouseClick(sheet.contentItem, sheet.width - 30, sheet.height - 30)
            tryVerify(function() { return !picker.visible }, 10000, "the icon picker closes")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return overlayChild("folderSettingsSheet") === null }, 10000, "Escape closes the sheet")
        }

        function test_6_personSheetRenamesEverywhere() {
            verify(model.peopleCount > 0)
            const row = findChild(page, "personRow0")
            const before = row.title
            mouseClick(row, 20, 10, Qt.RightButton)
            tryVerify(function() { return row.menu.opened }, 10000, "the context menu")
            row.menu.close()
            findChild(row.menu, "editEntry").triggered()
            const sheet = overlayChild("participantSettingsSheet")
            tryVerify(function() { return sheet && sheet.opened }, 10000, "the person sheet")
            shot(root.Window.contentItem, "participant-sheet")
            const field = findChild(sheet.contentItem, "participantNameField")
            mouseClick(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("Renamed Person")
            keyClick(Qt.Key_Return)
            compare(model.selectedPerson, "Renamed Person")
            verify(ReferenceTest.environment.participantsStore.addedPeople.indexOf(before) < 0)
            sheet.close()
            tryCompare(model, "editingPerson", "")
            tryVerify(function() { return findChild(page, "personRow0").title === "Renamed Person" }, 10000, "the row follows")
            shot(page, "sidebar")
        }

        // "Show all" grows the People rows to the full list over a short
        // animation, and "Show less" shrinks them back to five.
        function test_7_showAllGrowsTheList() {
            for (let i = 0; model.peopleCount < 7; ++i) {
                model.beginAddingPerson()
                model.draftPerson = "Extra Person " + i
                model.commitNewPerson()
            }
            const rows = findChild(page, "peopleRows")
            const toggle = findChild(page, "showAllPeople")
            verify(toggle.visible)
            compare(model.visiblePeople.rowCount(), 5)
            const collapsed = rows.height
            growth.target = rows
            growth.clear()
            mouseClick(toggle)
            compare(model.visiblePeople.rowCount(), model.peopleCount)
            // The rows' column lays out on the next frame; the clip follows it.
            const list = rows.children[0]
            tryVerify(function() { return list.height > collapsed }, 10000, "all the rows laid out")
            tryCompare(rows, "height", list.height, 10000)
            verify(growth.count > 1, "the height moves in steps, not at once")
            verify(!rows.clip)
            verify(findChild(page, "personRow6").visible)
            mouseClick(toggle)
            tryCompare(rows, "height", collapsed, 10000)
            verify(!findChild(page, "personRow5"))
        }

        // A folder's name field writes its text where the folder rows' titles
        // stand, so a row that turns into its rename field keeps its text in place.
        function test_8_folderFieldTextLinesUpWithTheRows() {
            createByHand("Plans")
            const titleX = findChild(folderRow(0), "rowTitle").mapToItem(page, 0, 0).x
            model.beginRenaming(model.selectedFolderId)
            tryVerify(function() { const f = findChild(page, "folderField"); return f && f.activeFocus }, 10000, "the rename field")
            const field = findChild(page, "folderField")
            const textX = field.mapToItem(page, field.leftPadding, 0).x
            compare(textX, titleX)
            model.cancelFolderField()
        }

        // A pick in either picker, or a press between its controls, stays in
        // the picker: the list under it sees none of them.
        function test_9_picksDoNotReachWhatLiesBeneath() {
            createByHand("Work")
            const stage = createTemporaryObject(pickersOverTaps, root, { folderId: model.selectedFolderId })
            const picker = findChild(stage, "stagePicker")
            const icons = findChild(stage, "stageIconPicker")
            const spy = signalSpy.createObject(root, { target: picker, signalName: "selected" })
            tryVerify(function() { return findChild(picker, "pickerFolder_Work") !== null }, 10000, "the folder row")
            mouseClick(findChild(picker, "pickerFolder_Work"))
            compare(spy.count, 1)
            mouseClick(picker, picker.width / 2, picker.height - 2)
            mouseClick(icons, 14 + 12, 14 + 23 + 12 + 12)
            compare(folders.data(folders.index(0, 0), 260), "9AA0A6", "the first colour is picked")
            mouseClick(icons, icons.width - 4, icons.height - 4)
            compare(stage.taps, 0)
        }
    }
}
