/*
 * Fetches one file over HTTP into a partial file, resuming where an earlier try stopped, and moves
 * it onto its destination once length and digest fit. `download` loops: each pass builds a
 * DownloadRequest, which blocks in its own event loop and returns an Attempt whose outcome ends
 * the call, follows a redirect or restarts from byte 0. PartialFile hashes the bytes as it appends
 * them, and `finish` makes the last checks for downloads and local copies alike. The partial file
 * is itself the resume state: its length on disk gives the next Range offset, and it is deleted
 * when its bytes are found unusable.
 */
#include "ResumableFileDownloader.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using DownloadError = ResumableFileDownloader::DownloadError;

namespace {

// Takes the code by value, since later library calls may overwrite errno. It is kept as a number
// for callers and spelled out in the text: ENOSPC gives "writing the download: No space left on
// device".
DownloadError fileError(int code, const QString &what)
{
    DownloadError e;
    e.kind = DownloadError::Kind::file;
    e.posixError = code;
    e.detail = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
    return e;
}

DownloadError simpleError(DownloadError::Kind kind)
{
    DownloadError e;
    e.kind = kind;
    return e;
}

// How a finished file is recognised.
struct Digest
{
    enum class Kind { none, sha256, gitBlobSha1 };
    Kind kind = Kind::none;
    qint64 blobSize = 0; // gitBlobSha1: the size the git header names

    // SHA-256 wins when both hashes are given. The git hash needs a known size, because the size
    // is hashed ahead of the first byte. With neither, the kind is `none` and no digest is
    // compared.
    static Digest of(const ResumableFileDownloader::Expected &expected)
    {
        if (!expected.sha256.isEmpty())
            return {Kind::sha256, 0};
        if (!expected.gitBlobSha1.isEmpty() && expected.size)
            return {Kind::gitBlobSha1, *expected.size};
        return {};
    }
    // Lower case, because the computed digest comes from toHex, which writes lower-case letters,
    // and `finish` compares the two byte for byte. An empty result makes `finish` skip the
    // comparison.
    QByteArray wanted(const ResumableFileDownloader::Expected &expected) const
    {
        switch (kind) {
        case Kind::sha256: return expected.sha256.toLower();
        case Kind::gitBlobSha1: return expected.gitBlobSha1.toLower();
        case Kind::none: break;
        }
        return {};
    }
};

// The partial file being appended to, with the running digest of its bytes.
class PartialFile
{
public:
    // Sets up the hash without touching the disk. The file is opened only after the answer has
    // been judged, so a 404 or a redirect leaves an earlier partial file as it was.
    PartialFile(QString path, Digest digest)
        : m_path(std::move(path))
        , m_digest(digest)
        , m_hash(digest.kind == Digest::Kind::gitBlobSha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Sha256)
    {
        if (m_digest.kind == Digest::Kind::gitBlobSha1) {
            // A git blob's name is the hash of "blob <size>\0" and the bytes.
            m_hash.addData(QByteArray("blob " + QByteArray::number(m_digest.blobSize)));
            // The zero byte belongs to the hashed header and needs an explicit length to be
            // included: for a 6-byte file the hash starts with "blob 6" and one zero byte.
            m_hash.addData(QByteArrayView("\0", 1));
        }
    }
    ~PartialFile() { close(); }

    // Opens for appending; `truncate` starts the file empty. The digest is fed
    // with the bytes already there.
    bool open(bool truncate)
    {
        if (truncate)
            ::unlink(QFile::encodeName(m_path).constData());
        // O_APPEND puts each write at the end of what is there, so resuming needs no seek.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return false;
        // The hash state does not outlive this object, so a resumed file is read back, 1 MiB at a
        // time, before new bytes are added. With 700 bytes on disk the digest covers those 700
        // first and then goes on with byte 700.
        if (wantsDigest() && !truncate) {
            QFile existing(m_path);
            if (!existing.open(QIODevice::ReadOnly))
                return false;
            while (!existing.atEnd())
                m_hash.addData(existing.read(1 << 20));
        }
        return true;
    }

