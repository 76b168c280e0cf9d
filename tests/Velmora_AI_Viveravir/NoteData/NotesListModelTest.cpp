/*
 * Verifies that changes in NotesStore reach its list model as single row insertions, removals and
 * data changes instead of resets. The fixture builds a store in a temporary folder, takes the
 * model the store owns and puts Qt's model tester on it for the whole test. One test counts the
 * signals; the other puts a QML ListView on the model and compares delegate pointers, which shows
 * what the fine-grained signals are for. Both fill the store through add(), which places a note on
 * top, so rows run from newest to oldest.
 */
#include "NoteData/NotesListModel.h"
#include "NoteData/NotesStore.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimeZone>
#include <memory>

namespace {

class NotesListModelTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        store = std::make_unique<NotesStore>(NotesStore::Locations{tempFile(QStringLiteral("data")), tempFile(QStringLiteral("Trash"))},
                                             *defaults, [this] { return now; },
                                             DateContext{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc()});
        model = store->notesModel();
        // In this mode an inconsistent signal or index ends the test program at the change that
        // caused it.
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Puts a note in the list first and then saves it, as two separate steps. The row signal comes
    // from the insertion, so add() is expected to announce one new row.
    Sample::Note add(const QString &title)
    {
        Sample::Note n;
        n.id = QUuid::createUuid();
        n.title = title;
        n.savedAt = now;
        n.time = NotesStore::timeLabel(n.savedAt, now);
        store->insertNoteAtTop(n);
        // No folder: the database has it, the note.json half reports the missing folder.
        (void)store->persist(n, NotesStore::allContent);
        return n;
    }

    QString titleAt(int row) const { return model->data(model->index(row), NotesListModel::TitleRole).toString(); }

    // The clock stands still, so the notes share one time and their order comes from insertion
    // alone. The store reads this member through a lambda that captures the fixture.
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5), QTimeZone::utc());
    // The order of these members matters. They are destroyed from the last to the first: the
    // tester lets go of the model, then the store goes, and the defaults it refers to go after it.
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<NotesStore> store;
    NotesListModel *model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

// Each change of the store reaches the model as the row change it is, never
// as a reset; the model tester checks every step.
TEST_F(NotesListModelTest, ChangesArriveRowByRow)
{
    // The spies must be in place before the first note is added, because the counts below include
    // those insertions.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy count(model, &NotesListModel::countChanged);

    const Sample::Note a = add(QStringLiteral("Alpha"));
    const Sample::Note b = add(QStringLiteral("Beta"));
    const Sample::Note c = add(QStringLiteral("Gamma"));
    ASSERT_EQ(inserted.count(), 3);
    // The arguments of rowsInserted are parent, first and last, so index 1 is the first new row.
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 0) << "new notes go on top";
    EXPECT_EQ(count.count(), 3);
    EXPECT_EQ((QStringList{titleAt(0), titleAt(1), titleAt(2)}), (QStringList{QStringLiteral("Gamma"), QStringLiteral("Beta"), QStringLiteral("Alpha")}));

    ASSERT_TRUE(store->toggleStar(b.id));
    ASSERT_EQ(changed.count(), 1);
    // Gamma is row 0 and Beta row 1. The first and last changed index are both row 1, so no
    // neighbour is announced.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
    // Naming the one changed role lets a view re-read the star and leave its other bindings alone.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{NotesListModel::StarredRole});
    EXPECT_TRUE(model->data(model->index(1), NotesListModel::StarredRole).toBool());

    EXPECT_TRUE(store->renameNote(a.id, QStringLiteral("Alpha, renamed")).ok());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 2);
    // Asks that the title is among the roles without ruling out others, unlike the exact list for
    // the star.
    EXPECT_TRUE(changed.at(1).at(2).value<QList<int>>().contains(NotesListModel::TitleRole));
    EXPECT_EQ(titleAt(2), QStringLiteral("Alpha, renamed"));

    // A change of content the list does not show announces nothing.
    (void)store->setUserNotes(c.id, QString()); // no folder: only the note.json half reports it
    EXPECT_EQ(changed.count(), 2);

    ASSERT_TRUE(store->deleteNote(b.id));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model->rowCount(), 2);
    // Three insertions and one removal make four; the star and the rename must not count.
    EXPECT_EQ(count.count(), 4);
    EXPECT_EQ(resets.count(), 0);
}

// A view over the model keeps its other rows' delegates when one note is
// starred, and all of them when one is put on top.
TEST_F(NotesListModelTest, AStarToggleKeepsTheOtherDelegates)
{
    // The last one added ends up on top, so the rows read Four, Three, Two, One.
    for (const char *title : {"One", "Two", "Three", "Four"})
        add(QString::fromLatin1(title));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The required properties are filled from model roles of the same name. Five rows of height 40
    // need 200 of the 400 available, so each row, including the one added later, fits in view and
    // gets a delegate.
    component.setData(R"(
        import QtQuick
        ListView {
            width: 200; height: 400
            property var notes
            model: notes
            delegate: Item {
                required property string title
                required property bool starred
                width: 200; height: 40
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{QStringLiteral("notes"), QVariant::fromValue<QObject *>(model)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *list = qobject_cast<QQuickItem *>(object.get());
    ASSERT_NE(list, nullptr);
    // Returns the delegates in row order, with null for a row that has none. The callers compare
    // the pointers, since an equal pointer means the view kept the item.
    auto delegates = [&] {
        // Off screen nothing polishes the view: lay it out now.
        QMetaObject::invokeMethod(list, "forceLayout");
        QList<QQuickItem *> out;
        for (int row = 0; row < model->rowCount(); ++row) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            out << item;
        }
        return out;
    };
    QCoreApplication::processEvents();
    const QList<QQuickItem *> before = delegates();
    ASSERT_EQ(before.size(), 4);
    // A null in the list would make the later comparisons meaningless, so the test stops here.
    ASSERT_FALSE(before.contains(nullptr));

    ASSERT_TRUE(store->toggleStar(store->notes().at(2).id));
    QCoreApplication::processEvents();
    EXPECT_EQ(delegates(), before) << "no row's delegate was made again";
    // The kept item must also show the new value; row 1 beside it stays unstarred.
    EXPECT_TRUE(before.at(2)->property("starred").toBool()) << "the starred row shows the change in place";
    EXPECT_FALSE(before.at(1)->property("starred").toBool());

    add(QStringLiteral("Five"));
    QCoreApplication::processEvents();
    const QList<QQuickItem *> after = delegates();
    ASSERT_EQ(after.size(), 5);
    // After the insertion the old rows 0 to 3 are rows 1 to 4, so the list without its first entry
    // has to equal the earlier one.
    EXPECT_EQ(after.mid(1), before) << "the rows below the new one keep theirs";
    EXPECT_EQ(after.at(0)->property("title").toString(), QStringLiteral("Five"));
}
