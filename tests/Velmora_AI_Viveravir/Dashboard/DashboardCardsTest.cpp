// The page's neighbours: the meeting offer, the empty state's gate, the
// connect-calendar banner and the calendar's view over the shared store.
#include "DashboardFixture.h"
#include "Dashboard/DashboardPageModel.h"
#include "Dashboard/EmptyDashboardState.h"
#include "Dashboard/MeetingDetectedCardModel.h"
#include "Dashboard/SharedDashboardCalendar.h"

#include "Foundation/UserDefaults.h"
#include "MeetingDetection/MeetingDetections.h"
#include "support/UpcomingEventPages.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands in for the recorder behind the meeting card. The hooks capture this, so the spy must stay
// in place and outlive the card; the tests declare it before the card for that reason.
struct RecordingSpy
{
    bool idle = true;
    int starts = 0;
    QStringList origins;

    // The order is fixed by the card's Recording type: the idle query, the start, then the
    // application the recording came from. The last is stored as one string, such as
    // "com.example.zoom/Zoom".
    MeetingDetectedCardModel::Recording hooks()
    {
        return {[this] { return idle; }, [this] { ++starts; },
                [this](const QString &bundleID, const QString &appName) { origins << bundleID + QLatin1Char('/') + appName; }};
    }
};

// Builds the bundle id from the lower-cased name, so "Zoom" becomes com.example.zoom, the key the
// snooze checks look up. The detection time is 09:00, five minutes before now.
MeetingDetectionState::Detection detection(const QString &name, std::optional<QString> context = {})
{
    return {DetectedApp{QStringLiteral("com.example.") + name.toLower(), name, false}, std::move(context),
            QDateTime(QDate(2025, 3, 14), QTime(9, 0), QTimeZone::utc())};
}

// One fixed moment shared by the detection state, the dashboard page and the events card, so that
// snooze ends and "today" come out the same on any day the tests run.
const QDateTime now(QDate(2025, 3, 14), QTime(9, 5), QTimeZone::utc());

// The real detection state over defaults of its own, at a fixed time.
struct DetectionFixture
{
    // Member order matters: the defaults file lies in dir, state uses defaults and reads at, and
    // detections wraps state. Members are built from top to bottom and destroyed in reverse, so
    // nothing outlives what it refers to.
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.ini"))};
    // The state's clock reads this field at each call, so a test moves time forward by assigning
    // it.
    QDateTime at = now;
    MeetingDetectionState state{defaults, [this] { return at; }, false};
    MeetingDetectionStateDetections detections{state};
};

} // namespace

TEST(MeetingDetectedCard, SubtitleNamesTheApplicationAndAContextThatSaysMore)
{
    struct Case
    {
        QString name;
        std::optional<QString> context;
        QString subtitle;
    };
    // A context is appended after a dot only if it differs from the name: Zoom with context Zoom
    // stays "Zoom", while Firefox with Google Meet gives "Firefox · Google Meet".
    const QList<Case> cases = {
        {QStringLiteral("Zoom"), std::nullopt, QStringLiteral("Zoom")},
        {QStringLiteral("Zoom"), QStringLiteral("Zoom"), QStringLiteral("Zoom")},
        {QStringLiteral("Firefox"), QStringLiteral("Google Meet"), QStringLiteral("Firefox · Google Meet")},
    };
    for (const Case &c : cases) {
        DetectionFixture fixture;
        MeetingDetectionState &state = fixture.state;
        RecordingSpy recording;
        MeetingDetectedCardModel card(&fixture.detections, recording.hooks());
        EXPECT_FALSE(card.shown());
        // Attached before the detection is set, so the count of one below proves that a single
        // detection announces the card once.
        QSignalSpy shown(&card, &MeetingDetectedCardModel::shownChanged);
        state.setCurrentDetection(detection(c.name, c.context));
        EXPECT_TRUE(card.shown());
        EXPECT_EQ(shown.count(), 1);
        EXPECT_EQ(card.subtitle(), c.subtitle) << c.name.toStdString();
    }
}

