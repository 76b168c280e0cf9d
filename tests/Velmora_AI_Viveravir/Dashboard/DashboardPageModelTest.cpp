/*
 * Runs the dashboard page model against a real notes store on disk, a fake calendar and a toast
 * state, and checks what the user would see or trigger. Tests seed notes and calendar, build the
 * page with page(), then drive it by keys or direct calls. Results are read back from its
 * properties and signals, from the store, and from the usage events in m_events. Deleting takes
 * two steps: a request opens the dialog, and only a confirm reaches the store.
 */
#include "DashboardFixture.h"
#include "Dashboard/DashboardPageModel.h"
#include "Design/ToastState.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <sqlite3.h>

class DashboardPageModelTest : public DashboardTest
{
protected:
    std::unique_ptr<DashboardPageModel> page()
    {
        // The page is handed references to the fixture's members, so a test keeps it in a local
        // variable, which is destroyed before they are.
        auto p = std::make_unique<DashboardPageModel>(
            DashboardPageModel::Dependencies{*m_store, *m_defaults, m_calendar, &m_toasts, usage(), clock(), true});
        // Watches the list model for broken row signals during the whole test. In Warning mode it
        // logs problems instead of failing the test. Another page() call replaces the tester, so
        // only the newest page is watched.
        m_tester = std::make_unique<QAbstractItemModelTester>(p->notes(), QAbstractItemModelTester::FailureReportingMode::Warning);
        return p;
    }
    FakeDashboardCalendar m_calendar;
    ToastState m_toasts;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(DashboardPageModelTest, ContentChoice)
{
    using C = DashboardPageModel::Content;
    using Conn = DashboardCalendar::Connection;
    auto p = page();
    // No notes and a disconnected calendar, the fake's default, give the full empty view; each of
    // the other four states gives the compact one.
    EXPECT_EQ(p->content(), C::emptyFull);
    for (Conn c : {Conn::connecting, Conn::connected, Conn::offline, Conn::needsReauth}) {
        m_calendar.state = c;
        // The state is a plain field, so the page hears of the change only through this signal.
        emit m_calendar.changed();
        EXPECT_EQ(p->content(), C::emptyCompact);
    }
    p->setShowLiveRow(true);
    // The live row counts as list content even when there are no notes; further down it also
    // overrides the empty starred view.
    EXPECT_EQ(p->content(), C::notesList);
    p->setShowLiveRow(false);

    const auto n = addNote(QStringLiteral("plain"), 1);
    EXPECT_EQ(p->content(), C::notesList);
    p->setFilterStarred(true);
    EXPECT_EQ(p->content(), C::starredEmpty);
    p->setShowLiveRow(true);
    EXPECT_EQ(p->content(), C::notesList);
    p->setShowLiveRow(false);
    // Created after the earlier switches, so it counts just the two toggles below: to the list and
    // back to the empty starred view.
    QSignalSpy content(p.get(), &DashboardPageModel::contentChanged);
    m_store->toggleStar(n.id);
    EXPECT_EQ(p->content(), C::notesList);
    m_store->toggleStar(n.id); // un-starring the last starred note
    EXPECT_EQ(p->content(), C::starredEmpty);
    EXPECT_EQ(content.size(), 2);
}

TEST_F(DashboardPageModelTest, KeyboardSelectsOpensAndAsksToDelete)
{
    // The walk in this test is ev0, ev1, newer, older. The calendar stays disconnected, yet its
    // events still take part.
    m_calendar.setEvents(2);
    const auto older = addNote(QStringLiteral("older"), 30);
    const auto newer = addNote(QStringLiteral("newer"), 1);
    auto p = page();
    QSignalSpy open(p.get(), &DashboardPageModel::openNoteRequested);
    QSignalSpy openEvent(p.get(), &DashboardPageModel::openEventRequested);
    QSignalSpy scrollRow(p.get(), &DashboardPageModel::scrollToRowRequested);
    QSignalSpy scrollTop(p.get(), &DashboardPageModel::scrollToTopRequested);

    EXPECT_FALSE(p->handleKey(Qt::Key_Return, 0, false));
    EXPECT_TRUE(p->handleKey(Qt::Key_Down, 0, false));
    EXPECT_EQ(p->selectedEventId(), QStringLiteral("ev0"));
    // Selecting an event scrolls to the top; selecting a note asks for its row instead.
    EXPECT_EQ(scrollTop.size(), 1);
    EXPECT_TRUE(p->handleKey(Qt::Key_Return, 0, false));
    ASSERT_EQ(openEvent.size(), 1);
    EXPECT_EQ(openEvent.at(0).at(0).toString(), QStringLiteral("ev0"));
    // Command-Delete on an event is not ours.
    EXPECT_FALSE(p->handleKey(Qt::Key_Backspace, Qt::ControlModifier, false));

    p->handleKey(Qt::Key_Down, 0, false);
    p->handleKey(Qt::Key_Down, 0, false);
    EXPECT_EQ(p->selectedNoteId(), uuidText(newer.id));
    // The row is counted within the notes list, not the walk: newer is the third stop but row 0.
    EXPECT_EQ(scrollRow.last().at(0).toInt(), 0);
    EXPECT_TRUE(p->notes()->data(p->notes()->index(0), DashboardNotesModel::SelectedRole).toBool());
    p->handleKey(Qt::Key_Down, 0, false);
    EXPECT_TRUE(p->handleKey(Qt::Key_Return, 0, false));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.at(0).at(0).toString(), uuidText(older.id));
    // 30 hours before 15:00 on 14 March is 09:00 on 13 March, hence this label.
    EXPECT_EQ(open.at(0).at(1).toString(), QStringLiteral("Yesterday"));

