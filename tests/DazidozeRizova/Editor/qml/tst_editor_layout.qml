import QtQuick
import QtTest
import VelmoraTestPaths
import DazidozeRizova.Editor

// The editor's layout as the user sees it: pictures that take their room in
// the text, a caret drawn where the settled layout puts it, scrolling that
// follows a drag past the edge, clicks between paragraphs, the reading column.
Item {
    id: root
    width: 720
    height: 640

    readonly property string tables: "Before the tables.\n\n"
        + "| Name | Role |\n| --- | --- |\n| Ada | Host |\n| Lin | Guest |\n| Bo | Notes |\n\n"
        + "Right after the first table.\n\n"
        + "| Item | Owner | Due |\n| --- | --- | --- |\n| Budget | Ana | Fri |\n\n"
        + "Right after the second table.\n\n"
        + "> A long quote that runs on and on, over more than one line of the column, so that its bars "
        + "follow every line it takes and nothing of it lies under a picture above it.\n\n"
        + "Last paragraph."

    function longText(paragraphs) {
        let out = []
        for (let i = 0; i < paragraphs; ++i)
            out.push("Paragraph " + i + " of a long note that fills more than the visible area.")
        return out.join("\n")
    }

    Rectangle {
        id: sheet
        anchors.fill: parent
        color: editor.darkAppearance ? "#1e1e1e" : "#ffffff"

        MarkdownEditor {
            id: editor
            anchors.fill: parent
            anchors.margins: 16
            documentId: "layout"
            fontSize: 13
        }
    }

    TestCase {
        name: "EditorLayout"
        when: windowShown

        function show(text) {
            editor.editor.readingWidth = 0
            editor.text = text
            editor.editor.update()
            editor.scrollView.contentY = 0
        }

        function caretItem() {
            return findChild(editor, "editorCaret")
        }

        function test_picturesTakeTheirRoomInTheText() {
            show(root.tables)
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = editor.text.length // tables shown as pictures
            const view = editor.editor.textView
            tryVerify(() => view.pictureRects().length === 2, 10000, "two table pictures")
            const pictures = view.pictureRects()
            const cases = [
                { before: "Before the tables.", after: "Right after the first table." },
                { before: "Right after the first table.", after: "Right after the second table." },
            ]
            for (let i = 0; i < cases.length; ++i) {
                const picture = pictures[i]
                verify(picture.height > 40, "table " + i + " height " + picture.height)
                const above = view.rectFor(editor.text.indexOf(cases[i].before), cases[i].before.length)
                const below = view.rectFor(editor.text.indexOf(cases[i].after), cases[i].after.length)
                verify(above.y + above.height <= picture.y + 0.5,
                       "text above table " + i + " ends at " + (above.y + above.height) + ", picture starts at " + picture.y)
                verify(below.y >= picture.y + picture.height - 0.5,
                       "text below table " + i + " starts at " + below.y + ", picture ends at " + (picture.y + picture.height))
            }
            // The quote and the last paragraph follow the second table, one below the other.
            const quote = view.rectFor(editor.text.indexOf("A long quote"), 12)
            verify(quote.y >= pictures[1].y + pictures[1].height - 0.5)
            verify(view.rectFor(editor.text.indexOf("Last paragraph"), 4).y > quote.y + quote.height)
            for (const dark of [false, true]) {
                editor.darkAppearance = dark
                wait(50)
                grabImage(sheet).save(TestPaths.screenshotDir + "/editor-tables-" + (dark ? "dark" : "light") + ".png")
            }
            editor.darkAppearance = false
        }

        function test_theCaretIsDrawnWhereTheLayoutPutsIt_data() {
            return [
                // Typing on until the line wraps moves the caret to the next line.
                { tag: "wrap", start: "", typed: "words ", repeat: 30 },
                // Closing the bold span hides its markers: the text after them
                // moves left under a caret that did not move in the text.
                { tag: "restyle", start: "", typed: "a **bold**", repeat: 1 },
            ]
        }

        function test_theCaretIsDrawnWhereTheLayoutPutsIt(data) {
            show(data.start)
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = editor.textItem.length
            const view = editor.editor.textView
            const firstLine = view.rectFor(0, 0)
            for (let r = 0; r < data.repeat; ++r)
                for (let i = 0; i < data.typed.length; ++i)
                    keyClick(data.typed[i])
            const caret = caretItem()
            verify(caret !== null)
            tryVerify(() => {
                const want = view.rectFor(editor.textItem.cursorPosition, 0)
                const at = caret.mapToItem(editor.scrollView, 0, 0)
                // The caret spans the glyphs of the line, at the bottom of its box.
                return Math.abs(at.x - want.x) < 1 && Math.abs(at.y + caret.height - want.y - want.height) < 1
                    && at.y >= want.y - 0.5
            }, 2000, "caret on its layout position: " + JSON.stringify(caret.mapToItem(editor.scrollView, 0, 0))
                    + " want " + JSON.stringify(view.rectFor(editor.textItem.cursorPosition, 0)) + " caretRect " + JSON.stringify(view.caretRect))
            verify(caret.visible)
            if (data.tag === "wrap")
                verify(caret.mapToItem(editor.scrollView, 0, 0).y > firstLine.y + firstLine.height - 1, "caret on a later line")
        }

        function test_dragSelectingPastTheBottomScrolls() {
            show(root.longText(80))
            editor.textItem.forceActiveFocus()
            compare(editor.scrollView.contentY, 0)
            mousePress(editor.textItem, 30, 10)
            mouseMove(editor.textItem, 30, 60)
            // Past the bottom edge of the visible area, held there.
            mouseMove(editor, 30, editor.height + 8)
            tryVerify(() => editor.scrollView.contentY > 48, 3000, "scrolled " + editor.scrollView.contentY)
            // The selection follows the text now under the pointer.
            const visibleBottom = editor.scrollView.contentY + editor.scrollView.height
            tryVerify(() => editor.textItem.selectionEnd > editor.textItem.positionAt(30, visibleBottom - 40))
            mouseRelease(editor, 30, editor.height + 8)
            verify(editor.textItem.selectionStart < 5)
        }

        function test_aClickBetweenParagraphsGoesToTheNearerLine_data() {
            return [
                { tag: "just below the upper", fromUpper: 1, wantUpper: true },
                { tag: "just above the lower", fromLower: 1, wantUpper: false },
            ]
        }

        function test_aClickBetweenParagraphsGoesToTheNearerLine(data) {
            show("Alpha line here.\nBeta line there.")
            const view = editor.editor.textView
            const upper = view.rectFor(0, 16)
            const lower = view.rectFor(17, 16)
            verify(lower.y - (upper.y + upper.height) >= 3, "paragraph spacing " + (lower.y - upper.y - upper.height))
            const y = data.fromUpper !== undefined ? upper.y + upper.height + data.fromUpper : lower.y - data.fromLower
            mouseClick(editor.scrollView, upper.x + 40, y)
            const at = editor.textItem.cursorPosition
            if (data.wantUpper)
                verify(at > 0 && at <= 16, "caret " + at)
            else
                verify(at > 17 && at <= 33, "caret " + at)
        }

        function test_aNoteOpensAtItsBeginning() {
            show("Short.")
            editor.documentId = "long note"
            editor.text = root.longText(80)
            editor.editor.update()
            compare(editor.textItem.cursorPosition, 0)
            waitForRendering(editor)
            compare(editor.scrollView.contentY, 0, "still at the top once drawn")
            editor.documentId = "layout"
        }

        function test_theReadingColumnCentresAndRevealsWithAMargin() {
            show(root.longText(60))
            editor.editor.readingWidth = 400
            tryCompare(editor.textItem, "x", Math.floor((editor.width - 400) / 2))
            compare(editor.textItem.width, 400)
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = editor.text.indexOf("Paragraph 40")
            const caret = caretItem()
            // Below the visible area: scrolled so the caret stands 24 points above its bottom.
            tryVerify(() => {
                const bottom = caret.y + caret.height
                return Math.abs(editor.scrollView.contentY - (bottom - editor.scrollView.height + 24)) < 1
            }, 2000, "revealed with the column's margin")
            editor.editor.readingWidth = 0
        }

        // Under a fade the caret is revealed above the faded band, and a
        // note that ends under the fade scrolls its last line out of it.
        function test_theCaretStaysAboveTheFadedBottom() {
            show(root.longText(60))
            editor.bottomInset = 64
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = editor.text.indexOf("Paragraph 40")
            const caret = caretItem()
            tryVerify(() => {
                const bottom = caret.y + caret.height
                return Math.abs(editor.scrollView.contentY - (bottom - editor.scrollView.height + 64)) < 1
            }, 2000, "revealed above the fade")
            editor.textItem.cursorPosition = editor.text.length
            tryVerify(() => caret.y + caret.height <= editor.scrollView.contentY + editor.scrollView.height - 64 + 0.5,
                      2000, "the last line scrolls out of the fade")
            editor.bottomInset = 0
        }
    }
}
