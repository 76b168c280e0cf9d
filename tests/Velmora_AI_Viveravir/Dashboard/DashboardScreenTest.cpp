/*
 * Loads the dashboard's QML views into real windows and checks what stands in them: texts, sizes,
 * visibility, movement and the tip shown on hover. A typical test fills the fixture's store or
 * fake calendar, builds a model, hands it to the view as an initial property and looks items up by
 * object name. The light and dark rounds get fresh models and windows but share the store and
 * calendar, so what one round changes there is still set in the next. Time passes in three ways:
 * real waits, a FakeScheduler for the search delay and ManualAnimationClock for single frames.
 */
#include "DashboardFixture.h"
#include "Dashboard/DashboardPageModel.h"
#include "Dashboard/UpcomingEventsModel.h"
#include "Dashboard/EmptyDashboardState.h"
#include "Dashboard/MeetingDetectedCardModel.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "Dashboard/SearchPaletteModel.h"
#include "Design/Theme.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"
#include "support/Screenshot.h"

#include <QAnimationDriver>
#include <QtCore/private/qabstractanimation_p.h>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "Shell/QmlModulePlugins.h"

namespace {

// A window holding one dashboard view over the page model, light or dark.
struct Screen
{
    // Members are destroyed in reverse order, so the root item goes first, then the window, then
    // the engine. Keep that order: the item must not outlive the engine that made it, and the
    // window does not own it, as setParentItem sets only the visual parent.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // Adds the resource root to the import search, so that modules compiled into the binary can be
    // imported by the views.
    Screen() { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Returns true once the window is exposed, and false when the component fails to load or
    // create or the window does not show in time. Errors in the QML are also reported as test
    // failures with the engine's own text. With fill false the root keeps the size it gives
    // itself.
    bool load(const QString &url, const QVariantMap &properties, bool dark, QSize size = {1280, 752}, bool fill = true)
    {
        QQmlComponent component(&engine, QUrl(url));
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        // The type id exists only once the module is registered, and it is -1 otherwise, which
        // must not reach singletonInstance. The look is set before the view is created, so its
        // bindings read the right theme from the start.
        int themeType = qmlTypeId("Velmora.Design", 1, 0, "Theme");
        auto *theme = themeType >= 0 ? engine.singletonInstance<Theme *>(themeType) : nullptr;
        EXPECT_TRUE(theme);
        if (theme)
            theme->setAppearanceOverride(dark ? Theme::On : Theme::Off);
        // Initial properties are in place before the object's bindings first run, so a view that
        // needs its model never sees it missing.
        QObject *made = component.createWithInitialProperties(properties);
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        root.reset(qobject_cast<QQuickItem *>(made));
        window.resize(size);
        root->setParentItem(window.contentItem());
        if (fill)
            root->setSize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Searches the visual tree too: list delegates have no object parent.
    QQuickItem *find(const char *name) const { return findIn(root.get(), QString::fromLatin1(name)); }
    // Goes depth first and returns the first match, or null when there is none. Hidden items are
    // found too, so a test that cares about visibility has to ask isVisible as well.
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findIn(child, name))
                return found;
        return nullptr;
    }
};

// Animations move on only when the test moves this clock, a frame at a time.
// Consistent timing makes every frame one 16 ms step: otherwise the first
// frame after the animation system went idle would take the wall-clock time
// spent in between.
class ManualAnimationClock final : public QAnimationDriver
{
public:
    ManualAnimationClock()
    {
        // Each start of the driver counts from zero again, so elapsed() is the time since the
        // animations last began to run.
        connect(this, &QAnimationDriver::started, this, [this] { m_elapsed = 0; });
        QUnifiedTimer::instance()->setConsistentTiming(true);
        install();
    }
    ~ManualAnimationClock() override
    {
        // The unified timer outlives this object: it must let go of the driver and get its usual
        // timing back, or later tests in the same process would run on these settings.
        uninstall();
        QUnifiedTimer::instance()->setConsistentTiming(false);
    }
    // Splits the time into frames of at most 16 ms: 48 gives three steps of 16, and 3000 gives 187
    // of 16 and one of 8. The elapsed time has to grow before advance(), since the animations read
    // it from there.
    void advanceBy(int ms)
    {
        for (int done = 0; done < ms;) {
            const int step = std::min(16, ms - done);
            // Animations started since the last frame join on the event loop.
            QCoreApplication::sendPostedEvents();
            m_elapsed += step;
            done += step;
            advance();
        }

    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

// Gathers every match in the order of the visual tree, where findIn stops at the first. A matching
// item's children are searched as well.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

// How far an item's transform moves it from its place in its parent.
QPointF shift(QQuickItem *item)
{
    // Mapping the item's own origin into its parent includes the transform, while position() does
    // not, so the difference is the transform alone. An item at y 100 with a translation of 8 maps
    // to 108, and 108 - 100 gives 8.
    return item->mapToItem(item->parentItem(), QPointF(0, 0)) - item->position();
}

} // namespace

class DashboardScreenTest : public DashboardTest
{
protected:
    std::unique_ptr<DashboardPageModel> page()
    {
        // Each call makes a new model over the same store, defaults and calendar. Tests set the
        // calendar's state, error and days before they call this, so the model starts out with
        // them.
        return std::make_unique<DashboardPageModel>(DashboardPageModel::Dependencies{*m_store, *m_defaults, m_calendar, nullptr, {}, clock()});
    }
    void addNotes(int n)
    {
        const QStringList titles = {QStringLiteral("Weekly product sync"), QStringLiteral("Budget review with finance"),
                                    QStringLiteral("Customer interview: onboarding"), QStringLiteral("Design critique"),
                                    QStringLiteral("Hiring loop debrief")};
        // Counts down, so the note with offset 0 is added last. For n = 12 the offsets run from
        // 104.5 to 0, i = 3 and i = 10 pass true for the flag, and i = 0, 3, 6 and 9 carry the
        // text. Titles repeat after five.
        for (int i = n - 1; i >= 0; --i)
            addNote(titles.at(i % titles.size()), i * 9.5, i % 7 == 3, {},
                    i % 3 == 0 ? QStringLiteral("Agreed to ship the release on Friday and review the numbers next week.") : QString());
    }
    FakeDashboardCalendar m_calendar;
};

TEST_F(DashboardScreenTest, NotesListIn0_1And200NotesLightAndDark)
{
    UserNameStore names(*m_defaults);
    ParticipantsIndex index(tempFile(QStringLiteral("participants_index.json")), false);
    ParticipantsStore people(names, index, tempFile(QStringLiteral("data/participants.json")));
    // The counts build on one another in a single store: nothing, then one note, then 199 more to
    // make 200. Another order would break the expected counts.
    for (int count : {0, 1, 200}) {
        // Notes and people are added outside the loop over the looks; inside it, the dark round
        // would add them a second time.
        if (count == 1) {
            addNotes(1);
            for (const char *name : {"Ana Ruiz", "Bo Chen", "Cy Park"})
                people.addParticipant(QString::fromLatin1(name), m_store->notes().first().id);
        }
        if (count == 200)
            addNotes(199);
        for (bool dark : {false, true}) {
            // Declared before the screen, so the model is destroyed after the view that is bound
            // to it.
            auto model = page();
            model->notes()->setParticipants(&people);
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                                    {{QStringLiteral("page"), QVariant::fromValue(model.get())}}, dark));
            if (count == 0) {
                auto *title = screen.find("emptyTitle");
                ASSERT_TRUE(title);
                EXPECT_TRUE(title->isVisible());
                EXPECT_EQ(title->property("text").toString(), QStringLiteral("Record your first meeting"));
            } else {
                auto *heading = screen.find("allNotesHeading");
                ASSERT_TRUE(heading);
                EXPECT_EQ(heading->property("text").toString(), QStringLiteral("All notes"));
                EXPECT_EQ(screen.find("noteCount")->property("text").toString(), QString::number(count));
                // The column is 760 wide at most, centred, with 32 on each side.
                auto *card = screen.find("noteCardTitle");
                ASSERT_TRUE(card);
                // The note with people shows their avatars beside its time.
                if (count == 1) {
                    // Checked only while there is a single note: among 200, the first card in the
                    // tree need not be the one that was given people.
                    auto *stack = screen.find("noteCardPeople");
                    ASSERT_TRUE(stack);
                    EXPECT_TRUE(stack->isVisible());
                    // A Repeater is an item itself and places its delegates beside it under the
                    // same parent, so it counts as a child: 4 + 1 + 1 = 6.
                    EXPECT_EQ(stack->childItems().size(), 4 + 1 + 1) << "the user, three people, the hidden count, the repeater";
                }
            }
            // Count and look are both in the name, so the six pictures of this test do not
            // overwrite one another.
            const QString name = QStringLiteral("dashboard_%1_notes_%2").arg(count).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_FALSE(Screenshot::save(&screen.window, name).isEmpty());
        }
    }
}

