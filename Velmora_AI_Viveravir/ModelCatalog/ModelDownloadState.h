#pragma once

#include "ModelCatalog/DownloadFailureCause.h"
#include "ModelCatalog/ModelFolders.h"
#include "ModelCatalog/ModelHubClient.h"
#include "ModelCatalog/ResumableFileDownloader.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DownloadProgressPoller;
class ModelFetcher;
class NetworkReachability;
class UserDefaults;

// How far the model downloads have got, and the gates the rest of the
// application waits on: `transcriptionReady` (recording may start) and
// `isComplete` (the speech and the language model on disk). Main thread only.
// It owns the download run, which has the speech model, the language model
// and then, in the background, the neural speech model fetched in turn by
// its fetcher, and the progress poller of the engine in flight.
class ModelDownloadState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the one download state.")

    Q_PROPERTY(double transcriptionProgress READ transcriptionProgress NOTIFY changed)
    Q_PROPERTY(double summaryProgress READ summaryProgress NOTIFY changed)
    Q_PROPERTY(EngineStatus transcriptionStatus READ transcriptionStatus NOTIFY changed)
    Q_PROPERTY(EngineStatus summaryStatus READ summaryStatus NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY changed)
    Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY changed)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(bool transcriptionReady READ transcriptionReady NOTIFY changed)
    Q_PROPERTY(bool isResumingActiveEngine READ isResumingActiveEngine NOTIFY changed)
    Q_PROPERTY(qint64 transcriptionBytes READ transcriptionBytes NOTIFY changed)
    Q_PROPERTY(qint64 summaryBytes READ summaryBytes NOTIFY changed)
    Q_PROPERTY(double transcriptionBytesPerSecond READ transcriptionBytesPerSecond NOTIFY changed)
    Q_PROPERTY(double summaryBytesPerSecond READ summaryBytesPerSecond NOTIFY changed)
    Q_PROPERTY(qint64 downloadedBytes READ downloadedBytes NOTIFY changed)
    Q_PROPERTY(double neuralTranscriptionProgress READ neuralTranscriptionProgress NOTIFY changed)
    Q_PROPERTY(EngineStatus neuralTranscriptionStatus READ neuralTranscriptionStatus NOTIFY changed)

