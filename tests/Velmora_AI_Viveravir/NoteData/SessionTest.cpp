/*
 * Exercises how a session gets its folder and how that folder reaches the trash. A start time
 * becomes a UTC name, Session::create makes the folder of that name under a root, and
 * SessionTrash, bound to one trash folder and one root, moves it away and writes an info record.
 * The file tests work on real folders below the fixture's temporary path.
 */
#include "NoteData/Session.h"
#include "NoteData/SessionTrash.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

class SessionTest : public TempDirTest
{
};

TEST_F(SessionTest, FolderNamesAreUtcWholeSecondsWhateverTheZone)
{
    // The 900 milliseconds are cut off, not rounded, so the name ends in 07Z and not 08Z.
    const QDateTime utc(QDate(2025, 3, 14), QTime(9, 5, 7, 900), QTimeZone::utc());
    const QString expected = QStringLiteral("2025-03-14T09-05-07Z");
    EXPECT_EQ(Session::folderName(utc), expected);
    // One instant read on three clocks: 05:05:07 in New York, 14:35:07 in Kolkata and 22:50:07 in
    // Chatham. The last two also have offsets that are not whole hours.
    for (const char *zone : {"America/New_York", "Asia/Kolkata", "Pacific/Chatham"}) {
        const QDateTime local = utc.toTimeZone(QTimeZone(zone));
        EXPECT_EQ(Session::folderName(local), expected) << zone;
    }
}

TEST_F(SessionTest, CreateMakesOwnerOnlyFoldersAndKeepsSameSecondSessionsApart)
{
    const QString root = QDir(tempPath()).filePath(QStringLiteral("Velmora/sessions"));
    const QDateTime start(QDate(2025, 3, 14), QTime(9, 5, 7), QTimeZone::utc());
    const auto first = Session::create(start, root);
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    EXPECT_EQ(first->id, QStringLiteral("2025-03-14T09-05-07Z"));
    EXPECT_TRUE(QFileInfo(first->directory).isDir());
    // Masking keeps just the read bits of group and others, so an empty result means neither is
    // set.
    EXPECT_EQ(QFileInfo(first->directory).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(root).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // 300 milliseconds later is still the same second, so the name is taken and gets the suffix
    // -2. Plain string order stays chronological: 07Z sorts before 07Z-2 because it is a prefix of
    // it, and both sort before 08Z.
    const auto second = Session::create(start.addMSecs(300), root);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->id, QStringLiteral("2025-03-14T09-05-07Z-2"));
    EXPECT_LT(first->id, second->id);
    EXPECT_LT(second->id, Session::folderName(start.addSecs(1)));

    // The root removed while running comes back with the next session.
    ASSERT_TRUE(QDir(root).removeRecursively());
    EXPECT_TRUE(Session::create(start, root).ok());

    // A file in the way of the root fails with an error.
    const QString blocked = writeFile(QStringLiteral("blocked"), "x");
    EXPECT_FALSE(Session::create(start, QDir(blocked).filePath(QStringLiteral("sessions"))).ok());
}

TEST_F(SessionTest, TrashMovesOnlySessionFoldersAndWritesTrashInfo)
{
    const QString root = Session::rootDirectory(QDir(tempPath()).filePath(QStringLiteral("data")));
    const QString trash = QDir(tempPath()).filePath(QStringLiteral("Trash"));
    const SessionTrash bin(trash, root);
    const QDateTime now(QDate(2025, 3, 14), QTime(10, 0), QTimeZone::utc());

    const auto a = Session::create(now, root);
    // Shares its start time with the first session. It stays in place to show at the end that
    // trashing its neighbour left it alone.
    const auto b = Session::create(now, root);
    ASSERT_TRUE(a.ok() && b.ok());
    writeFile(QStringLiteral("data/sessions/%1/me.wav").arg(a->id), "RIFF");
    ASSERT_TRUE(bin.moveToTrash(a->directory, now).ok());
    EXPECT_FALSE(QFileInfo::exists(a->directory));
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/files/") + a->id + QStringLiteral("/me.wav")));
    // The record in info carries the name of the item in files plus .trashinfo, which is how the
    // freedesktop.org trash layout pairs them.
    const QByteArray info = readFile(trash + QStringLiteral("/info/") + a->id + QStringLiteral(".trashinfo"));
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=/"));
    EXPECT_TRUE(info.contains("DeletionDate="));

    // A folder of the same name trashed again gets a distinct name.
    ASSERT_TRUE(QDir().mkdir(a->directory));
    ASSERT_TRUE(bin.moveToTrash(a->directory, now).ok());
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/files/") + a->id + QStringLiteral(".2")));

    // Outside the sessions root, the root itself, and a missing folder are refused.
    const QString outside = QDir(tempPath()).filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(outside));
    EXPECT_FALSE(bin.moveToTrash(outside, now).ok());
    // This path begins with the root's text, yet the two steps up from data/sessions lead to the
    // elsewhere folder. Comparing raw prefixes would let it through.
    EXPECT_FALSE(bin.moveToTrash(root + QStringLiteral("/../../elsewhere"), now).ok());
    EXPECT_FALSE(bin.moveToTrash(root, now).ok());
    // The second move above took this folder away, so it is now the missing one.
    EXPECT_FALSE(bin.moveToTrash(a->directory, now).ok());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(b->directory));
}