TEST_F(DashboardScreenTest, DeleteDialogTopBarPaletteAndPill)
{
    addNotes(12);
    addNote(QStringLiteral("Budget planning"), 0.2, false, QStringLiteral("the budget for the new office"));
    for (bool dark : {false, true}) {
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        {
            auto model = page();
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                                    {{QStringLiteral("page"), QVariant::fromValue(model.get())}}, dark));
            // Only asks for the deletion; the test never confirms it. The events are then
            // processed so that the dialog can appear before it is looked up.
            model->requestDelete(uuidText(m_store->notes().first().id));
            QCoreApplication::processEvents();
            auto *card = screen.find("confirmDeleteCard");
            ASSERT_TRUE(card);
            EXPECT_EQ(card->width(), 360);
            EXPECT_TRUE(screen.find("confirmDeleteDialog")->isVisible());
            Screenshot::save(&screen.window, QStringLiteral("dashboard_delete_dialog_") + look);
        }
        {
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardTopBar.qml"), {}, dark, {1280, 48}));
            auto *pill = screen.find("searchPill");
            ASSERT_TRUE(pill);
            EXPECT_EQ(pill->width(), 380);
            EXPECT_EQ(pill->height(), 32);
            // Centred in the 1280 wide window: a pill of 380 starts at 450, and 450 + 190 is 640.
            EXPECT_DOUBLE_EQ(pill->x() + pill->width() / 2, 640);
            Screenshot::save(&screen.window, QStringLiteral("dashboard_topbar_") + look);
        }
        {
            // The search engine and the scheduler come before the palette that uses them, and the
            // palette before its screen, so each is still there while its user is torn down.
            NoteSearchEngine engine(dbPath());
            FakeScheduler scheduler;
            SearchPaletteModel palette(*m_store, &engine, scheduler, {}, QStringLiteral("keyShortcut"));
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/GlobalSearchPalette.qml"),
                                    {{QStringLiteral("model"), QVariant::fromValue(&palette)}}, dark));
            // With no query typed, the list holds eight rows, though the store has 13 notes by
            // now.
            EXPECT_EQ(palette.count(), 8);
            QTest::qWait(300); // the panel's entrance
            Screenshot::save(&screen.window, QStringLiteral("palette_recent_") + look);
            // The spy has to be connected before the query is set. Moving the fake scheduler by
            // 200 ms ends the typing delay and starts the search, but the result arrives through
            // the real event loop, hence the pumping.
            QSignalSpy applied(&palette, &SearchPaletteModel::searchApplied);
            palette.setQuery(QStringLiteral("budget"));
            scheduler.advance(200);
            ASSERT_TRUE(pumpUntil([&] { return !applied.isEmpty(); }));
            QTest::qWait(100);
            EXPECT_EQ(screen.find("searchPanel")->width(), 560);
            Screenshot::save(&screen.window, QStringLiteral("palette_search_") + look);
        }
        {
            // Loaded with fill false: stretched to the 360 x 60 window, the pill would no longer
            // show the width it works out from its content, with the long title held to 220.
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DetachedRecordingPill.qml"),
                                    {{QStringLiteral("title"), QStringLiteral("A very long meeting title that will not fit")}},
                                    dark, {360, 60}, false));
            // 14 + 25 bars + 10 + 220 + 10 + 22 + 8
            EXPECT_DOUBLE_EQ(screen.root->width(), 309);
            EXPECT_DOUBLE_EQ(screen.root->height(), 40);
            Screenshot::save(&screen.window, QStringLiteral("detached_pill_") + look);
        }
    }
}

