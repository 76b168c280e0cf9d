#include "Foundation/UserDefaults.h"
#include "Mocks/InPlaceWindows.h"
#include "States/ReferenceFloatingWindows.h"
#include "Mocks/MockMeetingDetections.h"
#include "Mocks/MockDownloadProgress.h"
#include "States/ReferenceNotesStore.h"
#include "Mocks/MockRecordingSurface.h"
#include "States/ReferenceSummaries.h"
#include "support/MeetingDetectionFakes.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using Status = RecordingState::Status;

namespace {

// The floating windows over the mock stores, every timer on one stepped
// clock, on a 1440 × 900 screen with a 28-point top bar.
class FloatingRig : public TempDirTest
{
protected:
    SteppedScheduler clock;
    QRandomGenerator random{3};
    UserDefaults defaults{tempFile(QStringLiteral("defaults.ini"))};
    MockRecordingSurface recording{
        MockRecordingSurface::Live{&clock, clock.clock(), &random, tempPath(), &ReferenceSummaries::sample}};
    std::unique_ptr<ReferenceNotesStore> notes = std::make_unique<ReferenceNotesStore>(clock.clock());
    MockDownloadProgress downloads{MockDownloadProgress::Live{&clock, clock.clock()}};
    MockMeetingDetections detections{defaults};
    QPoint pointer{700, 400};
    bool mainViewFiles = false;
    std::unique_ptr<ReferenceFloatingWindows> windows;

    void SetUp() override
    {
        ReferenceFloatingWindows::Platform p;
        p.scheduler = &clock;
        p.cursor = [this] { return pointer; };
        p.screens = [] {
            return QList<QuickAccessPanelController::Screen>{{{0, 0, 1440, 900}, {0, 28, 1440, 872}}};
        };
        p.visibleFrame = [] { return std::optional(QRectF(0, 0, 1440, 872)); };
        windows = std::make_unique<ReferenceFloatingWindows>(
            std::move(p), ReferenceFloatingWindows::Stores{recording, *notes, downloads, detections,
                                                           [this] { return mainViewFiles; }});
    }

    QuickAccessPanelController &panel() { return windows->quickAccess(); }
    QuickAccessViewModel &card() { return *panel().viewModel(); }
    InPlaceQuickAccessWindow &panelWindow() { return static_cast<InPlaceQuickAccessWindow &>(*panel().window()); }
    MeetingDetectedBannerController &banner() { return windows->banner(); }

    // Runs the queued calls (the banner follows the recording's status a turn later).
    static void turn() { QCoreApplication::processEvents(); }
};

} // namespace

// The hot key opens and closes the panel at the bottom centre; a Stop in
// the card files the recording, with the card's notes, once its summary is in.
TEST_F(FloatingRig, QuickNoteFiledOnTheSummary)
{
    windows->toggleQuickAccess();
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(panelWindow().frame(), QRect(720 - 306, 900 + 8 - 236, 612, 236));
    windows->toggleQuickAccess();
    EXPECT_FALSE(panel().isVisible());
    windows->toggleQuickAccess();

    // Return files a quick note at the front, and the panel goes.
    const int before = notes->count();
    card().setText(QStringLiteral("Call the printer"));
    EXPECT_TRUE(card().returnPressed(false, false));
    ASSERT_EQ(notes->count(), before + 1);
    EXPECT_EQ(notes->notes().first().title, QStringLiteral("Call the printer"));
    EXPECT_FALSE(panel().isVisible());

    // Ctrl+Return records under the typed title; typing then goes into the
    // recording's notes.
    windows->toggleQuickAccess();
    card().setText(QStringLiteral("Agenda"));
    EXPECT_TRUE(card().returnPressed(false, true));
    EXPECT_EQ(recording.titleDraft(), QStringLiteral("Agenda"));
    EXPECT_EQ(recording.userNotes(), QString());
    clock.advance(MockRecordingSurface::startDelay.count());
    ASSERT_EQ(recording.status(), Status::recording);
    EXPECT_EQ(recording.titleDraft(), QStringLiteral("Agenda"));
    clock.advance(4000);
    card().setText(QStringLiteral("Agenda: budget"));
    EXPECT_EQ(recording.userNotes(), QStringLiteral("Agenda: budget"));

    card().stop();
    EXPECT_EQ(recording.status(), Status::summarizing);
    EXPECT_TRUE(panel().awaitingCompletion());
    EXPECT_EQ(notes->count(), before + 1) << "nothing is filed before the summary";
    clock.advance(3000);
    turn();
    ASSERT_EQ(notes->count(), before + 2);
    const ReferenceSample::Note &filed = notes->notes().first();
    EXPECT_FALSE(filed.title.isEmpty());
    EXPECT_EQ(filed.dateGroup, QStringLiteral("Today"));
    EXPECT_EQ(filed.userNotes, std::optional(QStringLiteral("Agenda: budget")));
    EXPECT_FALSE(filed.sessionDirectory.has_value());
    EXPECT_FALSE(filed.folderId.has_value());
    EXPECT_EQ(recording.status(), Status::idle);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().awaitingCompletion());

    // A recording stopped elsewhere files nothing from here.
    recording.startRecording();
    clock.advance(MockRecordingSurface::startDelay.count() + 1000);
    recording.stopRecording();
    clock.advance(3000);
    turn();
    EXPECT_TRUE(recording.hasSummary());
    EXPECT_EQ(notes->count(), before + 2);
}

