#pragma once

#include <QByteArray>
#include <QString>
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
            checksumMismatch, // the finished file's SHA-256 differs from the catalog's
            network,          // a transport failure
            file,             // a file-system failure
            cancelled,
        };
        Kind kind = Kind::invalidResponse;
        int status = 0;       // httpStatus
        qint64 expected = 0;  // sizeMismatch
        qint64 actual = 0;    // sizeMismatch
        int networkError = 0; // network: the QNetworkReply::NetworkError code
        int posixError = 0;   // file: errno
        QString detail;       // the platform's own text, when there is one

        QString localizedDescription() const;
    };
    using Result = std::optional<DownloadError>;
    using Progress = std::function<void(qint64)>;

    struct Expected
    {
        std::optional<qint64> size;
        QByteArray sha256; // lower-case hex; empty: not checked
    };

    explicit ResumableFileDownloader(int requestTimeoutMs = 60'000);

    // Returns when the destination holds the file, or with the reason it does
    // not. `cancel` is looked at after every 64 KiB written and while waiting.
    Result download(const QUrl &from, const QString &to, const Expected &expected = {}, const Progress &progress = {},
                    const std::atomic<bool> *cancel = nullptr) const;

    // The same steps and checks with a file of this machine as the source.
    Result copyLocalFile(const QString &from, const QString &to, const Expected &expected = {}, const std::atomic<bool> *cancel = nullptr) const;

    // Size of the item at the path; 0 when it is missing or unreadable.
    static qint64 fileSize(const QString &path);
    static QString partialPath(const QString &destination) { return destination + QStringLiteral(".partial"); }

    static constexpr qint64 bufferSize = 65'536;

private:
    int m_requestTimeoutMs;
};
