/*
 * Checks how a list of folders is kept in a JSON file: loading and its defaults, creating,
 * renaming, moving, deleting, and what happens when the file can't be decoded or written. A test
 * writes the file by hand or starts without one, opens a store on it, changes the list through the
 * store, and then compares the list in memory with what is on disk. Stores opened within one test
 * share the fixture's path and random generator, so a later open() reads what an earlier store
 * saved.
 */
#include "States/FolderStore.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Lets a test open several stores over one path in a temporary folder. Fixture members outlive the
// stores a test body holds, which the random generator needs because a store is handed its
// address.
class FolderStoreTest : public TempDirTest
{
protected:
    QString path() const { return tempFile(QStringLiteral("Data/folders.json")); }
    QRandomGenerator random{3};
    std::unique_ptr<FolderStore> open()
    {
        // The clock is fixed, so the createdAt of a new folder can be compared with an exact time.
        auto store = std::make_unique<FolderStore>(
            path(), FolderStore::Dependencies{[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0, 5), Qt::UTC); }, &random});
        // Watches the store for breaches of Qt's item model rules while the test changes it. In
        // Warning mode a breach is logged and does not fail the test by itself.
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(store.get(), QAbstractItemModelTester::FailureReportingMode::Warning));
        return store;
    }
    QStringList names(const FolderStore &s) const
    {
        QStringList out;
        for (const Folder &f : s.folders())
            out << f.name;
        return out;
    }
    // The extra text is pasted in directly after the sort index, so it has to start with a comma.
    // One arg() call fills in the four values together, so a percent sign inside one of them is
    // not expanded again.
    QString folderJson(const char *name, int sortIndex, const QString &extra = QString()) const
    {
        return QStringLiteral(R"({"id":"%1","name":"%2","sortIndex":%3%4})")
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), QLatin1String(name), QString::number(sortIndex), extra);
    }
    // Reads the file afresh, so it shows what was saved and not what a store holds in memory. A
    // file whose top level is no array gives an empty one.
    QJsonArray stored() const { return QJsonDocument::fromJson(readFile(path())).array(); }

private:
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

} // namespace

