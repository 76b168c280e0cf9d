/*
 * Checks the calendar's plain data rules and the text of the menu bar, mostly with tables of input
 * and expected output. Events are built by hand, and the current time is passed in as a value, so
 * results don't depend on when or where the tests run. Only the sample provider needs the fake
 * clock, because it answers after a delay. The menu bar tests go from single strings up to a whole
 * view state made from a mixed list of events.
 */
#include "CalendarFakes.h"
#include "CalendarCore/CalendarModel.h"
#include "CalendarCore/MenuBarPresenter.h"
#include "CalendarCore/MockCalendarProvider.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace UIComponents;

namespace {

TEST(CalendarModel, DerivedDatesAndFlags)
{
    const QDateTime d(QDate(2026, 5, 4), QTime(0, 0));
    const QDateTime t(QDate(2026, 5, 4), QTime(10, 0));
    CalendarEvent allDay;
    allDay.start.date = d;
    // The end of an all-day event is exclusive: a single day, 4 May, ends on 5 May, and endDate()
    // returns that date unchanged.
    allDay.end.date = d.addDays(1);
    EXPECT_TRUE(allDay.isAllDay());
    EXPECT_EQ(allDay.endDate(), d.addDays(1));

    CalendarEvent both;
    // With both a time and a date set, the time wins and the event is not all-day.
    both.start = {t, d, std::nullopt};
    EXPECT_FALSE(both.isAllDay());
    EXPECT_EQ(both.startDate(), t);
    EXPECT_EQ(both.endDate(), t) << "a missing end falls back to the start";

    CalendarEvent empty;
    // An event without any start sorts behind the real ones, since its dates fall back to the far
    // future.
    EXPECT_EQ(empty.startDate(), farFuture());
    EXPECT_EQ(empty.endDate(), farFuture());

    empty.status = QStringLiteral("Cancelled");
    // The status is compared with its case: "Cancelled" is not "cancelled".
    EXPECT_FALSE(empty.isCancelled());
    empty.status = QStringLiteral("cancelled");
    EXPECT_TRUE(empty.isCancelled());

    CalendarEvent e;
    // The same person is listed twice as self. One declined entry is enough, even after an
    // accepted one.
    e.attendees = {{QStringLiteral("me@x"), std::nullopt, QStringLiteral("accepted"), false, true, std::nullopt},
                   {QStringLiteral("me@x"), std::nullopt, QStringLiteral("declined"), false, true, std::nullopt}};
    EXPECT_TRUE(e.isDeclinedBySelf());
    // Neither entry counts: the first declined but is somebody else, the second is self but spells
    // the reply with a capital.
    e.attendees = {{QStringLiteral("o@x"), std::nullopt, QStringLiteral("declined"), false, false, std::nullopt},
                   {QStringLiteral("me@x"), std::nullopt, QStringLiteral("Declined"), false, true, std::nullopt}};
    EXPECT_FALSE(e.isDeclinedBySelf());

    CalendarEvent other = e;
    // The account takes part in equality, so the same event seen through two accounts compares
    // unequal.
    other.accountEmail = QStringLiteral("x");
    EXPECT_FALSE(other == e);
}

TEST(CalendarModel, AttendeeNamesAndReplies)
{
    struct Case { std::optional<QString> name; QString email; QString expected; };
    const Case cases[] = {
        {QStringLiteral("Ana"), QStringLiteral("a@x"), QStringLiteral("Ana")},
        {QStringLiteral("  "), QStringLiteral("a@x"), QStringLiteral("  ")},
        {QString(), QStringLiteral("ana@x.org"), QStringLiteral("ana")},
        {std::nullopt, QStringLiteral("@lead"), QStringLiteral("lead")},
        {std::nullopt, QStringLiteral("plain"), QStringLiteral("plain")},
        {std::nullopt, QStringLiteral("@@"), QStringLiteral("@@")},
        {std::nullopt, QString(), QString()},
    };
    for (const auto &c : cases) {
        EventAttendee a{c.email, c.name, QString(), false, false, std::nullopt};
        EXPECT_EQ(a.resolvedName(), c.expected) << c.email.toStdString();
    }
    EventAttendee a;
    a.responseStatus = QStringLiteral("Accepted");
    // A reply that isn't recognised, here because of its capital, reads as not answered yet.
    EXPECT_EQ(a.response(), EventAttendee::Response::needsAction);
    a.responseStatus = QStringLiteral("tentative");
    EXPECT_EQ(a.response(), EventAttendee::Response::tentative);
}

TEST(CalendarModel, AccountJson)
{
    const CalendarAccount bare{QStringLiteral("a@x.org"), std::nullopt, std::nullopt};
    // Optional fields that are not set are left out of the JSON, not written as null.
    EXPECT_EQ(QJsonDocument(bare.toJson()).toJson(QJsonDocument::Compact), QByteArray(R"({"email":"a@x.org"})"));
    // The display name is set but holds a null string. That is different from not set: the key is
    // written, and reading it back gives an equal account.
    const CalendarAccount full{QStringLiteral("a@x.org"), QString(), QUrl(QStringLiteral("https://p.example/a.png"))};
    EXPECT_TRUE(full.toJson().contains(QStringLiteral("displayName")));
    EXPECT_EQ(CalendarAccount::fromJson(full.toJson()), full);

    auto decode = [](const char *json) { return CalendarAccount::fromJson(QJsonDocument::fromJson(json).object()); };
    // A null photo address reads as not set, and unknown keys are ignored.
    EXPECT_EQ(decode(R"({"email":"a@x","photoURL":null,"extra":[1]})"), (CalendarAccount{QStringLiteral("a@x"), std::nullopt, std::nullopt}));
    // The email is the one field required here; without it there is no account.
    EXPECT_FALSE(decode(R"({"displayName":"A"})"));
    // A photo address that cannot be parsed rejects the whole account and is not just dropped.
    EXPECT_FALSE(decode(R"({"email":"a@x","photoURL":"::not a url"})"));
}

TEST(CalendarModel, MeetingProviderAndAddress)
{
    struct Case { std::optional<QString> link, location; std::optional<MeetingProvider> provider; QString url; };
    // The event's own link comes first, trimmed, even if its service is unknown. A blank link
    // falls through to the location text, where the Zoom address is chosen over an unknown one
    // standing before it. An address without a scheme gets https, and a location with only an
    // unknown address gives no link at all.
    const Case cases[] = {
        {QStringLiteral(" https://meet.google.com/abc \n"), std::nullopt, MeetingProvider::googleMeet, QStringLiteral("https://meet.google.com/abc")},
        {QStringLiteral("https://video.example/x"), std::nullopt, std::nullopt, QStringLiteral("https://video.example/x")},
        {QStringLiteral("   "), QStringLiteral("Room 1, https://acme.zoom.us/j/1, floor 2"), MeetingProvider::zoom,
         QStringLiteral("https://acme.zoom.us/j/1")},
        {std::nullopt, QStringLiteral("see https://other.example/a then https://acme.zoom.us/j/1"), MeetingProvider::zoom,
         QStringLiteral("https://acme.zoom.us/j/1")},
        {std::nullopt, QStringLiteral("HTTPS://ACME.ZOOM.US/j/1"), MeetingProvider::zoom, QStringLiteral("https://acme.zoom.us/j/1")},
        {std::nullopt, QStringLiteral("https://teams.microsoft.com/x meet.google.com"), MeetingProvider::googleMeet,
         QStringLiteral("https://meet.google.com")},
        {std::nullopt, QStringLiteral("https://example.org/room"), std::nullopt, QStringLiteral("")},
    };
    for (const auto &c : cases) {
        CalendarEvent e;
        e.hangoutLink = c.link;
        e.location = c.location;
        SCOPED_TRACE(c.location.value_or(c.link.value_or(QString())).toStdString());
        EXPECT_EQ(meetingProviderOf(e), c.provider);
        // A missing address becomes an empty QUrl, whose text is empty, so the last case fits the
        // same comparison.
        EXPECT_EQ(e.meetingURL().value_or(QUrl()).toString(), c.url);
    }
}

TEST(MockCalendarProvider, ServesTheSampleWeekAfterItsLatency)
{
    FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    MockCalendarProvider mock(clock, [&] { return clock.current; });
    QList<CalendarEvent> got;
    bool answered = false;
    mock.events({QStringLiteral("primary")}, 100, [&](ProviderResult<QList<CalendarEvent>> r) { got = r.value(), answered = true; });
    // Advancing by zero runs only what is due right now, which shows that the answer is delayed.
    // One second is then enough.
    clock.advance(0);
    EXPECT_FALSE(answered);
    clock.advance(1);
    ASSERT_TRUE(answered);
    ASSERT_EQ(got.size(), 21);
    // The sample events are placed relative to the given clock: with 1 June as today, the first
    // one is on 2 June.
    EXPECT_EQ(got.first().start.dateTime, QDateTime(QDate(2026, 6, 2), QTime(8, 15)));
    // Same calendar with a limit of 3: here the provider itself cuts the 21 events.
    mock.events({QStringLiteral("primary")}, 3, [&](ProviderResult<QList<CalendarEvent>> r) { got = r.value(); });
    clock.advance(1);
    EXPECT_EQ(got.size(), 3);
    // The second sample calendar exists but has no events of its own.
    mock.events({MockCalendarProvider::sampleCalendars()[1].id}, 100, [&](ProviderResult<QList<CalendarEvent>> r) { got = r.value(); });
    clock.advance(1);
    EXPECT_TRUE(got.isEmpty());
}

TEST(MenuBarPresenter, RelativeTimesAndTitles)
{
    // Seconds are rounded up to whole minutes, with one minute as the least. So 61 gives 2m, and
    // 3540.5 gives 60 minutes, shown as 1h without a minutes part. Hours don't turn into days:
    // 90000 seconds are 25h.
    const std::pair<double, const char *> durations[] = {{0, "in 1m"}, {30, "in 1m"}, {61, "in 2m"}, {3540.5, "in 1h"},
                                                         {3660, "in 1h 1m"}, {90000, "in 25h"}, {-5, "in 1m"}};
    for (const auto &[s, text] : durations)
        EXPECT_EQ(MenuBarPresenter::relativeTime(s), QString::fromLatin1(text)) << s;
    CalendarEvent e;
    e.summary = QString(40, QLatin1Char('a'));
    // The ellipsis counts towards the limit: 30 leaves room for 29 letters.
    EXPECT_EQ(MenuBarPresenter::eventTitle(e, 30), QString(29, QLatin1Char('a')) + QChar(0x2026));
    EXPECT_EQ(MenuBarPresenter::eventTitle(e, 50), e.summary);
    e.summary = QStringLiteral("   ");
    EXPECT_EQ(MenuBarPresenter::eventTitle(e, std::nullopt), QStringLiteral("Untitled event"));
    // Three waving hands with a skin tone, each made of two code points. A limit of 2 keeps one
    // whole hand and the ellipsis; counting code units would split it.
    e.summary = QStringLiteral("\U0001F44B\U0001F3FD\U0001F44B\U0001F3FD\U0001F44B\U0001F3FD");
    EXPECT_EQ(MenuBarPresenter::eventTitle(e, 2), QStringLiteral("\U0001F44B\U0001F3FD\u2026")) << "cuts whole characters";
}

TEST(MenuBarPresenter, ViewStateSectionsAndFocus)
{
    const QTimeZone zone("Europe/Berlin");
    const QLocale locale(QLocale::German);
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 0), zone);
    EXPECT_EQ(MenuBarPresenter::makeViewState({}, now, zone, locale), MenuBarViewState());

    auto sync = timedEvent(QStringLiteral("sync"), now.addSecs(-60 * 20), 0);
    sync.summary = QStringLiteral("Weekly sync");
    // 680 seconds from now, or 11.33 minutes, which is rounded up to the 12m expected below.
    sync.end.dateTime = now.addSecs(11 * 60 + 20);
    sync.hangoutLink = QStringLiteral("https://video.example/x");
    auto later = timedEvent(QStringLiteral("later"), now.addSecs(3600), 30);
    auto over = timedEvent(QStringLiteral("over"), now.addSecs(-7200), 30);
    // Began at 09:30 and ends at exactly 10:00, the current time, so it already counts as over.
    auto endsNow = timedEvent(QStringLiteral("endsNow"), now.addSecs(-1800), 30);
    auto tomorrow = timedEvent(QStringLiteral("tomorrow"), now.addDays(1), 30);
    auto cancelled = timedEvent(QStringLiteral("cancelled"), now.addSecs(600), 30);
    cancelled.status = QStringLiteral("cancelled");
    CalendarEvent holiday;
    holiday.id = QStringLiteral("holiday");
    holiday.summary = QStringLiteral("Holiday");
    // Runs from midnight to the next midnight in the tested zone. The exclusive end on 11 March
    // must not make it show up under tomorrow.
    holiday.start.date = QDate(2026, 3, 10).startOfDay(zone);
    holiday.end.date = QDate(2026, 3, 11).startOfDay(zone);
    holiday.location = QStringLiteral("https://acme.zoom.us/j/1");

    // Passed in no particular order, so the sections can't just rely on the order of the input.
    const auto s = MenuBarPresenter::makeViewState({over, endsNow, sync, cancelled, later, holiday, tomorrow}, now, zone, locale);
    EXPECT_EQ(s.statusTitle, QStringLiteral("Weekly sync \u00B7 Ends in 12m"));
    ASSERT_EQ(s.activeEvents.size(), 1);
    EXPECT_EQ(s.activeEvents[0].relativeText, QStringLiteral("Ends in 12m"));
    EXPECT_EQ(s.activeEvents[0].provider, std::nullopt) << "a link of no known service names none";
    // What remains for today is the later meeting and the holiday; the running, ended and
    // cancelled ones are left out. The holiday comes last although its start, midnight, is the
    // earlier one.
    ASSERT_EQ(s.today.size(), 2);
    EXPECT_EQ(s.today[0].eventId, QStringLiteral("later"));
    EXPECT_EQ(s.today[0].timeRangeText, QStringLiteral("11:00 \u2013 11:30"));
    EXPECT_EQ(s.today[1].timeRangeText, QStringLiteral("All day"));
    EXPECT_EQ(s.today[1].provider, MeetingProvider::zoom);
    EXPECT_FALSE(s.today[1].relativeText);
    ASSERT_EQ(s.tomorrow.size(), 1);
    EXPECT_TRUE(s.hasAnyEvents);

    const auto onlyHoliday = MenuBarPresenter::makeViewState({holiday}, now, zone, locale);
    // An all-day event fills the list but not the status title, which looks for timed events.
    EXPECT_EQ(onlyHoliday.statusTitle, QStringLiteral("No upcoming events"));
    EXPECT_TRUE(onlyHoliday.hasAnyEvents);
}

TEST(MenuBarPresenter, RowActions)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
    auto soon = timedEvent(QStringLiteral("soon"), now.addSecs(240), 30);
    soon.hangoutLink = QStringLiteral("https://meet.google.com/a");
    auto app = timedEvent(QStringLiteral("app"), now.addSecs(240), 30);
    app.hangoutLink = QStringLiteral("zoommtg://join?x=1");
    auto far = timedEvent(QStringLiteral("far"), now.addSecs(360), 30);
    const QList<CalendarEvent> list{soon, app, far};
    // The first two events both start in 4 minutes and differ in the first flag: it is set for the
    // https link, not for the zoommtg one. An event 6 minutes away and an unknown id both give the
    // default action.
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("soon"), list, now), (MenuBarEventAction{true, true}));
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("app"), list, now), (MenuBarEventAction{false, true}));
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("far"), list, now), MenuBarEventAction());
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("none"), list, now), MenuBarEventAction());
}

} // namespace
