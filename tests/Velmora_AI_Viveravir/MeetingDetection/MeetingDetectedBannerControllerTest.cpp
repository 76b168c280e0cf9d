/*
 * Drives the banner that offers to take notes, from its two sources: a detected meeting
 * application and a calendar reminder. Detections reach it through the detection state and
 * reminders by a direct call; a detection takes the place of a reminder, while reminders arriving
 * during a detection wait in a queue. Actions go through the view state and end in a recording
 * start, an opened link, a bus message or a snooze, which the rig records. Time moves only when a
 * test advances the scheduler, and changes to the state or the recording need the event loop
 * drained before they are checked.
 */
#include "DetectionFixture.h"

#include "Foundation/MessageBus.h"
#include "MeetingDetection/MeetingDetectedBannerController.h"

#include <QSignalSpy>

namespace {

using Status = MeetingRecording::Status;

// Replaces what the banner would do outside itself, such as opening links, activating the
// application and showing a panel, with lists and counters. The detection state is the real one,
// so snoozes and cleared detections can be checked there.
struct BannerRig
{
    QTemporaryDir dir;
    UserDefaults defaults{dir.path() + QStringLiteral("/defaults.ini")};
    SteppedScheduler scheduler;
    MeetingDetectionState state{defaults, scheduler.clock(), true};
    MeetingDetectionStateDetections detections{state};
    FakeMeetingRecording recording;
    MessageBus bus;
    QList<QPair<QString, QVariantMap>> posts;
    QList<QUrl> opened;
    int activations = 0;
    std::shared_ptr<FakeBannerPanel::Log> panel = std::make_shared<FakeBannerPanel::Log>();
    // Read through a lambda whenever the banner asks, so a test can take the screen away halfway.
    std::optional<QRectF> visible = QRectF(0, 0, 1440, 875);
    MeetingDetectedBannerController banner{MeetingDetectedBannerController::Dependencies{
        [this](MeetingDetectedBannerViewState &) { return std::make_unique<FakeBannerPanel>(panel); }, &bus,
        [this](const QUrl &url) {
            // Reports success, as if the link had been opened.
            opened << url;
            return true;
        },
        [this] { ++activations; }, &scheduler, scheduler.clock(), [this] { return visible; },
        [](const QDateTime &s, const QDateTime &e) -> QString {
            // A fixed format, so that labels do not depend on the locale of the test machine.
            return s.toString(QStringLiteral("HH:mm")) + QStringLiteral(" \u2013 ") + e.toString(QStringLiteral("HH:mm"));
        }}};

    BannerRig()
    {
        QObject::connect(&bus, &MessageBus::posted, [this](const QString &n, const QVariantMap &i) { posts.append({n, i}); });
        banner.attach(&detections, &recording);
        banner.follow(detections);
    }

    // Goes through the state, as the detector does, and drains so that the banner has reacted when
    // this returns.
    void detect(MeetingApp app, std::optional<QString> context = std::nullopt)
    {
        state.setCurrentDetection(MeetingDetectionState::Detection{MeetingApps::detectedApp(app), context, scheduler.now()});
        drainEvents();
    }
    void remind(const QString &id, const QString &link = {})
    {
        // Starts one minute from the fake now and lasts half an hour, so it ends 1,860 seconds
        // from now.
        const QDateTime start = scheduler.now().addSecs(60);
        banner.showCalendarReminder(id, QStringLiteral("Event ") + id, QUrl(link), start, start.addSecs(1800));
    }
};

} // namespace