    // 0, or the errno of the failed write.
    int write(const char *data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            // A write may take fewer bytes than asked, so the loop goes on from `done`. After
            // EINTR nothing was written and the same piece is tried again.
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += n;
        }
        // Hashed only after the whole block has been written, so the digest follows the file's
        // contents and not what was merely attempted.
        if (wantsDigest())
            m_hash.addData(QByteArrayView(data, size));
        return 0;
    }

    // Asks the kernel to put the bytes on disk before `finish` gives the file its final name, so
    // that a crash soon after the rename does not leave a finished name on unfinished data.
    void flushAndClose()
    {
        if (m_fd >= 0)
            ::fsync(m_fd);
        close();
    }

    // May be called repeatedly. The -1 keeps the destructor from closing a descriptor number that
    // was already released and may belong to another file by then.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QByteArray digest() const { return wantsDigest() ? m_hash.result().toHex() : QByteArray(); }

private:
    bool wantsDigest() const { return m_digest.kind != Digest::Kind::none; }

    QString m_path;
    Digest m_digest;
    int m_fd = -1;
    QCryptographicHash m_hash;
};

struct ContentRange
{
    qint64 start = -1;
    qint64 total = -1; // -1: "*"
};

std::optional<ContentRange> parseContentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(header));
    if (!m.hasMatch())
        return std::nullopt;
    ContentRange range;
    range.start = m.captured(1).toLongLong();
    range.total = m.captured(3) == QLatin1String("*") ? -1 : m.captured(3).toLongLong();
    return range;
}

// What one request ended with.
struct Attempt
{
    enum class Outcome { done, failed, restart, redirect };
    Outcome outcome = Outcome::done;
    DownloadError error;        // failed
    bool restartFor416 = false; // restart: why
    QUrl redirectTo;            // redirect
    // Counted from byte 0 of the file, resumed bytes included, so it compares directly with
    // whole-file lengths.
    qint64 received = 0;
    qint64 announcedTotal = -1; // the whole file's length as the server gave it
    QByteArray digest;
};

DownloadError oversized(qint64 cap, qint64 actual)
{
    DownloadError e = simpleError(DownloadError::Kind::sizeMismatch);
    e.expected = cap;
    e.actual = actual;
    return e;
}

// Checks, then moves the partial file onto the destination.
ResumableFileDownloader::Result finish(const QString &partial, const QString &destination, const ResumableFileDownloader::Expected &expected,
                                       const Attempt &attempt)
{
    // Comes first because a shortfall against the server's own length is a broken connection, not
    // a wrong file. With 700 of 1000 bytes the partial file stays, and the next call asks for the
    // rest from byte 700.
    if (attempt.announcedTotal >= 0 && attempt.received < attempt.announcedTotal) {
        // The server closed the connection early: the partial file is resumed next time.
        DownloadError e = simpleError(DownloadError::Kind::network);
        e.networkError = int(QNetworkReply::RemoteHostClosedError);
        e.detail = QStringLiteral("The connection closed after %1 of %2 bytes.").arg(attempt.received).arg(attempt.announcedTotal);
        return e;
    }
    // Reached when the server's length was met or unknown, yet the file is shorter than the caller
    // expects. The partial file is kept here too.
    if (expected.size && attempt.received < *expected.size) {
        DownloadError e = simpleError(DownloadError::Kind::sizeMismatch);
        e.expected = *expected.size;
        e.actual = attempt.received;
        return e;
    }
    if (attempt.announcedTotal >= 0 && attempt.received > attempt.announcedTotal) {
        QFile::remove(partial); // longer than the file: cannot be a prefix of it
        DownloadError e = simpleError(DownloadError::Kind::sizeMismatch);
        e.expected = attempt.announcedTotal;
        e.actual = attempt.received;
        return e;
    }
    const QByteArray wanted = Digest::of(expected).wanted(expected);
    if (!wanted.isEmpty() && attempt.digest != wanted) {
        // A wrong byte somewhere: resuming cannot mend it, the next try starts over.
        QFile::remove(partial);
        DownloadError e = simpleError(DownloadError::Kind::checksumMismatch);
        e.detail = QString::fromLatin1(attempt.digest);
        return e;
    }
    QFile::remove(destination);
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(destination).constData()) != 0)
        return fileError(errno, QStringLiteral("moving the download into place"));
    return std::nullopt;
}

