#include "DashboardFixture.h"
#include "Dashboard/SearchPaletteModel.h"
#include "NoteData/Sqlite.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

class SearchPaletteModelTest : public DashboardTest
{
protected:
    std::unique_ptr<SearchPaletteModel> palette(NoteSearchEngine *engine)
    {
        auto p = std::make_unique<SearchPaletteModel>(*m_store, engine, m_scheduler, usage(), QStringLiteral("keyShortcut"));
        m_tester = std::make_unique<QAbstractItemModelTester>(p.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        return p;
    }
    QStringList titles(const SearchPaletteModel &m)
    {
        QStringList out;
        for (int i = 0; i < m.rowCount(); ++i)
            out << m.data(m.index(i), SearchPaletteModel::TitleRole).toString();
        return out;
    }
    FakeScheduler m_scheduler;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(SearchPaletteModelTest, RecentRowsThenDebouncedSearchWithSnippets)
{
    for (int i = 0; i < 10; ++i)
        addNote(QStringLiteral("note %1").arg(i), 10 - i, false, QStringLiteral("plain words here"));
    addNote(QStringLiteral("Budget review"), 0.5, false, QStringLiteral("we talked about the budget for next year"));
    addNote(QStringLiteral("Roadmap"), 0.2, false, {}, QStringLiteral("Summary of the budget talk"));
    NoteSearchEngine engine(dbPath());
    auto p = palette(&engine);
    p->handleAppear();
    // Never opened anything: the first eight notes of the store.
    EXPECT_EQ(p->count(), 8);
    EXPECT_EQ(p->sectionHeader(), QStringLiteral("Recent"));

    QSignalSpy applied(p.get(), &SearchPaletteModel::searchApplied);
    p->setQuery(QStringLiteral("b"));
    p->setQuery(QStringLiteral("bu"));
    EXPECT_EQ(p->sectionHeader(), QStringLiteral("Notes"));
    EXPECT_EQ(p->count(), 8); // the old rows stay during the wait
    m_scheduler.advance(199);
    EXPECT_EQ(applied.size(), 0);
    p->setQuery(QStringLiteral("budget"));
    m_scheduler.advance(200);
    ASSERT_TRUE(pumpUntil([&] { return applied.size() == 1; }));
    m_scheduler.advance(1000);
    EXPECT_EQ(m_scheduler.live(), 0);

    // The same rows, order and snippets as the store's own search.
    const auto expected = m_store->search(QStringLiteral("budget"));
    ASSERT_EQ(p->count(), expected.size());
    for (int i = 0; i < p->count(); ++i) {
        EXPECT_EQ(p->noteIdAt(i), uuidText(expected.at(i).note.id));
        EXPECT_EQ(p->snippetAt(i), expected.at(i).snippet);
    }
    EXPECT_EQ(titles(*p).first(), QStringLiteral("Budget review")); // the title weighs most

    // Clearing the field shows the recent rows at once and runs nothing more.
    p->setQuery(QStringLiteral("   "));
    EXPECT_EQ(p->count(), 8);
    EXPECT_EQ(p->sectionHeader(), QStringLiteral("Recent"));
    EXPECT_EQ(m_scheduler.live(), 0);
}

TEST_F(SearchPaletteModelTest, AStaleResultNeverReplacesANewerOne)
{
    addNote(QStringLiteral("alpha"), 1, false, QStringLiteral("alpha words"));
    addNote(QStringLiteral("beta"), 2, false, QStringLiteral("beta words"));
    NoteSearchEngine engine(dbPath());
    auto p = palette(&engine);
    p->handleAppear();
    QSignalSpy applied(p.get(), &SearchPaletteModel::searchApplied);
    QSignalSpy pages(&engine, &NoteSearchEngine::pageReady);

    p->setQuery(QStringLiteral("alpha"));
    m_scheduler.advance(200);
    // The older search's results arrive after a newer one has started: ignored.
    p->setQuery(QStringLiteral("beta"));
    m_scheduler.advance(200);
    ASSERT_TRUE(pumpUntil([&] { return applied.size() >= 1 && !pages.isEmpty(); }));
    ASSERT_TRUE(pumpUntil([&] { return titles(*p) == QStringList{QStringLiteral("beta")}; }));
    EXPECT_EQ(applied.size(), 1);
    for (const auto &page : pages)
        EXPECT_EQ(page.at(0).toULongLong(), pages.last().at(0).toULongLong());
}

// The search gives its hits a page at a time, each page with its snippets,
// in the store's own ranked order; the list asks for the next page when it
// reaches the last row.
TEST_F(SearchPaletteModelTest, HitsComeAPageAtATimeWithTheirSnippets)
{
    for (int i = 0; i < 45; ++i)
        addNote(QStringLiteral("note %1").arg(i), i + 1, false,
                QStringLiteral("budget ").repeated(i + 1) + QStringLiteral("and a few other words"));
    NoteSearchEngine engine(dbPath(), 20);
    auto p = palette(&engine);
    p->handleAppear();
    QSignalSpy applied(p.get(), &SearchPaletteModel::searchApplied);
    QSignalSpy pages(&engine, &NoteSearchEngine::pageReady);
    p->setQuery(QStringLiteral("budget"));
    m_scheduler.advance(200);
    ASSERT_TRUE(pumpUntil([&] { return applied.size() == 1; }));
    // The model tester asks for the next page as soon as the first one's rows
    // land, so that page may already be in too: whole pages only.
    EXPECT_TRUE(p->count() == 20 || p->count() == 40) << p->count();
    ASSERT_GE(pages.size(), 1);
    EXPECT_EQ(pages.at(0).at(2).value<QList<NoteSearchEngine::Hit>>().size(), 20);

    // The model tester asks for more too; repeated asks while a page is on its way bring it once.
    p->fetchMore();
    p->fetchMore();
    ASSERT_TRUE(pumpUntil([&] { return p->count() >= 40; }));
    p->fetchMore();
    p->fetchMore();
    ASSERT_TRUE(pumpUntil([&] { return p->count() == 45 && !p->canFetchMore(); }));
    p->fetchMore();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->count(), 45);
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(applied.size(), 1);

    const auto expected = m_store->search(QStringLiteral("budget"));
    ASSERT_EQ(expected.size(), 45);
    for (int i = 0; i < p->count(); ++i) {
        EXPECT_EQ(p->noteIdAt(i), uuidText(expected.at(i).note.id)) << i;
        EXPECT_EQ(p->snippetAt(i), expected.at(i).snippet) << i;
        ASSERT_TRUE(p->snippetAt(i).has_value());
        EXPECT_TRUE(p->snippetAt(i)->contains(QChar(0x0002)));
    }
}

// A search that is still ranking every note gives way to the next keystroke's
// search: it reports nothing, and only the newer one's rows show.
TEST_F(SearchPaletteModelTest, ASlowSearchOvertakenByAFastOneShowsOnlyTheFastOne)
{
    addNote(QStringLiteral("Zebra crossing"), 1, false, QStringLiteral("zebra stripes"));
    {
        // Many search rows that no listed note owns, all matching a one-letter prefix.
        auto db = SqliteConnection::open(dbPath()).value();
        SqliteTransaction tx(*db, SqliteTransaction::Mode::Write);
        const QString words = QStringLiteral("we want walls with windows while waiting ").repeated(6);
        for (int i = 0; i < 6000; ++i) {
            auto insert = db->prepare(QStringLiteral("INSERT INTO note_fts (note_id, title, summary, body, notes) "
                                                     "VALUES (?1, ?2, '', ?3, '')"));
            insert.value().bind(1, QStringLiteral("filler-%1").arg(i));
            insert.value().bind(2, QStringLiteral("Weekly %1").arg(i));
            insert.value().bind(3, words);
            ASSERT_EQ(insert.value().step(), SqliteStatement::Step::Done);
        }
        ASSERT_TRUE(tx.commit());
    }
    NoteSearchEngine engine(dbPath());
    auto p = palette(&engine);
    p->handleAppear();
    QSignalSpy applied(p.get(), &SearchPaletteModel::searchApplied);
    QSignalSpy pages(&engine, &NoteSearchEngine::pageReady);
    QSignalSpy cancelled(&engine, &NoteSearchEngine::searchCancelled);

    p->setQuery(QStringLiteral("w"));
    m_scheduler.advance(200); // the engine's first search
    p->setQuery(QStringLiteral("zebra"));
    m_scheduler.advance(200);
    ASSERT_TRUE(pumpUntil([&] { return applied.size() == 1 && cancelled.size() == 1; }));
    EXPECT_EQ(titles(*p), QStringList{QStringLiteral("Zebra crossing")});
    EXPECT_EQ(cancelled.at(0).at(0).toULongLong(), 1u);
    for (const auto &page : pages)
        EXPECT_NE(page.at(0).toULongLong(), 1u);
}

TEST_F(SearchPaletteModelTest, KeyboardSelectionOpeningAndClosingEvents)
{
    for (int i = 0; i < 3; ++i)
        addNote(QStringLiteral("n%1").arg(i), i + 1);
    auto p = palette(nullptr);
    p->handleAppear();
    QSignalSpy scroll(p.get(), &SearchPaletteModel::scrollToRowRequested);
    QSignalSpy chosen(p.get(), &SearchPaletteModel::noteChosen);
    QSignalSpy closing(p.get(), &SearchPaletteModel::closeRequested);

    p->moveSelection(-1); // Up on the first row: the last
    EXPECT_EQ(p->selectedIndex(), 2);
    EXPECT_EQ(scroll.last().at(0).toInt(), 2);
    p->moveSelection(1);  // Down on the last: the first
    EXPECT_EQ(p->selectedIndex(), 0);
    p->setSelectedIndex(1); // the pointer: no scroll
    EXPECT_EQ(scroll.size(), 2);
    p->openSelected();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), p->noteIdAt(1));
    ASSERT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_events[0].name, QStringLiteral("Dranivo Note Search Result Opened"));
    const QVariantMap opened = m_events[0].properties;
    EXPECT_EQ(opened.value(QStringLiteral("source")).toString(), QStringLiteral("recents"));
    EXPECT_EQ(opened.value(QStringLiteral("result_index")).toInt(), 1);
    EXPECT_EQ(opened.value(QStringLiteral("result_count")).toInt(), 3);
    EXPECT_EQ(opened.value(QStringLiteral("activation")).toString(), QStringLiteral("keyboard"));
    EXPECT_EQ(opened.value(QStringLiteral("entry_point")).toString(), QStringLiteral("keyShortcut"));
    EXPECT_EQ(m_events[1].name, QStringLiteral("Dranivo Note Search Closed"));
    EXPECT_TRUE(m_events[1].properties.value(QStringLiteral("opened_result")).toBool());
    EXPECT_FALSE(m_events[1].properties.value(QStringLiteral("searched")).toBool());
    p->close(); // Escape afterwards sends nothing more
    EXPECT_EQ(m_events.size(), 2u);
    EXPECT_EQ(closing.size(), 2);
}

TEST_F(SearchPaletteModelTest, EmptyTextsAndQueryLength)
{
    auto p = palette(nullptr);
    p->handleAppear();
    EXPECT_EQ(p->count(), 0);
    EXPECT_EQ(p->emptyTitle(), QStringLiteral("Nothing to search yet"));
    p->moveSelection(1);
    p->openSelected();
    EXPECT_TRUE(m_events.empty());
    p->setQuery(QStringLiteral("  plan "));
    EXPECT_EQ(p->emptyTitle(), QStringLiteral("No results found"));
    EXPECT_EQ(p->emptyMessage(), QStringLiteral("Nothing matches \u201Cplan\u201D — try another title or phrase."));
    EXPECT_TRUE(p->hasSearched());
    p->close();
    EXPECT_EQ(m_events.back().name, QStringLiteral("Dranivo Note Search Closed"));
    EXPECT_TRUE(m_events.back().properties.value(QStringLiteral("searched")).toBool());
    EXPECT_FALSE(m_events.back().properties.value(QStringLiteral("opened_result")).toBool());
}
