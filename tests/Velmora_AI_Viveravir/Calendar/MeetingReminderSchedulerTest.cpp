/*
 * Drives the meeting reminder scheduler through virtual time and records what it shows. A test
 * passes a list of events to reschedule(), which arms a single timer for the earliest coming
 * reminder; moving the clock past that instant fires it, and the reminder lands in the recording
 * banner or, when no banner takes it, in the desktop notification path. Ids that have fired stay
 * marked while their event is listed, which is what prevents repeats. Settings, facts about events
 * and the current time all come from the fixture, so no test waits for a real clock.
 */
#include "Calendar/CalendarMeetingReminderScheduler.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "Platform/Services/UserNotificationCenter.h"
#include "Notifications/NotificationSettingsState.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <deque>
#include <gtest/gtest.h>

using Reminder = CalendarMeetingReminderScheduler::Reminder;
using Facts = CalendarMeetingReminderScheduler::EventFacts;

namespace {

// Virtual time: a scheduled call runs when the test moves the clock past it.
class VirtualTime : public DelayScheduler
{
public:
    explicit VirtualTime(QDateTime start) : now(std::move(start)) {}

    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        // The flag is shared by the queue entry and the handle, so either may go first. Only
        // cancel() sets it: dropping the handle alone leaves the call live, and a cancelled entry
        // stays queued but is skipped.
        auto cancelled = std::make_shared<bool>(false);
        pending.push_back({now.addMSecs(delay.count()), std::move(fn), cancelled});
        struct Call : ScheduledCall
        {
            std::shared_ptr<bool> flag;
            void cancel() override { *flag = true; }
        };
        auto call = std::make_unique<Call>();
        call->flag = cancelled;
        return call;
    }

    // Calls that have run are erased, so this counts those still waiting and not cancelled.
    int live() const
    {
        return int(std::count_if(pending.begin(), pending.end(), [](const Entry &e) { return !*e.cancelled; }));
    }

    // Moves to `target`, running each due call at its own instant and the
    // queued work it starts.
    void advanceTo(const QDateTime &target)
    {
        // The search starts over after each call, because a callback may cancel entries or
        // schedule new ones that are also due by the target.
        for (;;) {
            auto next = pending.end();
            // Picks the earliest due entry, the target itself included. The strict comparison lets
            // the one queued first win a tie.
            for (auto it = pending.begin(); it != pending.end(); ++it)
                if (!*it->cancelled && it->at <= target && (next == pending.end() || it->at < next->at))
                    next = it;
            if (next == pending.end())
                break;
            // The function is moved out and its entry erased before it runs, since a callback that
            // schedules again would invalidate the iterator. The clock is set first too, so the
            // callback sees its own due time and new delays count from there.
            auto fn = std::move(next->fn);
            now = next->at;
            pending.erase(next);
            fn();
            QCoreApplication::processEvents();
        }
        // Lands on the target even when nothing was due. Targets have to move forward, as an
        // earlier one would set the clock back.
        now = target;
    }

    QDateTime now;

private:
    struct Entry
    {
        QDateTime at;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled;
    };
    std::deque<Entry> pending;
};

// A banner controller that takes calendar reminders.
class RecordingBanner : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method reachable through the meta-object, for a caller that holds only
    // a QObject. Its name and parameter types are therefore part of the contract.
    Q_INVOKABLE void showCalendarReminder(const QString &eventId, const QString &title, const QUrl &hangoutLink,
                                          const QDateTime &start, const QDateTime &end)
    {
        // An empty address is recorded as no link, so the entry can be compared directly with an
        // expected Reminder.
        shown.append({eventId, title, hangoutLink.isEmpty() ? std::nullopt : std::optional<QUrl>(hangoutLink), start, end});
    }
    QList<Reminder> shown;
};

// One fixed day in UTC, so no daylight saving shift can disturb the sums.
QDateTime at(int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(h, m, s), QTimeZone::utc());
}

// Without an end the event lasts 30 minutes, so 10:00 gives 10:30. Passing nullopt means the same,
// which is why a test that wants no end time clears it afterwards.
CalendarLink::CalendarEvent timed(const QString &id, QDateTime start, std::optional<QDateTime> end = {},
                                  const QString &summary = QStringLiteral("Standup"))
{
    CalendarLink::CalendarEvent e;
    e.id = id;
    e.summary = summary;
    e.start.dateTime = start;
    e.end.dateTime = end ? end : std::optional<QDateTime>(start.addSecs(1800));
    return e;
}

