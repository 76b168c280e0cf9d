import QtQuick
import QtTest
import VelmoraTestPaths
import DazidozeRizova.Editor

// The collapsing header over the text and the sideways overlays of tables
// wider than the column.
Item {
    id: root
    width: 640
    height: 560

    readonly property string wide: "Above the wide table.\n\n"
        + "| Participant | Organisation | Responsibility | Deadline | Follow-up owner | Status of the item |\n"
        + "| --- | --- | --- | --- | --- | --- |\n"
        + "| Ada Lovelace | Analytical Engines | Programme the first loop | Friday the 13th | Charles Babbage | Waiting on notes |\n\n"
        + "Below the wide table.\n\n"
        + "| A | B |\n| --- | --- |\n| narrow | table |\n\nEnd."

    Component {
        id: headerComponent
        Rectangle { implicitHeight: 120; color: "#4a7bd0" }
    }

    Rectangle {
        id: sheet
        anchors.fill: parent
        color: editor.darkAppearance ? "#1e1e1e" : "#ffffff"
        MarkdownEditor {
            id: editor
            anchors.fill: parent
            anchors.margins: 16
            documentId: "overlays"
            fontSize: 13
        }
    }

    TestCase {
        name: "EditorHeader"
        when: windowShown

        function cleanup() {
            editor.header = null
            editor.headerExpanded = true
            editor.headerCollapsedHeight = 0
        }

        function test_aCollapsedHeaderShowsAtOnceAndExpandsByAnimation() {
            editor.text = "Text under the header."
            editor.editor.update()
            editor.headerExpanded = false
            editor.headerCollapsedHeight = 40
            editor.header = headerComponent
            // Shown collapsed at once: the text starts right below it.
            compare(editor.textItem.y, 40)
            wait(0) // the header is in place
            editor.headerExpanded = true
            verify(editor.textItem.y < 120, "expanding animates, not jumps")
            tryCompare(editor.textItem, "y", 120, 10000)
            // A collapsed height that moves by half a point or less changes nothing.
            editor.headerExpanded = false
            tryCompare(editor.textItem, "y", 40, 10000)
            editor.headerCollapsedHeight = 40.4
            compare(editor.headerCollapsedHeight, 40)
            // A negative collapsed height counts as none.
            editor.headerCollapsedHeight = -12
            tryCompare(editor.textItem, "y", 0, 10000)
        }

        function test_removingTheHeaderMidAnimationLeavesNone() {
            editor.headerExpanded = false
            editor.headerCollapsedHeight = 30
            editor.header = headerComponent
            wait(0) // the header is in place
            editor.headerExpanded = true
            verify(editor.textItem.y < 120)
            editor.header = null
            compare(editor.textItem.y, 0) // at once, no animation back
            // Toggling quickly: the last request wins.
            editor.header = headerComponent
            editor.headerExpanded = false
            editor.headerExpanded = true
            editor.headerExpanded = false
            tryCompare(editor.textItem, "y", 30, 10000)
        }
    }

    TestCase {
        name: "EditorWideTables"
        when: windowShown

        readonly property int frameRole: Qt.UserRole + 2
        readonly property int sourceRole: Qt.UserRole + 1

        function overlays() { return editor.editor.textView.wideTables }
        function frame(row) { return overlays().data(overlays().index(row, 0), frameRole) }
        function source(row) { return overlays().data(overlays().index(row, 0), sourceRole) }

        function show(text, id) {
            editor.header = null
            editor.documentId = id
            editor.text = text
            editor.editor.update()
            editor.textItem.forceActiveFocus()
            editor.textItem.cursorPosition = editor.text.length
        }

        function test_aWideTableScrollsSidewaysInItsOwnPlace() {
            show(root.wide, "wide")
            tryVerify(() => overlays().rowCount() === 1, 10000, "one overlay: the narrow table needs none")
            const view = editor.editor.textView
            const f = frame(0)
            const above = view.rectFor(editor.text.indexOf("Above"), 5)
            const below = view.rectFor(editor.text.indexOf("Below"), 5)
            // Document coordinates of the overlay against the visible area's of the text.
            const origin = view.rectFor(0, 0).y - (editor.textItem.topPadding)
            verify(f.y + origin >= above.y + above.height - 0.5, "overlay below the text above it")
            verify(f.y + origin + f.height <= below.y + 0.5, "overlay above the text below it: " + (f.y + origin + f.height) + " vs " + below.y)
            // The document reserves for the wide table the height its overlay
            // draws: the text after it follows at the gap a narrow table leaves.
            tryVerify(() => view.pictureRects().length === 1, 10000, "the narrow table is drawn in the text")
            const narrow = view.pictureRects()[0]
            const end = view.rectFor(editor.text.indexOf("End."), 4)
            const wideGap = below.y - (f.y + origin + f.height)
            const narrowGap = end.y - (narrow.y + narrow.height)
            verify(Math.abs(wideGap - narrowGap) <= 2,
                   "gap after the wide table " + wideGap + ", after the narrow one " + narrowGap)
            const id = source(0)
            // Typing elsewhere keeps the same overlay.
            keyClick("!")
            tryCompare(editor, "text", root.wide + "!")
            compare(overlays().rowCount(), 1)
            compare(source(0), id)
            for (const dark of [false, true]) {
                editor.darkAppearance = dark
                wait(50)
                grabImage(sheet).save(TestPaths.screenshotDir + "/editor-wide-table-" + (dark ? "dark" : "light") + ".png")
            }
            editor.darkAppearance = false
        }

        function test_theSidewaysPositionSurvivesADocumentSwitch() {
            show(root.wide, "wide")
            tryVerify(() => overlays().rowCount() === 1)
            overlays().setScrollOffset(0, 80)
            show("Another note.", "other")
            tryVerify(() => overlays().rowCount() === 0, 10000, "no table, no overlay")
            show(root.wide, "wide")
            tryVerify(() => overlays().rowCount() === 1)
            compare(overlays().data(overlays().index(0, 0), Qt.UserRole + 6), 80)
        }

        function test_aClickOnTheTablePutsTheCaretAtItsStart() {
            show(root.wide, "wide")
            tryVerify(() => overlays().rowCount() === 1)
            editor.editor.textView.placeCaretAtTable(0)
            compare(editor.textItem.cursorPosition, editor.text.indexOf("| Participant"))
        }
    }
}
