import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Reference.ExploreNotes
import Velmora.Reference.ExploreRecording

// The recording-widget page and the note-page walk-through: their cards in
// order, the sizes the pictures keep, the note card's pieces on their own,
// and pictures of both pages in light and dark.
Item {
    id: root
    width: 1200
    height: 900

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: pages.height
        Column {
            id: pages
            width: 756
            RecordingWidgetExplorations { id: widgets; width: 756 }
            NotionNotePageExplorations { id: walk; width: 756 }
        }
    }

    Component { id: placeholderComponent; NotionNotePageExplorations.Placeholder { width: 524 } } // qmllint disable type import unqualified
    Component { id: cardComponent; NotionNotePageExplorations.NotePageCard {} } // qmllint disable type import unqualified
    Component { id: stripComponent; NotePageTabStrip { width: 524 } }
    Component { id: middleComponent; Rectangle { implicitHeight: 22; color: "grey" } }
    Component { id: trailingComponent; Rectangle { implicitWidth: 90; implicitHeight: 30; color: "blue" } }
    Text { id: plainProbe; visible: false; textFormat: Text.PlainText; font.pixelSize: 16 }

    TestCase {
        name: "ReferenceExplorationWidgets"
        when: windowShown

        function init() { failOnWarning(/./) }
        function all(item, name, found) {
            found = found || []
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                all(item.children[i], name, found)
            return found
        }
        function visibleChildren(item) {
            const found = []
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].visible)
                    found.push(item.children[i])
            return found
        }
        function backdropOf(item) {
            let b = item
            while (b && b.objectName !== "widgetBackdrop")
                b = b.parent
            return b
        }
        function save(item, name) {
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(TestPaths.screenshotDir + "/" + name + ".png"); done = true }))
            tryVerify(() => done, 10000)
        }

        function test_recordingWidgetCards() {
            // Captions, then cards 1 to 5, a caption, cards 6 to 10.
            const kids = visibleChildren(widgets)
            compare(kids.length, 12)
            compare(kids[0].text, "Vertical")
            compare(kids[6].text, "Horizontal")
            for (const i of [0, 6])
                compare(kids[i].font.capitalization, Font.AllUppercase)
            const cards = kids.filter((c, i) => i !== 0 && i !== 6)
            for (let n = 1; n <= 10; ++n) {
                const card = cards[n - 1]
                verify(findChild(card, "cardHeading").text.startsWith(n + ". "), findChild(card, "cardHeading").text)
                compare(findChild(card, "cardTag").visible, n === 1)
                compare(card.width, 756)
            }
            compare(findChild(cards[0], "cardTag").text, "CURRENT")
            compare(findChild(cards[5], "cardHeading").text, "6. Dark horizontal pill")

            // Fixed widths for the columns; heights for the bars are their
            // tallest control plus the vertical padding.
            const table = [
                { name: "widget1", width: 96 }, { name: "widget2", width: 96 }, { name: "widget3", width: 78 },
                { name: "widget4", width: 72 }, { name: "widget5", width: 96 },
                { name: "widget6", height: 38 + 24 }, { name: "widget7", height: 36 + 20 },
                { name: "widget8", height: 34 + 18 }, { name: "widget10", height: 44 + 24 },
            ]
            for (const row of table) {
                const w = findChild(widgets, row.name)
                verify(w, row.name)
                if (row.width !== undefined)
                    compare(w.width, row.width, row.name)
                if (row.height !== undefined)
                    compare(w.height, row.height, row.name)
                // Centred on a stage 52 taller than the widget.
                const backdrop = backdropOf(w)
                compare(backdrop.height, w.height + 52, row.name)
                const at = w.mapToItem(backdrop, 0, 0)
                fuzzyCompare(at.x, (backdrop.width - w.width) / 2, 0.5, row.name)
                compare(at.y, 26, row.name)
            }
            // The compact column is the shortest; widget 8 the narrowest bar.
            const columnHeights = [1, 2, 3, 5].map(n => findChild(widgets, "widget" + n).height)
            verify(columnHeights.every(h => h > findChild(widgets, "widget4").height))
            verify([6, 7, 9, 10].every(n => findChild(widgets, "widget" + n).width > findChild(widgets, "widget8").width))

            const column = findChild(widgets, "columnWaveform")
            compare(column.width, 22)
            compare(column.height, 56)
            compare(column.children[0].height, 10 * 2.5 + 9 * 3)
            const pill = findChild(widgets, "pillWaveform")
            compare(pill.width, 47.5)
            compare(pill.height, 22)
        }

        function test_walkThroughBlocks() {
            const kids = visibleChildren(walk)
            compare(kids.length, 13)
            const captions = { 0: "1 · Idle", 3: "2 · Recording", 7: "3 · Paused", 9: "4 · Thinking", 11: "5 · Ready" }
            const blocks = []
            for (let i = 0; i < 13; ++i) {
                if (captions[i] !== undefined)
                    compare(kids[i].text, captions[i])
                else
                    blocks.push(kids[i])
            }
            compare(blocks.length, 8)
            const titles = ["Idle — ready to start", "Idle — instructions dropdown open", "Recording — Notes (empty)",
                            "Recording — Notes (typing)", "Recording — Transcript", "Paused", "Thinking — generating summary",
                            "Ready — Summary with citations"]
            for (let b = 0; b < 8; ++b) {
                compare(blocks[b].objectName, "stateBlock")
                compare(blocks[b].title, titles[b])
                compare(findChild(blocks[b], "keyState").visible, b === 0 || b === 7, titles[b])
                const card = findChild(blocks[b], "noteCard")
                compare(card.width, 560)
                // Centred on its stage.
                const stage = findChild(blocks[b], "stage")
                fuzzyCompare(card.mapToItem(stage, 0, 0).x, (stage.width - 560) / 2, 0.5)
            }
            // The panel hangs 18 right of and 52 above the card's bottom-left
            // corner, a move of the drawing only.
            const dropStage = findChild(blocks[1], "dropdownStage")
            const card = findChild(dropStage, "noteCard")
            const panel = findChild(dropStage, "instructionsPanel")
            compare(panel.width, 300)
            const corner = panel.mapToItem(card, 0, panel.height)
            compare(corner.x, 18)
            compare(corner.y, card.height - 52)
            compare(dropStage.height, card.height)

            // Only the cited bullets carry a chip, each 16 by 16.
            const chips = all(blocks[7], "citationChip")
            compare(chips.length, 6)
            compare(chips.filter(c => c.number > 0).map(c => c.number), [1, 1, 2, 2])
            for (const chip of chips) {
                compare(chip.width, 16)
                compare(chip.height, 16)
            }
        }

        function test_placeholderAndTitleAreShownAsTyped() {
            const placeholder = createTemporaryObject(placeholderComponent, root, { text: "<b>x</b> **y**" })
            compare(placeholder.textFormat, Text.PlainText)
            plainProbe.text = "<b>x</b> **y**"
            compare(placeholder.implicitWidth, plainProbe.implicitWidth)

            const card = createTemporaryObject(cardComponent, root, { title: "Meeting" })
            const title = findChild(card, "cardTitle")
            verify(!title.truncated)
            card.title = "<b>x</b> " + "A very long meeting title that goes on and on past the card's edge ".repeat(3)
            // One line, cut at its end: the suffix goes first, the title's
            // own start stays.
            tryVerify(() => title.truncated, 10000)
            compare(title.lineCount, 1)
            verify(title.x + title.width <= card.width - 18 - 8 + 0.5)
            verify(title.text.indexOf("&lt;b&gt;x&lt;/b&gt;") >= 0)
        }

        function test_tabStripSpacerRules() {
            const tabs = [["Notes", "pencil.line", true], ["Transcript", "waveform", false]]
            const strip = createTemporaryObject(stripComponent, root, { tabs: tabs, trailing: trailingComponent })
            waitForRendering(strip)
            const row = findChild(strip, "tabs")
            const middle = findChild(strip, "tabStripMiddle")
            const trailing = findChild(strip, "tabStripTrailing")
            // No middle: natural tabs, then a spacer of at least 8 pushing
            // the filter mark and the trailing control to the edge.
            fuzzyCompare(row.width, row.implicitWidth, 1)
            compare(trailing.x + trailing.width, 524)
            verify(middle.width >= 8)
            compare(findChild(strip, "filterMark").x, middle.x + middle.width + 10)

            // A middle view takes every point left between tabs and filter.
            strip.middle = middleComponent
            waitForRendering(strip)
            fuzzyCompare(middle.width, 524 - row.width - findChild(strip, "filterMark").width - trailing.width - 30, 1)
            compare(middle.item.width, middle.width)

            // No tabs: only the middle, the filter mark and the trailing view.
            strip.tabs = []
            waitForRendering(strip)
            tryVerify(() => row.implicitWidth < 1, 10000)
            compare(trailing.x + trailing.width, 524)
        }

        function test_screenshots() {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(widgets)
                // Window pictures at a few places down each page.
                for (const at of [0, 900, 1800, 2700, 3600, 4500, 5400, 6300]) {
                    flick.contentY = at
                    waitForRendering(flick)
                    grabImage(root).save(TestPaths.screenshotDir + "/reference-exploration-widgets-" + at + (dark ? "-dark" : "-light") + ".png")
                }
                flick.contentY = 0
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
    }
}