TEST(MeetingDetectedBanner, ShowsADetectionAtTheTopRightAndRefreshesTheSameOne)
{
    BannerRig rig;
    rig.detect(MeetingApp::chrome, QStringLiteral("Google Meet"));
    EXPECT_EQ(rig.banner.sourceKey(), QStringLiteral("audio.com.google.Chrome"));
    EXPECT_EQ(rig.banner.viewState().title(), QStringLiteral("Meeting detected"));
    EXPECT_EQ(rig.banner.viewState().subtitle(), QStringLiteral("Chrome \u00B7 Google Meet"));
    ASSERT_EQ(rig.panel->presented, 1);
    // 20 from the top and right of the visible frame, 40 of margin around the card.
    EXPECT_EQ(rig.panel->presentations[0].frame, QRectF(1440 - 460, 875 - 124, 480, 144));
    EXPECT_TRUE(rig.panel->presentations[0].slideFromRight);

    rig.scheduler.advance(20'000);
    // The source key holds the application but not the context, so this counts as the same
    // detection: the text stays, and only the countdown starts again.
    rig.detect(MeetingApp::chrome, QStringLiteral("Zoom"));
    EXPECT_EQ(rig.panel->presented, 1) << "same key: no new panel";
    EXPECT_EQ(rig.banner.viewState().subtitle(), QStringLiteral("Chrome \u00B7 Google Meet"));
    EXPECT_EQ(rig.banner.viewState().countdownStartedAt(), rig.scheduler.now());
    // The banner is now 49,999 ms old but still showing, because its 30 seconds count from the
    // refresh at 20,000.
    rig.scheduler.advance(29'999);
    EXPECT_TRUE(rig.banner.isShowing());
    rig.scheduler.advance(1);
    EXPECT_FALSE(rig.banner.isShowing());
    EXPECT_FALSE(rig.state.currentDetection()) << "timed out";
    EXPECT_FALSE(rig.state.isSnoozed(QStringLiteral("com.google.Chrome"))) << "a timeout is no snooze";

    // A context equal to the name is not repeated; without a screen the same formula applies.
    rig.visible.reset();
    rig.detect(MeetingApp::zoom, QStringLiteral("Zoom"));
    EXPECT_EQ(rig.banner.viewState().subtitle(), QStringLiteral("Zoom"));
    // With no visible frame the right and top edges count as 0, which gives 0 - 460 and 0 - 124.
    EXPECT_EQ(rig.banner.panelFrame().topLeft(), QPointF(-460, -124));
}

// Snoozing, a timeout or a recording start clears the detection; the
// cleared value must not take away the reminder that came up in its place.
TEST(MeetingDetectedBanner, ClearingTheDetectionKeepsTheReminderShownInItsPlace)
{
    struct Case
    {
        const char *name;
        std::function<void(BannerRig &)> end;
    };
    // Three ways to end the detection, which all have to lead to the same next reminder.
    const Case cases[] = {
        {"snooze", [](BannerRig &r) { r.banner.viewState().snooze(); }},
        {"timeout", [](BannerRig &r) { r.scheduler.advance(30'000); }},
        {"recording starts",
         [](BannerRig &r) {
             // The start then reaches recording by itself, without a status set by the test, so
             // the detection ends within the action.
             r.recording.startGoesStraightToRecording = true;
             r.banner.viewState().takeNote();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BannerRig rig;
        rig.detect(MeetingApp::zoom);
        rig.remind(QStringLiteral("a"));
        rig.remind(QStringLiteral("b"));
        // A reminder already waiting is not queued twice, and it keeps its place at the front.
        rig.remind(QStringLiteral("a"));
        EXPECT_EQ(rig.banner.queuedEventIds(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        c.end(rig);
        // Delivers the notice that the detection was cleared, after the reminder may already be
        // up. Without this step the test would pass even if that notice closed the reminder.
        drainEvents();
        EXPECT_EQ(rig.banner.sourceKey(), QStringLiteral("calendar.a"));
        // Showing a reminder takes it out of the queue; the other one goes on waiting.
        EXPECT_EQ(rig.banner.queuedEventIds(), QStringList{QStringLiteral("b")});
        EXPECT_TRUE(rig.banner.isShowing());
    }
}

TEST(MeetingDetectedBanner, ActionsOnAnAudioPrompt)
{
    BannerRig rig;
    rig.detect(MeetingApp::zoom);
    rig.banner.viewState().takeNote();
    EXPECT_EQ(rig.recording.starts, 1);
    EXPECT_TRUE(rig.banner.viewState().isStarting());
    EXPECT_EQ(rig.banner.viewState().takeNoteText(), QStringLiteral("Starting\u2026"));
    // Hands the detected application to the recording, so that the recording can be stopped when
    // that application leaves the microphone.
    EXPECT_EQ(rig.recording.autoStopOrigin(),
              (MeetingRecording::AutoStopOrigin{QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")}));
    rig.banner.viewState().takeNote();
    EXPECT_EQ(rig.recording.starts, 1) << "ignored while starting";
    // Twice the 30 seconds after which an untouched detection would time out.
    rig.scheduler.advance(60'000);
    drainEvents();
    EXPECT_TRUE(rig.banner.isShowing()) << "no timer while starting";
    // The start is complete only now; until this status arrives the banner stays up and shows that
    // it is starting.
    rig.recording.setStatus(Status::recording);
    drainEvents();
    EXPECT_FALSE(rig.banner.isShowing());
    EXPECT_FALSE(rig.state.currentDetection());
    EXPECT_EQ(rig.activations, 1);

    // Snooze records the snooze for half an hour.
    BannerRig other;
    other.detect(MeetingApp::teams);
    other.banner.viewState().releaseDrag(110);
    EXPECT_TRUE(other.banner.isShowing()) << "110 points springs back";
    // The limit is exclusive: 110 springs back, 111 dismisses. A banner dragged away snoozes the
    // application, unlike one that times out.
    other.banner.viewState().releaseDrag(111);
    EXPECT_FALSE(other.banner.isShowing());
    EXPECT_TRUE(other.state.isSnoozed(QStringLiteral("com.microsoft.teams2")));
    // 1,800,000 ms is exactly 30 minutes, and at that moment the snooze is already over.
    other.scheduler.advance(1'800'000);
    EXPECT_FALSE(other.state.isSnoozed(QStringLiteral("com.microsoft.teams2")));
}

TEST(MeetingDetectedBanner, TakeNoteStartsFromIdleOrAScheduledNoteOnly)
{
    const struct { Status status; int starts; } cases[] = {
        {Status::idle, 1},
        {Status::scheduled, 1}, // the note waiting for this meeting starts recording
        {Status::preparing, 0},
        {Status::recording, 0},
        {Status::paused, 0},
        {Status::summarizing, 0},
    };
    for (const auto &c : cases) {
        BannerRig rig;
        // Set before the detection, so the status is in place when the action is taken.
        rig.recording.setStatus(c.status);
        rig.detect(MeetingApp::zoom);
        rig.banner.viewState().takeNote();
        EXPECT_EQ(rig.recording.starts, c.starts) << int(c.status);
    }
}

// Two separate decisions are checked for each link: whether it may be opened, and which provider
// the banner shows.
TEST(MeetingDetectedBanner, CalendarActionsOpenOnlyCheckedLinks)
{
    struct Case
    {
        QString link;
        bool opened;
        MeetingDetectedBannerViewState::Provider provider;
        QString button;
    };
    using P = MeetingDetectedBannerViewState::Provider;
    // The provider follows from the host, matched at a dot: acme.zoom.us is Zoom, while notzoom.us
    // and zoom.us.evil.example are ordinary web links, which still open but show no provider.
    // Links with another scheme or with a user name and password are not opened, and the button
    // then offers a new note, as it does without a link.
    const Case cases[] = {
        {QStringLiteral("https://meet.google.com/abc-defg-hij"), true, P::googleMeet, QStringLiteral("Join & take notes")},
        {QStringLiteral("https://acme.zoom.us/j/123"), true, P::zoom, QStringLiteral("Join & take notes")},
        {QStringLiteral("https://zoom.us.evil.example/j/1"), true, P::none, QStringLiteral("Join & take notes")},
        {QStringLiteral("https://notzoom.us/j/1"), true, P::none, QStringLiteral("Join & take notes")},
        {QStringLiteral("javascript:alert(1)"), false, P::none, QStringLiteral("New note")},
        {QStringLiteral("file:///etc/passwd"), false, P::none, QStringLiteral("New note")},
        {QStringLiteral("https://user:pw@meet.google.com/x"), false, P::none, QStringLiteral("New note")},
        {QString(), false, P::none, QStringLiteral("New note")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        BannerRig rig;
        rig.remind(QStringLiteral("ev1"), c.link);
        EXPECT_EQ(rig.banner.viewState().provider(), c.provider);
        EXPECT_EQ(rig.banner.viewState().takeNoteText(), c.button);
        // The clock has not moved since the reminder was made, so 60 and 1,860 seconds from now
        // are its exact start and end.
        EXPECT_EQ(rig.banner.viewState().subtitle(), rig.banner.timeRangeLabel(rig.scheduler.now().addSecs(60),
                                                                              rig.scheduler.now().addSecs(1860)));
        rig.banner.viewState().takeNote();
        EXPECT_EQ(rig.opened.size(), c.opened ? 1 : 0);
        // The calendar event is opened in the application whether or not the link was.
        ASSERT_EQ(rig.posts.size(), 1);
        EXPECT_EQ(rig.posts[0].first, QLatin1String(MessageBus::openCalendarEvent));
        EXPECT_EQ(rig.posts[0].second.value(QStringLiteral("id")).toString(), QStringLiteral("ev1"));
        EXPECT_FALSE(rig.banner.isShowing());
    }
}

TEST(MeetingDetectedBanner, CalendarActionsWhileCapturing)
{
    BannerRig rig;
    rig.recording.setStatus(Status::recording);
    rig.remind(QStringLiteral("now"), QStringLiteral("https://meet.google.com/x"));
    // The reminder replaced here is not put back in the queue: after the dismissal below, q1 is
    // next.
    rig.detect(MeetingApp::zoom); // replaces the reminder at once
    EXPECT_EQ(rig.banner.sourceKey(), QStringLiteral("audio.us.zoom.xos"));
    rig.remind(QStringLiteral("q1"));
    rig.remind(QStringLiteral("q2"));
    // Ending the audio prompt brings up the first waiting reminder, even during a recording.
    rig.banner.dismiss(true);
    EXPECT_EQ(rig.banner.sourceKey(), QStringLiteral("calendar.q1"));
    // While a recording runs, the action only brings the application forward: it opens no link,
    // posts no message and discards q2, which was still waiting.
    rig.banner.viewState().takeNote();
    EXPECT_TRUE(rig.opened.isEmpty());
    EXPECT_TRUE(rig.posts.isEmpty());
    EXPECT_TRUE(rig.banner.queuedEventIds().isEmpty()) << "the queue is dropped";
    EXPECT_FALSE(rig.banner.isShowing());
    EXPECT_EQ(rig.activations, 1);

    // Back to idle, so that the remaining actions are not affected by a running recording.
    rig.recording.setStatus(Status::idle);
    rig.remind(QStringLiteral("s"), QStringLiteral("https://meet.google.com/x"));
    rig.banner.viewState().notificationSettings();
    // The first message of this test, since the action taken during the recording posted none.
    ASSERT_EQ(rig.posts.size(), 1);
    EXPECT_EQ(rig.posts[0].first, QLatin1String(MessageBus::openMeetingDetectionSettings));
    rig.remind(QStringLiteral("t"));
    // Joining needs a link, and this reminder has none, so the banner stays for another choice.
    rig.banner.viewState().joinMeetingOnly();
    EXPECT_TRUE(rig.banner.isShowing()) << "no link: nothing to join";
}