TEST(MeetingDetectedCard, TakeNoteFromIdleRecordsAndWatchesTheApplication)
{
    DetectionFixture fixture;
    MeetingDetectionState &state = fixture.state;
    RecordingSpy recording;
    MeetingDetectedCardModel card(&fixture.detections, recording.hooks());
    state.setCurrentDetection(detection(QStringLiteral("Zoom")));
    card.takeNote();
    EXPECT_EQ(recording.starts, 1);
    EXPECT_EQ(recording.origins, QStringList{QStringLiteral("com.example.zoom/Zoom")});
    EXPECT_FALSE(state.hasCurrentDetection());
    EXPECT_FALSE(card.shown());
    // Taking the note clears the detection without a snooze, unlike dismiss, so the same
    // application can be offered again.
    EXPECT_TRUE(state.snoozedBundleIDs().isEmpty());
}

TEST(MeetingDetectedCard, TakeNoteWhileBusyOnlyWithdrawsTheOffer)
{
    DetectionFixture fixture;
    MeetingDetectionState &state = fixture.state;
    RecordingSpy recording;
    recording.idle = false;
    MeetingDetectedCardModel card(&fixture.detections, recording.hooks());
    state.setCurrentDetection(detection(QStringLiteral("Zoom")));
    card.takeNote();
    // The detection goes away in both cases; the start and the origin are reported only when the
    // recorder was idle at the click.
    EXPECT_EQ(recording.starts, 0);
    EXPECT_TRUE(recording.origins.isEmpty());
    EXPECT_FALSE(state.hasCurrentDetection());
}

TEST(MeetingDetectedCard, DismissSnoozesTheApplicationForHalfAnHour)
{
    DetectionFixture fixture;
    MeetingDetectionState &state = fixture.state;
    RecordingSpy recording;
    MeetingDetectedCardModel card(&fixture.detections, recording.hooks());
    state.setCurrentDetection(detection(QStringLiteral("Zoom")));
    card.dismiss();
    EXPECT_FALSE(state.hasCurrentDetection());
    // The stored value is the moment of the dismissal, not the end of the snooze; the end is
    // worked out when isSnoozed is asked.
    EXPECT_EQ(state.snoozedBundleIDs().value(QStringLiteral("com.example.zoom")), now);
    // The end is exclusive: 1799 seconds after the dismissal the application is still snoozed, at
    // 1800 it is not.
    fixture.at = now.addSecs(1799);
    EXPECT_TRUE(state.isSnoozed(QStringLiteral("com.example.zoom")));
    fixture.at = now.addSecs(1800);
    EXPECT_FALSE(state.isSnoozed(QStringLiteral("com.example.zoom")));
    EXPECT_EQ(recording.starts, 0);

    // The detector may have cleared the offer first: nothing is snoozed then.
    card.dismiss();
    EXPECT_EQ(state.snoozedBundleIDs().size(), 1);
}

namespace {

// Holds the inputs of the empty state as plain fields. The callbacks read them through this, so a
// changed field is seen at the next read, and the gate has to outlive the state made from it. The
// first three fields keep their order because a test fills them by position.
struct Gate
{
    bool ready = true;
    bool canRecord = true;
    bool background = true;
    EmptyDashboardState::Status status = EmptyDashboardState::Status::idle;
    int starts = 0;
    int stops = 0;

    EmptyDashboardState::Inputs inputs()
    {
        return {[this] { return ready; }, [this] { return canRecord; }, [this] { return background; },
                [this] { return status; }, [this] { ++starts; }, [this] { ++stops; }};
    }
};

} // namespace

