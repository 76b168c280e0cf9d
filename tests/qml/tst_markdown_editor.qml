import QtQuick
import QtTest
import VelmoraTestPaths
import DazidozeRizova.Editor

// The markdown editor typed into with synthesised keys: the host's text after
// each step, the restyled runs, the geometry it reports, a document switch
// with an edit in flight, and screenshots of every construct in light and dark.
Item {
    id: root
    width: 720
    height: 900

    readonly property string sample: "# Meeting notes\n\n"
        + "Some **bold**, *italic*, ~~struck~~, ==marked== and `inline code` with [a link](https://example.org).\n\n"
        + "> A quoted line\n> > nested deeper\n\n"
        + "- first bullet\n- second bullet\n  - nested bullet\n\n"
        + "- [ ] open task\n- [x] done task\n\n"
        + "1. one\n2. two\n\n"
        + "---\n\n"
        + "```swift\nlet answer = 42\nprint(answer)\n```\n\n"
        + "| Name | Role |\n| --- | --- |\n| Ada | Host |\n| Lin | Guest |\n\n"
        + "See [[Project Plan|node-1]] for more.\n"

    Rectangle {
        id: sheet
        anchors.fill: parent
        color: editor.darkAppearance ? "#1e1e1e" : "#ffffff"

        MarkdownEditor {
            id: editor
            anchors.fill: parent
            anchors.margins: 16
            documentId: "A"
            fontSize: 13
            placeholder: "Write something…"
            onTextEdited: (documentId, text) => root.writes.push({ documentId: documentId, text: text })
        }
    }

    property var writes: []

    // Somewhere else the keyboard can be, as a tab bar or a button has it.
    TextInput { id: elsewhere; width: 10; height: 10 }

    TestCase {
        name: "MarkdownEditor"
        when: windowShown

        function init() {
            root.writes = []
            editor.documentId = "A"
            editor.text = ""
            editor.editor.update()
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_typingRestylesAndReachesTheHost() {
            editor.textItem.forceActiveFocus()
            verify(editor.editor.textView.placeholderVisible)
            typeText("# Title")
            tryCompare(editor, "text", "# Title")
            verify(!editor.editor.textView.placeholderVisible)
            const view = editor.editor.textView
            // The heading is larger than the body size it was typed in.
            verify(view.formatAt(3).pointSize > 13, "heading size " + view.formatAt(3).pointSize) // qmllint disable type
            keyClick(Qt.Key_Return)
            typeText("some **bold** here")
            tryCompare(editor, "text", "# Title\nsome **bold** here")
            // The caret has left the bold span: its markers are hidden.
            const star = editor.text.indexOf("**")
            verify(view.formatAt(star).hidden)
            verify(view.formatAt(star + 2).bold)
            // Deleting restyles too: take the closing markers apart.
            keyClick(Qt.Key_Left); keyClick(Qt.Key_Left); keyClick(Qt.Key_Left); keyClick(Qt.Key_Left); keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Backspace)
            tryCompare(editor, "text", "# Title\nsome **bold* here")
            verify(!view.formatAt(star + 2).bold)
            compare(root.writes[root.writes.length - 1].documentId, "A")
        }

        function test_geometryOfTheTextAndItsCodeBlocks() {
            editor.text = root.sample
            editor.editor.update()
            const view = editor.editor.textView
            const title = view.rectFor(2, 7)
            verify(title.width > 40 && title.height > 13, "title " + title)
            const lower = view.rectFor(editor.text.indexOf("See"), 3)
            verify(lower.y > title.y + title.height)
            tryVerify(() => editor.editor.codeBlocks.rowCount() === 1)
            const copy = findChild(editor, "codeBlockCopyButton")
            verify(copy !== null)
            // The button sits in the block's top-trailing corner.
            const inEditor = copy.mapToItem(editor, 0, 0)
            verify(inEditor.x + copy.width > editor.width - 40)
            // The wiki link shows its name only and keeps its node identifier.
            verify(editor.textItem.text.indexOf("[[Project Plan]]") >= 0)
            compare(view.formatAt(editor.textItem.text.indexOf("Project")).nodeLinkID, "node-1") // qmllint disable type
        }

        function test_anEditInFlightStaysWithItsDocument() {
            editor.text = "note A"
            editor.editor.update()
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = 6
            keyClick("!")
            // The host switches before the edit's write has run.
            editor.documentId = "B"
            editor.text = "note B"
            editor.editor.update()
            wait(0)
            tryCompare(editor.textItem, "text", "note B")
            for (let w of root.writes)
                verify(!(w.documentId === "B" && w.text.indexOf("!") >= 0), "wrote into B: " + w.text)
            compare(root.writes.length, 1)
            compare(root.writes[0].documentId, "A")
            compare(root.writes[0].text, "note A!")
        }

        function test_aClickBesideOrBelowTheTextTakesTheKeyboard() {
            editor.text = "one\ntwo"
            editor.editor.update()
            const edit = editor.textItem
            const last = edit.positionToRectangle(edit.length)
            // (x, y) in the editor, and where the caret lands.
            const cases = [
                { x: editor.width / 2, y: editor.height - 20, at: 7, what: "below the last line" },
                { x: edit.x + last.x + 200, y: edit.y + last.y + last.height / 2, at: 7, what: "right of the last line" },
            ]
            for (const c of cases) {
                elsewhere.forceActiveFocus()
                edit.cursorPosition = 0
                mouseClick(editor, c.x, c.y)
                verify(edit.activeFocus, c.what)
                compare(edit.cursorPosition, c.at, c.what)
            }
            keyClick("!")
            tryCompare(editor, "text", "one\ntwo!")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            tryCompare(editor, "text", "one\ntwo")
        }

        function test_screenshots() {
            editor.text = root.sample
            editor.editor.update()
            editor.textItem.cursorPosition = editor.text.length
            for (const dark of [false, true]) {
                editor.darkAppearance = dark
                wait(50)
                const image = grabImage(sheet)
                image.save(TestPaths.screenshotDir + "/markdown-editor-" + (dark ? "dark" : "light") + ".png")
            }
            editor.darkAppearance = false
        }
    }
}
