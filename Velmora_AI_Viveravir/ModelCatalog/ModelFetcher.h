#pragma once

#include "ModelCatalog/ModelFolders.h"
#include "ModelCatalog/ModelHubClient.h"
#include "ModelCatalog/ResumableFileDownloader.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Brings one model's files onto the disk, one file at a time on a transfer
// thread of its own: from the model's mirror when the catalog names one,
// else from the model hub at the one commit the fetch resolves. A file that
// a folder of this machine already holds is copied instead. Called and
// answered on the main thread.
class ModelFetcher : public QObject
{
public:
    struct Sources
    {
        // A folder of this machine that already holds an engine's loadable
        // model folder.
        QHash<ModelEngine, QString> localSources;
        // The model hub, for entries without a mirror address.
        std::optional<ModelHubClient::Settings> hub;
        // Reads the hub's access token and answers on the given object's thread.
        std::function<void(QObject *, std::function<void(QByteArray)>)> readHubToken;
        // The transfers' monotonic clock (milliseconds); the steady clock when empty.
        std::function<qint64()> transferClockMs;
    };

    // One fetch as its caller sees it: the transfers look at `cancelled`,
    // and once `abandoned` says so the fetch stops without an answer.
    struct Job
    {
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::function<bool()> abandoned;

        bool isCancelled() const { return cancelled->load(); }
    };
    using Done = std::function<void(const std::optional<ResumableFileDownloader::DownloadError> &)>;

    // `folders` outlives the fetcher.
    ModelFetcher(const ModelFolders &folders, Sources sources, QObject *parent = nullptr);

    // Every file of the engine's model, then `done` with nothing or the first failure.
    void fetch(ModelEngine engine, const Job &job, Done done);

    // Mirror files whose size the catalog does not pin cannot be told good
    // from bad: they are deleted so the next fetch brings them anew.
    void discardUnverifiableFiles(ModelEngine engine) const;

    // Until the transfer in flight has returned (cancel the job first).
    void waitForTransfers() { m_transfers.waitForDone(); }

private:
    void fetchFromMirror(ModelEngine engine, const Job &job, int fileIndex, Done done);
    void fetchFromHub(ModelEngine engine, const Job &job, Done done);
    void fetchHubFiles(ModelEngine engine, const Job &job, const ModelHubClient::Snapshot &snapshot, const QByteArray &token,
                       int fileIndex, Done done);
    // Drops the files fetched at an earlier commit that differ at this one, and records this one.
    void adoptSnapshot(ModelEngine engine, const ModelHubClient::Snapshot &snapshot) const;
    QString hubSnapshotPath(ModelEngine engine) const;
    QString localCopyOf(ModelEngine engine, const QString &target) const;
    ResumableFileDownloader::Options transferOptions(ResumableFileDownloader::Options options) const;

    const ModelFolders &m_folders;
    Sources m_sources;
    QThreadPool m_transfers; // one transfer at a time, off the main thread
};