// Folders that already exist are no error. The error_code overload reports a failure instead of
// throwing, and its value is an errno here, as `fileError` needs.
std::optional<DownloadError> makeParentFolder(const QString &destination)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(QFileInfo(destination).absolutePath()).toStdString()), ec);
    if (ec)
        return fileError(ec.value(), QStringLiteral("creating the folder"));
    return std::nullopt;
}

// Only these three spellings count; another address of the 127 range is treated as remote.
bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

// Decides both where credentials are sent and which redirects need no entry in the host list. A
// port that is not written counts as -1, so an https address with ":443" spelled out differs from
// the same one without it.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// Seconds from a Retry-After header: a number of seconds or an HTTP date.
int retryAfterSeconds(const QByteArray &header, const QDateTime &now)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return -1;
    // "120" gives 120 and "-5" gives 0. Text that is no int is tried as a date, where a moment
    // already past gives 0. An absent or unreadable value gives -1, which the error message takes
    // as no advice.
    bool ok = false;
    const int seconds = value.toInt(&ok);
    if (ok)
        return std::max(seconds, 0);
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
    if (!at.isValid())
        return -1;
    return int(std::max<qint64>(now.secsTo(at), 0));
}

// Where a redirect points, for a message: never the query, which may hold a
// signed token.
QString describeAddress(const QUrl &url)
{
    return url.scheme() + QStringLiteral("://") + url.host() + (url.port(-1) >= 0 ? QStringLiteral(":%1").arg(url.port()) : QString());
}

// One request of a download: its answer is judged once the head is in, then
// written to the partial file as it arrives, until it ends one way or another.
class DownloadRequest
{
public:
    struct Setup
    {
        // The references point at the caller's variables, which must outlive the request.
        // `download` ensures this by passing its own locals and parameters and by blocking in
        // `run`.
        const QUrl &source;  // where the download began: the credentials' host
        const QUrl &address; // where this request goes
        const QString &partial;
        qint64 offset;       // bytes already in the partial file
        int redirects;       // hops followed before this request
        const ResumableFileDownloader::Expected &expected;
        const ResumableFileDownloader::Progress &progress;
        const std::atomic<bool> *cancel;
        const ResumableFileDownloader::Options &options;
    };

    explicit DownloadRequest(const Setup &setup)
        : m_setup(setup)
        , m_cap(setup.expected.cap())
        , m_file(setup.partial, Digest::of(setup.expected))
    {
        m_buffer.reserve(bufferSize);
    }

    // Blocks, running its own event loop, until the request has ended.
    Attempt run()
    {
        m_reply = m_network.get(request());
        // Lets Qt stop reading from the socket once this much is unread, so a slow disk holds the
        // sender back instead of filling memory.
        m_reply->setReadBufferSize(4 * bufferSize);
        m_windowStartedAt = m_setup.options.clockMs();
        QObject::connect(m_reply, &QNetworkReply::readyRead, &m_loop, [this] { onReadyRead(); });
        QObject::connect(m_reply, &QNetworkReply::finished, &m_loop, [this] { onFinished(); });
        // Polls so that a cancel or a stall is noticed within about 50 ms even while no data
        // arrives and readyRead stays silent.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &m_loop, [this] { onWatch(); });
        watch.start(50);
        // A quit before exec has no effect, so entering the loop after the request has ended would
        // wait for a signal that no longer comes.
        if (!m_ended)
            m_loop.exec();
        m_reply->deleteLater();
        return m_attempt;
    }

private:
    static constexpr qint64 bufferSize = ResumableFileDownloader::bufferSize;

    QNetworkRequest request() const
    {
        QNetworkRequest request(m_setup.address);
        // Lengths, offsets and digests here are all about the file's own bytes. A compressed
        // answer would make Content-Length and the resume offset count something else.
        request.setRawHeader("Accept-Encoding", "identity");
        // With 700 bytes on disk this is "bytes=700-", everything after them. At 0 it is left out
        // and the whole file is asked for.
        if (m_setup.offset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(m_setup.offset) + "-");
        // Compared with where the download began, not with the previous hop: a redirect to a
        // content host drops the header, and one leading back to the source's origin gets it
        // again.
        if (!m_setup.options.authorization.isEmpty() && sameOrigin(m_setup.address, m_setup.source))
            request.setRawHeader("Authorization", m_setup.options.authorization);
        // Redirects are judged here, so that each hop is checked and the
        // credentials stay with the source's own host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(m_setup.options.requestTimeoutMs);
        return request;
    }

