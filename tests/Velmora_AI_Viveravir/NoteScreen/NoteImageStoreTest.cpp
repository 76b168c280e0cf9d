/*
 * Tests the store that keeps a note's pictures as files in its attachments folder. Saving takes
 * pasted bytes or clipboard data, writes a file under a fresh name and answers with the embed text
 * for the note; image goes the other way, from a name in the text to a picture. The revision
 * counts successful saves, while the fingerprint also follows changes made to the folder from
 * outside. The tests use real files and check that a refused or failed save leaves the revision as
 * it was.
 */
#include "NoteScreen/NoteImageStore.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

using DazidozeRizova::PastedImage;

namespace {

// The same colour gives the same bytes on each call, so a test can call this again to get the
// expected content.
QByteArray pngBytes(QColor color = Qt::red)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of noise, which PNG cannot shrink: about four bytes a pixel.
QByteArray noisyPngBytes(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A fixed seed makes the same picture on every run, which keeps its compressed size steady.
    quint32 seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The unsigned arithmetic wraps modulo 2^32 by design; a signed type would make the
            // overflow undefined.
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString nameIn(const QString &embed)
{
    // Drops the three characters that open an embed and the two that close it: ![[a.png]] has 10
    // characters, and the 5 from index 3 on are a.png.
    return embed.mid(3, embed.size() - 5);
}

} // namespace

class NoteImageStoreTest : public TempDirTest
{
protected:
    // Only names the folder. It sits one level down, so tests can put files beside it that the
    // store must not reach.
    QString attachments() const { return tempFile(QStringLiteral("note/attachments")); }
};

TEST_F(NoteImageStoreTest, PastedPictureBecomesAUuidFileAndAnEmbed)
{
    NoteImageStore store(attachments());
    EXPECT_FALSE(QDir(attachments()).exists()); // nothing is touched before a save
    // Taken while the folder does not exist yet, so the first save has to change it.
    const QVariant before = store.fingerprint();

    const auto embed = store.saveAttachment(PastedImage{pngBytes(), QStringLiteral("png")});
    ASSERT_TRUE(embed);
    // The name is 36 characters of upper-case hex digits and hyphens, the length of a UUID without
    // braces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^!\\[\\[[0-9A-F-]{36}\\.png\\]\\]$")).match(*embed).hasMatch()) << embed->toStdString();
    const QString path = QDir(attachments()).filePath(nameIn(*embed));
    EXPECT_EQ(readFile(path), pngBytes());
    EXPECT_EQ(store.revision(), 1);
    EXPECT_NE(store.fingerprint(), before);

    const auto second = store.saveAttachment(PastedImage{pngBytes(Qt::blue), QStringLiteral("png")});
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *embed);
    // The pixel shows that the second name leads to the blue picture and not to the red one saved
    // before it.
    EXPECT_EQ(store.image(nameIn(*second))->pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(NoteImageStoreTest, APictureTheDiskCannotTakeIsAFailureAndLeavesNothingBehind)
{
    NoteImageStore store(attachments());
    for (const int side : {16, 200}) { // within the write buffer and far past it
        SCOPED_TRACE(side);
        const QByteArray picture = noisyPngBytes(side);
        // Both pictures must be well over the 256-byte limit set below, or the save could succeed
        // and the test would prove nothing.
        ASSERT_GT(picture.size(), 512);
        bool limited = false;
        std::optional<QString> embed;
        {
            // The results are carried out of this block, so the assertions run after the limit
            // object is destroyed. With buffered writing, the small picture's failure may surface
            // only when the buffer is flushed, so checking the write call alone would miss it.
            FileSizeLimit limit(256);
            limited = limit.ok();
            embed = store.saveAttachment(PastedImage{picture, QStringLiteral("png")});
        }
        ASSERT_TRUE(limited);
        // The message is evaluated only when the check fails, which is when embed holds a value,
        // so an empty optional is not dereferenced.
        EXPECT_FALSE(embed) << embed->toStdString();
        EXPECT_EQ(store.revision(), 0);
        // Hidden and system entries are listed too, so a leftover temporary file with a dotted
        // name would be found.
        EXPECT_EQ(QDir(attachments()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }
}

TEST_F(NoteImageStoreTest, FilesFromTheClipboardKeepTheirBytesAndOnlyLocalPicturesAreRead)
{
    NoteImageStore store(attachments());
    // PNG content under a JPG name: the saved bytes must match exactly and the extension comes
    // from the file name in lower case, so nothing was decoded or converted on the way.
    const QByteArray jpegish = pngBytes(Qt::green);
    const QString photo = writeFile(QStringLiteral("Photo.JPG"), jpegish);
    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(photo)});
    const auto embed = store.saveAttachment(local);
    ASSERT_TRUE(embed);
    EXPECT_TRUE(embed->endsWith(QStringLiteral(".jpg]]"))) << embed->toStdString();
    EXPECT_EQ(readFile(QDir(attachments()).filePath(nameIn(*embed))), jpegish);

    // Neither an address on the network, nor a file that is no picture, nor
    // one past the size cap is read.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/cat.png"))});
    EXPECT_FALSE(store.saveAttachment(remote));
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("notes.txt"), "hello"))});
    EXPECT_FALSE(store.saveAttachment(text));
    const QString huge = writeFile(QStringLiteral("huge.png"), pngBytes());
    // Growing a valid PNG to one byte past the cap leaves its header intact, so the size is the
    // reason for the refusal.
    ASSERT_TRUE(QFile(huge).resize(NoteImageStore::maximumImageBytes + 1));
    QMimeData big;
    big.setUrls({QUrl::fromLocalFile(huge)});
    EXPECT_FALSE(store.saveAttachment(big));
    EXPECT_EQ(store.revision(), 1);
}

