/*
 * Tests the card of upcoming events at three levels. The paging and label functions are called
 * directly, the card model is driven by a scripted calendar that sets its state and signals a
 * change, and whole mock environments are built over one settings file to see what survives a
 * restart. The environment tests must let the event loop run until the sample account has signed
 * in before they judge the card. The last test also follows an event's folder chip from unfiled
 * through filed, tinted and orphaned to cleared.
 */
#include "CalendarCore/CalendarStore.h"
#include "Dashboard/DashboardLabels.h"
#include "DashboardPage/ComingUpCardPreview.h"
#include "States/DesignMockEnvironment.h"
#include "support/TempDir.h"
#include "support/UpcomingEventPages.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <ctime>

namespace {

using UpcomingEventPages::day;
using UpcomingEventPages::shape;

// A card model wired to a scripted calendar, with the fold kept in a plain bool and the time fixed
// at 8:00 on 14 March 2025. The model holds a reference to calendar and its lambdas capture this,
// so calendar and folded are declared before it, and a Card must stay where it was built.
struct Card
{
    ScriptedUpcomingCalendar calendar;
    bool folded = false;
    UpcomingEventsModel model{calendar,
                              {[this] { return folded; }, [this](bool f) { folded = f; }, {},
                               [] { return QDateTime(QDate(2025, 3, 14), QTime(8, 0)); }},
                              ReferenceUpcomingEvents::cardOptions()};
    // All three values are in place before the signal goes out, so the model never reacts to a
    // half-changed calendar.
    void set(DashboardCalendar::Connection state, bool firstLoad, QList<EventDayGroup> days)
    {
        calendar.state = state;
        calendar.firstLoad = firstLoad;
        calendar.days = std::move(days);
        emit calendar.changed();
    }
};

} // namespace

