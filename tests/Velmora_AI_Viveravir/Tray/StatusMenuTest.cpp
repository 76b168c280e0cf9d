/*
 * Builds the tray menu from fixed calendar events, detection flags and recording states, then
 * compares it with expected text, icons and click effects. The table test passes events through
 * the presenter into an Inputs record, builds the entries and flattens them to lines, so order,
 * separators, disabled items and subtitles are checked together. The fixture replaces the
 * controller's callbacks with counters and lists, so a click is judged by what it set off. Its
 * events and clock are read through those callbacks, so a test changes them directly and calls
 * refresh() where the view state has to follow.
 */
#include "Tray/StatusItemController.h"
#include "Tray/StatusMenuModel.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace StatusMenu;
using Status = RecordingState::Status;

namespace {

// Counts days from 2 March 2026, so local(1, 11, 0) is 3 March at 11:00. The system time zone is
// the one stateOf() hands to the presenter, which keeps the expected clock times the same on every
// machine.
QDateTime local(int dayOffset, int h, int m)
{
    return QDateTime(QDate(2026, 3, 2).addDays(dayOffset), QTime(h, m), QTimeZone::systemTimeZone());
}

// Fills dateTime and leaves date unset, which is what makes this a timed event; allDay() does the
// reverse. Without a link argument the event has no meeting to join.
UIComponents::CalendarEvent event(const QString &id, QDateTime start, QDateTime end, std::optional<QString> link = {})
{
    UIComponents::CalendarEvent e;
    e.id = id;
    e.summary = QStringLiteral("Weekly sync ") + id;
    e.start.dateTime = start;
    e.end.dateTime = end;
    e.hangoutLink = link;
    e.status = QStringLiteral("confirmed");
    e.calendarId = QStringLiteral("primary");
    return e;
}

UIComponents::CalendarEvent allDay(const QString &id, int dayOffset)
{
    UIComponents::CalendarEvent e;
    e.id = id;
    e.summary = QStringLiteral("Offsite");
    // The end is the start of the following day, so the end date is exclusive. startOfDay() is
    // used rather than 00:00 because some zones skip midnight when the clocks change.
    e.start.date = QDate(2026, 3, 2).addDays(dayOffset).startOfDay(QTimeZone::systemTimeZone());
    e.end.date = QDate(2026, 3, 2).addDays(dayOffset + 1).startOfDay(QTimeZone::systemTimeZone());
    e.status = QStringLiteral("confirmed");
    return e;
}

// The locale is pinned because the expected subtitles hold 24-hour times such as "09:30", which
// the machine's own locale might write differently.
UIComponents::MenuBarViewState stateOf(const QList<UIComponents::CalendarEvent> &events, const QDateTime &now)
{
    return UIComponents::MenuBarPresenter::makeViewState(events, now, QTimeZone::systemTimeZone(),
                                                         QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// The menu as lines of text: "-" for separators, "[x]" for disabled items,
// "> " before an event.
QStringList lines(const QList<Entry> &entries)
{
    QStringList out;
    for (const Entry &e : entries) {
        if (e.kind == EntryKind::separator) {
            out << QStringLiteral("-");
            continue;
        }
        QString line = e.kind == EntryKind::event ? QStringLiteral("> ") + e.title : e.title;
        // The marks are added from the inside out: subtitle first, then brackets, then the alert
        // mark. A disabled alert item therefore reads "![...]", and the expected strings depend on
        // that order.
        if (!e.subtitle.isEmpty())
            line += QStringLiteral(" | ") + e.subtitle;
        if (!e.enabled)
            line = QStringLiteral("[") + line + QStringLiteral("]");
        // Drawn in the alert colour.
        if (e.alert)
            line = QStringLiteral("!") + line;
        out << line;
    }
    return out;
}

// The part of the menu below the header and events. Two places vary: the toggle's title follows
// recording, and the update line is bracketed when canUpdate is false. The version line is
// disabled in both variants.
const QStringList tail(bool recording, bool canUpdate)
{
    return {QStringLiteral("-"),
            QStringLiteral("Open Velmora AI Viveravir"),
            recording ? QStringLiteral("Stop recording") : QStringLiteral("New Note"),
            QStringLiteral("-"),
            QStringLiteral("Settings\u2026"),
            QStringLiteral("Calendar settings\u2026"),
            QStringLiteral("-"),
            QStringLiteral("[Version 1.4.2]"),
            canUpdate ? QStringLiteral("Check for Updates\u2026") : QStringLiteral("[Check for Updates\u2026]"),
            QStringLiteral("-"),
            QStringLiteral("Quit Completely")};
}

TEST(StatusMenu, MenuTable)
{
    // Five minutes into event a, which gives the relative times in the table: a ends at 10:00, in
    // 25 minutes; b starts at 10:00, also in 25 minutes; c starts the next day at 11:00, 24 hours
    // plus 1 hour 25 minutes ahead, shown as "25h 25m".
    const QDateTime now = local(0, 9, 35);
    const auto inProgress = event(QStringLiteral("a"), local(0, 9, 30), local(0, 10, 0));
    const auto later = event(QStringLiteral("b"), local(0, 10, 0), local(0, 10, 30));
    const auto tomorrow = event(QStringLiteral("c"), local(1, 11, 0), local(1, 11, 30));
    struct Case
    {
        const char *what;
        std::optional<DetectionFlags> detection;
        std::optional<Status> status;
        QList<UIComponents::CalendarEvent> events;
        bool canUpdate;
        // Just the lines above the common tail. The tail starts with its own separator, so a head
        // must not end with one.
        QStringList head;
    };
    const Case cases[] = {
        {"active detection, no events", DetectionFlags{true, false}, Status::idle, {}, false,
         {QStringLiteral("[No upcoming events]")}},
        {"paused, all three sections", DetectionFlags{true, true}, Status::idle, {inProgress, later, tomorrow}, true,
         {QStringLiteral("[\u25CB Paused]"), QStringLiteral("-"), QStringLiteral("[In Progress]"),
          QStringLiteral("> Weekly sync a | Ends in 25m \u00B7 09:30 \u2013 10:00"), QStringLiteral("[Today]"),
          QStringLiteral("> Weekly sync b | in 25m \u00B7 10:00 \u2013 10:30"), QStringLiteral("[Tomorrow]"),
          QStringLiteral("> Weekly sync c | in 25h 25m \u00B7 11:00 \u2013 11:30")}},
        {"recording while detection is off", DetectionFlags{false, false}, Status::recording, {}, false,
         {QStringLiteral("![\u25CF Recording]"), QStringLiteral("-"), QStringLiteral("[No upcoming events]")}},
        {"no detection at all, only an all-day event today", std::nullopt, Status::summarizing,
         {allDay(QStringLiteral("d"), 0)}, false,
         {QStringLiteral("[\u25CB Detection off]"), QStringLiteral("-"), QStringLiteral("[Today]"),
          QStringLiteral("> Offsite | All day")}},
        {"preparing reads as recording", DetectionFlags{true, false}, Status::preparing, {}, false,
         {QStringLiteral("![\u25CF Recording]"), QStringLiteral("-"), QStringLiteral("[No upcoming events]")}},
    };
    for (const Case &c : cases) {
        Inputs in;
        in.icon = iconState(c.detection, c.status);
        in.viewState = stateOf(c.events, now);
        in.recordingStatus = c.status;
        in.canCheckForUpdates = c.canUpdate;
        in.version = QStringLiteral("1.4.2");
        const QStringList expected = c.head + tail(isRecordingActive(c.status), c.canUpdate);
        // Both menus are joined into one string, so a failure prints the two as readable text
        // instead of stopping at a differing list length.
        EXPECT_EQ(lines(build(in)).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString()) << c.what;
    }
}

TEST(StatusMenu, IconHeaderToggleAndVersion)
{
    // The expectations fix an order of precedence. An active recording wins even with no detection
    // flags, detection that is off wins over paused, and the paused flag counts while detection is
    // on. Scheduled and summarizing do not count as recording here, but a paused recording does.
    EXPECT_EQ(iconState(DetectionFlags{true, false}, Status::idle), IconState::active);
    EXPECT_EQ(iconState(DetectionFlags{true, true}, Status::scheduled), IconState::paused);
    EXPECT_EQ(iconState(DetectionFlags{false, true}, Status::summarizing), IconState::off);
    EXPECT_EQ(iconState(std::nullopt, Status::paused), IconState::recording);
    EXPECT_EQ(iconState(std::nullopt, std::nullopt), IconState::off);
    EXPECT_TRUE(headerText(IconState::active).isEmpty());

    using A = ToggleDecision::Action;
    struct Case { std::optional<Status> status; ToggleDecision decision; };
    // The decision's flag is true exactly in the rows that start a recording. While one is being
    // prepared the toggle neither starts nor stops, and without a status it does nothing either.
    const Case toggles[] = {
        {Status::idle, {true, A::start}},        {Status::scheduled, {true, A::start}},
        {Status::summarizing, {true, A::start}}, {Status::preparing, {false, A::nothing}},
        {Status::recording, {false, A::stop}},   {Status::paused, {false, A::stop}},
        {std::nullopt, {false, A::nothing}},
    };
    // A missing status is printed as -1, since there is no enum value to convert.
    for (const Case &c : toggles)
        EXPECT_EQ(toggleRecording(c.status), c.decision) << (c.status ? int(*c.status) : -1);

    // A missing version and a null string both give the dash, so the line never reads "Version"
    // with nothing after it.
    EXPECT_EQ(versionTitle(std::nullopt), QStringLiteral("Version \u2014"));
    EXPECT_EQ(versionTitle(QString()), QStringLiteral("Version \u2014"));
    EXPECT_EQ(versionTitle(QStringLiteral("2.0")), QStringLiteral("Version 2.0"));
}

TEST(StatusMenu, TooltipCarriesTheFullStatusLine)
{
    const QDateTime now = local(0, 9, 35);
    auto e = event(QStringLiteral("a"), local(0, 9, 30), local(0, 10, 0));
    // Long enough that the presenter has to shorten the displayed title. With a short summary the
    // size comparison below would have nothing to tell apart.
    e.summary = QStringLiteral("A very long meeting title that goes on and on");
    const auto state = stateOf({e}, now);
    EXPECT_LT(state.displayTitle.size(), state.statusTitle.size()) << "the shown title is cut, the tooltip is not";
    EXPECT_TRUE(toolTip(state).startsWith(e.summary)) << toolTip(state).toStdString();
    EXPECT_EQ(accessibleName(state), QStringLiteral("Velmora, ") + state.statusTitle);
}

TEST(StatusMenu, IconDimsWhenPausedAndDotsWhenRecording)
{
    const QImage active = statusIcon(IconState::active, 2);
    const QImage paused = statusIcon(IconState::paused, 2);
    const QImage recording = statusIcon(IconState::recording, 2);
    // The pixel loops and the fixed coordinates below rely on this size, so the test stops here if
    // it differs.
    ASSERT_EQ(active.size(), QSize(36, 36));
    // The highest alpha over the whole image is compared, so the test does not depend on where the
    // mark has its solid pixels. For the paused icon 255 × 0.55 is about 140, and the tolerance of
    // 3 leaves room for rounding.
    int maxActive = 0, maxPaused = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            maxActive = std::max(maxActive, qAlpha(active.pixel(x, y)));
            maxPaused = std::max(maxPaused, qAlpha(paused.pixel(x, y)));
        }
    EXPECT_EQ(maxActive, 255) << "the brand mark is drawn";
    EXPECT_NEAR(maxPaused, 140, 3) << "55 % opacity";
    // A point near the top right corner, where the recording icon has its dot. The active icon
    // must be fully transparent at the same point, which shows that the red does not come from the
    // mark itself.
    const QColor dot = recording.pixelColor(29, 7);
    EXPECT_GT(dot.red(), 200);
    EXPECT_LT(dot.green(), 90);
    EXPECT_EQ(qAlpha(active.pixel(29, 7)), 0) << "no dot unless recording";
}

TEST(StatusMenu, EventRowsCarryTheirServicesMark)
{
    using P = UIComponents::MeetingProvider;
    for (const auto &[provider, mark] : {std::pair{P::googleMeet, "google-meet-icon"}, std::pair{P::zoom, "zoom-icon"},
                                         std::pair{P::teams, "teams-icon"}}) {
        EXPECT_EQ(providerMark(provider), QString::fromLatin1(mark));
        const QImage icon = eventIcon(provider, 2);
        // Must hold before the centre pixel (16, 16) is read below.
        ASSERT_EQ(icon.size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(icon.pixel(16, 16)), 255) << mark << ": drawn, not an empty tile";
    }
}

// The item's own decisions: clicks on events, settings, quitting.
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        item.onOpen = [this] { ++shown; };
        item.onQuit = [this] { ++quits; };
        // The lambdas read the fixture's members at the time of the call, so assigning events or
        // clock in a test takes effect without installing new callbacks. Both time sources return
        // the same clock and so move together.
        item.sortedVisibleEvents = [this] { return events; };
        item.storeNow = [this] { return clock; };
        item.wallClock = [this] { return clock; };
        item.openEvent = [this](const CalendarLink::CalendarEvent &e, bool prepare) { opened.append({e.id, prepare}); };
        item.openMeetingLink = [this](const QUrl &url) { links.append(url); };
        item.openSettingsPage = [this](const QString &notice) { notices.append(notice); };
    }