public:
    using Engine = ModelEngine;

    enum class EngineStatus { queued, downloading, paused, complete, failed };
    Q_ENUM(EngineStatus)

    struct FailureReason
    {
        enum class Kind { network, diskSpace, corrupted, other };
        Kind kind = Kind::other;
        QString text; // other
        // What the user is told: the cause in detail and the model it struck
        // (none: the sentence of `kind` alone).
        DownloadFailureCause::Kind cause = DownloadFailureCause::Kind::other;
        QString model;

        static FailureReason network() { return {Kind::network, {}, DownloadFailureCause::Kind::interrupted, {}}; }
        static FailureReason diskSpace() { return {Kind::diskSpace, {}, DownloadFailureCause::Kind::diskFull, {}}; }
        static FailureReason corrupted() { return {Kind::corrupted, {}, DownloadFailureCause::Kind::corrupted, {}}; }
        static FailureReason other(QString t) { return {Kind::other, std::move(t), DownloadFailureCause::Kind::other, {}}; }
        FailureReason of(DownloadFailureCause::Kind why, QString modelName) const
        {
            FailureReason r = *this;
            r.cause = why;
            r.model = std::move(modelName);
            return r;
        }

        // Stopped because the computer is offline: it tries again by itself
        // once back online, so it is told as news, not as an error.
        bool offline() const { return !model.isEmpty() && cause == DownloadFailureCause::Kind::offline; }
        QString message() const;     // what the user reads
        QString shortText() const;   // a status line's words: "Offline"
        QString description() const; // what logs write: network, other("...")
        bool operator==(const FailureReason &o) const { return kind == o.kind && (kind != Kind::other || text == o.text); }
    };

    struct PollerTick
    {
        QString engine = QStringLiteral("\u2014");
        int tickCount = 0;
        std::optional<QDateTime> lastTickAt;
        qint64 destBytes = 0;
        qint64 monotonic = 0;
        qint64 gainedThisTick = 0;
        double rawBps = 0;
        double smoothedBps = 0;

        bool operator==(const PollerTick &) const = default;
    };

    // What the state reaches outside itself; the defaults are the real ones.
    struct Services
    {
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void(const ReportedError &, AppLog::Category, const QVariantMap &)> reportError;
        // Free bytes of the volume holding a folder; none when unknown.
        std::function<std::optional<qint64>(const QString &)> availableBytes;
        std::function<QDateTime()> now;
        int pollIntervalMs = 500;
        // A folder of this machine that already holds an engine's loadable
        // model folder; its files are copied instead of downloaded.
        QHash<Engine, QString> localSources;
        // The model hub, for entries without a mirror address.
        std::optional<ModelHubClient::Settings> hub;
        // Reads the hub's access token and answers on the given object's
        // thread; empty when there is none.
        std::function<void(QObject *, std::function<void(QByteArray)>)> readHubToken;
        // The transfers' monotonic clock (milliseconds); the steady clock when empty.
        std::function<qint64()> transferClockMs;
        // Whether the computer is online: failures say "offline" when it is
        // not, and a download the network stopped starts again once it is
        // back. None: never offline, no retry by itself.
        std::shared_ptr<NetworkReachability> reachability;

        static Services standard();
    };

    static constexpr const char *completionKey = "models.downloadCompleted.v1";
    static constexpr const char *transcriptionReadyKey = "models.transcriptionReady.v1";
    // Names of the engines whose model the user deleted (string list).
    static constexpr const char *removedEnginesKey = "models.removedEngines.v1";
    static constexpr qint64 freeSpaceMargin = 200'000'000;

    ModelDownloadState(UserDefaults &defaults, ModelFolders folders, Services services = Services::standard(), QObject *parent = nullptr);
    ~ModelDownloadState() override;

    // Published fields.
    double transcriptionProgress() const { return m_transcription.progress; }
    double summaryProgress() const { return m_summary.progress; }
    EngineStatus transcriptionStatus() const { return m_transcription.status; }
    EngineStatus summaryStatus() const { return m_summary.status; }
    EngineStatus status(Engine engine) const { return progressOf(engine).status; }
    bool isPaused() const { return m_isPaused; }
    bool isComplete() const { return m_isComplete; }
    const std::optional<FailureReason> &failure() const { return m_failure; }
    // Why one model's download failed; none unless its status is failed.
    std::optional<FailureReason> failure(Engine engine) const;
    bool hasFailure() const { return m_failure.has_value(); }
    QString failureMessage() const { return m_failure ? m_failure->message() : QString(); }
    bool transcriptionReady() const { return m_transcriptionReady; }
    bool isResumingActiveEngine() const { return m_isResumingActiveEngine; }
    const PollerTick &debugPollerTick() const { return m_debugPollerTick; }
    qint64 transcriptionBytes() const { return m_transcription.bytes; }
    qint64 summaryBytes() const { return m_summary.bytes; }
    qint64 bytes(Engine engine) const { return progressOf(engine).bytes; }
    double transcriptionBytesPerSecond() const { return m_transcription.bytesPerSecond; }
    double summaryBytesPerSecond() const { return m_summary.bytesPerSecond; }
    double progress(Engine engine) const { return progressOf(engine).progress; }
    const std::optional<QDateTime> &lastThroughputTimestamp() const { return m_lastThroughputTimestamp; }
    // Of the two models the application waits for.
    qint64 downloadedBytes() const { return m_transcription.bytes + m_summary.bytes; }
    double neuralTranscriptionProgress() const { return m_neuralTranscription.progress; }
    EngineStatus neuralTranscriptionStatus() const { return m_neuralTranscription.status; }

    // Not published.
    bool hasActiveRun() const { return m_run != nullptr; }
    int retryCount(Engine engine) const { return m_retryCounts.value(engine, 0); }

    // Actions.
    Q_INVOKABLE void startIfNeeded();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void retry();
    // Forgets the downloads and deletes our models folder (and nothing else).
    Q_INVOKABLE void resetForFreshStart();
    // Deletes one model's files at the user's request and keeps it away: the
    // next runs skip it until downloadModel() asks for it again. Refused
    // (false) while a download run is in flight.
    bool deleteModel(Engine engine);
    void downloadModel(Engine engine);
    bool isRemoved(Engine engine) const;
    // An optional model whose files arrived but which its first load found
    // unusable (the neural model's self-check): it is not ready, shows as
    // failed, and later runs leave it alone rather than fetch gigabytes on
    // every launch, until the user downloads it again. Ignored for the models
    // the application waits for and when the files are not on disk.
    void markUnusable(Engine engine, const QString &why);
    bool isUnusable(Engine engine) const { return m_unusable.contains(engine); }
    // Deletes the model's files and fetches them anew. Refused (false) while
    // a download run is in flight.
    bool downloadAgain(Engine engine);

    bool isReady(Engine engine) const;
    Q_INVOKABLE double estimatedTranscriptionProgress(const QDateTime &at) const { return estimatedProgress(Engine::transcription, at); }
    Q_INVOKABLE double estimatedSummaryProgress(const QDateTime &at) const { return estimatedProgress(Engine::summary, at); }
    double estimatedProgress(Engine engine, const QDateTime &at) const;

    void setStatus(EngineStatus status, Engine engine);
    void setProgress(double fraction, Engine engine);

    // Folders and the on-disk check.
    const ModelFolders &folders() const { return m_folders; }
    QString localFolder(Engine engine) const { return m_folders.localFolder(engine); }
    QString engineModelFolder(Engine engine) const { return m_folders.engineModelFolder(engine); }
    bool engineFilesPresent(Engine engine) const { return m_folders.engineFilesPresent(engine); }
    qint64 totalExpectedBytes() const { return m_folders.catalog().totalExpectedBytes(); }

    static FailureReason failureReason(const ResumableFileDownloader::DownloadError &error);
    bool hasEnoughDiskSpace() const;

    static QString statusName(EngineStatus status);

    // Written by the progress poller.
    void publishTick(Engine engine, qint64 monotonic, qint64 expectedBytes, double smoothedBps, qint64 gained, const PollerTick &tick,
                     const QDateTime &now);