TEST_F(DashboardScreenTest, MeetingCardUpcomingEventsAndBannerLightAndDark)
{
    addNotes(4);
    // The detection state feeds the adapter and the adapter feeds the card, so they are declared
    // in that order and outlive the screens made in the loop.
    MeetingDetectionState detection(*m_defaults, clock(), false);
    MeetingDetectionStateDetections detections(detection);
    MeetingDetectedCardModel card(&detections, {[] { return true; }, [] {}, [](const QString &, const QString &) {}});
    EventDayGroup today{QDate(2025, 3, 14), {}};
    const QTimeZone utc = QTimeZone::utc();
    today.events.append(UpcomingEvent{QStringLiteral("standup"), QStringLiteral("Team standup"),
                                      QDateTime(QDate(2025, 3, 14), QTime(9, 0), utc), QDateTime(QDate(2025, 3, 14), QTime(9, 30), utc),
                                      QStringLiteral("https://zoom.us/j/42"), QStringLiteral("design"), {},
                                      QDateTime(QDate(2025, 3, 14), QTime(9, 0), utc)});
    today.events.append(UpcomingEvent{QStringLiteral("lunch"), QStringLiteral("Lunch with Ana"),
                                      QDateTime(QDate(2025, 3, 14), QTime(11, 30), utc), QDateTime(QDate(2025, 3, 14), QTime(12, 30), utc),
                                      QStringLiteral("Cafe Lumen"), {}, {}, QDateTime(QDate(2025, 3, 14), QTime(11, 30), utc)});
    // A day with no events, so the view is also given an empty group.
    EventDayGroup tomorrow{QDate(2025, 3, 15), {}};
    m_calendar.days = {today, tomorrow};
    for (bool dark : {false, true}) {
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The round before ends connected and with no detection, so both are set again here;
        // otherwise the dark round would start without its banner and meeting card.
        m_calendar.state = DashboardCalendar::Connection::disconnected;
        detection.setCurrentDetection(MeetingDetectionState::Detection{
            DetectedApp{QStringLiteral("org.mozilla.firefox"), QStringLiteral("Firefox"), true}, QStringLiteral("Google Meet"), {}});
        {
            auto model = page();
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                                    {{QStringLiteral("page"), QVariant::fromValue(model.get())},
                                     {QStringLiteral("meetingCard"), QVariant::fromValue(&card)}},
                                    dark));
            // Stops the test if the banner is missing, since the next line uses the pointer that
            // find returns.
            ASSERT_TRUE(screen.find("connectCalendarBanner"));
            EXPECT_TRUE(screen.find("connectCalendarBanner")->isVisible());
            EXPECT_EQ(screen.find("meetingDetectedSubtitle")->property("text").toString(), QStringLiteral("Firefox · Google Meet"));
            EXPECT_FALSE(screen.find("upcomingEvents")->isVisible());
            QTest::qWait(300); // the card's entrance
            Screenshot::save(&screen.window, QStringLiteral("dashboard_meeting_banner_") + look);
        }
        // A failed attempt: the banner says why, where it invited before.
        {
            // The calendar is still disconnected, so the banner stays and only its text changes.
            // The error is set before the page is built and cleared at the end of the block, so it
            // does not reach the next screens.
            m_calendar.error = QStringLiteral("Google Calendar sign-in isn't set up in this copy of Velmora: it has no "
                                              "Google OAuth client ID (GoogleOAuthClientID).");
            auto model = page();
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                                    {{QStringLiteral("page"), QVariant::fromValue(model.get())}}, dark));
            auto *detail = screen.find("bannerSubtitle");
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->property("text").toString(), m_calendar.error);
            Screenshot::save(&screen.window, QStringLiteral("dashboard_calendar_error_") + look);
            m_calendar.error.clear();
        }
        // The card is passed to the next screen as well, but with the detection gone it has no
        // meeting to show.
        detection.setCurrentDetection(std::nullopt);
        m_calendar.state = DashboardCalendar::Connection::connected;
        {
            auto model = page();
            Screen screen;
            ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                                    {{QStringLiteral("page"), QVariant::fromValue(model.get())},
                                     {QStringLiteral("meetingCard"), QVariant::fromValue(&card)}},
                                    dark));
            EXPECT_FALSE(screen.find("connectCalendarBanner")->isVisible());
            auto *events = screen.find("upcomingEvents");
            ASSERT_TRUE(events);
            EXPECT_TRUE(events->isVisible());
            // The list's column: 760 at most, 32 on each side.
            EXPECT_DOUBLE_EQ(events->width(), 760 - 64);
            // Rows are named after the id of their event, here "standup".
            ASSERT_TRUE(screen.find("eventRow_standup"));
            QTest::qWait(350);
            Screenshot::save(&screen.window, QStringLiteral("dashboard_upcoming_") + look);
        }
    }
}