    StatusItemController item;
    QList<UIComponents::CalendarEvent> events;
    QDateTime clock = local(0, 9, 50);
    int shown = 0;
    int quits = 0;
    QList<std::pair<QString, bool>> opened;
    QList<QUrl> links;
    QStringList notices;
};

TEST_F(ControllerTest, EventClicksPrepareAndJoinOnlyNearTheStart)
{
    const QString meet = QStringLiteral("https://meet.google.com/abc-defg-hij");
    events = {event(QStringLiteral("soon"), local(0, 10, 0), local(0, 10, 30), meet)};
    // Takes the events assigned above into the view state; SetUp() ran while the list was still
    // empty.
    item.refresh();
    ASSERT_FALSE(item.viewState().today.isEmpty());

    // The same click is made at two distances from the 10:00 start. At 09:50 the note opens
    // without preparing and no link is followed; at 09:57 it prepares and joins. The limit lies
    // somewhere between, and this test does not pin it.
    item.choose(Command::openEvent, QStringLiteral("soon")); // ten minutes ahead
    clock = local(0, 9, 57);
    item.choose(Command::openEvent, QStringLiteral("soon")); // three minutes ahead
    EXPECT_EQ(opened, (QList<std::pair<QString, bool>>{{QStringLiteral("soon"), false}, {QStringLiteral("soon"), true}}));
    EXPECT_EQ(links, QList<QUrl>{QUrl(meet)});

    // Gone from the calendar since the menu was built: only the window.
    events.clear();
    // There is no refresh() after the list is cleared, so the click must notice by itself that the
    // id is gone and not rely on the older view state.
    item.choose(Command::openEvent, QStringLiteral("soon"));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(shown, 1);
}

