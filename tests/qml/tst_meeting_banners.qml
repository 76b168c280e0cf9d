import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.MeetingDetection
import Velmora.Design
import Velmora.Mocks

// The meeting-detected card (400 × 64 inside its 40-point margin) in its
// three shapes, and the meeting-ended card (440 × 64): pinned sizes, texts,
// the countdown bar, the drag, and screenshots in light and dark.
Item {
    id: root
    width: 560
    height: 320

    MeetingBannerFixture { id: fixture }

    Rectangle {
        anchors.fill: parent
        color: Theme.dark ? "#000000" : "#E5E7EB"
    }
    MeetingDetectedBanner {
        id: detected
        model: fixture.detected
        now: function() { return fixture.startedAtMs + root.elapsedMs }
    }
    MeetingEndingBanner {
        id: ending
        y: 150
        model: fixture.ending
    }
    property real elapsedMs: 0

    TestCase {
        name: "MeetingBanners"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function visibleIn(name) {
            var item = find(detected, name)
            return item !== null && item.visible
        }
        function cleanup() {
            Theme.appearanceOverride = Theme.FollowDesktop
            fixture.setStarting(false)
            root.elapsedMs = 0
            detected.dragOffset = 0
        }

        function test_audioPromptShape() {
            fixture.showAudio("Chrome \u00B7 Google Meet")
            waitForRendering(detected)
            var card = find(detected, "bannerCard")
            compare(card.x, 40)
            compare(card.y, 40)
            compare(card.width, 400)
            compare(card.height, 64)
            compare(find(detected, "bannerTitle").text, "Meeting detected")
            compare(find(detected, "bannerSubtitle").text, "Chrome \u00B7 Google Meet")
            verify(visibleIn("closeButton"))
            verify(!visibleIn("providerIcon"))
            verify(visibleIn("bannerDivider"))
            verify(visibleIn("newNoteButton"))
            verify(!visibleIn("splitButton"))
            compare(find(detected, "newNoteText").text, "New note")
            compare(find(detected, "closeButton").x, 10)
            // The button ends 14 from the card's right edge.
            var button = find(detected, "newNoteButton")
            var right = button.mapToItem(card, button.width, 0).x
            compare(Math.round(right), 400 - 14)
            grabImage(root).save(TestPaths.screenshotDir + "/meeting-banners-light.png")
        }

        function test_calendarShapes() {
            fixture.showCalendar("Design review", "https://meet.google.com/abc-defg-hij")
            waitForRendering(detected)
            verify(visibleIn("providerIcon"))
            verify(!visibleIn("closeButton"))
            verify(!visibleIn("bannerDivider"))
            verify(visibleIn("splitButton"))
            compare(find(detected, "joinText").text, "Join & take notes")
            compare(find(detected, "providerIcon").x, 14)

            fixture.showCalendar("Design review", "https://video.example/room")
            verify(!visibleIn("providerIcon"))
            verify(visibleIn("closeButton"))
            verify(visibleIn("bannerDivider"))
            verify(visibleIn("splitButton"))
            Theme.appearanceOverride = Theme.On
            waitForRendering(detected)
            grabImage(root).save(TestPaths.screenshotDir + "/meeting-banners-dark.png")
        }

        function test_longTitleIsElided() {
            fixture.showCalendar("A very long event title that does not fit into the card at all, not even close", "")
            waitForRendering(detected)
            var title = find(detected, "bannerTitle")
            verify(title.truncated)
            compare(title.lineCount, 1)
        }

        function test_startingAndTheCountdownBar() {
            fixture.showAudio("Zoom")
            fixture.setStarting(true)
            compare(find(detected, "newNoteText").text, "Starting\u2026")
            var taps = fixture.takeNotes
            mouseClick(find(detected, "newNoteButton"))
            compare(fixture.takeNotes, taps, "ignored while starting")
            fixture.setStarting(false)
            mouseClick(find(detected, "newNoteButton"))
            compare(fixture.takeNotes, taps + 1)

            var bar = find(detected, "countdownBar")
            root.elapsedMs = 15000
            tryCompare(bar, "width", 200)
            root.elapsedMs = 30000
            tryCompare(bar, "width", 0)
            root.elapsedMs = -5000
            tryCompare(bar, "width", 400)
        }

        function test_dragDismissesBeyondTheThreshold() {
            fixture.showAudio("Zoom")
            var card = find(detected, "bannerCard")
            // Dragged where the card rests (the card itself moves away under the pointer).
            var surface = find(detected, "dragSurface")
            var snoozes = fixture.snoozes
            mouseDrag(surface, 100, 30, -80, 0)
            compare(card.x, 40, "a drag to the left does not move the card")
            mouseDrag(surface, 100, 30, 60, 0)
            tryCompare(detected, "dragOffset", 0)
            compare(fixture.snoozes, snoozes)
            mouseDrag(surface, 100, 30, 160, 0)
            compare(fixture.snoozes, snoozes + 1)
            compare(detected.dragOffset, 160)
            compare(card.opacity, 0.35)
        }

        function test_meetingEndedCard() {
            fixture.setRemaining(7)
            waitForRendering(ending)
            var card = find(ending, "endingCard")
            compare(card.x, 40)
            compare(card.width, 440)
            compare(card.height, 64)
            compare(find(ending, "endingTitle").text, "Meeting ended")
            compare(find(ending, "endingCountdown").text, "Stopping recording in 7s")
            compare(find(ending, "endingIcon").x, 14)
            var keep = find(ending, "keepRecordingButton")
            compare(Math.round(keep.x + keep.width), 440 - 14)
            fixture.setRemaining(0)
            compare(find(ending, "endingCountdown").text, "Stopping recording in 0s")
            var keeps = fixture.keeps
            mouseClick(keep)
            compare(fixture.keeps, keeps + 1)
            verify(find(ending, "endingProgress").width <= 440)
        }
    }
}
