import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Dashboard
import Velmora.MeetingDetection
import Velmora.ModelDownloadViews
import Velmora.Overlay
import Velmora.QuickAccess
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants

// The shared views in an engine without the application, each over a mock
// of the interface it binds to: what it shows, and what its controls ask of
// the interface.
Item {
    id: root
    width: 1000
    height: 800

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    MockParticipantsDirectory { id: people }
    // A property holds it: its base is no QML type, so it cannot sit among the children.
    readonly property MockRecordingSurface recordingSurface: MockRecordingSurface { id: recording }
    MockDownloadProgress { id: downloads; summaryProgress: 0.42; summaryBytes: 420000000 }
    MockMeetingDetections { id: detections }
    QuickAccessPreview { id: quick; recording: recording; downloads: downloads }
    RecordingOverlayPreview { id: overlay; recording: recording }
    MeetingOfferPreview { id: offers; detections: detections; recording: recording }

    ParticipantsPill { id: pill; x: 10; y: 10; store: people; noteId: "" }
    SummaryDownloadChipModel { id: summaryDownload; downloads: downloads }
    SummaryDownloadChip { id: chip; x: 10; y: 60; model: summaryDownload }
    RecordingOverlayView { id: overlayView; x: 880; y: 10; model: overlay.model }
    QuickAccessView { id: quickView; x: 10; y: 480; width: 612; height: 260; model: quick.model }
    MeetingDetectedNoticeCard { id: card; x: 400; y: 60; width: 380; model: offers.card }
    MeetingDetectedBanner { id: banner; x: 400; y: 200; width: 480; height: 144; model: offers.banner }
    Component {
        id: promptComponent
        MeNamePromptCard { anchors.fill: parent; participants: people } // qmllint disable unqualified
    }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) findAll(kids[i], name, out)
        if (item.contentItem && item.contentItem !== item) findAll(item.contentItem, name, out)
        return out
    }
    function find(item, name) { return findAll(item, name, [])[0] || null }

    TestCase {
        name: "SharedViews"
        when: windowShown

        function init() { recording.finish() }

        function test_participantsOverTheDirectory() {
            verify(root.find(pill, "addParticipantsChip").visible)
            people.addPeople("", ["Ada Lovelace", "Grace Hopper"])
            tryVerify(() => !find(pill, "addParticipantsChip").visible)
            verify(root.find(pill, "participantsCapsule").visible)
            verify(root.find(pill, "summaryText").text.indexOf("Ada") >= 0, root.find(pill, "summaryText").text)
        }

        function test_namePromptSavesThroughTheDirectory() {
            const prompt = createTemporaryObject(promptComponent, root)
            verify(prompt.viewModel.shouldShow)
            prompt.viewModel.draft = "  Sam  "
            prompt.viewModel.save()
            compare(people.userName, "Sam")
            compare(people.names("")[0], "Sam")
            verify(!prompt.viewModel.shouldShow || !people.namePromptAnswered)
            prompt.viewModel.skip()
            verify(people.namePromptAnswered)
            verify(!prompt.viewModel.shouldShow)
        }

        function test_downloadChipFollowsTheProgress() {
            verify(chip.visible)
            compare(chip.model.pillText, "Setting up AI · 42%")
            chip.model.pauseOrResume()
            compare(downloads.calls, ["pause"])
            verify(chip.model.paused)
            downloads.failOnNetwork()
            verify(chip.model.failed)
            compare(chip.model.pillText, "Retry")
            chip.model.retry()
            compare(downloads.calls, ["pause", "retry"])
            downloads.summaryProgress = 1
            verify(!chip.visible)
            downloads.summaryProgress = 0.42
        }

        function test_quickAccessRecordsAndSaves() {
            const action = root.find(quickView, "quickAccessAction")
            // Only the speech model holds a recording back.
            compare(action.title, "Record")
            downloads.transcriptionProgress = 0.5
            compare(action.title, "Models downloading\u2026 50%")
            downloads.transcriptionProgress = 1
            compare(action.title, "Record")
            quick.model.text = "standup notes"
            quick.model.triggerAction()
            compare(recording.calls[recording.calls.length - 1], "start quickAccess standup notes")
            verify(recording.active)
            verify(quick.model.isRecordingActive)
            // While recording the bar shows the elapsed time from the surface's start.
            recording.startedAt = new Date(Date.UTC(2025, 0, 1, 9, 0, 0))
            quick.now = new Date(Date.UTC(2025, 0, 1, 9, 1, 5))
            quick.tick()
            compare(root.find(quickView, "quickAccessElapsed").text, "1:05")
            quick.model.text = "standup notes, blockers"
            compare(quick.liveNotes, "standup notes, blockers")
            quick.model.stop()
            compare(quick.calls, ["stop"])
            recording.finish()
            quick.model.text = "buy milk"
            verify(quick.model.returnPressed(false, false))
            compare(quick.savedNotes, ["buy milk"])
            quick.canRecord = false
            compare(action.title, "Grant mic & screen access")
            quick.canRecord = true
            downloads.summaryProgress = 0.42
        }

        function test_overlayStopsTheSurface() {
            recording.record()
            recording.levels = [0.9, 0.9, 0.9, 0.9, 0.9]
            // While recording, the pill shows new levels on its next tick.
            tryVerify(function() { return overlay.model.barHeights[1] > 12 }, 5000,
                      "loud levels raise the middle bar: " + overlay.model.barHeights)
            const before = recording.calls.length
            mouseClick(find(overlayView, "overlayStop"))
            // The stop reaches the surface on the next turn, once the tap handler has returned.
            tryVerify(function() { return recording.calls.length > before })
            compare(recording.calls.slice(before), ["stop floatingPanel"])
            compare(overlay.mainWindowRequests, 1)
            recording.levels = []
        }

        function test_meetingOffersOverTheDetection() {
            verify(!card.model.shown)
            detections.detect("zoom")
            verify(card.model.shown)
            compare(root.find(card, "meetingDetectedSubtitle").text, "Zoom")
            // The banner follows on the next turn.
            tryCompare(offers.banner, "title", "Meeting detected")
            card.model.takeNote()
            verify(recording.active)
            compare(offers.autoStopOrigins, ["us.zoom.xos|Zoom"])
            verify(!detections.detected)
            recording.finish()
            detections.detect("zoom")
            card.model.dismiss()
            compare(detections.calls.slice(-2), ["snooze us.zoom.xos", "clear"]) // qmllint disable type
        }

        // A floating window's root is its own palette's root: without the
        // design's colours there, Controls' tips come up pale yellow.
        function test_controlsTipsInEachFloatingViewAreTheDesignsDarkTip() {
            for (const view of [overlayView, quickView, banner]) {
                const tip = Qt.createQmlObject('import QtQuick.Controls; ToolTip { text: "Help" }', view)
                compare(tip.palette.toolTipBase, Theme.toolTipFill, view)
                compare(tip.palette.toolTipText, Theme.toolTipText, view)
                tip.destroy()
            }
        }

        function test_screenshots() {
            people.addPeople("", ["Linus"])
            detections.detect("teams")
            recording.record()
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                wait(100)
                grabImage(root).save(TestPaths.screenshotDir + "/shared-views-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            recording.finish()
        }
    }
}