TEST_F(ControllerTest, SettingsQuitAndUpdates)
{
    // Each settings command brings the window forward through onOpen and also names its page,
    // hence two shows and two notices, in the order of the clicks.
    item.choose(Command::openSettings);
    item.choose(Command::openCalendarSettings);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("velmora.openMeetingDetectionSettings"),
                                    QStringLiteral("velmora.openCalendarSettings")}));

    bool answer = false;
    // Captures answer by reference, so changing the variable changes the next reply.
    item.confirmQuit = [&] { return answer; };
    item.quitAction()->trigger();
    EXPECT_EQ(quits, 0) << "Cancel leaves everything running";
    answer = true;
    item.quitAction()->trigger();
    EXPECT_EQ(quits, 1);

    bool can = false;
    int checks = 0;
    item.canCheckForUpdates = [&] { return can; };
    item.checkForUpdates = [&] { ++checks; };
    // The action takes its enabled state during refresh(), so a changed answer needs another
    // refresh() to be seen. This matters for the click as well, because a disabled QAction ignores
    // trigger().
    item.refresh();
    EXPECT_FALSE(item.checkForUpdatesAction()->isEnabled());
    can = true;
    item.refresh();
    EXPECT_TRUE(item.checkForUpdatesAction()->isEnabled()) << "asked anew each time";
    item.checkForUpdatesAction()->trigger();
    EXPECT_EQ(checks, 1);
}

