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
        {
            FileSizeLimit limit(64);
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(FileUtil::writeAtomically(path, QByteArray(size, 'x')).ok());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
    }
}
