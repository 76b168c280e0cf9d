import QtQuick
import QtTest
import Velmora.Shell
import Velmora.NoteScreen
import VelmoraTest

// Links between notes in the main view, over its real view model and the
// notes in a temporary folder (a fixture of its own: the notes it stores
// would change what the other views' tests count).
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
        noteLinkStore: fixture.notesStore
    }

    TestCase {
        name: "ShellNoteLinks"
        when: windowShown

        function pageItem(name) { return findChild(view, name) }
        function showsPage(item, page) {
            tryVerify(() => pageItem(item) !== null, 2000, item)
            compare(view.page, page)
        }

        // Ctrl+Return over the link picker puts the link in and opens the
        // linked note on a page of its own. The note left keeps all that was
        // typed into it, the one opened keeps its own text.
        function test_ctrlReturnOverTheLinkPickerKeepsTheNoteItLeaves() {
            const model = fixture.viewModel
            const first = fixture.storeNote("Planning", "Agenda")
            const target = fixture.storeNote("Roadmap", "Roadmap notes stay")
            model.selectDashboardNote(first, "Today")
            showsPage("openedNotePage", MainViewModel.Page.openedNote)
            // No summary model here: the page opens on the summary's call to action.
            pageItem("openedNotePage").model.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => pageItem("markdownNoteEditor") !== null, 10000, "editor")
            const editor = pageItem("markdownNoteEditor")
            tryCompare(editor.markdownView.editor, "text", "Agenda")
            const edit = editor.markdownView.textItem
            edit.forceActiveFocus()
            tryVerify(() => edit.activeFocus)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            for (const c of " then [[Road]]")
                keyClick(c)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            const picker = findChild(editor, "noteLinkPicker")
            tryVerify(() => picker.visible, 10000, "picker")
            keyClick(Qt.Key_Return, Qt.ControlModifier)

            tryCompare(model, "openedNoteId", target, 10000)
            tryVerify(() => fixture.storedUserNotes(first) === "Agenda then [[Roadmap|" + target + "]]", 5000,
                      fixture.storedUserNotes(first))
            tryVerify(() => pageItem("openedNotePage") !== null && pageItem("openedNotePage").model.noteId === target,
                      5000, "the linked note's page")
            compare(pageItem("openedNotePage").model.userNotes, "Roadmap notes stay")
            compare(fixture.storedUserNotes(target), "Roadmap notes stay")
        }
    }
}