TEST_F(ControllerTest, ToggleWithoutRecordingStateOnlyShowsNothing)
{
    // The fixture never gives the controller a recording state, so this is the missing-status row
    // of the toggle table, seen from the menu.
    item.choose(Command::toggleRecording);
    EXPECT_EQ(shown, 0) << "no recording state: the toggle does nothing";
    // Held in a local so that both iterators come from the same list and stay valid while the
    // entry is read.
    const auto entries = item.menuEntries();
    const auto toggle = std::find_if(entries.begin(), entries.end(),
                                     [](const Entry &e) { return e.command == Command::toggleRecording; });
    ASSERT_NE(toggle, entries.end());
    EXPECT_EQ(toggle->title, QStringLiteral("New Note"));
}

} // namespace

// An open menu that grew past the screen's edge comes back inside it.
TEST(StatusMenu, AnOpenMenuIsKeptOnTheScreen)
{
    // Covers x from 0 to 1440 and y from 24 to 900. A menu at x 1300 with width 300 would end at
    // 1600, so it moves to 1440 - 300 = 1140; one at y 700 with height 400 moves to 900 - 400 =
    // 500. A height of 1000 cannot fit in 876, and then the top edge wins over the bottom one.
    const QRect screen(0, 24, 1440, 876);
    const struct {
        const char *what;
        QRect menu;
        QRect expected;
    } cases[] = {
        {"inside: unchanged", {1100, 24, 300, 400}, {1100, 24, 300, 400}},
        {"past the right edge", {1300, 24, 300, 400}, {1140, 24, 300, 400}},
        {"past the bottom", {100, 700, 300, 400}, {100, 500, 300, 400}},
        {"past both", {1400, 800, 300, 400}, {1140, 500, 300, 400}},
        {"above the tray's bar", {100, 0, 300, 400}, {100, 24, 300, 400}},
        {"taller than the screen: its top stays", {100, 100, 300, 1000}, {100, 24, 300, 1000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatusMenu::fittedMenuFrame(c.menu, screen), c.expected) << c.what;
}