    // `m_ended` is set before the abort because abort emits `finished` at once, and `onFinished`
    // must then return without judging the reply. The file is closed here so that callers can
    // delete it afterwards.
    void end(Attempt::Outcome outcome)
    {
        m_ended = true;
        m_attempt.outcome = outcome;
        m_file.close();
        m_reply->abort();
        m_loop.quit();
    }

    // The first failure wins; a later one cannot overwrite the stored error.
    void fail(DownloadError error)
    {
        if (m_ended)
            return;
        m_attempt.error = std::move(error);
        end(Attempt::Outcome::failed);
    }

    void failNetwork()
    {
        DownloadError e = simpleError(DownloadError::Kind::network);
        e.networkError = int(m_reply->error());
        e.detail = m_reply->errorString();
        fail(e);
    }

    // What arrived is not the file: nothing of it is worth resuming.
    void failOversized(qint64 actual)
    {
        // `fail` closes the file before it is deleted. `m_cap` must hold a value, which both
        // callers test before they call.
        fail(oversized(*m_cap, actual));
        QFile::remove(m_setup.partial);
    }

    void restart(bool for416)
    {
        m_attempt.restartFor416 = for416;
        end(Attempt::Outcome::restart);
    }

    // A transfer too slow to finish is ended, to be retried by the user.
    void checkRate()
    {
        const ResumableFileDownloader::Options &options = m_setup.options;
        const qint64 now = options.clockMs();
        // Waiting for the answer's head is under the same rule: both counters are still 0 then, so
        // with a minimum above 0 a silent server fails after one window.
        if (now - m_windowStartedAt < options.rateWindowMs)
            return;
        // Buffered bytes count as arrived; otherwise a slow transfer that has not yet filled one
        // buffer would look like none at all.
        const qint64 bytesNow = m_attempt.received + m_buffer.size();
        if (bytesNow - m_windowStartBytes < options.minimumBytesPerWindow) {
            DownloadError e = simpleError(DownloadError::Kind::network);
            e.networkError = int(QNetworkReply::TimeoutError);
            e.detail = QStringLiteral("The transfer stalled: fewer than %1 bytes arrived in %2 s.")
                           .arg(options.minimumBytesPerWindow)
                           .arg(options.rateWindowMs / 1000);
            fail(e);
            return;
        }
        // The next window starts from here. With a minimum of 1000 and a window begun at 5000
        // bytes, 6500 bytes now pass, and the next check needs at least 7500.
        m_windowStartedAt = now;
        m_windowStartBytes = bytesNow;
    }

    // Decides, once the answer's head is in, whether and how to write.
    bool judge()
    {
        // Set first so that the head is judged once, by whichever of readyRead and finished comes
        // first. An answer with an empty body may bring only the latter.
        m_judged = true;
        const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status no HTTP answer came, as after a refused connection, so Qt's own error
        // is the cause to report.
        if (!statusAttribute.isValid()) {
            if (m_reply->error() != QNetworkReply::NoError)
                failNetwork();
            else
                fail(simpleError(DownloadError::Kind::invalidResponse));
            return false;
        }
        const int status = statusAttribute.toInt();
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            judgeRedirect();
            return false;
        }
        // Happens, for example, when all 1000 bytes are already on disk but were never moved:
        // "bytes=1000-" asks past the end. `download` then deletes the partial file and asks once
        // more without a range. At offset 0 a 416 is an ordinary HTTP error.
        if (m_setup.offset > 0 && status == 416) {
            restart(true);
            return false;
        }
        // The status is looked at before the reply's error, since Qt sets an error for a 404 as
        // well; reported as a network failure it would lose the status and the Retry-After advice.
        if (status < 200 || status > 299) {
            DownloadError e = simpleError(DownloadError::Kind::httpStatus);
            e.status = status;
            e.retryAfterSeconds = retryAfterSeconds(m_reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
            fail(e);
            return false;
        }
        return openFor(status);
    }