    // A text field with focus keeps the arrows.
    EXPECT_FALSE(p->handleKey(Qt::Key_Up, 0, true));
    // The refused Up did not move the selection, so the delete request is for the older note.
    EXPECT_TRUE(p->handleKey(Qt::Key_Backspace, Qt::ControlModifier, false));
    EXPECT_TRUE(p->deletePending());
    EXPECT_EQ(p->deleteDialogTitle(), QStringLiteral("Delete \u201Colder\u201D?"));
    // While the dialog is open every key passes.
    EXPECT_FALSE(p->handleKey(Qt::Key_Down, 0, false));
    p->cancelDelete();
    EXPECT_EQ(m_store->noteCount(), 2);
    EXPECT_TRUE(m_events.empty() || m_events.back().name != QStringLiteral("Dranivo Note Deleted"));

    // Cancelling the dialog kept the selection, so this Escape has something to clear; the second
    // one finds nothing and is left unhandled.
    EXPECT_TRUE(p->handleKey(Qt::Key_Escape, 0, false));
    EXPECT_TRUE(p->selectedNoteId().isEmpty());
    EXPECT_FALSE(p->handleKey(Qt::Key_Escape, 0, false));

    // Collapsing the card takes the events out of the walk.
    p->setCalendarCollapsed(true);
    // Nothing is selected after Escape, so Down takes the first item, which is now a note.
    p->handleKey(Qt::Key_Down, 0, false);
    EXPECT_EQ(p->selectedNoteId(), uuidText(newer.id));
    // The collapsed state is also written to the defaults, under this key.
    EXPECT_TRUE(m_defaults->boolValue(QStringLiteral("calendar.card.collapsed")).valueOr(false));
}

TEST_F(DashboardPageModelTest, DeleteSendsTheEventOnlyAfterTheStoreDeleted)
{
    const auto n = addNote(QStringLiteral("doomed"), 0);
    // Moved on after the note was saved, so its age at deletion is 90.5 seconds, which is reported
    // rounded as 91.
    m_now = m_now.addMSecs(90500);
    auto p = page();
    p->requestDelete(uuidText(n.id));
    ASSERT_TRUE(p->deletePending());
    p->confirmDelete();
    EXPECT_FALSE(p->deletePending());
    EXPECT_EQ(m_store->noteCount(), 0);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Note Deleted"));
    EXPECT_EQ(m_events.back().properties.value(QStringLiteral("entry_point")).toString(), QStringLiteral("dashboard"));
    EXPECT_EQ(m_events.back().properties.value(QStringLiteral("duration_seconds")).toLongLong(), 91);
    EXPECT_FALSE(m_toasts.hasToast());
}

TEST_F(DashboardPageModelTest, RefusedDeleteKeepsTheNoteAndShowsAToast)
{
    const auto n = addNote(QStringLiteral("kept"), 2);
    {
        // A second connection adds a trigger to the store's own database file. Triggers belong to
        // the schema, so the store's connection meets it too, and each DELETE of a note row
        // aborts. This makes the store refuse without any fake in its place.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON note BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto p = page();
    QSignalSpy failed(p.get(), &DashboardPageModel::deleteFailed);
    p->requestDelete(uuidText(n.id));
    p->confirmDelete();
    EXPECT_EQ(failed.size(), 1);
    EXPECT_FALSE(p->deletePending());
    // The note must remain both in the store and in the page's list; a row removed before the
    // store agreed would show here.
    EXPECT_EQ(m_store->noteCount(), 1);
    EXPECT_EQ(p->notes()->count(), 1);
    EXPECT_TRUE(m_toasts.hasToast());
    // Looks through all events, not just the last, since none may report a deletion that did not
    // happen.
    for (const auto &e : m_events)
        EXPECT_NE(e.name, QStringLiteral("Dranivo Note Deleted"));
}

TEST_F(DashboardPageModelTest, StarEventsAndViewed)
{
    const auto n = addNote(QStringLiteral("s"), 2);
    auto p = page();
    // Returns the new state: the note starts un-starred, so the first toggle gives true and the
    // second false.
    EXPECT_TRUE(p->toggleStar(uuidText(n.id)));
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Note Starred"));
    EXPECT_FALSE(p->toggleStar(uuidText(n.id)));
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Note Unstarred"));
    // A note the store no longer holds reads as un-starred.
    EXPECT_FALSE(p->toggleStar(uuidText(QUuid::createUuid())));
    // The event is sent for an unknown id as well, with the same name as a real un-starring.
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Note Unstarred"));
    EXPECT_EQ(m_events.back().properties.value(QStringLiteral("entry_point")).toString(), QStringLiteral("dashboard"));
    p->trackViewed();
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Dashboard Viewed"));
    EXPECT_TRUE(m_events.back().properties.value(QStringLiteral("is_first_launch")).toBool());
}