// The upcoming events' rows drop in one after another when the card comes on
// screen; a page turn slides the new page in from the side it comes from
// while the old one slides out; with reduced motion both happen at once.
TEST_F(DashboardScreenTest, RowEntranceAndPageTurnRunOnTheAnimationClock)
{
    m_calendar.state = DashboardCalendar::Connection::connected;
    // Four days of three half-hour events, at 9, 10 and 11 o'clock, make 12 in all: enough for a
    // second page.
    for (int d = 0; d < 4; ++d) {
        EventDayGroup day{QDate(2025, 3, 14).addDays(d), {}};
        for (int i = 0; i < 3; ++i) {
            const QDateTime start(day.day, QTime(9 + i, 0), QTimeZone::utc());
            day.events.append(UpcomingEvent{QStringLiteral("ev%1_%2").arg(d).arg(i), QStringLiteral("Event %1").arg(i), start,
                                            start.addSecs(1800), {}, {}, {}, start});
        }
        m_calendar.days.append(day);
    }
    addNotes(1); // the card stands above the notes list
    // Installed before the view is loaded, so that its animations start on this clock. The name
    // hides the fixture's clock() inside this test, while page() still uses the fixture's.
    ManualAnimationClock clock;
    auto model = page();
    ASSERT_EQ(model->upcoming()->pageCount(), 2); // 8 events, then 4
    Screen screen;
    ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/DashboardView.qml"),
                            {{QStringLiteral("page"), QVariant::fromValue(model.get())}}, false));
    QQuickItem *days = screen.find("upcomingDays");
    QQuickItem *leaving = screen.find("upcomingDaysLeaving");
    ASSERT_TRUE(days && leaving);
    // Climbs two parents from each day row to the item that carries the entrance's opacity and
    // shift. The rows are collected anew at each call, because a page turn changes which ones
    // there are.
    auto entries = [&] {
        QList<QQuickItem *> rows;
        collect(days, QStringLiteral("dayRow"), rows);
        QList<QQuickItem *> out;
        for (QQuickItem *row : rows)
            out.append(row->parentItem()->parentItem());
        return out;
    };
    QCoreApplication::processEvents(); // the entrance starts once the card stands

    QList<QQuickItem *> rows = entries();
    // The eight events of the first page cover three days: 3 + 3 + 2.
    ASSERT_EQ(rows.size(), 3);
    // Two frames: the first row has begun to show, while the second still waits at its full offset
    // below its place.
    clock.advanceBy(32);
    EXPECT_GT(rows[0]->opacity(), 0.0);
    EXPECT_EQ(rows[1]->opacity(), 0.0); // starts 60 ms after the first
    EXPECT_GT(shift(rows[1]).y(), 7.9);
    // Now 80 ms in all, past the second row's start at 60, so the rows are caught in mid-entrance,
    // each fainter than the one above.
    clock.advanceBy(48);
    EXPECT_GT(rows[1]->opacity(), 0.0);
    EXPECT_GT(rows[0]->opacity(), rows[1]->opacity());
    EXPECT_GT(rows[1]->opacity(), rows[2]->opacity());
    // Far longer than the entrance lasts, so every row must have come to rest.
    clock.advanceBy(3000);
    for (QQuickItem *row : rows) {
        EXPECT_DOUBLE_EQ(row->opacity(), 1.0);
        EXPECT_NEAR(shift(row).y(), 0.0, 0.01);
    }

    // Forward: in from the trailing edge, the old page out to the leading one.
    model->upcoming()->showNextPage();
    // Three frames, short enough to catch both pages on the move. A positive x shift lies to the
    // right of the resting place, a negative one to the left.
    clock.advanceBy(48);
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_GT(shift(days).x(), 0.0);
    EXPECT_LT(shift(leaving).x(), 0.0);
    EXPECT_LT(days->opacity(), 1.0);
    // The four events left over are the last one of the third day and three of the fourth, so the
    // third day appears on both pages.
    EXPECT_EQ(entries().size(), 2); // the new page's days show at once, only the move runs
    for (QQuickItem *row : entries())
        EXPECT_DOUBLE_EQ(row->opacity(), 1.0);
    clock.advanceBy(3000);
    EXPECT_FALSE(leaving->isVisible());
    EXPECT_NEAR(shift(days).x(), 0.0, 0.01);
    EXPECT_DOUBLE_EQ(days->opacity(), 1.0);

    // Back: in from the leading edge.
    model->upcoming()->showPreviousPage();
    clock.advanceBy(48);
    EXPECT_LT(shift(days).x(), 0.0);
    EXPECT_GT(shift(leaving).x(), 0.0);
    // Lets the slide finish, so that the checks below do not meet what is left of this one.
    clock.advanceBy(3000);

    // Reduced motion: the page is simply there.
    int themeType = qmlTypeId("Velmora.Design", 1, 0, "Theme");
    // The singleton belongs to an engine, so it is taken from the one that runs this view.
    auto *theme = screen.engine.singletonInstance<Theme *>(themeType);
    ASSERT_TRUE(theme);
    theme->setReduceMotionOverride(Theme::On);
    model->upcoming()->showNextPage();
    // The animation clock is not moved here. A slide that had started would still stand at its
    // beginning, and the checks below would fail.
    QCoreApplication::processEvents();
    EXPECT_FALSE(leaving->isVisible());
    EXPECT_NEAR(shift(days).x(), 0.0, 0.01);
    EXPECT_DOUBLE_EQ(days->opacity(), 1.0);
    theme->setReduceMotionOverride(Theme::FollowDesktop);
}