    void judgeRedirect()
    {
        // A relative Location is resolved against the address of this hop, and the permission
        // check also starts from this hop, so each step of a chain is judged on its own.
        const QUrl target = m_setup.address.resolved(QUrl::fromEncoded(m_reply->rawHeader("Location")));
        if (!ResumableFileDownloader::redirectAllowed(m_setup.address, target, m_setup.options.redirectHosts)) {
            DownloadError e = simpleError(DownloadError::Kind::redirectRefused);
            e.detail = describeAddress(target);
            fail(e);
        } else if (m_setup.redirects >= ResumableFileDownloader::maxRedirects) {
            DownloadError e = simpleError(DownloadError::Kind::invalidResponse);
            e.detail = QStringLiteral("The server redirected the download too many times.");
            fail(e);
        } else {
            m_attempt.redirectTo = target;
            end(Attempt::Outcome::redirect);
        }
    }

    // A successful answer: the partial file is appended to or started over.
    bool openFor(int status)
    {
        const qint64 offset = m_setup.offset;
        bool append = false;
        if (status == 206) {
            // Only a range that starts where our partial file ends may be appended.
            const auto range = parseContentRange(m_reply->rawHeader("Content-Range"));
            // With offset 700, "bytes 700-999/1000" is appended and announces 1000 bytes in all.
            // "bytes 0-999/1000" would put the file's first byte at position 700, so it leads to a
            // restart instead.
            if (range && range->start == offset) {
                append = offset > 0;
                m_attempt.announcedTotal = range->total;
            } else if (offset > 0 || range) {
                restart(false);
                return false;
            }
        } else if (m_reply->hasRawHeader("Content-Length")) {
            // Outside a 206 this is the length of the whole file; in a 206 it would be only the
            // rest. A 200 to a ranged request means the range was ignored, so `append` stays false
            // and the old bytes are discarded.
            bool ok = false;
            const qint64 length = m_reply->rawHeader("Content-Length").toLongLong(&ok);
            if (ok)
                m_attempt.announcedTotal = length;
        }
        // Tested before the file is opened, so nothing is written for an answer known to be too
        // long. An unknown total of -1 passes here, and the running count in `take` catches the
        // excess.
        if (m_cap && m_attempt.announcedTotal > *m_cap) {
            failOversized(m_attempt.announcedTotal);
            return false;
        }
        if (!m_file.open(!append)) {
            fail(simpleError(DownloadError::Kind::invalidResponse));
            return false;
        }
        // Resumed bytes count as received, but they are also the baseline of the rate check, so
        // they do not pass for transfer speed.
        m_attempt.received = append ? offset : 0;
        m_windowStartBytes = m_attempt.received;
        return true;
    }

    bool writeBuffer()
    {
        if (const int code = m_file.write(m_buffer.constData(), m_buffer.size())) {
            fail(fileError(code, QStringLiteral("writing the download")));
            return false;
        }
        m_attempt.received += m_buffer.size();
        m_buffer.resize(0);
        // Reports the position in the whole file, so a resumed download starts above 0.
        if (m_setup.progress)
            m_setup.progress(m_attempt.received);
        return true;
    }

    // Takes what the reply holds; false once the attempt has ended.
    bool take(qint64 most)
    {
        // The total is tested before the chunk is appended, so no byte past the cap reaches the
        // file. With a cap of 1000, 900 written and 60 buffered, a chunk of 50 makes 1010 and ends
        // the attempt.
        const QByteArray chunk = m_reply->read(most);
        if (m_cap && m_attempt.received + m_buffer.size() + chunk.size() > *m_cap) {
            failOversized(m_attempt.received + m_buffer.size() + chunk.size());
            return false;
        }
        m_buffer.append(chunk);
        return true;
    }

    bool cancelled() const { return m_setup.cancel && m_setup.cancel->load(); }

    void onReadyRead()
    {
        if (m_ended || (!m_judged && !judge()))
            return;
        while (m_reply->bytesAvailable() > 0 && !m_ended) {
            // Asks only for the room left, so the buffer does not grow past `bufferSize` here. A
            // remainder waits for the next signal or for `onFinished`.
            if (!take(bufferSize - m_buffer.size()))
                return;
            if (m_buffer.size() == bufferSize) {
                if (!writeBuffer())
                    return;
                // Checked after a write, so the block just stored stays on disk for a later
                // resume.
                if (cancelled()) {
                    fail(simpleError(DownloadError::Kind::cancelled));
                    return;
                }
            }
        }
        checkRate();
    }

