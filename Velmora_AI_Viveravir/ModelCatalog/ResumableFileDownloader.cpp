#include "ResumableFileDownloader.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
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

// The partial file being appended to, with the running digest of its bytes.
class PartialFile
{
public:
    PartialFile(QString path, bool wantDigest)
        : m_path(std::move(path))
        , m_wantDigest(wantDigest)
    {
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
        if (m_wantDigest && !truncate) {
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
        if (m_wantDigest)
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

    QByteArray digest() const { return m_hash.result().toHex(); }

private:
    QString m_path;
    bool m_wantDigest;
    int m_fd = -1;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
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
    enum class Outcome { done, failed, restart };
    Outcome outcome = Outcome::done;
    DownloadError error;       // failed
    bool restartFor416 = false; // restart: why
    qint64 received = 0;
    qint64 announcedTotal = -1; // the whole file's length as the server gave it
    QByteArray digest;
};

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
    if (!expected.sha256.isEmpty() && attempt.digest != expected.sha256.toLower()) {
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

} // namespace

QString DownloadError::localizedDescription() const
{
    switch (kind) {
    case Kind::httpStatus: return QStringLiteral("The server answered with HTTP status %1.").arg(status);
    case Kind::sizeMismatch: return QStringLiteral("The download ended after %1 of %2 bytes.").arg(actual).arg(expected);
    case Kind::invalidResponse: return QStringLiteral("The server's answer could not be used.");
    case Kind::checksumMismatch: return QStringLiteral("The downloaded file does not match its checksum.");
    case Kind::network: return detail.isEmpty() ? QStringLiteral("The network connection failed.") : detail;
    case Kind::file: return detail;
    case Kind::cancelled: return QStringLiteral("The download was cancelled.");
    }
    return detail;
}

ResumableFileDownloader::ResumableFileDownloader(int requestTimeoutMs)
    : m_requestTimeoutMs(requestTimeoutMs)
{
}

qint64 ResumableFileDownloader::fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

ResumableFileDownloader::Result ResumableFileDownloader::download(const QUrl &from, const QString &to, const Expected &expected,
                                                                  const Progress &progress, const std::atomic<bool> *cancel) const
{
    const QString partial = partialPath(to);
    bool restarted = false;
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
        QNetworkRequest request(from);
        request.setRawHeader("Accept-Encoding", "identity");
        if (offset > 0)
            request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
        request.setTransferTimeout(m_requestTimeoutMs);
        QNetworkReply *reply = network.get(request);
        reply->setReadBufferSize(4 * bufferSize);

        Attempt attempt;
        bool judged = false;
        bool ended = false;
        PartialFile file(partial, !expected.sha256.isEmpty());
        QByteArray buffer;
        buffer.reserve(bufferSize);
        QEventLoop loop;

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
        auto restart = [&](bool for416) {
            ended = true;
            attempt.outcome = Attempt::Outcome::restart;
            attempt.restartFor416 = for416;
            file.close();
            reply->abort();
            loop.quit();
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
            if (offset > 0 && status == 416) {
                restart(true);
                return false;
            }
            if (status < 200 || status > 299) {
                DownloadError e = simpleError(DownloadError::Kind::httpStatus);
                e.status = status;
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
            if (!file.open(!append)) {
                fail(simpleError(DownloadError::Kind::invalidResponse));
                return false;
            }
            attempt.received = append ? offset : 0;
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

        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            if (ended || (!judged && !judge()))
                return;
            while (reply->bytesAvailable() > 0 && !ended) {
                buffer.append(reply->read(bufferSize - buffer.size()));
                if (buffer.size() == bufferSize) {
                    if (!writeBuffer())
                        return;
                    if (cancel && cancel->load()) {
                        fail(simpleError(DownloadError::Kind::cancelled));
                        return;
                    }
                }
            }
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
            buffer.append(reply->readAll());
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
        if (cancel) {
            QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
                if (cancel->load())
                    fail(simpleError(DownloadError::Kind::cancelled));
            });
            watch.start(50);
        }
        if (!ended)
            loop.exec();
        reply->deleteLater();

        switch (attempt.outcome) {
        case Attempt::Outcome::failed: return attempt.error;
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
    PartialFile file(partial, !expected.sha256.isEmpty());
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
