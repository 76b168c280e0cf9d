/*
 * Plays a recording that was started for a meeting application and checks when the application's
 * absence from the microphone stops it. The controller polls the microphone clients on the stepped
 * scheduler: once the application has been seen, two misses in a row open a banner with a
 * seven-second countdown, and its end stops the recording. Tests change the client list between
 * steps and read the stop count of the fake recording and the log of the fake panel.
 */
#include "DetectionFixture.h"

#include "MeetingDetection/MeetingAutoStopController.h"

namespace {

using Status = MeetingRecording::Status;

// Holds the real controller and probe over fakes; members the controller uses are declared before
// it and so outlive it.
struct StopRig
{
    SteppedScheduler scheduler;
    FakeMicrophoneClients mic;
    MicrophoneClientProbe probe{mic};
    FakeMeetingRecording recording;
    // Shared with the panels, which the controller owns, so that what they logged can still be
    // read after it has dropped them.
    std::shared_ptr<FakeBannerPanel::Log> panel = std::make_shared<FakeBannerPanel::Log>();
    MeetingAutoStopController controller{MeetingAutoStopController::Dependencies{
        &probe, [this](MeetingEndingBannerViewState &) { return std::make_unique<FakeBannerPanel>(panel); }, &scheduler,
        [] { return std::optional<QRectF>(QRectF(0, 0, 1440, 875)); }}};

    StopRig() { controller.observeRecording(&recording); }