    void onFinished()
    {
        if (m_ended || (!m_judged && !judge()))
            return;
        if (m_reply->error() != QNetworkReply::NoError) {
            // Bytes still in the buffer are dropped; what was written stays.
            failNetwork();
            return;
        }
        // The reply may still hold unread bytes. They are all taken first and then cut into
        // blocks: two and a half buffers give two full writes and a half one.
        while (m_reply->bytesAvailable() > 0 && !m_ended)
            if (!take(bufferSize))
                return;
        while (!m_buffer.isEmpty() && !m_ended) {
            QByteArray rest = m_buffer.mid(bufferSize);
            m_buffer.truncate(bufferSize);
            if (!writeBuffer())
                return;
            m_buffer = std::move(rest);
        }
        // The outcome is still `done`, its default, and a finished reply needs no abort, so `end`
        // is not called. Whether enough bytes came is left to `finish`.
        m_file.flushAndClose();
        m_attempt.digest = m_file.digest();
        m_ended = true;
        m_loop.quit();
    }

    void onWatch()
    {
        if (m_ended)
            return;
        if (cancelled())
            fail(simpleError(DownloadError::Kind::cancelled));
        else
            checkRate();
    }

    const Setup m_setup;
    const std::optional<qint64> m_cap;
    QNetworkAccessManager m_network;
    QNetworkReply *m_reply = nullptr;
    // Context of the signal connections. Declared after `m_network`, it is destroyed before it, so
    // a reply torn down with the network manager can no longer call into this object.
    QEventLoop m_loop;
    PartialFile m_file;
    QByteArray m_buffer;
    Attempt m_attempt;
    bool m_judged = false;
    bool m_ended = false;
    qint64 m_windowStartedAt = 0;
    qint64 m_windowStartBytes = 0;
};

} // namespace

// For some kinds `detail` is the message itself; for `redirectRefused` it is only the address put
// into the sentence. For `checksumMismatch` it holds the computed digest, which the text leaves
// out. The last return serves a value outside the enumeration.
QString DownloadError::localizedDescription() const
{
    switch (kind) {
    case Kind::httpStatus:
        if (!detail.isEmpty())
            return detail;
        if (retryAfterSeconds >= 0)
            return QStringLiteral("The server answered with HTTP status %1 and asks to wait %2 s before retrying.").arg(status).arg(retryAfterSeconds);
        return QStringLiteral("The server answered with HTTP status %1.").arg(status);
    case Kind::sizeMismatch:
        if (isOversized())
            return QStringLiteral("The server sent more than the %1 bytes the file has.").arg(expected);
        return QStringLiteral("The download ended after %1 of %2 bytes.").arg(actual).arg(expected);
    case Kind::invalidResponse: return detail.isEmpty() ? QStringLiteral("The server's answer could not be used.") : detail;
    case Kind::checksumMismatch: return QStringLiteral("The downloaded file does not match its checksum.");
    case Kind::network: return detail.isEmpty() ? QStringLiteral("The network connection failed.") : detail;
    case Kind::file: return detail;
    case Kind::cancelled: return QStringLiteral("The download was cancelled.");
    case Kind::redirectRefused: return QStringLiteral("The server redirected the download to an address it may not lead to (%1).").arg(detail);
    }
    return detail;
}

ResumableFileDownloader::ResumableFileDownloader()
    : ResumableFileDownloader(Options{})
{
}

ResumableFileDownloader::ResumableFileDownloader(Options options)
    : m_options(std::move(options))
{
    // A clock given by the caller is kept. The default is the steady clock, so that setting the
    // system time neither fakes a stall nor hides one.
    if (!m_options.clockMs) {
        m_options.clockMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
        };
    }
}

// A missing file counts as 0 bytes, so a download without a partial file starts at offset 0 like
// one with an empty file.
qint64 ResumableFileDownloader::fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