const QUrl kLink(QStringLiteral("https://meet.example.com/abc-defg-hij"));

// Wires the scheduler to virtual time, a fresh defaults file and the recorders. Tests steer an
// event's facts by putting its id in the cancelled or linkless set.
class ReminderTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        settings = std::make_unique<NotificationSettingsState>(*defaults);
        scheduler = std::make_unique<CalendarMeetingReminderScheduler>(CalendarMeetingReminderScheduler::Dependencies{
            settings.get(), time,
            [this](const CalendarLink::CalendarEvent &e) {
                // The sets are read at the time of the call, so a test may fill them at any point
                // before it hands over the events.
                Facts f;
                f.cancelled = cancelled.contains(e.id);
                if (!linkless.contains(e.id))
                    f.meetingURL = kLink;
                return f;
            },
            [this](const Reminder &r) { notified.append(r); },
            [this] { return time.now; }});
        scheduler->setBannerController(&banner);
    }

    QStringList shownIds() const
    {
        QStringList out;
        for (const auto &r : banner.shown)
            out << r.eventId;
        return out;
    }

    // The scheduler is declared last and so destroyed first, while the clock, settings and banner
    // it was given still exist.
    VirtualTime time{at(9, 0)};
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotificationSettingsState> settings;
    QSet<QString> cancelled;
    QSet<QString> linkless;
    QList<Reminder> notified;
    RecordingBanner banner;
    std::unique_ptr<CalendarMeetingReminderScheduler> scheduler;
};

TEST_F(ReminderTest, DefaultsRemindOneMinuteAheadOnlyWithAJoinAddress)
{
    linkless.insert(QStringLiteral("nolink"));
    const auto events = QList{timed(QStringLiteral("a"), at(10, 0)), timed(QStringLiteral("nolink"), at(9, 30))};
    scheduler->reschedule(events, time.now);
    // The link-less event would have been due earlier, at 09:29. Arming for 09:59 shows that it
    // was passed over.
    EXPECT_EQ(scheduler->armedFor(), at(9, 59));
    EXPECT_EQ(time.live(), 1);

    // One second short of the instant nothing may show; the next step reaches it exactly.
    time.advanceTo(at(9, 58, 59));
    EXPECT_TRUE(banner.shown.isEmpty());
    time.advanceTo(at(9, 59));
    ASSERT_EQ(banner.shown.size(), 1);
    EXPECT_EQ(banner.shown[0], (Reminder{QStringLiteral("a"), QStringLiteral("Standup"), kLink, at(10, 0), at(10, 30)}));
    EXPECT_FALSE(scheduler->armedFor());
    EXPECT_TRUE(notified.isEmpty()) << "a banner that takes the reminder means no desktop notification";

    // Without the link requirement the link-less event is reminded too.
    settings->setMeetingStartRequiresLink(false);
    scheduler->reschedule({timed(QStringLiteral("nolink"), at(11, 0))}, time.now);
    EXPECT_EQ(scheduler->armedFor(), at(10, 59));
    time.advanceTo(at(11, 0));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("a"), QStringLiteral("nolink")}));
}

TEST_F(ReminderTest, EligibilityTable)
{
    // Each refused row fails for a single reason: the cancelled and all-day rows have a link and
    // do not require one, so only the property under test can rule them out.
    struct Case { const char *what; bool cancelledEvent; bool allDay; bool hasLink; bool requiresLink; bool eligible; };
    const Case cases[] = {
        {"timed, link, required", false, false, true, true, true},
        {"timed, no link, required", false, false, false, true, false},
        {"timed, no link, not required", false, false, false, false, true},
        {"cancelled", true, false, true, false, false},
        {"all-day", false, true, true, false, false},
    };
    for (const Case &c : cases) {
        CalendarLink::CalendarEvent e = timed(QStringLiteral("x"), at(10, 0));
        if (c.allDay) {
            // What makes an event all-day is a start with a date and no time.
            e.start.dateTime.reset();
            e.start.date = at(0, 0);
        }
        Facts f;
        f.cancelled = c.cancelledEvent;
        if (c.hasLink)
            f.meetingURL = kLink;
        EXPECT_EQ(CalendarMeetingReminderScheduler::isEligible(e, f, c.requiresLink), c.eligible) << c.what;
    }
    EXPECT_FALSE(CalendarMeetingReminderScheduler::earliestDate({}));
    // Neither order nor duplicates matter, and an empty list gives no date.
    EXPECT_EQ(CalendarMeetingReminderScheduler::earliestDate({at(10, 0), at(9, 0), at(9, 0)}), at(9, 0));
}