TEST(EmptyDashboardGate, TitleButtonAndTooltipFollowTheModelAndPermissions)
{
    struct Case
    {
        const char *what;
        bool ready, canRecord, background;
        QString title;
        bool enabled;
        QString tooltip;
    };
    const QString download = QStringLiteral("Available once the transcription engine finishes downloading.");
    const QString allow = QStringLiteral("Allow microphone & system audio to record.");
    const QString first = QStringLiteral("Record your first meeting");
    // A missing model outranks missing permissions: with both, the tooltip speaks of the download.
    // The "Get familiar" title needs a missing model and a background download together; all other
    // rows invite the first recording.
    const QList<Case> cases = {
        {"model missing, background download", false, true, true, QStringLiteral("Get familiar with Velmora"), false, download},
        {"model missing, gated download", false, true, false, first, false, download},
        {"model missing, no permissions", false, false, true, QStringLiteral("Get familiar with Velmora"), false, download},
        {"no permissions", true, false, true, first, false, allow},
        {"ready", true, true, true, first, true, QString()},
    };
    for (const Case &c : cases) {
        // The status keeps its default of idle, so whether a click starts a recording depends on
        // these three flags alone.
        Gate gate{c.ready, c.canRecord, c.background};
        EmptyDashboardState state(gate.inputs());
        EXPECT_EQ(state.fullTitle(), c.title) << c.what;
        EXPECT_EQ(state.buttonEnabled(), c.enabled) << c.what;
        EXPECT_EQ(state.tooltip(), c.tooltip) << c.what;
        // Called directly, without a button in between, so newNote itself has to refuse when the
        // button would be disabled.
        state.newNote();
        EXPECT_EQ(gate.starts, c.enabled ? 1 : 0) << c.what;
    }
}

TEST(EmptyDashboardGate, TheClickFollowsTheRecordingStatus)
{
    using S = EmptyDashboardState::Status;
    // Each entry is the status, then the expected starts and stops. Scheduled and summarizing
    // leave the recorder free to start, recording and paused turn the click into a stop, and
    // preparing ignores it.
    const QList<std::tuple<S, int, int>> cases = {
        {S::idle, 1, 0}, {S::scheduled, 1, 0}, {S::summarizing, 1, 0},
        {S::preparing, 0, 0}, {S::recording, 0, 1}, {S::paused, 0, 1},
    };
    for (const auto &[status, starts, stops] : cases) {
        Gate gate;
        gate.status = status;
        EmptyDashboardState state(gate.inputs());
        state.newNote();
        EXPECT_EQ(gate.starts, starts) << int(status);
        EXPECT_EQ(gate.stops, stops) << int(status);
        EXPECT_EQ(state.starting(), status == S::preparing);
        EXPECT_EQ(state.buttonEnabled(), status != S::preparing);
    }
}

TEST(EmptyDashboardGate, AnnouncesEachChangedValue)
{
    Gate gate;
    // Set before the state is built, so that it begins by waiting for the model and the later flip
    // changes all three watched values.
    gate.ready = false;
    EmptyDashboardState state(gate.inputs());
    QSignalSpy enabled(&state, &EmptyDashboardState::buttonEnabledChanged);
    QSignalSpy waiting(&state, &EmptyDashboardState::waitingForModelChanged);
    QSignalSpy tooltip(&state, &EmptyDashboardState::tooltipChanged);
    // Nothing has changed since construction, so this must stay silent: signals follow a
    // comparison with the former values, not the call itself.
    state.inputsChanged();
    EXPECT_EQ(enabled.count() + waiting.count() + tooltip.count(), 0);
    // Flipping the field tells the state nothing; the inputsChanged call after it makes the state
    // read its inputs again.
    gate.ready = true;
    state.inputsChanged();
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(waiting.count(), 1);
    EXPECT_EQ(tooltip.count(), 1);
    EXPECT_TRUE(state.buttonEnabled());
}

class DashboardBannerTest : public DashboardTest
{
protected:
    // Belongs to the fixture, so it outlives the pages a test body creates, and a second page sees
    // the same connection as the first.
    FakeDashboardCalendar m_calendar;
    std::unique_ptr<DashboardPageModel> page()
    {
        return std::make_unique<DashboardPageModel>(
            DashboardPageModel::Dependencies{*m_store, *m_defaults, m_calendar, nullptr, {}, [] { return now; }});
    }
};

