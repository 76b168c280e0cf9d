#pragma once

#include "ModelCatalog/ResumableFileDownloader.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <variant>

class AppInfo;

// The public model hub, as the download run uses it: a repository's revision
// resolved to its commit with the size and content hash of every file, and
// the address each file is fetched from at that commit.
class ModelHubClient
{
public:
    struct Settings
    {
        QUrl endpoint;            // https, or http to this machine (tests, local mirrors of the hub)
        QStringList contentHosts; // where file addresses may redirect: "host", "host:port" or ".domain"
        int requestTimeoutMs = 60'000;
    };

    // One file of a repository at a commit.
    struct File
    {
        QString path;
        qint64 size = -1;      // -1: not given
        QByteArray sha256;     // of large files stored by content (lower-case hex)
        QByteArray gitBlobId;  // of every file: its git blob name (lower-case hex)

        bool operator==(const File &) const = default;
    };

    // A repository at one commit; the run fetches every file at this commit.
    struct Snapshot
    {
        QString repository;
        QString revision; // as asked, "main"
        QString commit;   // 40 hex digits
        QHash<QString, File> files;

        QJsonObject toJson() const;
        static std::optional<Snapshot> fromJson(const QJsonObject &object);
    };

    using Error = ResumableFileDownloader::DownloadError;

    static constexpr const char *defaultEndpoint = "https://huggingface.co";
    static constexpr const char *defaultContentHosts = ".hf.co,.huggingface.co";

    // From the information list: "ModelHubBaseURL" and "ModelHubContentHosts".
    // An address that is neither https nor http to this machine, or that
    // carries credentials, gives the public hub.
    static Settings settings(const AppInfo &info);
    static bool acceptableEndpoint(const QUrl &url);

    // A file name of the hub's listing that can lie inside the repository
    // folder: relative, plain pieces only (no "..", ".", empty pieces, NUL or
    // backslashes). Names that fail are dropped from listings and snapshots.
    static bool acceptableFilePath(const QString &path);

    explicit ModelHubClient(Settings settings);

    const Settings &hubSettings() const { return m_settings; }

    // Resolves `revision` to its commit and lists the files there. Blocks the
    // calling thread, which runs its own event loop meanwhile. `token`, when
    // not empty, is sent as a bearer token to the hub only.
    std::variant<Snapshot, Error> fetchSnapshot(const QString &repository, const QString &revision, const QByteArray &token = {},
                                                const std::atomic<bool> *cancel = nullptr) const;

    // <endpoint>/<repository>/resolve/<commit>/<path>, each piece escaped.
    QUrl resolveURL(const QString &repository, const QString &commit, const QString &path) const;

    // The downloader settings for files of this hub: redirects to its content
    // hosts, the token to the hub itself.
    ResumableFileDownloader::Options downloaderOptions(const QByteArray &token) const;

    // What a file of the snapshot must be once downloaded.
    static ResumableFileDownloader::Expected expected(const File &file);

private:
    Settings m_settings;
};
