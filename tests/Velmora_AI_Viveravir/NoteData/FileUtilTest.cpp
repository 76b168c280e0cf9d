// Files written whole: a disk that takes no more bytes fails the write, and
// the file keeps what it held.
#include "NoteData/FileUtil.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <QFile>

using FileUtilTest = TempDirTest;

TEST_F(FileUtilTest, AWriteTheDiskCannotTakeFailsAndTheOldFileStays)
{
    const QString path = tempFile(QStringLiteral("note.json"));
    const QByteArray kept = "{\"title\":\"kept\"}";
    ASSERT_TRUE(FileUtil::writeAtomically(path, kept).ok());
    for (const int size : {200, 4096, 100'000}) {
        SCOPED_TRACE(size);
        bool limited = false, written = false;
        {
            // Nothing is printed meanwhile: the test's output may be a file.
            FileSizeLimit limit(64);
            limited = limit.ok();
            written = FileUtil::writeAtomically(path, QByteArray(size, 'x')).ok();
        }
        ASSERT_TRUE(limited);
        EXPECT_FALSE(written);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
    }
}
