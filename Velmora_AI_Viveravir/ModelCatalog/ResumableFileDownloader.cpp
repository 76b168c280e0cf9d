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

    static Digest of(const ResumableFileDownloader::Expected &expected)
    {
        if (!expected.sha256.isEmpty())
            return {Kind::sha256, 0};
        if (!expected.gitBlobSha1.isEmpty() && expected.size)
            return {Kind::gitBlobSha1, *expected.size};
        return {};
    }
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
    PartialFile(QString path, Digest digest)
        : m_path(std::move(path))
        , m_digest(digest)
        , m_hash(digest.kind == Digest::Kind::gitBlobSha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Sha256)
    {
        if (m_digest.kind == Digest::Kind::gitBlobSha1) {
            // A git blob's name is the hash of "blob <size>\0" and the bytes.
            m_hash.addData("blob " + QByteArray::number(m_digest.blobSize));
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
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return false;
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
            const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += n;
        }
        if (wantsDigest())
            m_hash.addData(QByteArrayView(data, size));
        return 0;
    }

    void flushAndClose()
    {
        if (m_fd >= 0)
            ::fsync(m_fd);
        close();
    }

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
    if (attempt.announcedTotal >= 0 && attempt.received < attempt.announcedTotal) {
        // The server closed the connection early: the partial file is resumed next time.
        DownloadError e = simpleError(DownloadError::Kind::network);
        e.networkError = int(QNetworkReply::RemoteHostClosedError);
        e.detail = QStringLiteral("The connection closed after %1 of %2 bytes.").arg(attempt.received).arg(attempt.announcedTotal);
        return e;
    }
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

std::optional<DownloadError> makeParentFolder(const QString &destination)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(QFileInfo(destination).absolutePath()).toStdString()), ec);
    if (ec)
        return fileError(ec.value(), QStringLiteral("creating the folder"));
    return std::nullopt;
}

bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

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

} // namespace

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
    if (!m_options.clockMs) {
        m_options.clockMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
        };
    }
}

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
    const std::optional<qint64> cap = expected.cap();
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
        const qint64 offset = fileSize(partial);

        QNetworkAccessManager network;
        QNetworkRequest request(current);
        request.setRawHeader("Accept-Encoding", "identity");
        if (offset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
        if (!m_options.authorization.isEmpty() && sameOrigin(current, from))
            request.setRawHeader("Authorization", m_options.authorization);
        // Redirects are judged here, so that each hop is checked and the
        // credentials stay with the source's own host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(m_options.requestTimeoutMs);
        QNetworkReply *reply = network.get(request);
        reply->setReadBufferSize(4 * bufferSize);

        Attempt attempt;
        bool judged = false;
        bool ended = false;
        PartialFile file(partial, Digest::of(expected));
        QByteArray buffer;
        buffer.reserve(bufferSize);
        QEventLoop loop;
        qint64 windowStartedAt = m_options.clockMs();
        qint64 windowStartBytes = 0;

        auto fail = [&](DownloadError error) {
            if (ended)
                return;
            ended = true;
            attempt.outcome = Attempt::Outcome::failed;
            attempt.error = std::move(error);
            file.close();
            reply->abort();
            loop.quit();
        };
        // What arrived is not the file: nothing of it is worth resuming.
        auto failOversized = [&](qint64 actual) {
            fail(oversized(*cap, actual));
            QFile::remove(partial);
        };
        auto restart = [&](bool for416) {
            ended = true;
            attempt.outcome = Attempt::Outcome::restart;
            attempt.restartFor416 = for416;
            file.close();
            reply->abort();
            loop.quit();
        };
        // A transfer too slow to finish is ended, to be retried by the user.
        auto checkRate = [&] {
            const qint64 now = m_options.clockMs();
            if (now - windowStartedAt < m_options.rateWindowMs)
                return;
            const qint64 bytesNow = attempt.received + buffer.size();
            if (bytesNow - windowStartBytes < m_options.minimumBytesPerWindow) {
                DownloadError e = simpleError(DownloadError::Kind::network);
                e.networkError = int(QNetworkReply::TimeoutError);
                e.detail = QStringLiteral("The transfer stalled: fewer than %1 bytes arrived in %2 s.")
                               .arg(m_options.minimumBytesPerWindow)
                               .arg(m_options.rateWindowMs / 1000);
                fail(e);
                return;
            }
            windowStartedAt = now;
            windowStartBytes = bytesNow;
        };
        // Decides, once the answer's head is in, whether and how to write.
        auto judge = [&]() -> bool {
            judged = true;
            const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (!statusAttribute.isValid()) {
                if (reply->error() != QNetworkReply::NoError) {
                    DownloadError e = simpleError(DownloadError::Kind::network);
                    e.networkError = int(reply->error());
                    e.detail = reply->errorString();
                    fail(e);
                } else {
                    fail(simpleError(DownloadError::Kind::invalidResponse));
                }
                return false;
            }
            const int status = statusAttribute.toInt();
            if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
                const QUrl target = current.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
                if (!redirectAllowed(current, target, m_options.redirectHosts)) {
                    DownloadError e = simpleError(DownloadError::Kind::redirectRefused);
                    e.detail = describeAddress(target);
                    fail(e);
                } else if (redirects >= maxRedirects) {
                    DownloadError e = simpleError(DownloadError::Kind::invalidResponse);
                    e.detail = QStringLiteral("The server redirected the download too many times.");
                    fail(e);
                } else {
                    ended = true;
                    attempt.outcome = Attempt::Outcome::redirect;
                    attempt.redirectTo = target;
                    reply->abort();
                    loop.quit();
                }
                return false;
            }
            if (offset > 0 && status == 416) {
                restart(true);
                return false;
            }
            if (status < 200 || status > 299) {
                DownloadError e = simpleError(DownloadError::Kind::httpStatus);
                e.status = status;
                e.retryAfterSeconds = retryAfterSeconds(reply->rawHeader("Retry-After"), QDateTime::currentDateTimeUtc());
                fail(e);
                return false;
            }
            bool append = false;
            if (status == 206) {
                // Only a range that starts where our partial file ends may be appended.
                const auto range = parseContentRange(reply->rawHeader("Content-Range"));
                if (range && range->start == offset) {
                    append = offset > 0;
                    attempt.announcedTotal = range->total;
                } else if (offset > 0 || range) {
                    restart(false);
                    return false;
                }
            } else if (reply->hasRawHeader("Content-Length")) {
                bool ok = false;
                const qint64 length = reply->rawHeader("Content-Length").toLongLong(&ok);
                if (ok)
                    attempt.announcedTotal = length;
            }
            if (cap && attempt.announcedTotal > *cap) {
                failOversized(attempt.announcedTotal);
                return false;
            }
            if (!file.open(!append)) {
                fail(simpleError(DownloadError::Kind::invalidResponse));
                return false;
            }
            attempt.received = append ? offset : 0;
            windowStartBytes = attempt.received;
            return true;
        };
        auto writeBuffer = [&]() -> bool {
            if (const int code = file.write(buffer.constData(), buffer.size())) {
                fail(fileError(code, QStringLiteral("writing the download")));
                return false;
            }
            attempt.received += buffer.size();
            buffer.resize(0);
            if (progress)
                progress(attempt.received);
            return true;
        };
        // Takes what the reply holds; false once the attempt has ended.
        auto take = [&](qint64 most) -> bool {
            const QByteArray chunk = reply->read(most);
            if (cap && attempt.received + buffer.size() + chunk.size() > *cap) {
                failOversized(attempt.received + buffer.size() + chunk.size());
                return false;
            }
            buffer.append(chunk);
            return true;
        };

        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            if (ended || (!judged && !judge()))
                return;
            while (reply->bytesAvailable() > 0 && !ended) {
                if (!take(bufferSize - buffer.size()))
                    return;
                if (buffer.size() == bufferSize) {
                    if (!writeBuffer())
                        return;
                    if (cancel && cancel->load()) {
                        fail(simpleError(DownloadError::Kind::cancelled));
                        return;
                    }
                }
            }
            checkRate();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (ended)
                return;
            if (!judged && !judge())
                return;
            if (reply->error() != QNetworkReply::NoError) {
                // Bytes still in the buffer are dropped; what was written stays.
                DownloadError e = simpleError(DownloadError::Kind::network);
                e.networkError = int(reply->error());
                e.detail = reply->errorString();
                fail(e);
                return;
            }
            while (reply->bytesAvailable() > 0 && !ended)
                if (!take(bufferSize))
                    return;
            while (!buffer.isEmpty() && !ended) {
                QByteArray rest = buffer.mid(bufferSize);
                buffer.truncate(bufferSize);
                if (!writeBuffer())
                    return;
                buffer = std::move(rest);
            }
            file.flushAndClose();
            attempt.digest = file.digest();
            ended = true;
            loop.quit();
        });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (ended)
                return;
            if (cancel && cancel->load())
                fail(simpleError(DownloadError::Kind::cancelled));
            else
                checkRate();
        });
        watch.start(50);
        if (!ended)
            loop.exec();
        reply->deleteLater();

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
    if (!file.open(true))
        return simpleError(DownloadError::Kind::invalidResponse);
    Attempt attempt;
    attempt.announcedTotal = source.size();
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(bufferSize);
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