// The shown main window files every summary itself: the card only clears
// the session, so one meeting makes one note.
TEST_F(FloatingRig, NoSecondNoteWhenTheMainWindowFilesIt)
{
    mainViewFiles = true;
    windows->toggleQuickAccess();
    const int before = notes->count();
    card().triggerAction();
    clock.advance(MockRecordingSurface::startDelay.count() + 1000);
    card().stop();
    clock.advance(3000);
    turn();
    EXPECT_EQ(notes->count(), before);
    EXPECT_EQ(recording.status(), Status::idle);
}

// With the notes store gone the stopped session is kept, transcript and
// summary with it, rather than dismissed with nothing filed.
TEST_F(FloatingRig, WithoutANotesStoreTheSessionIsKept)
{
    windows->toggleQuickAccess();
    card().triggerAction();
    clock.advance(MockRecordingSurface::startDelay.count() + 4000);
    card().stop();
    notes.reset();
    clock.advance(3000);
    turn();
    EXPECT_TRUE(recording.hasSummary());
    EXPECT_EQ(recording.status(), Status::summarizing);
    EXPECT_TRUE(recording.activeSession().has_value());
    EXPECT_FALSE(panel().isVisible());
    EXPECT_FALSE(panel().awaitingCompletion());
}

// Recording waits for both models and shows their mean; characters are
// counted as a reader counts them.
TEST_F(FloatingRig, CardPhaseWaitsForBothModelsAndCountsGraphemes)
{
    windows->toggleQuickAccess();
    downloads.resetForFreshStart();
    downloads.setProgress(0.425, ModelEngine::transcription);
    downloads.setProgress(0.6, ModelEngine::summary);
    EXPECT_EQ(card().panelState(), QuickAccessViewModel::PanelState::downloading);
    EXPECT_EQ(card().actionTitle(), QStringLiteral("Models downloading\u2026 51%"));
    EXPECT_FALSE(card().actionEnabled());
    downloads.setProgress(1.0, ModelEngine::transcription);
    EXPECT_EQ(card().panelState(), QuickAccessViewModel::PanelState::downloading) << "the summary model too";

    // A family emoji (seven code points) and a combining accent.
    card().setText(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 e\u0301"));
    EXPECT_EQ(card().characterCountText(), QStringLiteral("3 characters"));
}

// The banner: 440 wide at the top right, 60 seconds unanswered, the same
// application again restarts them, another replaces it.
TEST_F(FloatingRig, BannerRearmsForTheSameAppAndIsReplacedByAnother)
{
    QSignalSpy presented(&banner(), &MeetingDetectedBannerController::presented);
    detections.detect(QStringLiteral("zoom"));
    banner().showDetection(*detections.currentDetection());
    ASSERT_TRUE(banner().isShowing());
    EXPECT_EQ(banner().panelFrame(), QRectF(1440 - 500, 872 - 124, 520, 144));
    EXPECT_EQ(banner().viewState().cardWidth(), 440);
    EXPECT_EQ(banner().viewState().subtitle(), QStringLiteral("Zoom"));

    clock.advance(30'000);
    banner().showDetection(*detections.currentDetection());
    EXPECT_EQ(presented.count(), 1);
    clock.advance(59'000);
    EXPECT_TRUE(banner().isShowing()) << "60 s from the second detection";
    clock.advance(1'000);
    EXPECT_FALSE(banner().isShowing());
    EXPECT_FALSE(detections.currentDetection().has_value());

    detections.detect(QStringLiteral("zoom"), QStringLiteral("Weekly sync"));
    banner().showDetection(*detections.currentDetection());
    detections.detect(QStringLiteral("safari"));
    banner().showDetection(*detections.currentDetection());
    EXPECT_EQ(presented.count(), 3);
    EXPECT_EQ(banner().sourceKey(), QStringLiteral("audio.com.apple.Safari"));
}

// Snoozing from the close button and from a long drag; a short drag springs back.
TEST_F(FloatingRig, BannerSnoozesFromTheButtonAndALongDrag)
{
    detections.detect(QStringLiteral("zoom"));
    banner().showDetection(*detections.currentDetection());
    banner().viewState().snooze();
    EXPECT_FALSE(banner().isShowing());
    EXPECT_FALSE(detections.currentDetection().has_value());
    EXPECT_TRUE(detections.snoozedBundleIDs().contains(QStringLiteral("us.zoom.xos")));

    MeetingDetectedBannerViewState &view = banner().viewState();
    EXPECT_FALSE(view.dismissesOnRelease(100));
    EXPECT_TRUE(view.dismissesOnRelease(120));
    EXPECT_EQ(view.dragOffsetFor(-40), 0);
    EXPECT_DOUBLE_EQ(view.opacityFor(156), 0.35);
    detections.detect(QStringLiteral("teams"));
    banner().showDetection(*detections.currentDetection());
    view.releaseDrag(120);
    EXPECT_FALSE(banner().isShowing());
    EXPECT_TRUE(detections.snoozedBundleIDs().contains(QStringLiteral("com.microsoft.teams2")));
}

// New note from each status: idle and scheduled start a recording and the
// banner goes once it runs; a running recording is kept and the banner goes
// at once.
TEST_F(FloatingRig, BannerTakesANoteFromEachStatus)
{
    struct Case
    {
        const char *name;
        std::function<void(MockRecordingSurface &, SteppedScheduler &)> into;
        bool starts;
    };
    const Case cases[] = {
        {"idle", [](auto &, auto &) {}, true},
        {"scheduled", [](auto &s, auto &) { s.prepareBlankNote(QStringLiteral("Plan"), std::nullopt); }, true},
        {"recording", [](auto &s, auto &c) { s.startRecording(); c.advance(MockRecordingSurface::startDelay.count()); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recording.dismissSession();
        c.into(recording, clock);
        QSignalSpy sessions(&recording, &MockRecordingSurface::sessionChanged);
        detections.detect(QStringLiteral("zoom"));
        banner().showDetection(*detections.currentDetection());
        banner().viewState().takeNote();
        EXPECT_TRUE(banner().viewState().isStarting() || !c.starts);
        EXPECT_EQ(sessions.count() > 0, c.starts) << "a new session only when none runs";
        turn();
        if (c.starts) {
            EXPECT_TRUE(banner().isShowing()) << "Starting\u2026 until the recording runs";
            EXPECT_EQ(banner().viewState().takeNoteText(), QStringLiteral("Starting\u2026"));
            clock.advance(MockRecordingSurface::startDelay.count());
            turn();
        }
        EXPECT_EQ(recording.status(), Status::recording);
        EXPECT_FALSE(banner().isShowing());
        EXPECT_FALSE(detections.currentDetection().has_value());
    }
}

// The pill follows the mock recording once switched on: top right while it
// captures, a fresh pill after a stop.
TEST_F(FloatingRig, OverlayFollowsTheRecordingWhileSwitchedOn)
{
    OverlayWindowController &overlay = windows->overlay();
    windows->setOverlayEnabled(true);
    turn();
    EXPECT_FALSE(overlay.isShown());
    recording.startRecording();
    clock.advance(MockRecordingSurface::startDelay.count());
    ASSERT_TRUE(overlay.isShown());
    OverlayWindow *first = overlay.window();
    recording.togglePauseRecording();
    EXPECT_EQ(overlay.window(), first);
    // Stop from the pill, on the next turn.
    overlay.model()->stop();
    turn();
    EXPECT_EQ(recording.status(), Status::summarizing);
    EXPECT_FALSE(overlay.isShown());
    windows->setOverlayEnabled(false);
    recording.dismissSession();
    recording.startRecording();
    clock.advance(MockRecordingSurface::startDelay.count());
    EXPECT_FALSE(overlay.isShown());
}