TEST_F(FolderStoreTest, LoadsBySortIndexWithDefaultsAndWritesThemBack)
{
    // The entries stand in the order 5, 2, 9, so sorting by sortIndex is visible in the result. A
    // null emoji and an unknown key must not make the file undecodable.
    writeFile(QStringLiteral("Data/folders.json"),
              (QStringLiteral("[") + folderJson("Five", 5, QStringLiteral(R"(,"emoji":null,"unknown":1)")) + QStringLiteral(",") + folderJson("Two", 2) + QStringLiteral(",")
               + folderJson("Nine", 9, QStringLiteral(R"(,"details":"d","emoji":"\u2728","createdAt":"2025-03-14T09:05:07Z","colorHex":"3B82F6","symbol":"star")")) + QStringLiteral("]"))
                  .toUtf8());
    auto store = open();
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("Two"), QStringLiteral("Five"), QStringLiteral("Nine")}));
    EXPECT_EQ(store->folders()[0].sortIndex, 2);
    EXPECT_EQ(store->folders()[2].sortIndex, 9) << "loading does not renumber";
    const Folder two = store->folders()[0];
    // "Two" was written with just id, name and sortIndex, so the values checked from here on are
    // the defaults: the epoch, a fixed colour and symbol, and no emoji or details.
    EXPECT_EQ(two.createdAt, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(two.colorHex, QStringLiteral("B59A5B"));
    EXPECT_EQ(two.symbol, QStringLiteral("folder.fill"));
    EXPECT_FALSE(two.emoji);
    EXPECT_FALSE(two.details);
    EXPECT_EQ(store->folders()[2].emoji, QStringLiteral("\u2728"));

    const auto created = store->createFolder(QStringLiteral("  Ten \n"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, QStringLiteral("Ten"));
    // One past the last index in use, 9, and not the count of folders, which would give 3.
    EXPECT_EQ(created->sortIndex, 10);
    EXPECT_TRUE(FolderStore::palette().contains(created->colorHex));
    const QJsonArray file = stored();
    ASSERT_EQ(file.size(), 4);
    const QJsonObject first = file[0].toObject();
    // QJsonObject::keys() is sorted, so this checks which keys are there, not their order in the
    // file. Defaults are written out, while absent details and emoji leave no key behind.
    EXPECT_EQ(first.keys(), (QStringList{QStringLiteral("colorHex"), QStringLiteral("createdAt"), QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("sortIndex"), QStringLiteral("symbol")}));
    EXPECT_EQ(first.value(QStringLiteral("createdAt")).toString(), QStringLiteral("1970-01-01T00:00:00Z"));
    // folderJson() writes the id in lower case, and saving turns it into upper case.
    EXPECT_EQ(first.value(QStringLiteral("id")).toString(), first.value(QStringLiteral("id")).toString().toUpper());
    EXPECT_EQ(file[2].toObject().keys(),
              (QStringList{QStringLiteral("colorHex"), QStringLiteral("createdAt"), QStringLiteral("details"), QStringLiteral("emoji"), QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("sortIndex"), QStringLiteral("symbol")}));
    // Reopened, the same list.
    auto again = open();
    EXPECT_EQ(again->folders(), store->folders());
}

TEST_F(FolderStoreTest, CreateAndRenameRefuseBlankNames)
{
    auto store = open();
    EXPECT_FALSE(store->createFolder(QStringLiteral(" \n\t")));
    // Neither opening a store without a file nor a refused create saves anything.
    EXPECT_FALSE(QFile::exists(path())) << "nothing is written";
    const auto a = store->createFolder(QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sortIndex, 0);
    EXPECT_EQ(a->createdAt, QDateTime(QDate(2026, 3, 2), QTime(9, 0, 5), Qt::UTC));
    EXPECT_EQ(a->symbol, QStringLiteral("folder.fill"));
    store->renameFolder(a->id, QStringLiteral("  "));
    EXPECT_EQ(store->folder(a->id)->name, QStringLiteral("A"));
    store->renameFolder(a->id, QStringLiteral(" Plans "));
    EXPECT_EQ(store->folder(a->id)->name, QStringLiteral("Plans"));
    // An id that no folder has is accepted without effect, and a lookup of one comes back empty.
    store->renameFolder(QUuid::createUuid(), QStringLiteral("Nobody"));
    EXPECT_FALSE(store->folder(QUuid::createUuid()));

    // An update keeps the folder's place until the next renumbering.
    store->createFolder(QStringLiteral("B"));
    Folder changed = *store->folder(a->id);
    changed.sortIndex = 7;
    store->updateFolder(changed);
    // "B" has index 1, so sorting after the update would put it first and this would read 1.
    // Reading 7 shows that "A" stayed at position 0.
    EXPECT_EQ(store->folders()[0].sortIndex, 7);
    store->renumberFolders();
    EXPECT_EQ(store->folders()[0].sortIndex, 0);
}

TEST_F(FolderStoreTest, MoveTable)
{
    const struct
    {
        QStringList start;
        QList<int> offsets;
        // Counted in the list before the moved folders are taken out: A moved to 2 in A,B,C lands
        // in front of C and gives B,A,C. Counted after the removal it would give B,C,A. Several
        // offsets land together in their old order, and -1 or 4 in a list of three leaves the
        // order alone.
        int destination;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {2}, 0, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}},
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {0}, 2, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}},
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, {0, 2}, 1, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")}},
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {0}, -1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},   // move-up of the first
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {2}, 4, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},    // move-down of the last
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {0}, 3, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}},
    };
    for (const auto &c : cases) {
        // Without this the store would load the folders of the case before.
        QFile::remove(path());
        auto store = open();
        for (const QString &n : c.start)
            store->createFolder(n);
        // The creates above have saved already, so the file is removed again; if it exists at the
        // end, the move wrote it.
        QFile::remove(path());
        store->moveFolders(c.offsets, c.destination);
        EXPECT_EQ(names(*store), c.expected) << c.start.join(QStringLiteral(",")).toStdString() << " to " << c.destination;
        for (int i = 0; i < store->count(); ++i)
            EXPECT_EQ(store->folders()[i].sortIndex, i);
        EXPECT_TRUE(QFile::exists(path())) << "saved even when the order stays";
    }
}

