/*
 * Runs ResumableFileDownloader against a loopback server whose behaviour a test can set per path,
 * to see what it does with ranges, refusals, dropped connections, damaged bodies, redirects and
 * slow transfers. Bytes gather in a partial file and appear at the destination only after the
 * checks pass. A download returns an empty result on success and an error otherwise, so
 * ASSERT_FALSE(result) means it worked. Tests judge by that result, by the two files on disk and
 * by the server's request log, which keeps growing through a test.
 */
#include "MirrorServer.h"
#include "ModelCatalog/ResumableFileDownloader.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>

using Kind = ResumableFileDownloader::DownloadError::Kind;

namespace {

const QString kDebianModel = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

class ResumableFileDownloaderTest : public TempDirTest
{
protected:
    // The served body and the expected digest come from the same local file, so a mismatch can
    // only arise on the way. The destination's folders are not created here; the download has to
    // do that.
    void SetUp() override
    {
        TempDirTest::SetUp();
        QFile file(kDebianModel + QStringLiteral("/en-us/mdef"));
        if (!file.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
        content = file.readAll();
        sha = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
        mirror.serve(QStringLiteral("/repo/en-us/mdef"), content);
        url = QUrl(mirror.base().toString() + QStringLiteral("/repo/en-us/mdef"));
        dest = tempFile(QStringLiteral("models/org/repo/en-us/en-us/mdef"));
        partial = ResumableFileDownloader::partialPath(dest);
    }

    // The first field is an exact size, the second a SHA-256 in hex, the fourth an upper limit.
    // With only the digest set, success rests on the hash and the downloader is told no size in
    // advance.
    ResumableFileDownloader::Expected checked() const { return {std::nullopt, sha, {}, {}}; }
    // value() gives an empty entry for an index past the end, so an empty range can also mean that
    // no such request was made. Check the request count as well.
    QByteArray range(int request) const { return mirror.requests().value(request).header("range"); }

    MirrorServer mirror;
    QByteArray content;
    QByteArray sha;
    QUrl url;
    QString dest;
    QString partial;
    ResumableFileDownloader downloader;
};

} // namespace

TEST_F(ResumableFileDownloaderTest, FetchesIntoNewFoldersAndChecksTheDigest)
{
    QList<qint64> progress;
    const auto result = downloader.download(url, dest, checked(), [&](qint64 n) { progress.append(n); });
    ASSERT_FALSE(result) << result->localizedDescription().toStdString();
    EXPECT_EQ(readFile(dest), content);
    EXPECT_FALSE(QFile::exists(partial));
    ASSERT_EQ(mirror.requests().size(), 1);
    // A compressed body would have a length and offsets of its own, which could not be matched
    // with the file's size or with a resume position.
    EXPECT_EQ(mirror.requests().first().header("accept-encoding"), "identity");
    EXPECT_TRUE(range(0).isEmpty());
    ASSERT_FALSE(progress.isEmpty());
    // Progress reports running totals, not steps: the first value is one full buffer and the last
    // is the whole size.
    EXPECT_EQ(progress.first(), ResumableFileDownloader::bufferSize);
    EXPECT_EQ(progress.last(), content.size());
}

TEST_F(ResumableFileDownloaderTest, ResumesAPartialFileAsTheServerAllows)
{
    struct Case
    {
        const char *name;
        MirrorServer::Behaviour behaviour;
        qint64 partialBytes;
        QList<QByteArray> ranges; // of each request made
    };
    MirrorServer::Behaviour ignores;
    ignores.ignoreRange = true;
    MirrorServer::Behaviour fromZero;
    fromZero.rangeFromZero = true;
    // The offset 1048576 is 1 MiB, so the model file has to be larger than that. A 200 replaces
    // the partial file within the same request. A 206 whose range begins at zero cannot be
    // appended at 1 MiB, and a 416 answers an offset 10 bytes past the end; both lead to a second
    // request without a range, shown as "".
    const Case cases[] = {
        {"206 appends", {}, 1048576, {"bytes=1048576-"}},
        {"200 starts over", ignores, 1048576, {"bytes=1048576-"}},
        {"wrong Content-Range restarts from zero", fromZero, 1048576, {"bytes=1048576-", ""}},
        {"416 restarts from zero", {}, qint64(content.size()) + 10, {"bytes=" + QByteArray::number(content.size() + 10) + "-", ""}},
    };
    for (const Case &c : cases) {
        // Without this, the file left by the case before could make a failing case look right.
        QFile::remove(dest);
        // The log is not cleared between cases, so the requests of this one are those from this
        // index on.
        const int before = int(mirror.requests().size());
        mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), c.behaviour);
        // A partial file that is a true prefix, or longer than the remote file.
        writeFile(QStringLiteral("models/org/repo/en-us/en-us/mdef.partial"), c.partialBytes <= content.size() ? content.left(c.partialBytes)
                                                                                               : QByteArray(c.partialBytes, 'x'));
        qint64 firstProgress = -1;
        const auto result = downloader.download(url, dest, checked(), [&](qint64 n) {
            if (firstProgress < 0)
                firstProgress = n;
        });
        ASSERT_FALSE(result) << c.name << ": " << result->localizedDescription().toStdString();
        EXPECT_EQ(readFile(dest), content) << c.name;
        EXPECT_FALSE(QFile::exists(partial)) << c.name;
        QList<QByteArray> ranges;
        for (int i = before; i < mirror.requests().size(); ++i)
            ranges.append(range(i));
        EXPECT_EQ(ranges, c.ranges) << c.name;
        // Totals include the bytes already on disk, so the first report after resuming at
        // 1,048,576 lies above that. In the other cases the count begins again from zero.
        if (QByteArray(c.name) == "206 appends") {
            EXPECT_GT(firstProgress, c.partialBytes) << "the count starts at the offset";
        }
    }
}