// Expected pages read as day:count, with the days on one page separated by a space. An empty day
// takes no room, so 14:0 shares a page with six events, and days without events still make one
// page instead of none.
TEST(ComingUpCard, PagesTheKitsCases)
{
    struct Case
    {
        const char *what;
        QList<EventDayGroup> groups;
        int size;
        QStringList pages;
    };
    const QList<Case> cases = {
        // A page of no events would never fill: it is read as one.
        {"page size 0", {day(14, 2)}, 0, {QStringLiteral("14:1"), QStringLiteral("14:1")}},
        {"8 then 1", {day(14, 8), day(15, 1)}, 8, {QStringLiteral("14:8"), QStringLiteral("15:1")}},
        {"empty today before six", {day(14, 0), day(15, 6)}, 8, {QStringLiteral("14:0 15:6")}},
        {"two empty days, no events", {day(14, 0), day(15, 0)}, 8, {QStringLiteral("14:0 15:0")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shape(UpcomingEventsModel::pages(c.groups, c.size)), c.pages) << c.what;
}

// Three pages of 8, 8 and 3 events shrink to two while the third is showing, so index 2 has to
// fall back to 1, the new last page.
TEST(ComingUpCard, APageBeyondTheDataShowsTheLastOne)
{
    Card card;
    card.set(DashboardCalendar::Connection::connected, false, {day(14, 8), day(15, 8), day(16, 3)});
    ASSERT_EQ(card.model.pageCount(), 3);
    card.model.showNextPage();
    card.model.showNextPage();
    ASSERT_EQ(card.model.pageIndex(), 2);

    card.set(DashboardCalendar::Connection::connected, false, {day(14, 8), day(15, 3)});
    EXPECT_EQ(card.model.pageIndex(), 1);
    EXPECT_FALSE(card.model.canGoForward());
    EXPECT_TRUE(card.model.canGoBack());
    // A single page hides the pager whatever index was asked for.
    card.set(DashboardCalendar::Connection::connected, false, {day(14, 2)});
    EXPECT_FALSE(card.model.showsPager());
    EXPECT_EQ(card.model.pageIndex(), 0);
}

TEST(ComingUpCard, FollowsTheConnectionTheFirstLoadAndTheEvents)
{
    using C = DashboardCalendar::Connection;
    using B = UpcomingEventsModel::Badge;
    struct Case
    {
        C connection;
        bool firstLoad;
        bool events;
        bool shown, loading;
        B badge;
        bool emptyMessage;
        int pages;
    };
    // The skeleton shows while connecting, or during a first load that has no events and no badge,
    // which is why needsReauth with firstLoad set does not count as loading. Connecting and
    // disconnected report no pages even when the calendar holds events.
    const QList<Case> cases = {
        {C::connected, false, true, true, false, B::none, false, 1},
        {C::connected, false, false, true, false, B::none, true, 0},
        // The first load, before any event is known: a skeleton.
        {C::connected, true, false, true, true, B::none, false, 0},
        // Loading again over known events keeps them.
        {C::connected, false, true, true, false, B::none, false, 1},
        {C::offline, false, true, true, false, B::offline, false, 1},
        // A badge explains an empty card: no message.
        {C::offline, false, false, true, false, B::offline, false, 0},
        {C::needsReauth, false, false, true, false, B::needsReauth, false, 0},
        {C::needsReauth, true, false, true, false, B::needsReauth, false, 0},
        {C::connecting, false, true, true, true, B::none, false, 0},
        {C::disconnected, false, true, false, false, B::none, false, 0},
    };
    for (const Case &c : cases) {
        // A fresh card for each row, so no page index or earlier state carries over.
        Card card;
        card.set(c.connection, c.firstLoad, c.events ? QList<EventDayGroup>{day(14, 3)} : QList<EventDayGroup>{});
        const QString what = QStringLiteral("%1 firstLoad=%2 events=%3").arg(int(c.connection)).arg(c.firstLoad).arg(c.events);
        EXPECT_EQ(card.model.shown(), c.shown) << what.toStdString();
        EXPECT_EQ(card.model.loading(), c.loading) << what.toStdString();
        EXPECT_EQ(card.model.badge(), c.badge) << what.toStdString();
        EXPECT_EQ(card.model.showsEmptyMessage(), c.emptyMessage) << what.toStdString();
        EXPECT_EQ(card.model.pageCount(), c.pages) << what.toStdString();
    }
}

TEST(ComingUpCard, ConnectingStandsUnfoldedAndIgnoresTheFoldButton)
{
    Card card;
    card.folded = true;
    QSignalSpy state(&card.model, &UpcomingEventsModel::stateChanged);
    card.set(DashboardCalendar::Connection::connecting, false, {});
    // The stored fold is true, but while connecting the card reports itself open without changing
    // the stored value.
    EXPECT_FALSE(card.model.collapsed());
    card.model.toggleCollapsed();
    // The press on the fold button was ignored: had it gone through, folded would now be false.
    EXPECT_TRUE(card.folded);

    // Once connected the stored fold applies again; folded, nothing says "empty".
    card.set(DashboardCalendar::Connection::connected, true, {});
    EXPECT_TRUE(card.model.loading());
    card.set(DashboardCalendar::Connection::connected, false, {});
    EXPECT_GE(state.count(), 2);
    EXPECT_TRUE(card.model.collapsed());
    // The calendar is connected, loaded and empty, which would bring up the message on an open
    // card; here the fold alone holds it back.
    EXPECT_FALSE(card.model.showsEmptyMessage());
    card.model.toggleCollapsed();
    // Once connected, the same button does reach the stored fold.
    EXPECT_FALSE(card.folded);
}

// The AM or PM mark is written once when both ends share it, and on each side when they differ, as
// from 11:30 AM to 1:00 PM or past midnight. 12:15 counts as PM. A missing end makes the whole
// range read "All day", even though the start has a time.
TEST(ComingUpCard, LabelsInEnglishAtAFixedZone)
{
    // The date-times built here carry no zone and so mean local time. TZ has to be set before
    // tzset, which is what makes the C library read it again. Both this and the default locale
    // stay changed for the rest of the process.
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate tuesday(2025, 3, 18);
    // dayOffset moves a time to a later date, as for an event that ends at 0:30 the next morning.
    auto at = [&](int h, int m, int dayOffset = 0) {
        return std::optional<QDateTime>(QDateTime(tuesday.addDays(dayOffset), QTime(h, m)));
    };
    struct Case
    {
        std::optional<QDateTime> start, end;
        const char *label;
    };
    const QList<Case> cases = {
        {at(9, 0), at(10, 30), "9:00 \u2013 10:30 AM"},
        {at(11, 30), at(13, 0), "11:30 AM \u2013 1:00 PM"},
        {at(11, 30), at(12, 15), "11:30 AM \u2013 12:15 PM"},
        {at(14, 0), at(15, 0), "2:00 \u2013 3:00 PM"},
        {at(23, 0), at(0, 30, 1), "11:00 PM \u2013 12:30 AM"},
        // A start with a time and an end with only a date.
        {at(9, 0), std::nullopt, "All day"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DashboardLabels::timeRangeLabel(c.start, c.end), QString::fromUtf8(c.label)) << c.label;
    EXPECT_EQ(DashboardLabels::nextEventLabel(QDateTime(tuesday, QTime(15, 30))), QStringLiteral("Next \u00B7 Tue, 3:30 PM"));
}

namespace {

// Keeps the settings file at one fixed path in the temporary directory, so two environments built
// in the same test read the same settings.
class ComingUpEnvironment : public TempDirTest
{
protected:
    QString defaultsFile() const { return tempFile(QStringLiteral("defaults.ini")); }
};

} // namespace

// The inner block destroys the first environment before the second opens the same file, so the
// fold can only come back from what was stored.
TEST_F(ComingUpEnvironment, TheFoldOutlivesTheStore)
{
    {
        DesignMockEnvironment env(defaultsFile(), tempPath());
        UpcomingEventsModel &card = *env.upcomingEvents()->card();
        // The preview calendar signs its sample account in at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return card.shown() && !card.loading(); }, 10000));
        ASSERT_FALSE(card.collapsed());
        EXPECT_GT(card.pageCount(), 0);
        card.toggleCollapsed();
        EXPECT_TRUE(card.collapsed());
        // The button on the card changes the store's own flag, which is the value the second
        // environment is asked for.
        EXPECT_TRUE(env.calendarStore()->isCollapsed());
    }
    DesignMockEnvironment again(defaultsFile(), tempPath());
    EXPECT_TRUE(again.calendarStore()->isCollapsed());
    // Unfolded while it signs in again, folded once connected.
    UpcomingEventsModel &card = *again.upcomingEvents()->card();
    // The wait is needed for more than timing: the card stays open while connecting, so checking
    // the fold earlier would fail even with the right value stored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.shown() && !card.loading(); }, 10000));
    EXPECT_TRUE(card.collapsed());
}

TEST_F(ComingUpEnvironment, FolderChipShowsFilesAndClears)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    FolderStore &folders = *env.folderStore();
    // Each folder is edited through the returned object and then handed back with updateFolder.
    // One gets a colour and no emoji, the other both, which is the difference the tint checks
    // below rely on.
    auto plain = folders.createFolder(QStringLiteral("Clients"));
    auto withEmoji = folders.createFolder(QStringLiteral("Trips"));
    ASSERT_TRUE(plain && withEmoji);
    plain->colorHex = QStringLiteral("B59A5B");
    plain->emoji.reset();
    folders.updateFolder(*plain);
    withEmoji->colorHex = QStringLiteral("FF0000");
    withEmoji->emoji = QStringLiteral("\u2708\uFE0F");
    folders.updateFolder(*withEmoji);

    EventFolderChipModel chip;
    chip.setEvents(env.upcomingEvents());
    chip.setEventId(QStringLiteral("evt-1"));

    // Unfiled: only while the row is hovered or the menu is open.
    struct Visibility
    {
        bool hover, menu, shown;
    };
    // Either the hover flag or the open menu is enough to show an unfiled chip; with neither it
    // stays hidden.
    for (const Visibility v : {Visibility{false, false, false}, Visibility{true, false, true}, Visibility{false, true, true}}) {
        chip.setShowWhenEmpty(v.hover);
        chip.setMenuOpen(v.menu);
        EXPECT_EQ(chip.shown(), v.shown) << v.hover << v.menu;
    }
    EXPECT_FALSE(chip.hasAssignment());

    QSignalSpy changed(&chip, &EventFolderChipModel::changed);
    // Choosing a folder also closes the menu, which the loop above left open. With the hover flag
    // off as well, the chip now shows because of its folder alone.
    chip.choose(plain->id.toString(QUuid::WithoutBraces));
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(chip.menuOpen());
    chip.setShowWhenEmpty(false);
    EXPECT_TRUE(chip.shown());
    EXPECT_EQ(chip.folderName(), QStringLiteral("Clients"));
    EXPECT_TRUE(chip.tinted());
    EXPECT_EQ(chip.tint(), QColor(0xB5, 0x9A, 0x5B));
    EXPECT_EQ(env.calendarStore()->eventFolders().value(QStringLiteral("evt-1")), plain->id);

    // An emoji folder is never tinted, whatever its colour.
    chip.choose(withEmoji->id.toString());
    EXPECT_EQ(chip.folderName(), QStringLiteral("Trips"));
    EXPECT_FALSE(chip.tinted());
    EXPECT_FALSE(chip.tint().isValid());

    // A deleted folder: the chip reads unfiled, but the stale entry can still be cleared.
    env.deleteFolder(withEmoji->id.toString());
    // hasFolder asks whether the folder still exists, hasAssignment whether an id is recorded for
    // the event. Deleting the folder ends the first but not the second, so the chip hides again
    // until the menu is opened.
    EXPECT_FALSE(chip.hasFolder());
    EXPECT_FALSE(chip.shown());
    EXPECT_TRUE(chip.hasAssignment());
    EXPECT_EQ(chip.assignedId(), withEmoji->id.toString(QUuid::WithoutBraces));
    chip.setMenuOpen(true);
    chip.removeFromFolder();
    EXPECT_FALSE(chip.menuOpen());
    EXPECT_FALSE(chip.hasAssignment());
    // Clearing removes the key from the store's map instead of leaving an empty id behind.
    EXPECT_FALSE(env.calendarStore()->eventFolders().contains(QStringLiteral("evt-1")));

    // The filing outlives the store.
    chip.choose(plain->id.toString());
    // The second environment shares the settings file but uses another directory, so the filing
    // has to come from the settings. The first one is still alive, so the value must be readable
    // without waiting for its destruction.
    DesignMockEnvironment again(defaultsFile(), tempPath() + QStringLiteral("/other"));
    EXPECT_EQ(again.calendarStore()->eventFolders().value(QStringLiteral("evt-1")), plain->id);
}
