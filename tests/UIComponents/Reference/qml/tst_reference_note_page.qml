import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.NoteScreen
import Velmora.Reference.NotePage
import Velmora.Reference.States

// The reference note page over the runner's environment: a canned note
// (tabs, notes typed, transcript searched, the layouts "dev.transcriptStyle"
// picks) and a live note following the mock recording from its controls to
// the thinking steps; the notes canvas and the record controls on their
// own; pictured light and dark.
Item {
    id: root
    width: 1100
    height: 760

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        property bool live: false
        sourceComponent: ReferenceNotePage { environment: ReferenceTest.environment; live: loader.live } // qmllint disable unqualified
    }
    Item {
        id: pieces
        width: 420
        height: 300
        visible: false
        BorderlessNotesCanvas {
            id: canvas
            width: 400
            height: 240
        }
        FontMetrics {
            id: lineMetrics
            font.pixelSize: 16
        }
    }

    // A loupe on its own, placed by the test, with a passage of its own.
    Component { id: lonelyLoupe; TranscriptLoupe { shownByRow: true } }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
    }
    function visibleOne(name) {
        const all = findAll(loader.item, name, [])
        for (const it of all)
            if (it.visible) return it
        return null
    }

    TestCase {
        name: "ReferenceNotePage"
        when: windowShown
        readonly property NotePageController page: ReferenceTest.environment.notePageController

        function initTestCase() {
            ReferenceTest.environment.userNameStore.markPromptShown()
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
        }
        function cleanup() {
            loader.active = false
            ReferenceTest.environment.recording.dismissSession()
            ReferenceTest.environment.mainView.openedBack()
            ReferenceTest.environment.developerSwitches.transcriptStyle = 1
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function shot(item, name) {
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                waitForRendering(item)
                grabImage(item).save(TestPaths.screenshotDir + "/reference-notepage-" + name + "-" + look[0] + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function open(live) {
            loader.live = live
            loader.active = true
            tryVerify(function() { return loader.status === Loader.Ready }, 10000)
            waitForRendering(loader.item)
        }
        function waveBars(wave) {
            for (let i = 0; i < wave.data.length; ++i)
                if (wave.data[i].heights !== undefined)
                    return wave.data[i].heights
            return []
        }
        function clickTab(label) {
            mouseClick(root.visibleOne("pillTab_" + label))
        }

        function test_1_cannedNote() {
            const store = ReferenceTest.environment.notesStore
            const id = store.data(store.index(0, 0), 257)
            const title = store.data(store.index(0, 0), 258)
            ReferenceTest.environment.mainView.openNoteById(id, "Tue, Apr 28")
            open(false)
            compare(page.phase, NotePageController.Phase.ready)
            compare(findChild(loader.item, "dateChip").label, "Tue, Apr 28")
            compare(findChild(loader.item, "notePageTitle").text, title)
            verify(visibleOne("notePageSummary"), "the Summary tab first")
            shot(loader.item, "ready-summary")

            // The date chip's card repeats the date with a clock time.
            mouseClick(findChild(loader.item, "dateChip"))
            const card = findChild(loader.item, "dateChip").popup
            tryVerify(function() { return card.opened }, 10000)
            verify(findChild(card.contentItem, "dateChipDetail").text.startsWith("Tue, Apr 28 · "))
            card.close()

            // Notes: the hint goes with the first character.
            clickTab("Notes")
            const notes = visibleOne("borderlessNotesCanvas")
            verify(notes)
            mouseClick(notes, notes.width - 10, notes.height - 20)
            tryVerify(function() { return notes.editor.editorFocused }, 10000, "a tap below the text focuses")
            const before = page.userNotes
            verify(before !== "", "opening a note keeps its notes (its own, else the canned ones)")
            keyClick("x")
            tryVerify(function() { return page.userNotes.length === before.length + 1 }, 10000, "typed into the note")

            // Transcript: the sample rows, searched.
            clickTab("Transcript")
            const tab = visibleOne("noteTranscriptTab")
            verify(findChild(tab, "noteTranscriptSearch").visible)
            compare(tab.search.matches.count, 32)
            shot(loader.item, "ready-transcript")
            tab.search.query = "  FLAKY "
            verify(tab.search.matches.count > 0 && tab.search.matches.count < 32)
            tab.search.query = "no such words anywhere"
            compare(tab.search.matches.count, 0)
            verify(findChild(tab, "noteTranscriptSearch").visible, "the field stays")
            verify(!findChild(tab, "noteTranscriptPlaceholder").visible)
            tab.search.query = ""

            // The developer's layouts.
            const layouts = [[2, "txThreaded"], [3, "txKaraoke"], [4, "txTimestampRail"], [5, "txSpeakerPill"],
                             [6, "txTeleprompter"], [7, "txAvatarTimeline"], [8, "txCaptionHUD"], [9, "txScript"],
                             [10, "txLedger"], [11, "txSegmentedCards"], [12, "txThreaded"]]
            for (const l of layouts) {
                ReferenceTest.environment.developerSwitches.transcriptStyle = l[0]
                tryVerify(function() { return findChild(tab, l[1]) !== null }, 1000, "style " + l[0])
                // Each fills the tab's width and no more.
                const drawn = findChild(tab, l[1])
                compare(drawn.width, tab.width, "style " + l[0])
                verify(drawn.childrenRect.width <= tab.width + 0.5, "style " + l[0] + " no wider than the tab")
                if (l[0] <= 11)
                    shot(loader.item, "transcript-style-" + l[0])
            }
            // The rail: a divider between turns, none after the last.
            ReferenceTest.environment.developerSwitches.transcriptStyle = 4
            const dividers = findAll(findChild(tab, "txTimestampRail"), "railDivider", []).filter(d => d.visible)
            compare(dividers.length, 31)

            // Star: the toast, the store and the title's star.
            const starred = store.data(store.index(0, 0), 263)
            page.toggleStar()
            compare(store.data(store.index(0, 0), 263), !starred)
            compare(ReferenceTest.environment.toasts.title, starred ? "Star removed" : "Note starred")
            compare(findChild(loader.item, "readyTitleStar").visible, !starred)

            // The column, centred (its header is the window's top bar).
            const column = loader.item.column
            compare(column.width, 720)
            compare(column.x, (loader.item.width - 720) / 2)

            // The folder chip opens the picker below it.
            const chip = findChild(loader.item, "readyFolderChip")
            mouseClick(chip)
            const body = findChild(loader.item, "readyPhaseBody")
            tryVerify(function() { return body.folderPopover.opened }, 10000)
            verify(body.folderPopover.y > chip.mapToItem(null, 0, 0).y)
            shot(loader.item, "ready-folder-picker")
            body.folderPopover.close()
        }

        function test_4_titleCommitsOnce() {
            const store = ReferenceTest.environment.notesStore
            ReferenceTest.environment.mainView.openNoteById(store.data(store.index(0, 0), 257), "Today")
            open(false)
            const label = findChild(loader.item, "readyTitleLabel")
            const field = findChild(loader.item, "readyTitleField")
            mouseClick(label)
            tryVerify(function() { return field.visible && field.activeFocus }, 10000, "the field takes the focus")
            compare(field.text, page.title)
            field.selectAll()
            keyClick("R"); keyClick("e"); keyClick("n")
            let renames = 0
            const counter = function() { renames += 1 }
            page.titleChanged.connect(counter)
            keyClick(Qt.Key_Return)
            page.titleChanged.disconnect(counter)
            compare(page.title, "Ren")
            verify(label.visible)
            verify(!field.activeFocus)
            compare(store.data(store.index(0, 0), 258), "Ren")
            verify(renames >= 1)
        }

        function test_5_templatesAndLoupe() {
            const store = ReferenceTest.environment.notesStore
            ReferenceTest.environment.mainView.openNoteById(store.data(store.index(0, 0), 257), "Today")
            open(false)
            const picker = findChild(loader.item, "summaryTemplatePicker")
            // Each template in turn, picked from the Notes tab.
            const titles = ["1 to 1", "User interview", "Sales", "Brainstorm", "General"]
            for (const t of titles) {
                clickTab("Notes")
                mouseClick(picker)
                tryVerify(function() { return picker.menu.opened }, 10000)
                mouseClick(findChild(picker.menu.contentItem, "templateRow_" + t))
                compare(page.activeTab, 0, "back to the summary")
                verify(visibleOne("summaryRegenerating"), "the placeholder while it is made")
                tryVerify(function() { return visibleOne("notePageSummary") !== null }, 4000, t)
                compare(findChild(picker, "summaryTemplateTitle").text, t)
                tryVerify(function() { return findAll(loader.item, "summaryHeading", []).every(h => h.parent.parent.hidden === 0) }, 10000)
                shot(loader.item, "template-" + t.replace(/ /g, "-").toLowerCase())
            }
            // Picking the shown one changes nothing.
            mouseClick(picker)
            tryVerify(function() { return picker.menu.opened }, 10000)
            mouseClick(findChild(picker.menu.contentItem, "templateRow_General"))
            verify(!visibleOne("summaryRegenerating"))

            // The loupe: shown on hover, bars first, then the passage.
            const row = findAll(loader.item, "summaryBulletRow", []).filter(r => r.visible)[0]
            const loupe = findChild(row, "transcriptLoupe")
            compare(loupe.opacity, 0)
            mouseMove(row, 40, row.height / 2)
            tryVerify(function() { return loupe.opacity === 1 }, 10000)
            mouseClick(loupe)
            tryVerify(function() { return loupe.show }, 10000)
            const card = findChild(loupe.popover.contentItem, "transcriptPopoverContent")
            verify(card.isLoading)
            // The card has its final height before the first word shows.
            const height = loupe.popover.height
            verify(height < 300)
            tryVerify(function() { return !card.isLoading && card.displayed.length > 0 }, 10000)
            tryVerify(function() { return card.displayed === page.transcriptSnippet }, 10000)
            compare(loupe.popover.height, height)
            shot(loader.item, "loupe")
            loupe.popover.close()
            mouseClick(loupe)
            tryVerify(function() { return loupe.show }, 10000)
            verify(findChild(loupe.popover.contentItem, "transcriptPopoverContent").isLoading, "starts over")
            loupe.popover.close()
        }

        // The loupe's card opens below the loupe when it fits there, above
        // when only that side has room, and otherwise on the roomier side,
        // slid inside the window: it never runs past the window's edge.
        function test_5b_theLoupeCardStaysInsideTheWindow_data() {
            return [
                { tag: "room below", y: 40, words: 60, edge: Qt.TopEdge },
                { tag: "near the bottom", y: root.height - 80, words: 60, edge: Qt.BottomEdge },
                { tag: "room on neither side", y: root.height / 2, words: 90, edge: Qt.BottomEdge },
            ]
        }
        function test_5b_theLoupeCardStaysInsideTheWindow(data) {
            const words = []
            for (let i = 0; i < data.words; ++i)
                words.push("passage" + i)
            const loupe = createTemporaryObject(lonelyLoupe, root, { x: 500, y: data.y, snippet: words.join(" ") })
            mouseClick(loupe)
            tryVerify(function() { return loupe.show }, 10000)
            const pop = loupe.popover
            tryVerify(function() { return findChild(pop.contentItem, "transcriptPopoverContent") !== null }, 10000)
            waitForRendering(root)
            const windowHeight = pop.parent.height
            compare(pop.arrowEdge, data.edge)
            const top = loupe.mapToItem(pop.parent, 0, 0).y
            verify(pop.y >= 8, "top " + pop.y)
            verify(pop.y + pop.height <= windowHeight - 8, "bottom " + (pop.y + pop.height) + " of " + windowHeight)
            if (data.tag !== "room on neither side")
                verify(data.edge === Qt.TopEdge ? pop.y >= top + loupe.height : pop.y + pop.height <= top, "beside the loupe")
            if (data.tag === "near the bottom") {
                // The card lies in the window's overlay, beside this item.
                for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                    Theme.appearanceOverride = look[1]
                    waitForRendering(root)
                    grabImage(root.Window.contentItem).save(TestPaths.screenshotDir + "/reference-notepage-loupe-flipped-" + look[0] + ".png")
                }
                Theme.appearanceOverride = Theme.FollowDesktop
            }
            pop.close()
        }

        function test_2_liveNote() {
            const recording = ReferenceTest.environment.recording
            open(true)
            compare(page.phase, NotePageController.Phase.recording)
            verify(visibleOne("borderlessNotesCanvas"), "the Notes tab while recording")
            recording.startRecording()
            tryVerify(function() { return recording.statusName === "recording" }, 10000)
            const pill = findChild(loader.item, "notePageLivePill")
            tryVerify(function() { return pill.visible && pill.text.startsWith("Recording ") }, 10000)
            const wave = findChild(loader.item, "noteLiveWaveform")
            verify(wave.visible)
            // The bars stand at the mock's levels, not flat.
            tryVerify(function() { return waveBars(wave).some(h => h > 3) }, 10000, "the waveform follows the levels")
            clickTab("Transcript")
            // A pick slides the indicator with the tab spring; the page's
            // own switch to the summary eases over 0.2 s.
            compare(visibleOne("noteTabBar").indicatorDuration, Theme.reduceMotion ? 0 : Theme.tabAnimation.duration)
            const tab = visibleOne("noteTranscriptTab")
            verify(!findChild(tab, "noteTranscriptSearch").visible, "no search while recording")
            tryVerify(function() { return page.rows.count > 0 || page.speaking.count > 0 }, 10000, "the mock voices a line")
            shot(loader.item, "recording-transcript")

            mouseClick(findChild(loader.item, "pauseResumeButton"))
            compare(recording.statusName, "paused")
            tryVerify(function() { return pill.text.startsWith("Paused ") }, 10000)
            tryVerify(function() { return waveBars(wave).every(h => h === 3) }, 10000, "a paused session's line is flat")
            shot(loader.item, "paused")
            // On the fixed light pause grey the glyph keeps its light colour in dark.
            Theme.appearanceOverride = Theme.On
            const glyph = findChild(loader.item, "pauseResumeButton").children[0]
            compare(String(glyph.color), String(Theme.token("textBody", false)))
            Theme.appearanceOverride = Theme.FollowDesktop
            mouseClick(findChild(loader.item, "pauseResumeButton"))
            compare(recording.statusName, "recording")

            recording.userNotes = "# Plan\n- **ship** it\n[x](javascript:alert(1))"
            mouseClick(findChild(loader.item, "stopButton"))
            compare(page.phase, NotePageController.Phase.processing)
            compare(visibleOne("noteTabBar").indicatorDuration, Theme.reduceMotion ? 0 : 200)
            compare(findChild(loader.item, "processingTitle").text, "Untitled meeting")
            const steps = visibleOne("noteThinkingSteps")
            verify(steps, "the thinking steps on the Summary tab")
            verify(findChild(loader.item, "noteThinkingButton"))
            shot(loader.item, "processing")
            // The notes, line by line; only emphasis is styled.
            clickTab("Notes")
            const lines = findAll(visibleOne("markdownText"), "markdownLineText", [])
            compare(lines.length, 3)
            compare(lines[1].text, "<b>ship</b> it")
            verify(lines[2].text.indexOf("<a") < 0)
            shot(loader.item, "processing-notes")
            clickTab("Summary")
            tryVerify(function() { return page.phase === NotePageController.Phase.ready }, 10000, "the mock summary")
            verify(page.isLive)
            // The ready body's editor starts from the notes and writes nothing back.
            compare(recording.userNotes, "# Plan\n- **ship** it\n[x](javascript:alert(1))")
            shot(loader.item, "live-ready")
        }

        function test_3_canvasHintAndTapFocus() {
            pieces.visible = true
            canvas.text = ""
            canvas.isEditable = false
            waitForRendering(pieces)
            mouseClick(canvas, canvas.width - 8, canvas.height - 10)
            verify(!canvas.editor.editorFocused, "a read-only canvas takes no focus")
            canvas.isEditable = true
            mouseClick(canvas, canvas.width - 8, canvas.height - 10)
            tryVerify(function() { return canvas.editor.editorFocused }, 10000)
            shot(pieces, "canvas-empty")
            canvas.text = "   "
            shot(pieces, "canvas-blank")
            pieces.visible = false
        }

        function test_6_canvasLinesAreSpacedAndTheCaretStaysInView() {
            pieces.visible = true
            canvas.isEditable = true
            canvas.text = ""
            waitForRendering(pieces)
            mouseClick(canvas, 20, 10)
            tryVerify(function() { return canvas.editor.editorFocused }, 10000)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_B)
            const gap = function() {
                keyClick(Qt.Key_Up)
                const first = canvas.editor.cursorRectangle.y
                keyClick(Qt.Key_Down)
                return canvas.editor.cursorRectangle.y - first - lineMetrics.height
            }
            tryVerify(function() { return Math.abs(gap() - 3) <= 1 }, 10000, "3 between lines")
            // Typing past the bottom scrolls the caret back into sight.
            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Return)
            const scroller = canvas.scroller
            verify(scroller.contentY > 0)
            const caret = canvas.editor.cursorRectangle
            verify(caret.y >= scroller.contentY && caret.y + caret.height <= scroller.contentY + scroller.height + 1)
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(scroller.contentY, 0)
            canvas.text = ""
            pieces.visible = false
        }
    }
}