TEST_F(ResumableFileDownloaderTest, FailuresKeepWhatMayBeResumed)
{
    // A 404 keeps the partial file.
    writeFile(QStringLiteral("models/org/repo/en-us/en-us/mdef.partial"), content.left(1000));
    MirrorServer::Behaviour missing;
    missing.status = 404;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), missing);
    auto result = downloader.download(url, dest, checked());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::httpStatus);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(readFile(partial), content.left(1000));

    // A dropped connection keeps every full buffer written; the next call resumes.
    QFile::remove(partial);
    MirrorServer::Behaviour drops;
    drops.dropAfterBytes = 300'000;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), drops);
    result = downloader.download(url, dest, checked());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::network);
    const QByteArray kept = readFile(partial);
    // Every full buffer before the drop is kept (the tail too when the
    // transport reports the short body only at its end).
    EXPECT_GE(kept.size(), 4 * ResumableFileDownloader::bufferSize);
    EXPECT_LE(kept.size(), 300'000);
    // What is kept must be an exact prefix, since the next request appends to it without fetching
    // it again.
    EXPECT_EQ(kept, content.left(kept.size()));
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), {});
    ASSERT_FALSE(downloader.download(url, dest, checked()));
    EXPECT_EQ(readFile(dest), content);
    EXPECT_EQ(range(int(mirror.requests().size()) - 1), "bytes=" + QByteArray::number(kept.size()) + "-");

    // Fewer bytes than expected: both numbers, and the partial file stays.
    QFile::remove(dest);
    // The body arrives whole but is 5 bytes short of the stated size. Too few bytes may still be
    // completed later, so the partial file stays, unlike after a wrong digest or too many bytes.
    const auto shortBy = downloader.download(url, dest, {content.size() + 5, {}, {}, {}});
    ASSERT_TRUE(shortBy);
    EXPECT_EQ(shortBy->kind, Kind::sizeMismatch);
    EXPECT_EQ(shortBy->expected, content.size() + 5);
    EXPECT_EQ(shortBy->actual, content.size());
    EXPECT_EQ(ResumableFileDownloader::fileSize(partial), content.size());
}

