#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <optional>

// Fetches one file over HTTP into "<destination>.partial" and moves it into
// place once complete and checked. An interrupted transfer leaves the partial
// file, and the next call asks only for the missing tail (Range). Calls block
// the calling thread, which runs its own event loop meanwhile; the caller
// puts them on a worker thread.
class ResumableFileDownloader
{
public:
    struct DownloadError
    {
        enum class Kind {
            httpStatus,       // a status outside 200-299
            sizeMismatch,     // fewer (or, against the announced length, other) bytes than expected
            invalidResponse,  // no HTTP answer, an unusable range answer, or the partial file cannot be opened
            checksumMismatch, // the finished file's digest differs from the one it must have
            network,          // a transport failure
            file,             // a file-system failure
            cancelled,
            redirectRefused,  // a redirect to an address this source may not lead to
        };
        Kind kind = Kind::invalidResponse;
        int status = 0;          // httpStatus
        int retryAfterSeconds = -1; // httpStatus: the server's Retry-After, when it gave one
        qint64 expected = 0;     // sizeMismatch
        qint64 actual = 0;       // sizeMismatch
        int networkError = 0;    // network: the QNetworkReply::NetworkError code
        int posixError = 0;      // file: errno
        QString detail;          // the platform's own text, when there is one

        // More bytes than the file may have: what arrived is not the file.
        bool isOversized() const { return kind == Kind::sizeMismatch && actual > expected; }
        QString localizedDescription() const;
    };
    using Result = std::optional<DownloadError>;
    using Progress = std::function<void(qint64)>;

    struct Expected
    {
        std::optional<qint64> size; // the exact size; also the most that is accepted
        QByteArray sha256;          // lower-case hex; empty: not checked
        QByteArray gitBlobSha1;     // lower-case hex of the file as a git blob (needs `size`); empty: not checked
        std::optional<qint64> maxSize; // the most accepted when the exact size is not known

        std::optional<qint64> cap() const { return size ? size : maxSize; }
    };

    struct Options
    {
        int requestTimeoutMs = 60'000;
        // Hosts a redirect may lead to besides the source's own: "host",
        // "host:port", or ".domain" for any host below that domain.
        QStringList redirectHosts;
        // The value of the Authorization header, sent to the source's own
        // host only and never along a redirect to another one.
        QByteArray authorization;
        // A transfer that brings fewer bytes than this within a whole window
        // fails as timed out; the window restarts with every request, so a
        // pause and resume never counts against it.
        qint64 minimumBytesPerWindow = 64 * 1024;
        qint64 rateWindowMs = 60'000;
        // Milliseconds of a monotonic clock; the steady clock when empty.
        std::function<qint64()> clockMs;
    };

    ResumableFileDownloader();
    explicit ResumableFileDownloader(Options options);

    // Returns when the destination holds the file, or with the reason it does
    // not. `cancel` is looked at after every 64 KiB written and while waiting.
    [[nodiscard]] Result download(const QUrl &from, const QString &to, const Expected &expected = {}, const Progress &progress = {},
                    const std::atomic<bool> *cancel = nullptr) const;

    // The same steps and checks with a file of this machine as the source.
    [[nodiscard]] Result copyLocalFile(const QString &from, const QString &to, const Expected &expected = {}, const std::atomic<bool> *cancel = nullptr) const;

    // Whether a redirect from `source` may lead to `target`: http(s) only,
    // never from https to http, plain http only to this machine, no
    // credentials in the address, and only to the source's own host or to
    // one of `hosts`.
    static bool redirectAllowed(const QUrl &source, const QUrl &target, const QStringList &hosts);

    // Size of the item at the path; 0 when it is missing or unreadable.
    static qint64 fileSize(const QString &path);
    static QString partialPath(const QString &destination) { return destination + QStringLiteral(".partial"); }

    static constexpr qint64 bufferSize = 65'536;
    static constexpr int maxRedirects = 10;

private:
    Options m_options;
};