TEST_F(ReminderTest, LeadZeroAndSimultaneousEventsShareOneTimer)
{
    // With no lead the reminder falls on the start itself, 10:00.
    settings->setMeetingStartLeadMinutes(0);
    cancelled.insert(QStringLiteral("off"));
    auto allDay = timed(QStringLiteral("day"), at(10, 0));
    allDay.start.dateTime.reset();
    allDay.start.date = at(0, 0);
    // The cancelled event starts first, at 09:30, so a timer armed for 10:00 also proves that it
    // was left out.
    scheduler->reschedule({timed(QStringLiteral("b"), at(10, 0)), timed(QStringLiteral("off"), at(9, 30)), allDay,
                           timed(QStringLiteral("a"), at(10, 0))},
                          time.now);
    EXPECT_EQ(scheduler->armedFor(), at(10, 0));
    EXPECT_EQ(time.live(), 1);
    // One jump of three hours still counts as on time, because the callback runs with the clock at
    // 10:00 and not at the target.
    time.advanceTo(at(12, 0));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("b"), QStringLiteral("a")})) << "list order, cancelled and all-day never";
}

TEST_F(ReminderTest, LateFiresRemindOnlyWhatStartedAtMostTwoMinutesAgo)
{
    // The reminder instants of the first three are past already: no timer of their own.
    const auto events = QList{timed(QStringLiteral("long-ago"), at(8, 55)), timed(QStringLiteral("edge"), at(8, 59)),
                              timed(QStringLiteral("past121"), at(8, 58, 59)), timed(QStringLiteral("later"), at(9, 2))};
    // With a lead of one minute the reminders are due at 08:54, 08:58, 08:57:59 and 09:01, and it
    // is 09:00 now.
    scheduler->reschedule(events, time.now);
    EXPECT_EQ(scheduler->armedFor(), at(9, 1)) << "only 'later' (09:02 minus one minute) is strictly after now";
    // The shared timer looks at the whole list. At 09:01 the event from 08:59 is 120 s old and
    // still shown, the one from 08:58:59 is 121 s old and skipped, and the one from 08:55 is six
    // minutes old.
    time.advanceTo(at(9, 1));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("edge"), QStringLiteral("later")}))
        << "120 s after the start still shows; 121 s does not";
    const QSet<QString> all{QStringLiteral("long-ago"), QStringLiteral("edge"), QStringLiteral("past121"),
                            QStringLiteral("later")};
    EXPECT_EQ(scheduler->firedEventIds(), all) << "late ones are marked without a reminder";
    EXPECT_FALSE(scheduler->armedFor());
}

TEST_F(ReminderTest, MarksSurviveMovesAndPruneWhenTheEventLeaves)
{
    scheduler->reschedule({timed(QStringLiteral("a"), at(9, 10))}, time.now);
    time.advanceTo(at(9, 9));
    ASSERT_EQ(shownIds(), QStringList{QStringLiteral("a")});

    // Moved later while still listed: not reminded again.
    scheduler->reschedule({timed(QStringLiteral("a"), at(9, 40))}, time.now);
    // The mark goes by id and not by start time; otherwise the new start would arm a timer for
    // 09:39.
    EXPECT_FALSE(scheduler->armedFor());
    time.advanceTo(at(9, 45));
    EXPECT_EQ(banner.shown.size(), 1);

    // Dropped and back: it may be reminded again.
    scheduler->reschedule({}, time.now);
    // The empty list removes the mark, so the same id counts as new when it returns.
    EXPECT_TRUE(scheduler->firedEventIds().isEmpty());
    scheduler->reschedule({timed(QStringLiteral("a"), at(10, 0))}, time.now);
    time.advanceTo(at(9, 59));
    EXPECT_EQ(banner.shown.size(), 2);
}