TEST_F(ResumableFileDownloaderTest, CorruptFileNeverReachesItsPlace)
{
    MirrorServer::Behaviour corrupt;
    corrupt.corrupt = true;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), corrupt);
    const auto result = downloader.download(url, dest, checked());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::checksumMismatch);
    EXPECT_FALSE(QFile::exists(dest));
    // The digest covers the whole file and cannot tell which bytes are wrong. Resuming would carry
    // the damage along and fail again each time.
    EXPECT_FALSE(QFile::exists(partial)) << "a corrupt partial file is not resumed";
}

TEST_F(ResumableFileDownloaderTest, SecondRefusalInARowIsAFailure)
{
    // A partial "file" that cannot be deleted (a folder with something in it)
    // makes the restarted request ask for the same range again.
    writeFile(QStringLiteral("models/org/repo/en-us/en-us/mdef.partial/keep"), "x");
    const qint64 offset = ResumableFileDownloader::fileSize(partial);
    // The folder's own size serves as the offset. At zero no range would be sent and the test
    // would not reach the case it is about.
    ASSERT_GT(offset, 0);
    MirrorServer::Behaviour refuses;
    refuses.status = 416;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), refuses);
    const auto result = downloader.download(url, dest, checked());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::httpStatus);
    EXPECT_EQ(result->status, 416);
    // Exactly two requests: the first 416 earns one restart, the second ends the download. Without
    // that limit an offset that cannot be cleared would loop for ever.
    EXPECT_EQ(mirror.requests().size(), 2);
}

TEST_F(ResumableFileDownloaderTest, ExpectedSizeAlreadyOnDiskFetchesNothing)
{
    // A missing file counts as zero bytes, which equals the expected size. The call succeeds
    // without a request and without creating the file.
    EXPECT_FALSE(downloader.download(url, tempFile(QStringLiteral("empty.bin")), {qint64(0), {}, {}, {}}));
    EXPECT_FALSE(QFile::exists(tempFile(QStringLiteral("empty.bin"))));
    writeFile(QStringLiteral("done.bin"), "12345");
    // No digest is given, so five bytes on disk against five expected is enough.
    EXPECT_FALSE(downloader.download(url, tempFile(QStringLiteral("done.bin")), {qint64(5), {}, {}, {}}));
    EXPECT_EQ(mirror.requests().size(), 0);
}

TEST_F(ResumableFileDownloaderTest, CancelStopsWithinOneBuffer)
{
    MirrorServer::Behaviour slow;
    slow.chunkSize = 32 * 1024;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), slow);
    std::atomic<bool> cancel{false};
    // The callback raises the same flag that is passed in as the cancel signal, once the total
    // reaches three buffers. The download has to notice it before writing a fourth, so the partial
    // file is exactly three buffers long and remains for a resume.
    const auto result = downloader.download(
        url, dest, checked(), [&](qint64 n) { cancel = n >= 3 * ResumableFileDownloader::bufferSize; }, &cancel);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::cancelled);
    EXPECT_EQ(ResumableFileDownloader::fileSize(partial), 3 * ResumableFileDownloader::bufferSize);
    EXPECT_FALSE(QFile::exists(dest));
}

TEST_F(ResumableFileDownloaderTest, FullDiskIsAFileErrorWithItsCode)
{
    const QString small = tempFile(QStringLiteral("small"));
    QDir().mkpath(small);
    // Mounting needs privileges that an ordinary user lacks, so the test is skipped without them.
    // 256k is 262,144 bytes, less than the model file, so writing must run out of space.
    if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    const QString target = small + QStringLiteral("/models/mdef");
    // The result is kept and the file system detached before anything is asserted, because a
    // failed ASSERT leaves the test at once and the mount would stay behind.
    const auto result = downloader.download(url, target, checked());
    ::umount2(QFile::encodeName(small).constData(), MNT_DETACH);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::file);
    EXPECT_EQ(result->posixError, ENOSPC);
}