signals:
    void changed();
    // Both models arrived: the shell posts the models-ready notification.
    void modelsReady();
    // A download run ended, however it ended.
    void runEnded();

private:
    struct Run;
    using FetchDone = std::function<void(const std::optional<ResumableFileDownloader::DownloadError> &)>;

    void runDownloads(const std::shared_ptr<Run> &run);
    void runEngineStep(const std::shared_ptr<Run> &run, int index);
    void endRun(const std::shared_ptr<Run> &run);
    void failForDiskSpace();
    void startEngine(Engine engine);
    void runEngineDownload(const std::shared_ptr<Run> &run, Engine engine, FetchDone done);
    void engineFailed(const ResumableFileDownloader::DownloadError &error, Engine engine);
    void engineIncomplete(Engine engine);
    // An optional engine's failure: logged and shown on its own status only,
    // so the download screens keep reporting the models they wait for.
    void optionalEngineFailed(Engine engine, const QString &why, const FailureReason &reason);
    FailureReason reasonFor(const ResumableFileDownloader::DownloadError &error, Engine engine) const;
    // Back online: downloads the network stopped go again.
    void networkChanged();
    bool optionalEnginePending() const;
    bool hasSpaceFor(Engine engine) const;
    void engineCompleted(Engine engine);
    void allEnginesCompleted();
    void openRecordGate();
    void markComplete(Engine engine);
    void trackDownloadFailed(Engine engine);
    int secondsSinceStart(Engine engine) const;
    void continueAfterResume();
    void setBytes(Engine engine, qint64 bytes);
    void setBytesPerSecond(Engine engine, double bps);

    // What the state publishes about one engine.
    struct EngineProgress
    {
        double progress = 0; // fraction on disk, 0 to 1
        EngineStatus status = EngineStatus::queued;
        qint64 bytes = 0;
        double bytesPerSecond = 0; // smoothed
    };
    EngineProgress &progressOf(Engine engine)
    {
        return engine == Engine::summary ? m_summary : engine == Engine::neuralTranscription ? m_neuralTranscription : m_transcription;
    }
    const EngineProgress &progressOf(Engine engine) const { return const_cast<ModelDownloadState *>(this)->progressOf(engine); }

    UserDefaults &m_defaults;
    ModelFolders m_folders;
    Services m_services;

    EngineProgress m_transcription;
    EngineProgress m_summary;
    EngineProgress m_neuralTranscription;
    bool m_isPaused = false;
    bool m_isComplete = false;
    std::optional<FailureReason> m_failure;
    QHash<Engine, FailureReason> m_engineFailures;
    bool m_transcriptionReady = false;
    bool m_isResumingActiveEngine = false;
    PollerTick m_debugPollerTick;
    std::optional<QDateTime> m_lastThroughputTimestamp;

    std::shared_ptr<Run> m_run; // the active download run, if any
    QHash<Engine, QDateTime> m_engineDownloadStartedAt;
    QHash<Engine, int> m_retryCounts;
    QHash<Engine, QString> m_unusable; // why each was set aside
    std::optional<QDateTime> m_downloadRunStartedAt;

    std::unique_ptr<ModelFetcher> m_fetcher; // brings each model's files
};