    // A recording started for Zoom, with Zoom on the microphone.
    void recordZoom()
    {
        // Returns before any poll has run: Zoom is in the list but has not been seen yet. A test
        // must step 3 seconds before clearing the list if the absence is to count.
        recording.setStatus(Status::recording);
        recording.setAutoStopOrigin(MeetingRecording::AutoStopOrigin{QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")});
        mic.list = {zoomClient()};
        drainEvents();
    }
    // Drains after advancing, so that what the due timers queued has arrived when the caller
    // checks. A step of 3,000 covers one poll.
    void step(qint64 ms)
    {
        scheduler.advance(ms);
        drainEvents();
    }
};

} // namespace

TEST(MeetingAutoStop, CountsDownSevenSecondsAfterTwoMissesThenStops)
{
    StopRig rig;
    rig.recordZoom();
    ASSERT_TRUE(rig.controller.isWatching());
    rig.step(3'000); // seen
    rig.mic.list = {};
    rig.step(3'000); // first miss
    EXPECT_FALSE(rig.controller.graceActive());
    rig.step(3'000); // second miss
    ASSERT_TRUE(rig.controller.graceActive());
    EXPECT_EQ(rig.panel->presented, 1);
    // Here y grows upwards: the panel ends at 940 + 520 = 1460 and 751 + 144 = 895, which is 20
    // beyond the right and top edges of the visible frame.
    EXPECT_EQ(rig.panel->presentations[0].frame, QRectF(1440 - 500, 875 - 124, 520, 144));
    EXPECT_EQ(rig.controller.viewState().appName(), QStringLiteral("Zoom"));
    EXPECT_EQ(rig.controller.viewState().countdownText(), QStringLiteral("Stopping recording in 7s"));
    QList<int> shown;
    // Connected when the countdown already stands at 7, so the first value collected is 6.
    QObject::connect(&rig.controller.viewState(), &MeetingEndingBannerViewState::remainingSecondsChanged,
                     [&] { shown << rig.controller.viewState().remainingSeconds(); });
    // One millisecond short of seven seconds, to pin down the moment of the stop.
    rig.step(6'999);
    EXPECT_EQ(rig.recording.stops, 0);
    rig.step(1);
    EXPECT_EQ(shown, (QList<int>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(rig.controller.viewState().countdownText(), QStringLiteral("Stopping recording in 0s"));
    EXPECT_EQ(rig.controller.viewState().accessibleName(),
              QStringLiteral("Velmora: meeting ended. Stopping recording in 0 seconds."));
    EXPECT_EQ(rig.recording.stops, 1);
    EXPECT_FALSE(rig.controller.isBannerShowing());
    EXPECT_FALSE(rig.controller.isWatching()) << "summarizing ends the watch";
    // Long enough for many more polls with Zoom absent; none of them may start a second countdown.
    rig.step(60'000);
    EXPECT_EQ(rig.recording.stops, 1);
}

TEST(MeetingAutoStop, WhatKeepsTheRecordingGoing)
{
    struct Case
    {
        const char *name;
        std::function<void(StopRig &)> act;
        // The expected count includes stops made by the case itself, so 1 does not have to come
        // from the countdown.
        int stops;
    };
    const Case cases[] = {
        {"no origin",
         [](StopRig &r) {
             // Without an origin there is no application to watch, so Zoom coming and going means
             // nothing.
             r.recording.setStatus(Status::recording);
             r.mic.list = {zoomClient()};
             drainEvents();
             r.step(6'000);
             r.mic.list = {};
             r.step(30'000);
         },
         0},
        {"never on the microphone",
         [](StopRig &r) {
             r.recordZoom();
             // Cleared before the first poll, so Zoom was never seen and its absence is not the
             // end of a meeting.
             r.mic.list = {};
             r.step(60'000);
         },
         0},
        {"one miss only",
         [](StopRig &r) {
             r.recordZoom();
             r.step(3'000);
             r.mic.list = {};
             r.step(3'000);
             // Being seen resets the count of misses: the two misses in this case are separated by
             // a sighting and do not add up.
             r.mic.list = {zoomClient()};
             r.step(3'000);
             r.mic.list = {};
             r.step(3'000);
             r.mic.list = {zoomClient()};
             r.step(30'000);
         },
         0},
        {"keep recording disarms for the rest of the recording",
         [](StopRig &r) {
             r.recordZoom();
             r.step(3'000);
             r.mic.list = {};
             r.step(6'000);
             r.controller.viewState().keepRecording();
             EXPECT_FALSE(r.controller.isBannerShowing());
             // Zoom is seen again and then leaves for a minute, which would start a new countdown
             // if the watch were still armed.
             r.mic.list = {zoomClient()};
             r.step(6'000);
             r.mic.list = {};
             r.step(60'000);
         },
         0},
        {"back on the microphone during the countdown",
         [](StopRig &r) {
             r.recordZoom();
             r.step(3'000);
             r.mic.list = {};
             r.step(6'000);
             r.mic.list = {zoomClient()};
             // The poll goes on during the countdown, and this one falls 3 seconds into the 7 and
             // cancels it.
             r.step(3'000);
             EXPECT_FALSE(r.controller.graceActive());
             EXPECT_FALSE(r.controller.isBannerShowing());
             r.step(10'000);
         },
         0},
        {"stopped by hand during the countdown",
         [](StopRig &r) {
             r.recordZoom();
             r.step(3'000);
             r.mic.list = {};
             r.step(6'000);
             // This call is the one stop expected; a countdown left running would make it two.
             r.recording.stopRecording();
             drainEvents();
             EXPECT_FALSE(r.controller.isBannerShowing());
             r.step(30'000);
         },
         1},
        {"paused: polls change nothing, a running countdown still stops",
         [](StopRig &r) {
             r.recordZoom();
             r.step(3'000);
             r.mic.list = {};
             r.step(6'000);
             // The pause comes after the countdown has begun, and the seven seconds run out
             // regardless.
             r.recording.setStatus(Status::paused);
             r.step(7'000);
         },
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StopRig rig;
        c.act(rig);
        EXPECT_EQ(rig.recording.stops, c.stops);
    }
}

TEST(MeetingAutoStop, AnotherOriginStartsAFreshWatch)
{
    StopRig rig;
    rig.recordZoom();
    rig.step(3'000);
    rig.mic.list = {};
    rig.step(6'000);
    // Disarming belongs to the origin being watched, so the new origin set below arms the
    // controller again.
    rig.controller.keepRecording();
    ASSERT_TRUE(rig.controller.disarmed());
    rig.recording.setAutoStopOrigin(MeetingRecording::AutoStopOrigin{QStringLiteral("com.microsoft.teams2"), QStringLiteral("Microsoft Teams")});
    drainEvents();
    EXPECT_FALSE(rig.controller.disarmed());
    EXPECT_EQ(rig.controller.watchingBundleID(), QStringLiteral("com.microsoft.teams2"));
    rig.mic.list = {teamsClient()};
    rig.step(3'000);
    rig.mic.list = {};
    // One advance covers both phases: misses at 3 and 6 seconds, then the countdown, which ends at
    // 13.
    rig.step(6'000 + 7'000);
    EXPECT_EQ(rig.recording.stops, 1);
    EXPECT_EQ(rig.panel->presented, 2) << "each countdown shows a fresh banner";
}