// The empty dashboard's New note stays disabled until recording can start;
// the pointer resting on it still shows why.
TEST_F(DashboardScreenTest, TheDisabledNewNoteSaysWhyOnHover)
{
    EmptyDashboardState gate({[] { return false; }, [] { return true; }, [] { return false; }, {}, {}, {}});
    Screen screen;
    ASSERT_TRUE(screen.load(QStringLiteral("qrc:/Velmora/Dashboard/EmptyDashboardView.qml"),
                            {{QStringLiteral("gate"), QVariant::fromValue(&gate)}}, false, {900, 600}));
    QQuickItem *button = screen.find("emptyNewNoteButton");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    const QString why = QStringLiteral("Available once the transcription engine finishes downloading.");
    // Ties the text looked for below to the model's own, so a changed wording fails here at once
    // and not as a hover that times out.
    ASSERT_EQ(gate.tooltip(), why);

    // Walks from the window's content item and not from the view's root, so a tip placed beside
    // the view is found too. Items without a text property read as an empty string and do not
    // match; the title is left out by name so that it cannot pass for the tip.
    auto shownTip = [&] {
        QList<QQuickItem *> all;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            all.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(screen.window.contentItem());
        return std::any_of(all.begin(), all.end(), [&](QQuickItem *i) {
            return i->isVisible() && i->property("text").toString() == why && i->objectName() != QLatin1String("emptyTitle");
        });
    };
    // Starts with the pointer off the button, which makes the later move a real entry and shows
    // that the tip is not there from the outset.
    QTest::mouseMove(&screen.window, QPoint(5, 5));
    EXPECT_FALSE(shownTip());
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseMove(&screen.window, centre.toPoint());
    // The tip need not come at once, so this polls for up to three seconds and goes on as soon as
    // it shows. Its disappearance is awaited in the same way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTip(); }, 3000));
    QTest::mouseMove(&screen.window, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownTip(); }, 3000));
}