TEST_F(FolderStoreTest, DuplicateIdsAreBothListedTheFirstIsTouchedDeleteTakesBoth)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Both uses of %1 get the same id, which gives two entries that differ in name and index.
    writeFile(QStringLiteral("Data/folders.json"),
              QStringLiteral(R"([{"id":"%1","name":"One","sortIndex":0},{"id":"%1","name":"Two","sortIndex":1},
                                 {"id":"%2","name":"Other","sortIndex":2}])")
                  .arg(id, QUuid::createUuid().toString(QUuid::WithoutBraces))
                  .toUtf8());
    auto store = open();
    ASSERT_EQ(store->count(), 3);
    EXPECT_EQ(store->folder(QUuid(id))->name, QStringLiteral("One"));
    store->renameFolder(QUuid(id), QStringLiteral("First"));
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("First"), QStringLiteral("Two"), QStringLiteral("Other")}));
    // Set up after loading and renaming, so it counts the delete alone: two rows go, one signal
    // comes.
    QSignalSpy count(store.get(), &FolderStore::countChanged);
    store->deleteFolder(QUuid(id));
    EXPECT_EQ(names(*store), QStringList{QStringLiteral("Other")});
    // "Other" was loaded with index 2, so a 0 here shows that deleting renumbers what remains.
    EXPECT_EQ(store->folders()[0].sortIndex, 0);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(count.count(), 1);
}

// A file that does not decode loads nothing and is moved aside, so the
// first save after it cannot lose the folders it held.
TEST_F(FolderStoreTest, AnUndecodableFileIsKeptAside)
{
    // One bad entry spoils the whole file. In order: a time with fractional seconds, a missing id,
    // an index given as text, an id that is no UUID, an object in place of the array, and JSON
    // that breaks off.
    const char *bad[] = {
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A","sortIndex":0,"createdAt":"2025-03-14T09:05:07.250Z"}])",
        R"([{"name":"A","sortIndex":0}])",
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A","sortIndex":"0"}])",
        R"([{"id":"not a uuid","name":"A","sortIndex":0}])",
        R"({"folders":[]})",
        "[{",
    };
    for (const char *text : bad) {
        // Clears the whole folder, including the file that the case before set aside.
        QDir(tempFile(QStringLiteral("Data"))).removeRecursively();
        writeFile(QStringLiteral("Data/folders.json"), text);
        auto store = open();
        EXPECT_EQ(store->count(), 0) << text;
        // Has to stop the test when it fails, as the next line dereferences the path.
        ASSERT_TRUE(store->setAsidePath()) << text;
        EXPECT_EQ(readFile(*store->setAsidePath()), QByteArray(text));
        store->createFolder(QStringLiteral("New"));
        EXPECT_EQ(stored().size(), 1) << text;
        EXPECT_EQ(readFile(*store->setAsidePath()), QByteArray(text)) << "the damaged file is left alone";
    }
}

TEST_F(FolderStoreTest, AFailedWriteKeepsTheChangeInMemory)
{
    // The data folder's place is taken by a file: no folder, no write.
    writeFile(QStringLiteral("Data"), "in the way");
    auto store = open();
    QSignalSpy failed(store.get(), &FolderStore::saveFailed);
    // The create still returns its folder although saving fails; the failure is told through the
    // signal alone.
    ASSERT_TRUE(store->createFolder(QStringLiteral("Kept")));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(store->count(), 1);
}