TEST_F(ReminderTest, TurningOffCancelsAndTurningOnRearms)
{
    const auto events = QList{timed(QStringLiteral("a"), at(10, 0))};
    scheduler->reschedule(events, time.now);
    ASSERT_EQ(time.live(), 1);
    settings->setMeetingStartEnabled(false);
    scheduler->reschedule(events, time.now);
    // Rescheduling while turned off has to cancel the timer already armed, not merely avoid arming
    // another.
    EXPECT_EQ(time.live(), 0);
    EXPECT_FALSE(scheduler->armedFor());
    // Stays short of 09:59, so the reminder is still ahead when the setting comes back on.
    time.advanceTo(at(9, 58, 30));
    EXPECT_TRUE(banner.shown.isEmpty());
    settings->setMeetingStartEnabled(true);
    scheduler->reschedule(events, time.now);
    EXPECT_EQ(scheduler->armedFor(), at(9, 59));
    time.advanceTo(at(10, 0));
    EXPECT_EQ(banner.shown.size(), 1);
}

TEST_F(ReminderTest, TitlesEndsAndHugeLeads)
{
    // The largest int is about 4083 years in minutes, and as seconds it is 128849018820, which no
    // longer fits 32 bits. The subtraction has to be done in a wider type to land in the past.
    settings->setMeetingStartLeadMinutes(std::numeric_limits<int>::max());
    auto empty = timed(QStringLiteral("e"), at(9, 0, 30), std::nullopt, QString());
    // The end keeps a date but no time, which forces the fallback to the start.
    empty.end.dateTime.reset();
    empty.end.date = at(0, 0);
    auto blanks = timed(QStringLiteral("b"), at(9, 0, 30), std::nullopt, QStringLiteral("   "));
    scheduler->reschedule({empty, blanks}, time.now);
    EXPECT_FALSE(scheduler->armedFor()) << "a lead beyond any calendar puts every reminder in the past";
    // No timer is armed, so the test fires by hand. Both events start 30 seconds from now and are
    // therefore shown.
    scheduler->fire(time.now);
    ASSERT_EQ(banner.shown.size(), 2);
    EXPECT_EQ(banner.shown[0].title, QStringLiteral("Untitled meeting"));
    EXPECT_EQ(banner.shown[0].end, at(9, 0, 30)) << "no end time: the start stands in";
    // Only an empty summary gets the substitute title; one made of blanks is kept as it is.
    EXPECT_EQ(banner.shown[1].title, QStringLiteral("   "));
}

// The desktop's notification service as a test sees it.
class RecordingCenter : public UserNotificationCenter
{
public:
    NotificationAuthorization status = NotificationAuthorization::authorized;
    QList<NotificationRequest> added;
    // Both overrides answer at once, so a test can check the added requests straight after
    // posting.
    void authorizationStatus(std::function<void(NotificationAuthorization)> done) override { done(status); }
    void add(const NotificationRequest &request, std::function<void(bool)> done) override
    {
        added.append(request);
        done(true);
    }
};

TEST_F(ReminderTest, WithoutABannerTheDesktopNotifies)
{
    // A plain QObject lacks showCalendarReminder, so the reminder goes to the notify callback,
    // which fills the notified list.
    QObject noBanner; // takes no calendar reminders
    scheduler->setBannerController(&noBanner);
    scheduler->reschedule({timed(QStringLiteral("a"), at(9, 30))}, time.now);
    time.advanceTo(at(9, 29));
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified[0].eventId, QStringLiteral("a"));

    RecordingCenter center;
    postReminderNotification(center, notified[0]);
    ASSERT_EQ(center.added.size(), 1);
    EXPECT_EQ(center.added[0].title, QStringLiteral("Standup"));
    // The identifier ends in the event's id, here "a", which ties the notification to its meeting.
    EXPECT_EQ(center.added[0].identifier, QStringLiteral("velmora.meeting-reminder.a"));
    EXPECT_FALSE(center.added[0].body.isEmpty());
    // The status is asked for on each post, so the change applies to the second call and the count
    // stays at one.
    center.status = NotificationAuthorization::denied;
    postReminderNotification(center, notified[0]);
    EXPECT_EQ(center.added.size(), 1) << "denied: nothing is posted";
}

TEST_F(ReminderTest, DestroyedSchedulerLeavesNoLiveTimer)
{
    scheduler->reschedule({timed(QStringLiteral("a"), at(10, 0))}, time.now);
    ASSERT_EQ(time.live(), 1);
    // The scheduler has to cancel its call as it goes, because the queue still holds the entry.
    scheduler.reset();
    EXPECT_EQ(time.live(), 0);
    // Passes 09:59, when the timer would have fired, so a callback left alive would reach the
    // destroyed scheduler here.
    time.advanceTo(at(11, 0));
    EXPECT_TRUE(banner.shown.isEmpty());
}

} // namespace

#include "MeetingReminderSchedulerTest.moc"