TEST_F(ResumableFileDownloaderTest, LocalCopyGoesThroughTheSameChecks)
{
    ASSERT_FALSE(downloader.copyLocalFile(kDebianModel + QStringLiteral("/en-us/mdef"), dest, checked()));
    EXPECT_EQ(readFile(dest), content);
    // A different file of the model held against the digest of mdef: the copy is made from a
    // readable source, yet it must not appear at its destination.
    const auto wrong = downloader.copyLocalFile(kDebianModel + QStringLiteral("/en-us/means"), tempFile(QStringLiteral("x/means")), checked());
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->kind, Kind::checksumMismatch);
    EXPECT_FALSE(QFile::exists(tempFile(QStringLiteral("x/means"))));
}

TEST_F(ResumableFileDownloaderTest, NothingBeyondTheExpectedSizeIsKept)
{
    struct Case
    {
        const char *name;
        MirrorServer::Behaviour behaviour;
        ResumableFileDownloader::Expected expected;
        qint64 partialBytes;
    };
    MirrorServer::Behaviour unannounced;
    unannounced.omitLength = true; // the body runs until the server closes
    // The excess is noticed in different ways: from the announced length, by counting a body that
    // has none, and from the total in the answer to a range. In the last case 500 bytes are on
    // disk and within the 1,000 allowed, but the whole file is larger, so appending could never
    // end at the right size.
    const Case cases[] = {
        {"a length above the size", {}, {qint64(1000), {}, {}, {}}, 0},
        {"more than the size arriving unannounced", unannounced, {qint64(1000), {}, {}, {}}, 0},
        {"more than the most a file of the model may have", unannounced, {std::nullopt, {}, {}, qint64(100'000)}, 0},
        {"a range whose whole is above the size", {}, {qint64(1000), {}, {}, {}}, 500},
    };
    for (const Case &c : cases) {
        // A case with partialBytes of 0 has to begin with no partial file at all.
        QFile::remove(partial);
        if (c.partialBytes)
            writeFile(QStringLiteral("models/org/repo/en-us/en-us/mdef.partial"), content.left(c.partialBytes));
        mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), c.behaviour);
        const auto result = downloader.download(url, dest, c.expected);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->kind, Kind::sizeMismatch) << c.name;
        EXPECT_TRUE(result->isOversized()) << c.name;
        // cap() is the exact size where one is given and otherwise the upper limit, so 1,000 or
        // 100,000 here. It is dereferenced unchecked, so a new case must set one of the two.
        EXPECT_EQ(result->expected, *c.expected.cap()) << c.name;
        EXPECT_FALSE(QFile::exists(dest)) << c.name;
        EXPECT_FALSE(QFile::exists(partial)) << c.name << ": what is not the file is not kept for a resume";
    }
}