TEST_F(DashboardBannerTest, StandsWhileDisconnectedUntilHiddenForThisPage)
{
    auto model = page();
    EXPECT_TRUE(model->showsCalendarBanner());
    model->connectCalendar();
    EXPECT_EQ(m_calendar.connectCalls, 1);
    QSignalSpy banner(model.get(), &DashboardPageModel::showsCalendarBannerChanged);
    // Connecting is enough to take the banner down, and neither a lost network nor an expired
    // sign-in brings it back; only disconnected shows it.
    for (auto state : {DashboardCalendar::Connection::connecting, DashboardCalendar::Connection::connected,
                       DashboardCalendar::Connection::offline, DashboardCalendar::Connection::needsReauth}) {
        m_calendar.state = state;
        emit m_calendar.changed();
        EXPECT_FALSE(model->showsCalendarBanner()) << int(state);
    }
    // Four state changes but one signal, since only the first of them altered the banner's
    // visibility.
    EXPECT_EQ(banner.count(), 1);
    m_calendar.state = DashboardCalendar::Connection::disconnected;
    emit m_calendar.changed();
    EXPECT_TRUE(model->showsCalendarBanner());
    // The choice is kept in the page model and not in the shared store or defaults, which is why a
    // second page over the same dependencies starts with the banner visible.
    model->hideCalendarBanner();
    EXPECT_FALSE(model->showsCalendarBanner());
    // One signal for hiding on connecting, one for showing again on disconnected, one for hiding
    // by hand.
    EXPECT_EQ(banner.count(), 3);
    // A fresh page (the dashboard came back) shows it again.
    EXPECT_TRUE(page()->showsCalendarBanner());
}

// A connection attempt that fails leaves the banner standing with the
// calendar's reason in it; a later attempt clears it.
TEST_F(DashboardBannerTest, ShowsWhyTheConnectionFailed)
{
    auto model = page();
    QSignalSpy errors(model.get(), &DashboardPageModel::calendarErrorChanged);
    EXPECT_EQ(model->calendarError(), QString());
    model->connectCalendar();
    // The page learns of the reason through the calendar's changed signal, so the error is set
    // first and the signal sent after it.
    m_calendar.error = QStringLiteral("Couldn't connect to Google Calendar.");
    emit m_calendar.changed();
    EXPECT_EQ(model->calendarError(), QStringLiteral("Couldn't connect to Google Calendar."));
    EXPECT_TRUE(model->showsCalendarBanner());
    emit m_calendar.changed(); // an unrelated change does not repeat it
    m_calendar.error.clear();
    emit m_calendar.changed();
    EXPECT_EQ(model->calendarError(), QString());
    // Once when the reason appears and once when it is cleared; the repeated signal in between
    // adds none.
    EXPECT_EQ(errors.count(), 2);
}

TEST(SharedDashboardCalendar, WithoutAStoreReadsAsNeverConnected)
{
    SharedDashboardCalendar calendar(nullptr);
    EXPECT_EQ(calendar.connection(), DashboardCalendar::Connection::disconnected);
    EXPECT_TRUE(calendar.upcomingDayGroups().isEmpty());
    EXPECT_FALSE(calendar.nextUpcomingEvent());
    // There is no result to compare: the call has to return normally although there is no store to
    // connect.
    calendar.connectAccount();
}

namespace {

using UpcomingEventPages::day;
using UpcomingEventPages::shape;

} // namespace

