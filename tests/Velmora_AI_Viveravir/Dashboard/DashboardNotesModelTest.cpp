#include "DashboardFixture.h"
#include "Dashboard/DashboardNotesModel.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

QStringList column(const DashboardNotesModel &m, int role)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.data(m.index(i), role).toString();
    return out;
}

} // namespace

class DashboardNotesModelTest : public DashboardTest
{
};

TEST_F(DashboardNotesModelTest, GroupsByDayInStoreLabelsNewestFirst)
{
    // now is 2025-03-14 15:00 UTC (a Friday).
    struct Case { const char *title; double hoursAgo; const char *group; };
    const Case cases[] = {
        {"earlier today", 5, "Today"},
        {"just now", 0.1, "Today"},
        {"yesterday", 20, "Yesterday"},
        {"three days", 72, "This week"},
        {"ten days", 240, "Earlier this month"},
        {"february", 24 * 30, "February"},
        {"last year", 24 * 400, "2024"},
    };
    for (const Case &c : cases)
        addNote(QString::fromLatin1(c.title), c.hoursAgo);
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole),
              (QStringList{QStringLiteral("just now"), QStringLiteral("earlier today"), QStringLiteral("yesterday"), QStringLiteral("three days"), QStringLiteral("ten days"), QStringLiteral("february"), QStringLiteral("last year")}));
    EXPECT_EQ(column(model, DashboardNotesModel::GroupLabelRole),
              (QStringList{QStringLiteral("Today"), QStringLiteral("Today"), QStringLiteral("Yesterday"), QStringLiteral("This week"), QStringLiteral("Earlier this month"), QStringLiteral("February"), QStringLiteral("2024")}));
    EXPECT_EQ(column(model, DashboardNotesModel::FirstInGroupRole),
              (QStringList{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true")}));
    EXPECT_EQ(model.count(), 7);
}

TEST_F(DashboardNotesModelTest, FollowsTheStoreRowByRow)
{
    const auto a = addNote(QStringLiteral("a"), 30);
    const auto b = addNote(QStringLiteral("b"), 2);
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // A new note lands at the top of "Today" and takes over the heading.
    addNote(QStringLiteral("c"), 1);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    ASSERT_EQ(changed.size(), 1); // b is no longer first of its group
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);

    changed.clear();
    m_store->toggleStar(a.id);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{DashboardNotesModel::StarredRole});

    ASSERT_TRUE(m_store->deleteNote(b.id).ok());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_EQ(reset.size(), 0);
}

TEST_F(DashboardNotesModelTest, StarredFilterKeepsOrderAndSignalsRuns)
{
    for (int i = 0; i < 6; ++i)
        addNote(QStringLiteral("n%1").arg(i), 10 - i, i == 1 || i == 2 || i == 5);
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy count(&model, &DashboardNotesModel::countChanged);

    model.setFilter(DashboardNotesModel::NoteFilter::starred);
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{QStringLiteral("n5"), QStringLiteral("n2"), QStringLiteral("n1")}));
    EXPECT_EQ(removed.size(), 2); // n4 n3, then n0: one signal per run
    EXPECT_EQ(count.size(), 1);

    // Un-starring under the filter takes the row away at once.
    m_store->toggleStar(m_store->notes().at(0).id); // n5
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{QStringLiteral("n2"), QStringLiteral("n1")}));

    model.setFilter(DashboardNotesModel::NoteFilter::all);
    EXPECT_EQ(model.count(), 6);
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole).first(), QStringLiteral("n5"));
}

TEST_F(DashboardNotesModelTest, ProcessingLabelFollowsTheRecording)
{
    const auto a = addNote(QStringLiteral("a"), 1);
    const auto b = addNote(QStringLiteral("b"), 2);
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    const int rowA = model.rowOf(a.id);
    const int rowB = model.rowOf(b.id);
    auto label = [&](int row) { return model.data(model.index(row), DashboardNotesModel::ProcessingLabelRole).toString(); };
    auto summarizing = [&](int row) { return model.data(model.index(row), DashboardNotesModel::SummarizingRole).toBool(); };

    // Current and summarizing, transcription running: "Transcribing…"; once done or failed: "Summarizing…".
    model.setProcessing(a.id, a.id, true);
    EXPECT_TRUE(summarizing(rowA));
    EXPECT_EQ(label(rowA), QStringLiteral("Transcribing…"));
    model.setProcessing(a.id, a.id, false);
    EXPECT_EQ(label(rowA), QStringLiteral("Summarizing…"));
    // Summarizing but not the current note: always "Summarizing…".
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setProcessing(a.id, b.id, true);
    EXPECT_FALSE(summarizing(rowA));
    EXPECT_TRUE(summarizing(rowB));
    EXPECT_EQ(label(rowB), QStringLiteral("Summarizing…"));
    EXPECT_EQ(changed.size(), 2);
}

