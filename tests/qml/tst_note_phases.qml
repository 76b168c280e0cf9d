import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Mocks

// The note page's phase bodies over a scripted session: the bubbles' pinned
// sizes, the scheduled chips and link, the live tab's speaking bubbles, the
// processing tab's progress line, the finished note's transcript search;
// screenshots of every phase in light and dark.
Item {
    id: root
    width: 1000
    height: 760

    Loader { id: loader; anchors.fill: parent }
    Component { id: pageComponent; NotePage { model: root.fixture.page } } // qmllint disable unqualified
    property NotePageFixture fixture: null
    Component { id: fixtureComponent; NotePageFixture {} }

    Item {
        id: rowHost
        width: 700
        opacity: 0 // measured, not shown in the screenshots
        TranscriptBubbleRow { id: longMe; width: 700; isMe: true; time: "62:03"; text: "word ".repeat(200) }
        TranscriptBubbleRow { id: shortThem; y: 400; width: 700; isMe: false; time: "00:04"; text: "Hi" }
        TranscriptPanel {
            id: panel
            y: 500
            width: 700
            height: 300
            liveIndicator: true
            actions: [{ icon: "doc.on.doc", label: "Copy" }, { icon: "arrow.down", label: "", accessibleName: "Download" }]
            entries: ListModel {
                ListElement { time: "00:04"; text: "Good morning"; isMe: false }
                ListElement { time: "00:09"; text: "Morning, shall we start?"; isMe: true }
            }
        }
    }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f) return f
        }
        return null
    }
    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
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
            tc.grabImage(root).save(TestPaths.screenshotDir + "/note-phase-" + name + "-" + (dark ? "dark" : "light") + ".png")
        }
        Theme.appearanceOverride = Theme.FollowDesktop
    }

    TestCase {
        id: tc
        name: "NotePhases"
        when: windowShown

        function cleanup() { Theme.appearanceOverride = Theme.FollowDesktop }

        function test_bubbleRowSizes() {
            const bubble = root.find(longMe, "bubble")
            compare(bubble.width, 460)
            compare(bubble.x + bubble.width, 700 - 44 - 8) // the time to its right
            const time = root.find(longMe, "bubbleTime")
            compare(time.width, 44)
            compare(time.x, 700 - 44)
            const small = root.find(shortThem, "bubble")
            compare(small.x, 44 + 8)
            verify(small.width < 60)
            compare(root.find(shortThem, "bubbleTime").x, 0)
        }

        function test_scheduled() {
            const f = root.open()
            f.setStatus(1)
            f.setEvent(-60, "https://meet.google.com/abc-defg-hij")
            f.setUserNotes("Agenda: budget, hiring")
            // The page opened on the recording phase's transcript tab; the scheduled one keeps it.
            compare(root.fixture.page.activeTab, NotePageModel.NoteTab.transcript)
            verify(root.find(loader.item, "scheduledTranscriptPlaceholder"))
            root.fixture.page.activeTab = NotePageModel.NoteTab.notes
            waitForRendering(loader.item)
            verify(root.find(loader.item, "scheduledPhaseBody"))
            verify(root.find(loader.item, "inProgressChip").visible)
            compare(root.find(loader.item, "notStartedChip").visible, false)
            compare(root.find(loader.item, "meetingLinkPill").label, "Join Meet")
            verify(root.find(loader.item, "startTranscribingButton"))
            compare(root.fixture.page.activeTab, NotePageModel.NoteTab.notes)
            tryVerify(() => find(loader.item, "notesCanvasEdit") !== null)
            compare(root.find(loader.item, "notesCanvasEdit").text, "Agenda: budget, hiring")
            root.shoot("scheduled")
        }

        function test_recordingLive() {
            const f = root.open()
            f.setStatus(3)
            waitForRendering(loader.item)
            verify(root.find(loader.item, "liveTranscriptEmpty").visible)
            f.addLines(5)
            f.setSpeaking(false, true, "")
            waitForRendering(loader.item)
            const tab = root.find(loader.item, "liveTranscriptTab")
            verify(tab)
            // The new lines show at the page step's next beat.
            tryCompare(tab.list, "count", 5)
            tryVerify(() => findAll(loader.item, "speakingText", []).length === 1)
            const speaking = root.findAll(loader.item, "speakingText", [])[0]
            compare(speaking.content, "Guest's audio is speaking")
            f.setSpeaking(true, true, "and then we")
            tryVerify(() => findAll(loader.item, "speakingText", []).length === 2)
            root.shoot("recording")
        }

        // The waveform's ripple and the speaking bubbles' spinners move on
        // the page's one step, so they redraw the window in the same frames.
        function test_recordingAnimationsShareOneStep() {
            const f = root.open()
            f.setStatus(3)
            f.setSpeaking(true, true, "and then we")
            tryVerify(() => findAll(loader.item, "speakingText", []).length === 1)
            const spinnerText = root.findAll(loader.item, "speakingText", [])[0]
            const waveform = root.find(loader.item, "noteLiveWaveform")
            verify(waveform)
            verify(waveform.step !== null)
            verify(waveform.step.running)
            compare(spinnerText.step, waveform.step)
            // The page's step is wider than the spinner's frame; the
            // spinner still turns on it.
            const first = spinnerText.glyph
            tryVerify(() => spinnerText.glyph !== first)
        }

        function test_recordingErrorAboveThePhase() {
            const f = root.open()
            f.setStatus(3)
            waitForRendering(loader.item)
            const callout = root.find(loader.item, "recordingErrorCallout")
            verify(callout)
            compare(callout.visible, false)
            compare(callout.height, 0)
            f.setRecordingError("Part of this recording couldn’t be saved (write me.wav: No space left on device). The audio recorded until then is kept.")
            tryVerify(() => callout.visible)
            compare(find(loader.item, "recordingErrorText").text, fixture.page.recordingError)
            verify(callout.height > 20)
            compare(callout.width, find(loader.item, "notePageColumn").width)
            // The phase body starts below it.
            const body = find(loader.item, "phaseLoader")
            tryCompare(body, "y", callout.height)
            shoot("recording-error")
        }

        function test_processing() {
            const f = root.open()
            f.addLines(3)
            f.setStatus(5)
            waitForRendering(loader.item)
            verify(root.find(loader.item, "processingPhaseBody"))
            root.fixture.page.activeTab = NotePageModel.NoteTab.transcript
            waitForRendering(loader.item)
            const row = root.find(loader.item, "processingProgressRow")
            verify(row.visible)
            root.shoot("processing")
            f.setTranscriptionDone(true)
            compare(row.visible, false)
        }

        function test_readyTranscriptSearch() {
            const f = root.open()
            f.openStoredNote("Planning review", 8, "## Decisions\n- Ship the budget sheet")
            waitForRendering(loader.item)
            verify(root.find(loader.item, "readyPhaseBody"))
            root.shoot("ready-summary")
            root.fixture.page.activeTab = NotePageModel.NoteTab.transcript
            waitForRendering(loader.item)
            const tab = root.find(loader.item, "readyTranscriptTab")
            verify(tab)
            compare(tab.ownScroll, false)
            tab.model.query = "line 3"
            compare(tab.model.matches.count, 1)
            tab.model.query = "planning"
            root.shoot("ready-transcript-search")
            verify(root.fixture.events.indexOf("Dranivo Transcript Viewed") >= 0) // qmllint disable type
            verify(fixture.events.indexOf("Dranivo Transcript Searched") >= 0)
        }

        // What a screen reader is told: every line by side, time and text,
        // every control by what it does.
        function test_accessibleNames() {
            compare(shortThem.Accessible.role, Accessible.StaticText)
            compare(shortThem.Accessible.name, "Them, 00:04: Hi")
            compare(longMe.Accessible.name.indexOf("Me, 62:03: word word"), 0)
            const panelLines = root.findAll(panel, "transcriptLine", [])
            compare(panelLines.length, 2)
            compare(panelLines[1].Accessible.name, "Me, 00:09: Morning, shall we start?")
            compare(root.find(panel, "panelClose").Accessible.role, Accessible.Button)
            compare(root.find(panel, "panelClose").Accessible.name, "Close transcript")
            compare(root.find(panel, "liveBadge").Accessible.name, "Live")

            const f = root.open()
            f.openStoredNote("Planning review", 8, "## Decisions\n- Ship the budget sheet")
            waitForRendering(loader.item)
            const named = {
                "noteBack": [Accessible.Button, "Back"],
                "noteOptions": [Accessible.ButtonMenu, "Note options"],
                "readyTitle": [Accessible.Button, root.fixture.page.title],
                "copyTabButton": [Accessible.Button, null], // named by what it copies
            }
            for (const key in named) {
                const item = find(loader.item, key)
                verify(item, key)
                compare(item.Accessible.role, named[key][0], key)
                compare(item.Accessible.name, named[key][1] === null ? item.text : named[key][1], key)
                verify(item.Accessible.name !== "", key)
            }
            for (const tab of findAll(loader.item, "pillTab_Transcript", []).concat(findAll(loader.item, "pillTab_Summary", []))) {
                compare(tab.Accessible.role, Accessible.PageTab)
                verify(tab.Accessible.name !== "")
            }
            fixture.page.activeTab = NotePageModel.NoteTab.transcript
            waitForRendering(loader.item)
            const search = find(loader.item, "transcriptSearchInput")
            compare(search.Accessible.role, Accessible.EditableText)
            compare(search.Accessible.name, "Search transcript")
            const lines = findAll(loader.item, "transcriptLine", [])
            compare(lines.length, 8)
            for (const line of lines) {
                compare(line.Accessible.role, Accessible.StaticText)
                verify(/^(Me|Them), \d\d:\d\d: .+/.test(line.Accessible.name), line.Accessible.name)
            }
        }

        function test_readyLongTranscriptScrollsInside() {
            const f = root.open()
            f.openStoredNote("Long talk", 45, "")
            root.fixture.page.activeTab = NotePageModel.NoteTab.transcript
            waitForRendering(loader.item)
            const tab = root.find(loader.item, "readyTranscriptTab")
            verify(tab.ownScroll)
            const list = root.find(tab, "readyTranscriptList")
            tryVerify(() => list.count === 45)
            shoot("ready-transcript-long")
        }
    }
}
