import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Mocks
import DazidozeRizova.Editor

// The note page with the markdown editor in each phase: notes typed while
// recording reach the page, the finished note's summary is shown styled and
// its edits are committed a second after the last key, each tab keeps its
// own document, the toolbar formats a selection; screenshots in light and
// dark.
Item {
    id: root
    width: 1000
    height: 760

    Loader { id: loader; anchors.fill: parent }
    Component {
        id: pageComponent
        NotePage {
            model: root.fixture.page // qmllint disable unqualified
            notesEditor: Component {
                MarkdownNoteEditor {
                    linkTargets: links // qmllint disable unqualified
                    undoHistories: histories // qmllint disable unqualified
                    spelling: dictionary // qmllint disable unqualified
                    onEdited: text => root.lastEdit = text
                    onNoteLinkActivated: noteId => {
                        root.activatedLinks.push(noteId)
                        root.notesAtActivation = root.lastEdit
                    }
                }
            }
        }
    }
    EditorUndoHistories { id: histories }
    EditorSpelling { id: dictionary }
    NoteLinkPickerModel { id: links; notesStore: root.fixture ? root.fixture.page.notesStore : null }
    property var activatedLinks: []
    // The last text the editor handed to the page, and that text when a
    // link asked to open its note: a page that closes then commits it.
    property string lastEdit: ""
    property string notesAtActivation: ""
    property NotePageFixture fixture: null
    Component { id: fixtureComponent; NotePageFixture {} }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f) return f
        }
        return null
    }
    function open() {
        loader.sourceComponent = null
        if (fixture) fixture.destroy()
        fixture = fixtureComponent.createObject(root)
        loader.sourceComponent = pageComponent
        return fixture
    }
    function shoot(name) {
        for (const dark of [false, true]) {
            Theme.appearanceOverride = dark ? Theme.On : Theme.Off
            tc.waitForRendering(loader.item)
            tc.wait(50)
            tc.grabImage(root).save(TestPaths.screenshotDir + "/note-editor-" + name + "-" + (dark ? "dark" : "light") + ".png")
        }
        Theme.appearanceOverride = Theme.FollowDesktop
    }
    // Keys go to the editor once it holds the focus.
    function focusEditor(editor) {
        editor.markdownView.textItem.forceActiveFocus()
        tc.tryVerify(() => editor.markdownView.textItem.activeFocus)
        tc.wait(20)
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i) {
            if (text[i] === "\n")
                tc.keyClick(Qt.Key_Return)
            else
                tc.keyClick(text[i])
        }
    }

    TestCase {
        id: tc
        name: "NoteEditor"
        when: windowShown

        function cleanup() {
            Theme.appearanceOverride = Theme.FollowDesktop
            loader.sourceComponent = null
        }

        function test_recordingNotesReachThePage() {
            const f = root.open()
            f.setStatus(3)
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            compare(editor.placeholder, "Write notes")
            compare(editor.documentId, root.fixture.page.recordingNotesDocumentId)
            verify(editor.documentId.endsWith("-recording-notes"))
            // The editor pads its own text: it fills the box.
            compare(editor.width, root.find(loader.item, "recordingPhaseBody").width)
            root.focusEditor(editor)
            root.typeText("# Agenda\n- budget\n")
            // Return after a list item starts the next one.
            tryCompare(root.fixture.page, "userNotes", "# Agenda\n- budget\n- ")
            // The heading is styled larger than the body.
            const heading = editor.markdownView.editor.textView.formatAt(3)
            const body = editor.markdownView.editor.textView.formatAt(12)
            verify(heading.pointSize > body.pointSize, JSON.stringify([heading, body]))
            root.shoot("recording")
        }

        function test_readySummaryIsStyledAndEditsAreCommitted() {
            const f = root.open()
            f.openStoredNote("Planning", 3, "## Decisions\n- Ship **Friday**\n- [ ] Write the notes\n\n| Who | What |\n| --- | --- |\n| Ada | Plan |\n")
            root.fixture.page.activeTab = NotePageModel.NoteTab.summary
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            compare(editor.placeholder, "Summary")
            verify(editor.documentId.endsWith("-summary"))
            tryVerify(() => editor.markdownView.editor.textView.decorationRevision > 0)
            shoot("summary")

            focusEditor(editor)
            editor.markdownView.textItem.cursorPosition = editor.markdownView.textItem.length
            typeText("Done")
            // Committed a second after the last key, not before.
            verify(!fixture.page.summaryMarkdown.endsWith("Done"))
            tryVerify(() => fixture.page.summaryMarkdown.endsWith("Done"), 10000)
        }

        function test_eachTabKeepsItsOwnDocument() {
            const f = root.open()
            f.openStoredNote("Review", 2, "- first point\n")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            let editor = root.find(loader.item, "markdownNoteEditor")
            verify(editor.documentId.endsWith("-notes"))
            root.focusEditor(editor)
            editor.markdownView.textItem.cursorPosition = editor.markdownView.textItem.length
            root.typeText(" More.")
            root.fixture.page.activeTab = NotePageModel.NoteTab.summary
            tryVerify(() => { const e = find(loader.item, "markdownNoteEditor"); return e !== null && e.documentId.endsWith("-summary") })
            editor = root.find(loader.item, "markdownNoteEditor")
            compare(editor.markdownView.editor.text, "- first point\n")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => { const e = find(loader.item, "markdownNoteEditor"); return e !== null && e.documentId.endsWith("-notes") })
            editor = root.find(loader.item, "markdownNoteEditor")
            compare(editor.markdownView.editor.text, "Ask about the budget. More.")
            tryCompare(root.fixture.page, "userNotes", "Ask about the budget. More.", 10000)
        }

        function test_linkToAnotherNoteIsPickedAndOpens() {
            const f = root.open()
            const target = f.openStoredNote("Roadmap", 1, "")
            const id = f.openStoredNote("Planning", 1, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            const edit = editor.markdownView.textItem
            focusEditor(editor)
            edit.selectAll()
            typeText("See [[Road]]")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            const picker = find(editor, "noteLinkPicker")
            tryVerify(() => picker.visible)
            compare(find(picker, "noteLinkList").count, 1)
            root.activatedLinks = []
            keyClick(Qt.Key_Return)
            tryCompare(fixture.page, "userNotes", "See [[Roadmap|" + target + "]]", 10000)
            compare(root.activatedLinks.length, 0, "Return only confirms")
            verify(!picker.visible)
            compare(editor.markdownView.editor.text.indexOf("Roadmap"), 6)
            // Shown by its name, as a link that opens the note, once the
            // caret has left it.
            tryCompare(edit, "text", "See [[Roadmap]]")
            keyClick(Qt.Key_Home)
            tryVerify(() => editor.markdownView.editor.textView.formatAt(8).link !== "")
            verify(editor.markdownView.editor.textView.formatAt(8).link !== "", JSON.stringify(editor.markdownView.editor.textView.formatAt(8)))
            root.activatedLinks = []
            const r = edit.positionToRectangle(9)
            mouseClick(edit, r.x + 1, r.y + r.height / 2)
            tryVerify(() => root.activatedLinks.length === 1)
            compare(root.activatedLinks[0], target)

            // A note opened again shows its links as links once the caret
            // (at the end of the text when it opens) leaves them.
            fixture.page.activeTab = NotePageModel.NoteTab.transcript
            fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => { const e = find(loader.item, "markdownNoteEditor"); return e !== null && e !== editor })
            const again = find(loader.item, "markdownNoteEditor")
            tryCompare(again.markdownView.textItem, "text", "See [[Roadmap]]")
            focusEditor(again)
            keyClick(Qt.Key_Home)
            tryVerify(() => again.markdownView.editor.textView.formatAt(8).link !== "", 2000,
                      JSON.stringify(again.markdownView.editor.textView.formatAt(8)))
        }

        // Ctrl+Return over the picker puts the link in and opens its note.
        function test_ctrlReturnConfirmsAndOpens() {
            const f = root.open()
            const target = f.openStoredNote("Roadmap", 1, "")
            f.openStoredNote("Planning", 1, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            root.focusEditor(editor)
            editor.markdownView.textItem.selectAll()
            root.typeText("See [[Road]]")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            const picker = root.find(editor, "noteLinkPicker")
            tryVerify(() => picker.visible)
            root.activatedLinks = []
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(root.activatedLinks, [target])
            verify(!picker.visible)
            compare(root.notesAtActivation, "See [[Roadmap|" + target + "]]", "the link is in the note before it opens")
        }

        function test_toolbarFormatsTheSelection() {
            const f = root.open()
            f.openStoredNote("Standup", 2, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            const edit = editor.markdownView.textItem
            focusEditor(editor)
            edit.selectAll()
            typeText("ship it")
            compare(editor.toolbarShown, false) // a caret shows no toolbar
            edit.select(0, 4)
            tryVerify(() => editor.toolbarShown)
            const toolbar = find(editor, "formattingToolbar")
            // Above or below the selection, inside the editor.
            verify(toolbar.x >= 0 && toolbar.x + toolbar.width <= editor.width + 0.5)
            verify(toolbar.y >= 0)
            // A button's tip stays within the toolbar and off the selected line.
            mouseMove(find(toolbar, "toolbarBold"), 10, 10)
            const tip = find(toolbar, "toolbarTip")
            tryVerify(() => tip.visible)
            compare(find(toolbar, "toolbarTipText").text, "Bold  Ctrl+B")
            verify(tip.x >= 0 && tip.x + tip.width <= toolbar.width + 0.5, "tip " + tip.x + "+" + tip.width)
            const line = edit.positionToRectangle(0)
            const lineTop = edit.mapToItem(editor, 0, line.y).y
            const tipTop = tip.mapToItem(editor, 0, 0).y
            verify(tipTop + tip.height <= lineTop + 0.5 || tipTop >= lineTop + line.height - 0.5,
                   "tip at " + tipTop + " over the line at " + lineTop)
            shoot("toolbar")
            mouseClick(find(toolbar, "toolbarBold"))
            tryCompare(editor.markdownView.editor, "text", "**ship** it")
            verify(editor.model.formats.bold)
            mouseClick(find(toolbar, "toolbarHeading2"))
            tryCompare(editor.markdownView.editor, "text", "## **ship** it")
            verify(editor.model.formats.h2)
            mouseClick(find(toolbar, "toolbarHeading2"))
            tryCompare(editor.markdownView.editor, "text", "**ship** it")
            tryCompare(fixture.page, "userNotes", "**ship** it", 10000)
        }

        // Typed through raw key events: Return continues the list, Tab and
        // Shift+Tab indent, Ctrl+B bolds the word, Ctrl+H finds and
        // replaces, and undo reaches back over a switch of tabs.
        function test_keysFindReplaceAndUndo() {
            const f = root.open()
            f.openStoredNote("Groceries", 1, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            let editor = root.find(loader.item, "markdownNoteEditor")
            const edit = editor.markdownView.textItem
            focusEditor(editor)
            edit.selectAll()
            typeText("- milk\neggs")
            compare(editor.markdownView.editor.text, "- milk\n- eggs")
            keyClick(Qt.Key_Tab)
            compare(editor.markdownView.editor.text, "- milk\n\t- eggs")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(editor.markdownView.editor.text, "- milk\n- eggs")
            edit.cursorPosition = 3
            keyClick(Qt.Key_B, Qt.ControlModifier)
            compare(editor.markdownView.editor.text, "- **milk**\n- eggs")

            keyClick(Qt.Key_H, Qt.ControlModifier)
            const bar = find(editor, "noteFindBar")
            tryVerify(() => bar.visible)
            tryVerify(() => find(bar, "noteFindField").inputFocused)
            typeText("EGGS")
            tryCompare(editor.model, "findCount", 1)
            compare(find(bar, "noteFindStatus").text, "1 of 1")
            find(bar, "noteReplaceField").text = "bread"
            shoot("find")
            mouseClick(find(bar, "noteReplaceAllButton"))
            tryCompare(editor.markdownView.editor, "text", "- **milk**\n- bread")
            tryCompare(editor.model, "findStatus", "No results")
            keyClick(Qt.Key_Escape)
            verify(!bar.visible)
            tryCompare(fixture.page, "userNotes", "- **milk**\n- bread", 10000)

            // Another tab and back: a new editor, the same history.
            fixture.page.activeTab = NotePageModel.NoteTab.transcript
            fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => { const e = find(loader.item, "markdownNoteEditor"); return e !== null && e !== editor })
            editor = find(loader.item, "markdownNoteEditor")
            tryCompare(editor.markdownView.textItem, "text", "- **milk**\n- bread")
            focusEditor(editor)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(editor.markdownView.editor.text, "- **milk**\n- eggs")
            tryCompare(fixture.page, "userNotes", "- **milk**\n- eggs", 10000)
        }

        // Keys at a typist's pace, the event loop turning between them:
        // Ctrl+B on a new line, a word, Ctrl+B again at once keeps the word.
        function test_boldTypedAtPaceKeepsTheWord() {
            const f = root.open()
            f.openStoredNote("Pace", 1, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            const editor = root.find(loader.item, "markdownNoteEditor")
            const edit = editor.markdownView.textItem
            root.focusEditor(editor)
            edit.cursorPosition = edit.length
            for (const step of [[Qt.Key_Return, 0], [Qt.Key_B, Qt.ControlModifier], ["a", 0], ["b", 0], ["c", 0],
                                [Qt.Key_B, Qt.ControlModifier]]) {
                keyClick(step[0], step[1])
                wait(60)
            }
            compare(editor.markdownView.editor.text, "Ask about the budget.\nabc")
            tryCompare(fixture.page, "userNotes", "Ask about the budget.\nabc", 10000)
            compare(editor.markdownView.editor.text, "Ask about the budget.\nabc")
        }

        // A misspelt word is underlined (not in code), and the context menu
        // over it offers the dictionary's corrections first.
        function test_misspeltWordsAreMarkedAndCorrectedFromTheMenu() {
            const f = root.open()
            f.openStoredNote("Spelling", 1, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            tryVerify(() => find(loader.item, "markdownNoteEditor") !== null)
            tryVerify(() => dictionary.finishedReading, 10000)
            if (!dictionary.ready)
                skip("no hunspell en_US dictionary (scripts/setup installs hunspell-en-us)")
            const editor = root.find(loader.item, "markdownNoteEditor")
            const view = editor.markdownView
            const edit = view.textItem
            focusEditor(editor)
            edit.selectAll()
            typeText("The meetign ran `meetign` late ")
            compare(view.editor.text, "The meetign ran `meetign` late ")
            shoot("spelling")
            const word = edit.positionToRectangle(6)
            mouseClick(edit, word.x + 2, word.y + word.height / 2, Qt.RightButton)
            const menu = view.contextMenu
            tryVerify(() => menu.opened)
            compare(menu.entries[0].title, "meeting")
            const first = menu.itemAt(0)
            tryVerify(() => first.visible && first.width > 0 && first.enabled)
            waitForRendering(menu.contentItem)
            mouseClick(first)
            tryCompare(view.editor, "text", "The meeting ran `meetign` late ")
            tryCompare(fixture.page, "userNotes", "The meeting ran `meetign` late ", 10000)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(view.editor.text, "The meetign ran `meetign` late ")

            // Learnt, the word is spelt right in the shared dictionary; the
            // menu ends with the switch of checking while typing.
            const entryTitled = title => menu.entries.findIndex(e => e.title === title)
            const openMenu = () => {
                mouseClick(edit, word.x + 2, word.y + word.height / 2, Qt.RightButton)
                tryVerify(() => menu.opened)
                waitForRendering(menu.contentItem)
            }
            openMenu()
            const learn = entryTitled("Learn Spelling")
            verify(learn > 0, JSON.stringify(menu.entries))
            tryVerify(() => menu.itemAt(learn).visible && menu.itemAt(learn).width > 0)
            mouseClick(menu.itemAt(learn))
            tryCompare(dictionary, "learnedWords", ["meetign"])
            openMenu()
            compare(entryTitled("Learn Spelling"), -1, "no longer misspelt")
            const toggle = menu.entries[menu.entries.length - 1]
            compare(toggle.title, "Check Spelling While Typing")
            verify(toggle.checkable && toggle.checked)
            const toggleItem = menu.itemAt(menu.entries.length - 1)
            tryVerify(() => toggleItem.visible && toggleItem.width > 0)
            mouseClick(toggleItem)
            tryCompare(dictionary, "checkSpellingWhileTyping", false)
            dictionary.checkSpellingWhileTyping = true
            dictionary.learnedWords = []
        }
    }
}
