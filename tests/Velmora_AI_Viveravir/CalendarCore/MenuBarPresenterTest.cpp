/*
 * Checks what MenuBarPresenter derives from a list of events and a given moment. The first test
 * passes the list, the current time, a zone and a locale to makeViewState and reads back the
 * titles and lists. The second looks up one event by id through action and compares a pair of
 * flags at chosen minutes before its start. Time is always an argument here, so the results do not
 * depend on the clock of the machine.
 */
#include "CalendarCore/MenuBarPresenter.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace UIComponents;

namespace {

const QTimeZone kZone("Europe/Berlin");
const QLocale kLocale(QLocale::English, QLocale::UnitedKingdom);

QDateTime berlin(int day, int h, int m, int s = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s), kZone);
}

// Leaves the link and the location unset, so a test that needs a join address adds it to the
// returned event.
CalendarEvent timed(const QString &id, QDateTime start, QDateTime end, const QString &status = QStringLiteral("confirmed"))
{
    CalendarEvent e;
    e.id = id;
    e.summary = QStringLiteral("Weekly sync");
    e.start.dateTime = start;
    e.end.dateTime = end;
    e.status = status;
    return e;
}

TEST(MenuBarPresenterStates, InProgressCancelledAndAllDay)
{
    const QDateTime now = berlin(10, 9, 48, 40);
    // 11 minutes 20 seconds left.
    const auto state = MenuBarPresenter::makeViewState({timed(QStringLiteral("a"), berlin(10, 9, 30), berlin(10, 10, 0))},
                                                       now, kZone, kLocale);
    // Part of a minute counts as a whole one: 09:48:40 to 10:00 is 11 min 20 s, shown as 12m.
    EXPECT_EQ(state.statusTitle, QStringLiteral("Weekly sync \u00B7 Ends in 12m"));
    ASSERT_EQ(state.activeEvents.size(), 1);
    EXPECT_EQ(state.activeEvents[0].relativeText, QStringLiteral("Ends in 12m"));

    // "cancelled" is never listed; "Cancelled" is an ordinary status.
    const auto cancelled = MenuBarPresenter::makeViewState(
        {timed(QStringLiteral("c"), berlin(10, 11, 0), berlin(10, 11, 30), QStringLiteral("cancelled")),
         timed(QStringLiteral("C"), berlin(10, 12, 0), berlin(10, 12, 30), QStringLiteral("Cancelled"))},
        now, kZone, kLocale);
    ASSERT_EQ(cancelled.today.size(), 1);
    EXPECT_EQ(cancelled.today[0].eventId, QStringLiteral("C"));

    // Only all-day events today: listed, yet the titles say nothing is coming.
    CalendarEvent day;
    day.id = QStringLiteral("d");
    day.summary = QStringLiteral("Offsite");
    // The end is the start of the following day, so this event spans 10 March 00:00 to 11 March
    // 00:00 in kZone and still covers a now of 09:48.
    day.start.date = QDate(2026, 3, 10).startOfDay(kZone);
    day.end.date = QDate(2026, 3, 11).startOfDay(kZone);
    day.status = QStringLiteral("confirmed");
    const auto allDay = MenuBarPresenter::makeViewState({day}, now, kZone, kLocale);
    EXPECT_TRUE(allDay.hasAnyEvents);
    ASSERT_EQ(allDay.today.size(), 1);
    EXPECT_FALSE(allDay.today[0].relativeText);
    EXPECT_EQ(allDay.statusTitle, QStringLiteral("No upcoming events"));

    // Ending exactly now: listed nowhere.
    const auto ended = MenuBarPresenter::makeViewState({timed(QStringLiteral("e"), berlin(10, 9, 0), now)}, now, kZone, kLocale);
    EXPECT_FALSE(ended.hasAnyEvents);
}

TEST(MenuBarPresenterStates, ActionFlagsNearTheStart)
{
    auto e = timed(QStringLiteral("a"), berlin(10, 10, 0), berlin(10, 10, 30));
    e.hangoutLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
    const QList<CalendarEvent> events{e};
    // Six minutes before the 10:00 start both flags are off, and four minutes before both are on,
    // so the switch lies between 09:54 and 09:56.
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("a"), events, berlin(10, 9, 54)), (MenuBarEventAction{false, false}));
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("a"), events, berlin(10, 9, 56)), (MenuBarEventAction{true, true}));
    auto other = e;
    other.hangoutLink = QStringLiteral("zoommtg://zoom.us/join?confno=1");
    // A link that is no web address clears the first flag alone; the second depends on the time,
    // not on the link.
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("a"), {other}, berlin(10, 9, 56)), (MenuBarEventAction{false, true}));
    // A service's name before an "@" is a user name: the host is elsewhere.
    other.hangoutLink = QStringLiteral("https://meet.google.com@evil.example/x");
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("a"), {other}, berlin(10, 9, 56)), (MenuBarEventAction{false, true}));
    // A location joins only by its service's own address.
    other.hangoutLink.reset();
    other.location = QStringLiteral("https://evil.example/x, then zoom.us");
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("a"), {other}, berlin(10, 9, 56)), (MenuBarEventAction{true, true}));
    // The first address in the text belongs to no service and is passed over; the bare host after
    // it gains an https scheme.
    EXPECT_EQ(other.meetingURL(), QUrl(QStringLiteral("https://zoom.us")));
    // An id that is not in the list yields both flags off, even at a time when the listed event
    // has them on.
    EXPECT_EQ(MenuBarPresenter::action(QStringLiteral("nope"), events, berlin(10, 9, 56)), (MenuBarEventAction{false, false}));
}

} // namespace
