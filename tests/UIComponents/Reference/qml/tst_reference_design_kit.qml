import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.NoteScreen
import Velmora.Updates
import Velmora.Design
import Velmora.Reference.MainWindow
import Velmora.Reference.States

// The design kit page's buttons and lists over the runner's environment: the
// canned notes, the accent switch, the toast and a mock recording from start
// to the canned summary, on the note page too.
Item {
    id: root
    // Tall enough that every button of the view is on screen.
    width: 1280
    height: 1400

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: DesignKitPage { environment: ReferenceTest.environment }
    }

    TestCase {
        name: "DesignKitPage"
        when: windowShown

        function cleanup() {
            ReferenceTest.environment.recording.dismissSession()
            loader.item.showNotePage = false
        }

        function test_notesListShowsTheCannedNotes() {
            const list = findChild(loader.item, "notesList")
            verify(list)
            compare(list.count, 9)
            compare(list.count, ReferenceTest.environment.notesStore.rowCount())
        }

        function test_accentAndToastButtons() {
            const root = ReferenceTest.environment.root
            const toggle = findChild(loader.item, "accentToggle")
            const before = root.buttonAccent
            mouseClick(toggle)
            verify(root.buttonAccent !== before)
            mouseClick(toggle)
            compare(root.buttonAccent, before)

            mouseClick(findChild(loader.item, "raiseToast"))
            tryVerify(function() { return ReferenceTest.environment.toasts.hasToast && ReferenceTest.environment.toasts.title === "Summary copied" }, 10000, "the toast")
        }

        function test_mockRecordingFromStartToSummary() {
            const view = loader.item
            const status = findChild(view, "recordStatus")
            const pause = findChild(view, "recordPause")
            const stop = findChild(view, "recordStop")
            const dismiss = findChild(view, "recordDismiss")
            verify(!pause.enabled)
            verify(!dismiss.enabled)
            mouseClick(findChild(view, "recordStart"))
            verify(status.text.startsWith("preparing"))
            tryVerify(function() { return status.text.startsWith("recording") }, 10000, "recording")
            // The first line ends within the longest utterance the mock speaks.
            tryVerify(function() { return findChild(view, "streamedLines").text !== "" }, 12000, "a streamed line")
            const bars = findChild(view, "levelBars")
            compare(bars.children.length, 25) // 24 bars and the repeater
            mouseClick(pause)
            verify(status.text.startsWith("paused"))
            compare(pause.text, "Resume")
            mouseClick(pause)
            verify(status.text.startsWith("recording"))

            mouseClick(stop)
            verify(status.text.startsWith("summarizing"))
            verify(!stop.enabled)
            verify(dismiss.enabled)
            const summary = findChild(view, "summaryTitle")
            tryVerify(function() { return summary.visible }, 10000, "the canned summary")
            verify(summary.text.length > "Summary: ".length)
            mouseClick(dismiss)
            verify(status.text.startsWith("idle"))
            verify(!summary.visible)
        }

        function test_foldersAndTheStoredSwitch() {
            const view = loader.item
            const store = ReferenceTest.environment.folderStore
            const list = findChild(view, "folderList")
            const before = store.count
            mouseClick(findChild(view, "newFolder"))
            mouseClick(findChild(view, "newFolder"))
            compare(store.count, before + 2)
            compare(list.count, store.count)
            waitForRendering(list)
            const detection = ReferenceTest.environment.meetingDetection
            const was = detection.enabled
            mouseClick(findChild(view, "detectionSwitch"))
            compare(detection.enabled, !was)
            mouseClick(findChild(view, "detectionSwitch"))
            compare(detection.enabled, was)
        }

        // "Download again" runs the simulated download to its end: 48 ticks of 50 ms.
        function test_mockDownloadRuns() {
            const view = loader.item
            const download = ReferenceTest.environment.modelDownload
            verify(download.isComplete)
            mouseClick(findChild(view, "downloadFresh"))
            verify(!download.isComplete)
            tryVerify(function() { return download.transcriptionStatusName === "downloading" }, 10000)
            const pause = findChild(view, "downloadPause")
            mouseClick(pause)
            verify(download.isPaused)
            compare(pause.text, "Resume")
            mouseClick(pause)
            verify(!download.isPaused)
            tryVerify(function() { return download.isComplete && !download.running }, 10000, "the run's end")
            compare(findChild(view, "downloadBar").width, 200)
        }

        function test_updateNotice() {
            const view = loader.item
            const card = findChild(view, "updateCard")
            verify(!card.visible)
            mouseClick(findChild(view, "updateSample" + AppUpdateState.Sample.optional))
            verify(card.visible)
            const bannerHost = findChild(view, "bannerHost")
            tryVerify(function() { return bannerHost.height > 40 }, 10000, "the banner above the page")
            ReferenceTest.environment.appUpdate.dismiss()
            verify(!card.visible)
            tryCompare(bannerHost, "height", 0, 10000, "the banner leaves once put away")
            mouseClick(findChild(view, "updateSample" + AppUpdateState.Sample.required))
            verify(card.visible)
            ReferenceTest.environment.appUpdate.dismiss()
            verify(card.visible)
            mouseClick(findChild(view, "updateSample" + AppUpdateState.Sample.none))
            verify(!card.visible)
        }

        // The application's note page follows the same mock recording.
        function test_notePageOverTheMockRecording() {
            const view = loader.item
            mouseClick(findChild(view, "showNotePage"))
            const page = findChild(view, "notePage")
            verify(page)
            const model = ReferenceTest.environment.notePage
            ReferenceTest.environment.recording.startRecording()
            compare(model.phase, NotePageModel.Phase.recording)
            tryVerify(function() { return ReferenceTest.environment.recording.statusName === "recording" }, 10000)
            ReferenceTest.environment.recording.stopRecording()
            compare(model.phase, NotePageModel.Phase.processing)
            tryCompare(model, "phase", NotePageModel.Phase.ready, 10000)
            verify(model.hasSummary)
            waitForRendering(view)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-note-page.png")
            mouseClick(findChild(view, "backFromNotePage"))
            verify(!view.showNotePage) // qmllint disable type
            verify(findChild(view, "notesList"))
        }
    }
}