TEST_F(ResumableFileDownloaderTest, RedirectsLeadOnlyToTheHostsTheSourceNames)
{
    // A second server on the same address but another port. The port counts, so this is already a
    // different host to the redirect check.
    MirrorServer other;
    other.serve(QStringLiteral("/elsewhere/mdef"), content);
    MirrorServer::Behaviour moved;
    moved.redirectTo = other.base().toEncoded() + "/elsewhere/mdef";
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), moved);

    const auto refused = downloader.download(url, dest, checked());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, Kind::redirectRefused);
    // The refusal comes before any contact: the other server must not see even one request.
    EXPECT_EQ(other.requests().size(), 0);

    // Named as a content host, it is followed; the credentials stay behind.
    ResumableFileDownloader::Options options;
    options.redirectHosts = {QStringLiteral("127.0.0.1:%1").arg(other.port())};
    // The header goes to the source alone. The redirected request must arrive without it, or the
    // content host would receive a credential meant for the hub.
    options.authorization = "Bearer secret";
    ASSERT_FALSE(ResumableFileDownloader(options).download(url, dest, checked()));
    EXPECT_EQ(readFile(dest), content);
    EXPECT_EQ(mirror.requests().last().header("authorization"), "Bearer secret");
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_TRUE(other.requests().first().header("authorization").isEmpty());

    struct Case
    {
        const char *source, *target;
        bool allowed;
    };
    // Three forms of entry: an exact host, a leading dot for the hosts below a domain, and a host
    // with its port. eu-1.content.example ends in ".content.example" and passes;
    // content.example.evil only begins with that name and does not. The source's own host needs no
    // entry.
    const QStringList hosts{QStringLiteral("cdn.example"), QStringLiteral(".content.example"), QStringLiteral("127.0.0.1:9")};
    const Case cases[] = {
        {"https://hub.example/f", "https://hub.example/g", true},
        {"https://hub.example/f", "https://cdn.example/blob?sig=1", true},
        {"https://hub.example/f", "https://eu-1.content.example/blob", true},
        {"https://hub.example/f", "https://content.example.evil/blob", false},
        {"https://hub.example/f", "https://evil.example/blob", false},
        {"https://hub.example/f", "http://cdn.example/blob", false},  // never down to plain http
        {"https://hub.example/f", "https://user:pw@cdn.example/blob", false},
        {"https://hub.example/f", "ftp://cdn.example/blob", false},
        {"https://hub.example/f", "file:///etc/passwd", false},
        {"http://127.0.0.1:8/f", "http://127.0.0.1:9/blob", true},
        {"http://127.0.0.1:8/f", "http://127.0.0.1:10/blob", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResumableFileDownloader::redirectAllowed(QUrl(QString::fromUtf8(c.source)), QUrl(QString::fromUtf8(c.target)), hosts), c.allowed) << c.source << " -> " << c.target;
}

TEST_F(ResumableFileDownloaderTest, ATooSlowTransferEndsAndALaterOneResumes)
{
    // Atomic because the transfer reads the clock on a pool thread while the test moves it forward
    // here.
    std::atomic<qint64> nowMs{0};
    ResumableFileDownloader::Options options;
    options.clockMs = [&] { return nowMs.load(); };
    options.minimumBytesPerWindow = 64 * 1024 * 1024; // far more than arrives in the test
    options.rateWindowMs = 60'000;
    const ResumableFileDownloader slowChecked(options);
    MirrorServer::Behaviour trickle;
    trickle.chunkSize = 1024;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), trickle);

    // Run on another thread so that this one stays free to watch the partial file and advance the
    // clock in the middle of the transfer.
    QFuture<ResumableFileDownloader::Result> first = QtConcurrent::run([&] { return slowChecked.download(url, dest, checked()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ResumableFileDownloader::fileSize(partial) > 0; }, 30'000));
    // 61,000 ms is past the 60,000 ms window, and what has arrived is far below the 64 MiB asked
    // for, so the next rate check ends the transfer.
    nowMs += 61'000; // a minute passes with far too little arriving
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished(); }, 30'000)) << "the transfer is not held for ever";
    const auto result = first.result();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::network);
    // Reported as a network timeout, so a caller can treat it like any lost connection and try
    // again.
    EXPECT_EQ(result->networkError, int(QNetworkReply::TimeoutError));
    const qint64 kept = ResumableFileDownloader::fileSize(partial);
    EXPECT_GT(kept, 0) << "what arrived is resumed later";

    // A long pause later, a new transfer gets a window of its own.
    nowMs += 3'600'000;
    mirror.setBehaviour(QStringLiteral("/repo/en-us/mdef"), {});
    ASSERT_FALSE(slowChecked.download(url, dest, checked()));
    EXPECT_EQ(readFile(dest), content);
    EXPECT_EQ(range(int(mirror.requests().size()) - 1), "bytes=" + QByteArray::number(kept) + "-");
}