// Each store change reaches the list as one row signal, and the rows after
// it are what a list built afresh from the store shows: a note dated into an
// older group lands in the middle, removals close up their group, stars
// come and go under the filter, and a new day relabels the groups.
TEST_F(DashboardNotesModelTest, RowChangesMatchAFreshListAtEveryStep)
{
    QList<Sample::Note> notes;
    for (int i = 0; i < 40; ++i)
        notes.append(addNote(QStringLiteral("n%1").arg(i), 1000 - i * 25, i % 4 == 0));
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    auto sameAsFresh = [&](const char *step) {
        DashboardNotesModel fresh(*m_store, clock(), dates());
        fresh.setFilter(model.filter());
        for (int role : {int(DashboardNotesModel::NoteIdRole), int(DashboardNotesModel::GroupLabelRole),
                         int(DashboardNotesModel::FirstInGroupRole), int(DashboardNotesModel::StarredRole)})
            EXPECT_EQ(column(model, role), column(fresh, role)) << step;
        EXPECT_EQ(model.count(), fresh.count()) << step;
    };

    // An older note put at the top of the store's list goes where its date says.
    const auto old = addNote(QStringLiteral("old"), 24 * 20);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 19); // below the 19 newer notes
    EXPECT_EQ(model.data(model.index(inserted.at(0).at(1).toInt()), DashboardNotesModel::TitleRole).toString(), QStringLiteral("old"));
    sameAsFresh("insert into an older group");
    addNote(QStringLiteral("newest"), 0.01);
    sameAsFresh("insert at the top");

    // Removing the first note of a group hands its heading to the next.
    for (const auto &n : {notes.at(39), notes.at(20), old, notes.at(0)}) {
        removed.clear();
        ASSERT_TRUE(m_store->deleteNote(n.id).ok());
        EXPECT_EQ(removed.size(), 1);
        sameAsFresh("remove");
    }

    model.setFilter(DashboardNotesModel::NoteFilter::starred);
    sameAsFresh("starred filter");
    inserted.clear();
    m_store->toggleStar(notes.at(7).id); // joins the starred rows
    EXPECT_EQ(inserted.size(), 1);
    sameAsFresh("star under the filter");
    m_store->toggleStar(notes.at(8).id); // was starred: leaves them
    sameAsFresh("unstar under the filter");
    model.setFilter(DashboardNotesModel::NoteFilter::all);
    sameAsFresh("back to all");

    // Past midnight the next change regroups the whole list ("Today" becomes "Yesterday").
    m_now = m_now.addDays(1);
    addNote(QStringLiteral("tomorrow"), 0.5);
    sameAsFresh("after midnight");
    EXPECT_EQ(model.data(model.index(1), DashboardNotesModel::GroupLabelRole).toString(), QStringLiteral("Yesterday"));
    EXPECT_EQ(reset.size(), 0);
}

// A card shows its note's people from the participants store: none while the
// user is alone, up to four avatars and a count beyond; each change is one
// role-only signal, and reading the list never starts a note's people.
TEST_F(DashboardNotesModelTest, CardsShowTheirNotesPeople)
{
    const Sample::Note note = addNote(QStringLiteral("Planning"), 1);
    const Sample::Note untouched = addNote(QStringLiteral("Solo"), 2);
    UserNameStore names(*m_defaults);
    ParticipantsIndex index(tempFile(QStringLiteral("participants_index.json")), false);
    ParticipantsStore people(names, index, tempFile(QStringLiteral("data/participants.json")));
    DashboardNotesModel model(*m_store, clock(), dates());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setParticipants(&people);
    const int row = model.rowOf(note.id);

    auto shown = [&] {
        QStringList out;
        for (const QVariant &p : model.data(model.index(row), DashboardNotesModel::PeopleRole).toList())
            out << p.toMap().value(QStringLiteral("name")).toString();
        return out;
    };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    struct Step { const char *add; QStringList shown; int hidden; const char *summary; };
    const Step steps[] = {
        {nullptr, {}, 0, ""},
        {"Ana", {QStringLiteral("Me"), QStringLiteral("Ana")}, 0, "Me, Ana"},
        {"Bo", {QStringLiteral("Me"), QStringLiteral("Ana"), QStringLiteral("Bo")}, 0, "Me, Ana, Bo"},
        {"Cy", {QStringLiteral("Me"), QStringLiteral("Ana"), QStringLiteral("Bo"), QStringLiteral("Cy")}, 0, "Me, Ana, Bo +1"},
        {"Di", {QStringLiteral("Me"), QStringLiteral("Ana"), QStringLiteral("Bo"), QStringLiteral("Cy")}, 1, "Me, Ana, Bo +2"},
    };
    for (const Step &s : steps) {
        changed.clear();
        if (s.add)
            people.addParticipant(QString::fromLatin1(s.add), note.id);
        else
            people.participants(note.id); // the user's own entry only
        EXPECT_EQ(shown(), s.shown) << (s.add ? s.add : "alone");
        EXPECT_EQ(model.data(model.index(row), DashboardNotesModel::PeopleHiddenRole).toInt(), s.hidden);
        EXPECT_EQ(model.data(model.index(row), DashboardNotesModel::PeopleSummaryRole).toString(), QString::fromLatin1(s.summary));
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last().at(2).value<QList<int>>(),
                  (QList<int>{DashboardNotesModel::PeopleRole, DashboardNotesModel::PeopleHiddenRole,
                              DashboardNotesModel::PeopleSummaryRole}));
    }
    EXPECT_TRUE(model.data(model.index(model.rowOf(untouched.id)), DashboardNotesModel::PeopleRole).toList().isEmpty());
    EXPECT_FALSE(people.byNoteId().contains(untouched.id)) << "reading the list made no entry";
}