bool ResumableFileDownloader::redirectAllowed(const QUrl &source, const QUrl &target, const QStringList &hosts)
{
    if (!target.isValid() || target.host().isEmpty() || !target.userInfo().isEmpty())
        return false;
    const QString scheme = target.scheme();
    // An https chain can therefore not drop to http. An http target on this machine must still
    // share the origin or match the list below.
    if (scheme == QLatin1String("http")) {
        // Plain http only between addresses of this machine (local mirrors, tests).
        if (source.scheme() != QLatin1String("http") || !isLoopbackHost(target.host()))
            return false;
    } else if (scheme != QLatin1String("https")) {
        return false;
    }
    if (sameOrigin(source, target))
        return true;
    const QString host = target.host().toLower();
    const QString hostPort = target.port(-1) >= 0 ? host + QLatin1Char(':') + QString::number(target.port()) : host;
    for (const QString &allowed : hosts) {
        // A plain "host" entry matches at every port, "host:port" only when the target spells out
        // that port. An entry ".hub.test" fits "data.hub.test" but neither "hub.test" nor
        // "myhub.test", because the dot is part of the comparison.
        const QString a = allowed.trimmed().toLower();
        if (a.isEmpty())
            continue;
        if (a.startsWith(QLatin1Char('.'))) {
            if (host.endsWith(a) && host.size() > a.size())
                return true;
        } else if (a == host || a == hostPort) {
            return true;
        }
    }
    return false;
}

ResumableFileDownloader::Result ResumableFileDownloader::download(const QUrl &from, const QString &to, const Expected &expected,
                                                                  const Progress &progress, const std::atomic<bool> *cancel) const
{
    const QString partial = partialPath(to);
    // Neither this nor the redirect count is reset within a call: there is at most one fresh
    // start, and hops before and after it share one limit. A restart asks the current address
    // again, not `from`.
    bool restarted = false;
    int redirects = 0;
    QUrl current = from;
    for (;;) {
        if (expected.size && *expected.size == fileSize(to)) {
            if (progress)
                progress(*expected.size);
            return std::nullopt;
        }
        if (auto error = makeParentFolder(to))
            return error;

        // The partial file's size is read anew on each pass: after a redirect the offset is
        // unchanged, after a restart it is 0.
        DownloadRequest request({from, current, partial, fileSize(partial), redirects, expected, progress, cancel, m_options});
        const Attempt attempt = request.run();
        switch (attempt.outcome) {
        case Attempt::Outcome::failed: return attempt.error;
        case Attempt::Outcome::redirect:
            ++redirects;
            current = attempt.redirectTo;
            continue;
        case Attempt::Outcome::restart:
            // One fresh start from byte 0; a second refusal in a row is final.
            if (restarted) {
                if (attempt.restartFor416) {
                    DownloadError e = simpleError(DownloadError::Kind::httpStatus);
                    e.status = 416;
                    return e;
                }
                return simpleError(DownloadError::Kind::invalidResponse);
            }
            restarted = true;
            QFile::remove(partial);
            continue;
        case Attempt::Outcome::done: return finish(partial, to, expected, attempt);
        }
    }
}

ResumableFileDownloader::Result ResumableFileDownloader::copyLocalFile(const QString &from, const QString &to, const Expected &expected,
                                                                       const std::atomic<bool> *cancel) const
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fileError(ENOENT, QStringLiteral("reading ") + from);
    if (auto error = makeParentFolder(to))
        return error;
    const QString partial = partialPath(to);
    PartialFile file(partial, Digest::of(expected));
    // A copy starts from an empty partial file each time and does not resume.
    if (!file.open(true))
        return simpleError(DownloadError::Kind::invalidResponse);
    Attempt attempt;
    // Taken before the loop, so that `finish` can tell a copy that came out shorter or longer than
    // the source was at the start.
    attempt.announcedTotal = source.size();
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(bufferSize);
        // A failed read returns nothing while `atEnd` may stay false; without this test the loop
        // could go on forever.
        if (chunk.isEmpty())
            return fileError(EIO, QStringLiteral("reading ") + from);
        if (const int code = file.write(chunk.constData(), chunk.size()))
            return fileError(code, QStringLiteral("writing the copy"));
        attempt.received += chunk.size();
        if (cancel && cancel->load())
            return simpleError(DownloadError::Kind::cancelled);
    }
    file.flushAndClose();
    attempt.digest = file.digest();
    return finish(partial, to, expected, attempt);
}
