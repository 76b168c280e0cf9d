#include "DashboardFixture.h"
#include "Dashboard/DashboardNotesModel.h"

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
              (QStringList{"just now", "earlier today", "yesterday", "three days", "ten days", "february", "last year"}));
    EXPECT_EQ(column(model, DashboardNotesModel::GroupLabelRole),
              (QStringList{"Today", "Today", "Yesterday", "This week", "Earlier this month", "February", "2024"}));
    EXPECT_EQ(column(model, DashboardNotesModel::FirstInGroupRole),
              (QStringList{"true", "false", "true", "true", "true", "true", "true"}));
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
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{"c", "b", "a"}));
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
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{"c", "a"}));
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
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{"n5", "n2", "n1"}));
    EXPECT_EQ(removed.size(), 2); // n4 n3, then n0: one signal per run
    EXPECT_EQ(count.size(), 1);

    // Un-starring under the filter takes the row away at once.
    m_store->toggleStar(m_store->notes().at(0).id); // n5
    EXPECT_EQ(column(model, DashboardNotesModel::TitleRole), (QStringList{"n2", "n1"}));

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