TEST_F(NoteImageStoreTest, ADroppedFileThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    NoteImageStore store(attachments());
    // Opening a pipe for reading blocks until a writer appears, and /dev/zero never reaches an
    // end, so reading either one naively would hang the test. The second is reached through a
    // link, and the message names the link and not its target.
    const QString fifo = tempFile(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = tempFile(QStringLiteral("zero.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString &path : {fifo, zero}) {
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(path)});
        std::optional<QString> refusal;
        EXPECT_FALSE(store.saveAttachment(dropped, &refusal));
        EXPECT_EQ(refusal, QStringLiteral("“%1” is not a regular file and was not pasted.").arg(QFileInfo(path).fileName()));
    }
    EXPECT_EQ(store.revision(), 0);
}

TEST_F(NoteImageStoreTest, NamesFromTheTextStayInsideTheFolder)
{
    NoteImageStore store(attachments());
    // A real picture, like the other files written here, so a refusal comes from the name or the
    // place and not from content that cannot be decoded.
    const QString outside = writeFile(QStringLiteral("note/secret.png"), pngBytes());
    writeFile(QStringLiteral("elsewhere/b.png"), pngBytes());
    writeFile(QStringLiteral("note/attachments/sub/c.png"), pngBytes());
    writeFile(QStringLiteral("note/attachments/.hidden.png"), pngBytes());
    writeFile(QStringLiteral("note/attachments/ok.png"), pngBytes());
    ASSERT_TRUE(QFile::link(outside, QDir(attachments()).filePath(QStringLiteral("link.png"))));

    // The trailing line break guards against a pattern whose end anchor also matches just before a
    // final newline. The link lies inside the folder but points out of it, so checking the name
    // alone is not enough.
    for (const QString &name : {QStringLiteral("../secret.png"), outside, QStringLiteral("sub/c.png"), QStringLiteral(".."),
                               QStringLiteral("."), QStringLiteral(".hidden.png"), QStringLiteral("..\\secret.png"),
                               QStringLiteral("link.png"), QStringLiteral(""), QStringLiteral("ok.png\n"), QStringLiteral("missing.png")})
        EXPECT_FALSE(store.image(name)) << name.toStdString();
    // The control case: a plain name in the same folder does load.
    EXPECT_TRUE(store.image(QStringLiteral("ok.png")));
}

TEST_F(NoteImageStoreTest, UnknownNamesAreNotRememberedAndTheFingerprintFollowsTheFolder)
{
    NoteImageStore store(attachments());
    // This miss must not be cached, or the file written below would stay invisible to the store.
    EXPECT_FALSE(store.image(QStringLiteral("late.png")));
    const QVariant empty = store.fingerprint();
    EXPECT_EQ(store.fingerprint(), empty);
    writeFile(QStringLiteral("note/attachments/late.png"), pngBytes());
    EXPECT_TRUE(store.image(QStringLiteral("late.png"))); // read from disk this time
    const QVariant added = store.fingerprint();
    EXPECT_NE(added, empty);
    // The order matters: the picture was loaded before it is removed. The fingerprint then reports
    // the change on disk, while image still answers from memory.
    ASSERT_TRUE(QFile::remove(QDir(attachments()).filePath(QStringLiteral("late.png"))));
    EXPECT_NE(store.fingerprint(), added);
    EXPECT_TRUE(store.image(QStringLiteral("late.png"))); // a loaded picture stays cached
}

TEST_F(NoteImageStoreTest, AFailedWriteAnswersNothingAndCountsNothing)
{
    // A file already holds the folder's name, so the folder cannot be made and the save has
    // nowhere to write.
    writeFile(QStringLiteral("note/attachments"), "a file where the folder should be");
    NoteImageStore store(attachments());
    EXPECT_FALSE(store.saveAttachment(PastedImage{pngBytes(), QStringLiteral("png")}));
    EXPECT_EQ(store.revision(), 0);
    // A store without a folder path refuses as well.
    EXPECT_FALSE(NoteImageStore(QString()).saveAttachment(PastedImage{pngBytes(), QStringLiteral("png")}));
}

TEST_F(NoteImageStoreTest, OtherPictureFormatsAreKeptAsPng)
{
    NoteImageStore store(attachments());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // BMP is not kept as it came but stored as PNG. PNG is lossless, so the yellow can be compared
    // exactly.
    const auto embed = store.saveAttachment(PastedImage{bmp, QStringLiteral("bmp")});
    ASSERT_TRUE(embed);
    EXPECT_TRUE(embed->endsWith(QStringLiteral(".png]]")));
    EXPECT_EQ(store.image(nameIn(*embed))->pixelColor(1, 1), QColor(Qt::yellow));
    // Bytes that cannot be decoded cannot be converted either, so no embed comes back.
    EXPECT_FALSE(store.saveAttachment(PastedImage{"not a picture", QStringLiteral("bmp")}));
}
