/*
 * Drives the meeting detector with fakes for the microphone, the front window, the browser's
 * accessible tree and the recording, on a scheduler that the tests step by hand. There are two
 * ways to a detection: a microphone change starts a settle scan whose find is confirmed 1.5
 * seconds later, and a window activation is judged after five seconds. Both publish into the same
 * detection state, which also holds the switches that can block them. Because time is stepped, the
 * tests can look just before and just after a deadline.
 */
#include "DetectionFixture.h"

using Status = MeetingRecording::Status;

// Detection over (what records from the microphone, the recording status,
// the active window, what the browser shows): what is published after the
// triggers have settled.
TEST(MeetingDetector, DetectionTable)
{
    struct Case
    {
        const char *name;
        QList<MicrophoneClient> clients;
        Status status;
        std::optional<ActiveWindowInfo> window;
        // When empty, the browser is given no page at all.
        QString chromeAddress;
        bool camera;
        bool activate; // the window became active (else: the microphone changed)
        QString expected;
    };
    const auto zoomWindow = FakeFrontmostWindow::of(QStringLiteral("zoom"), QStringLiteral("zoom"));
    // The number 700 ties this window to the browser's accessible tree, which is filed under the
    // same number.
    const auto chromeWindow = FakeFrontmostWindow::of(QStringLiteral("chrome"), QStringLiteral("Google-chrome"), {}, 700);
    const auto editor = FakeFrontmostWindow::of(QStringLiteral("gedit"), QStringLiteral("Gedit"));
    // The last column is what rig.detected() returns: "-" for no detection, and for a browser its
    // name and the meeting service. An activated Zoom window is not enough by itself; a camera or
    // a microphone in use must back it, and the microphone may be held by another application. In
    // the Teams row the recorder comes first in the list and is passed over. The look-alike host
    // begins with the whole of meet.google.com, so comparing only the start of the host would
    // wrongly accept it.
    const Case cases[] = {
        {"zoom on the microphone", {zoomClient()}, Status::idle, editor, {}, false, false, QStringLiteral("Zoom")},
        {"teams on the microphone", {recorderClient(), teamsClient()}, Status::idle, editor, {}, false, false,
         QStringLiteral("Microsoft Teams")},
        {"a voice recorder is no meeting", {recorderClient()}, Status::idle, editor, {}, false, false, QStringLiteral("-")},
        {"nothing while recording", {zoomClient()}, Status::recording, editor, {}, false, false, QStringLiteral("-")},
        {"nothing while scheduled", {zoomClient()}, Status::scheduled, zoomWindow, {}, true, true, QStringLiteral("-")},
        {"nothing while summarizing", {zoomClient()}, Status::summarizing, editor, {}, false, false, QStringLiteral("-")},
        {"zoom activated with a camera on", {}, Status::idle, zoomWindow, {}, true, true, QStringLiteral("Zoom")},
        {"zoom activated, no device in use", {}, Status::idle, zoomWindow, {}, false, true, QStringLiteral("-")},
        {"zoom activated while another app records", {recorderClient()}, Status::idle, zoomWindow, {}, false, true, QStringLiteral("Zoom")},
        {"chrome on a meeting", {chromeClient()}, Status::idle, chromeWindow, QStringLiteral("https://meet.google.com/abc-defg-hij"), false,
         false, QStringLiteral("Chrome / Google Meet")},
        {"chrome activated on a zoom web client", {}, Status::idle, chromeWindow, QStringLiteral("https://app.zoom.us/wc/123/join"), true,
         true, QStringLiteral("Chrome / Zoom")},
        {"chrome on the news", {chromeClient()}, Status::idle, chromeWindow, QStringLiteral("https://news.example/today"), false, false, QStringLiteral("-")},
        {"chrome on a look-alike host", {chromeClient()}, Status::idle, chromeWindow,
         QStringLiteral("https://meet.google.com.evil.example/abc"), false, false, QStringLiteral("-")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DetectionRig rig;
        // Status, camera and page are in place before start(), so the detector never runs under
        // another arrangement.
        rig.recording.setStatus(c.status);
        rig.cameraOn = c.camera;
        if (!c.chromeAddress.isEmpty())
            rig.chromeShows(c.chromeAddress);
        rig.start();
        // For an activation the clients are set first, so that the microphone is already in use
        // when the window is judged. In the other branch the window is assigned without being
        // announced, which leaves the microphone change as the only trigger.
        if (c.activate) {
            rig.mic.set(c.clients);
            rig.frontmost.activate(c.window);
        } else {
            rig.frontmost.window = c.window;
            rig.mic.set(c.clients);
        }
        // Ten seconds outlast both paths: at most 3.5 s of settling plus 1.5 s of confirmation, or
        // 5 s after an activation.
        rig.scheduler.advance(10'000);
        EXPECT_EQ(rig.detected(), c.expected);
    }
}

TEST(MeetingDetector, TheGateSkipsDisabledPausedExcludedAndSnoozedApplications)
{
    struct Case
    {
        const char *name;
        std::function<void(DetectionRig &)> arrange;
        bool detects;
    };
    const Case cases[] = {
        {"open gate", [](DetectionRig &) {}, true},
        {"detection off", [](DetectionRig &r) { r.state.setEnabled(false); }, false},
        {"paused", [](DetectionRig &r) { r.state.setPaused(true); }, false},
        {"excluded", [](DetectionRig &r) { r.state.setExcluded(true, QStringLiteral("us.zoom.xos")); }, false},
        {"excluded in another case", [](DetectionRig &r) { r.state.setExcluded(true, QStringLiteral("US.ZOOM.XOS")); }, true},
        {"snoozed", [](DetectionRig &r) { r.state.snooze(QStringLiteral("us.zoom.xos")); }, false},
        {"snoozed half an hour ago",
         [](DetectionRig &r) {
             // The snooze is exactly 1,800,000 ms old when Zoom reaches the microphone, which is
             // the first moment it no longer counts.
             r.state.snooze(QStringLiteral("us.zoom.xos"));
             r.scheduler.advance(1'800'000);
         },
         true},
        {"dictation holds the microphone", [](DetectionRig &r) { r.detector.isDictationActive = [] { return true; }; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DetectionRig rig;
        rig.start();
        // Arranged after start() but before the microphone changes, so the detector must consult
        // the gate when the trigger comes and not only when it starts. The exclusion in capitals
        // blocks nothing, because bundle IDs are compared exactly.
        c.arrange(rig);
        rig.mic.set({zoomClient()});
        rig.scheduler.advance(5'000);
        EXPECT_EQ(rig.detected(), c.detects ? QStringLiteral("Zoom") : QStringLiteral("-"));
    }
}

TEST(MeetingDetector, AudioCandidatesAreConfirmedOnlyWhileStillOnTheMicrophone)
{
    DetectionRig rig;
    rig.start();
    // Teams comes up at the third settle look (1 s after the change).
    rig.mic.set({recorderClient()});
    rig.scheduler.advance(1'000);
    // Assigning the list changes what the next look finds without announcing a change, whereas
    // set() announces it and starts a scan. Here Teams has to be found by the scan already
    // running: nothing is pending 1,400 ms after the change, and at 1,500 ms a candidate is.
    rig.mic.list = {teamsClient()};
    rig.scheduler.advance(400);
    EXPECT_FALSE(rig.detector.hasPending(MeetingDetector::Source::audio));
    rig.scheduler.advance(100);
    EXPECT_TRUE(rig.detector.hasPending(MeetingDetector::Source::audio));
    // It lets go before the 1.5-second confirmation: nothing.
    rig.mic.list = {};
    // The confirmation reads the clients again and finds none, so the candidate is dropped. The
    // scan ended when it found the candidate and does not resume.
    rig.scheduler.advance(1'500);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
    EXPECT_FALSE(rig.detector.isSettling());

    // The settle scan gives up after eight looks over 3.5 seconds.
    rig.mic.set({recorderClient()});
    rig.scheduler.advance(3'500);
    EXPECT_FALSE(rig.detector.isSettling());
    // Teams arrives after the last look and without an announcement, so nothing is left running
    // that could notice it.
    rig.mic.list = {teamsClient()};
    rig.scheduler.advance(5'000);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
}

TEST(MeetingDetector, MicrophoneChangesStartNothingWhileADetectionShows)
{
    DetectionRig rig;
    rig.start();
    rig.mic.set({zoomClient()});
    rig.scheduler.advance(2'000);
    ASSERT_EQ(rig.detected(), QStringLiteral("Zoom"));
    // Kept to show below that the detection is still the same one: a second detection would carry
    // a later time. The assertion above also guards this access to the optional.
    const QDateTime first = rig.state.currentDetection()->detectedAt;
    rig.mic.set({zoomClient(), teamsClient()});
    // Checked straight after the change, since a scan that had started and finished would no
    // longer show after the five seconds.
    EXPECT_FALSE(rig.detector.isSettling());
    rig.scheduler.advance(5'000);
    EXPECT_EQ(rig.state.currentDetection()->detectedAt, first);
}

TEST(MeetingDetector, ActivationWaitsFiveSecondsAndNeedsTheAppStillInFront)
{
    DetectionRig rig;
    rig.cameraOn = true;
    rig.start();
    const auto zoomWindow = FakeFrontmostWindow::of(QStringLiteral("zoom"), QStringLiteral("zoom"));
    rig.frontmost.activate(zoomWindow);
    rig.scheduler.advance(4'999);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
    // The editor comes to the front one millisecond before the wait for Zoom ends. The step of 10
    // ms passes that deadline, and Zoom is not published because it is no longer in front.
    rig.frontmost.activate(FakeFrontmostWindow::of(QStringLiteral("gedit"), QStringLiteral("Gedit")));
    rig.scheduler.advance(10);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));

    // Activated twice within five seconds: only the second counts.
    rig.frontmost.activate(zoomWindow);
    rig.scheduler.advance(3'000);
    rig.frontmost.activate(zoomWindow);
    // Counted from the first activation this is 5,500 ms, so its wait would have ended at 5,000.
    // The second came at 3,000 and is due at 8,000, which the next step reaches.
    rig.scheduler.advance(2'500);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
    rig.scheduler.advance(2'500);
    EXPECT_EQ(rig.detected(), QStringLiteral("Zoom"));
    // The detection is stamped when it is published, not when the window was activated.
    EXPECT_EQ(rig.state.currentDetection()->detectedAt, rig.scheduler.now());
}

TEST(MeetingDetector, ABrowserWhoseFocusedWindowShowsAnotherSiteIsNotInAMeeting)
{
    DetectionRig rig;
    // Both windows belong to the same browser, and only the news window carries the focus flag.
    // The Teams address in the other window must not count, although Chrome is on the microphone.
    FakeNode news{AccessibleElement::Role::window, QStringLiteral("News"), QStringLiteral("https://news.example/"), {}, true, {}};
    FakeNode teams{AccessibleElement::Role::window, QStringLiteral("Teams"), QStringLiteral("https://teams.microsoft.com/l/meetup"), {}, false, {}};
    rig.tree.apps[700] = FakeNode{AccessibleElement::Role::application, {}, {}, {}, false, {news, teams}};
    rig.start();
    rig.mic.set({chromeClient()});
    rig.scheduler.advance(5'000);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
}

TEST(MeetingDetector, CheckNowAfterARecordingFindsTheMeetingAgain)
{
    DetectionRig rig;
    rig.start();
    rig.recording.setStatus(Status::recording);
    // This change comes while recording and leads to no detection. The client list then stays as
    // it is, so no further microphone change will bring Zoom up again.
    rig.mic.set({zoomClient()});
    rig.scheduler.advance(5'000);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
    rig.recording.setStatus(Status::idle);
    rig.detector.checkNow();
    // checkNow() finds Zoom with its first look, so only the 1,500 ms confirmation remains:
    // nothing at 1,499, and Zoom one millisecond later.
    rig.scheduler.advance(1'499);
    EXPECT_EQ(rig.detected(), QStringLiteral("-"));
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.detected(), QStringLiteral("Zoom"));
}

TEST(MeetingDetector, TheWatcherFollowsTheEnabledFlagAndTrustIsPolled)
{
    DetectionRig rig;
    rig.start();
    EXPECT_TRUE(rig.mic.watching);
    rig.state.setEnabled(false);
    EXPECT_FALSE(rig.mic.watching);
    rig.state.setEnabled(true);
    EXPECT_TRUE(rig.mic.watching);
    // One start came from start() and one from switching detection on again. The window observer
    // is not restarted with the flag and stays at one.
    EXPECT_EQ(rig.mic.starts, 2);
    EXPECT_EQ(rig.frontmost.starts, 1);

    rig.tree.trusted = false;
    // Nothing announces the lost trust; the poll has picked it up within 500 ms.
    rig.scheduler.advance(500);
    EXPECT_FALSE(rig.state.accessibilityTrusted());
    // Without the accessibility bus a browser is judged by its window title.
    rig.frontmost.window = FakeFrontmostWindow::of(QStringLiteral("chrome"), QStringLiteral("Google-chrome"),
                                                   QStringLiteral("Meet - abc-defg-hij - Google Chrome"), 700);
    rig.mic.set({chromeClient()});
    rig.scheduler.advance(5'000);
    EXPECT_EQ(rig.detected(), QStringLiteral("Chrome / Google Meet"));
    // Judging by the title must leave the accessible tree alone: not a single read is allowed, not
    // even a failed one.
    EXPECT_EQ(rig.tree.reads, 0);
}