TEST(UpcomingEventsPages, CutsDaysIntoPagesOfEight)
{
    // Expected pages are written as day:count, with days on one page separated by a space, so
    // "14:3 15:5" is three events on the 14th and five on the 15th.
    struct Case
    {
        const char *what;
        QList<EventDayGroup> groups;
        QStringList pages;
    };
    // Pages are filled with events, and a day may be split. With 3, 6 and 2 events the first page
    // takes 3 + 5 = 8, and the second takes the remaining 1 and the 2. An empty day uses no room,
    // yet it opens a new page when the current one is full. An empty day alone still makes a page,
    // while an empty list makes none.
    const QList<Case> cases = {
        {"no days", {}, {}},
        {"today empty", {day(14, 0)}, {QStringLiteral("14:0")}},
        {"exactly eight", {day(14, 8)}, {QStringLiteral("14:8")}},
        {"nine", {day(14, 9)}, {QStringLiteral("14:8"), QStringLiteral("14:1")}},
        {"3 then 6", {day(14, 3), day(15, 6), day(16, 2)}, {QStringLiteral("14:3 15:5"), QStringLiteral("15:1 16:2")}},
        {"ten in a day", {day(14, 10), day(15, 1)}, {QStringLiteral("14:8"), QStringLiteral("14:2 15:1")}},
        {"empty day after a full page", {day(14, 8), day(15, 0)}, {QStringLiteral("14:8"), QStringLiteral("15:0")}},
        {"empty day with room", {day(14, 0), day(15, 8)}, {QStringLiteral("14:0 15:8")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shape(UpcomingEventsModel::pages(c.groups, 8)), c.pages) << c.what;
}

// Walks one card through its connection states in order. The steps build on each other: the page
// index, the collapsed flag and the signal counts carry over from one block to the next.
TEST(UpcomingEventsCard, StatesPagingAndCollapse)
{
    FakeDashboardCalendar calendar;
    bool collapsed = false;
    QStringList events;
    // The hooks read the collapsed preference, write it, record an analytics event and give the
    // time. They capture the locals above by reference, so those must be declared before the card.
    UpcomingEventsModel card(calendar,
                             {[&] { return collapsed; }, [&](bool c) { collapsed = c; },
                              [&](const QString &name, const QVariantMap &) { events << name; }, [] { return now; }});
    EXPECT_FALSE(card.shown());

    calendar.state = DashboardCalendar::Connection::connecting;
    calendar.days = {day(14, 9)};
    emit calendar.changed();
    EXPECT_TRUE(card.shown());
    EXPECT_TRUE(card.loading());
    // The calendar already holds nine events, but while it is connecting the card shows its
    // loading state and offers no pages.
    EXPECT_EQ(card.pageCount(), 0);
    EXPECT_FALSE(card.showsPager());

    calendar.state = DashboardCalendar::Connection::connected;
    emit calendar.changed();
    EXPECT_FALSE(card.loading());
    EXPECT_EQ(card.badge(), UpcomingEventsModel::Badge::none);
    // Nine events at eight to a page give a full page and one with a single event.
    EXPECT_EQ(card.pageCount(), 2);
    EXPECT_TRUE(card.showsPager());
    EXPECT_FALSE(card.canGoBack());
    card.showPreviousPage(); // disabled: nothing, no event
    EXPECT_TRUE(events.isEmpty());
    card.showNextPage();
    EXPECT_EQ(card.pageIndex(), 1);
    EXPECT_FALSE(card.canGoForward());
    // Exactly one entry: the refused step back was not recorded, the step forward was.
    EXPECT_EQ(events, QStringList{QStringLiteral("Dranivo Upcoming Events Viewed")});
    // The second page repeats the 14th as its only day, holding the ninth event, and that day
    // still counts as today.
    EXPECT_EQ(card.days().size(), 1);
    EXPECT_EQ(card.days().first().toMap().value(QStringLiteral("isToday")).toBool(), true);

    // Fewer pages keep the last one on screen.
    calendar.days = {day(14, 3)};
    emit calendar.changed();
    EXPECT_EQ(card.pageIndex(), 0);

    card.toggleCollapsed();
    EXPECT_TRUE(collapsed);
    // The write hook only sets the local flag, so the test reports the change by hand, as the
    // owner of the preference would.
    card.collapsedPreferenceChanged();
    EXPECT_FALSE(card.showsPager());
    EXPECT_TRUE(card.hasNext());
    EXPECT_EQ(card.nextSummary(), QStringLiteral("Event 0"));

    QSignalSpy opened(&card, &UpcomingEventsModel::eventOpened);
    card.openEvent(QStringLiteral("d14e0"));
    EXPECT_EQ(opened.count(), 1);

    calendar.state = DashboardCalendar::Connection::needsReauth;
    emit calendar.changed();
    EXPECT_EQ(card.badge(), UpcomingEventsModel::Badge::needsReauth);
    card.reconnect();
    // Reconnecting uses the same connect call on the calendar as a first connection does.
    EXPECT_EQ(calendar.connectCalls, 1);
    calendar.state = DashboardCalendar::Connection::offline;
    emit calendar.changed();
    EXPECT_EQ(card.badge(), UpcomingEventsModel::Badge::offline);

    calendar.state = DashboardCalendar::Connection::connecting;
    emit calendar.changed();
    // The same id opened a note earlier; while connecting it is ignored, so the count stays at
    // one.
    card.openEvent(QStringLiteral("d14e0"));
    EXPECT_EQ(opened.count(), 1);
}

TEST(UpcomingEventsCard, RowsTellTheirServiceOrPlace)
{
    FakeDashboardCalendar calendar;
    calendar.state = DashboardCalendar::Connection::connected;
    EventDayGroup g{QDate(2025, 3, 14), {}};
    // Dated by a day and without start or end times, which is what makes its row read "All day"
    // below.
    UpcomingEvent withLink{QStringLiteral("a"), QStringLiteral("Sync"), {}, {}, {}, QStringLiteral("design"),
                           QStringLiteral("https://example.com/x"), QDate(2025, 3, 14).startOfDay()};
    // The service address stands in the location and there is no link, so the provider has to be
    // found from the place text.
    UpcomingEvent zoomRoom{QStringLiteral("b"), QStringLiteral("Review"), {}, {}, QStringLiteral("https://zoom.us/j/1"), {}, {},
                           QDate(2025, 3, 14).startOfDay()};
    UpcomingEvent office{QStringLiteral("c"), QStringLiteral("Lunch"), {}, {}, QStringLiteral("Office, 3rd floor"),
                         QStringLiteral("Design"), {}, QDate(2025, 3, 14).startOfDay()};
    g.events = {withLink, zoomRoom, office};
    calendar.days = {g};
    // The write and analytics hooks are left empty because this test neither collapses the card
    // nor turns a page.
    UpcomingEventsModel card(calendar, {[] { return false; }, {}, {}, [] { return now; }});
    const QVariantList rows = card.days().first().toMap().value(QStringLiteral("events")).toList();
    ASSERT_EQ(rows.size(), 3);
    // Values are looked up by key in a map, and an absent key reads as an empty string, so the
    // names used here must match the card's keys exactly.
    auto field = [&](int row, const char *name) { return rows.at(row).toMap().value(QString::fromLatin1(name)).toString(); };
    EXPECT_EQ(field(0, "provider"), QString()); // a link of no known service names none
    EXPECT_EQ(field(0, "accent"), QStringLiteral("#A855F7"));
    EXPECT_EQ(field(0, "timeRange"), QStringLiteral("All day"));
    EXPECT_EQ(field(1, "provider"), QStringLiteral("Zoom"));
    // An address that has named the service is not repeated as a place; an ordinary text such as
    // "Office, 3rd floor" is kept.
    EXPECT_EQ(field(1, "location"), QString());
    EXPECT_EQ(field(2, "provider"), QString());
    EXPECT_EQ(field(2, "location"), QStringLiteral("Office, 3rd floor"));
    EXPECT_EQ(field(2, "accent"), QStringLiteral("#93C5FD")); // colour ids are compared exactly
    EXPECT_EQ(field(2, "help"), QStringLiteral("Open note for \"Lunch\""));
}
