#include "ModelDownloadState.h"

#include "ModelCatalog/DownloadProgressPoller.h"
#include "ModelCatalog/ModelHubToken.h"
#include "Platform/Network/NetworkReachability.h"
#include "Foundation/AppInfo.h"
#include "Foundation/FutureWatch.h"
#include "Foundation/UserDefaults.h"
#include "Foundation/UsageEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cmath>

using DownloadError = ResumableFileDownloader::DownloadError;

struct ModelDownloadState::Run
{
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<DownloadProgressPoller> poller;
    QList<std::function<void()>> onEnd;
    bool ended = false;

    bool isCancelled() const { return cancelled->load(); }
};

namespace {

void logDownload(const QString &message, AppLog::Level level = AppLog::Level::Info)
{
    AppLog::log(AppLog::Category::download, message, level);
}

DownloadError cancelledError()
{
    DownloadError e;
    e.kind = DownloadError::Kind::cancelled;
    return e;
}

std::optional<qint64> volumeAvailableBytes(const QString &folder)
{
    // The folder may not exist yet: ask about the nearest one that does.
    QString path = QFileInfo(folder).absoluteFilePath();
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

} // namespace

QString ModelDownloadState::FailureReason::message() const
{
    if (!model.isEmpty())
        return DownloadFailureCause::message(cause, model, kind == Kind::other ? text : QString());
    switch (kind) {
    case Kind::network: return QStringLiteral("Connection interrupted. Check your internet and retry.");
    case Kind::diskSpace: return QStringLiteral("Not enough disk space. Free up space and retry.");
    case Kind::corrupted: return QStringLiteral("The downloaded file is corrupted. Retry to start fresh.");
    case Kind::other: return QStringLiteral("Download failed: ") + text;
    }
    return text;
}

QString ModelDownloadState::FailureReason::shortText() const
{
    if (!model.isEmpty())
        return DownloadFailureCause::shortText(cause);
    switch (kind) {
    case Kind::network: return DownloadFailureCause::shortText(DownloadFailureCause::Kind::interrupted);
    case Kind::diskSpace: return DownloadFailureCause::shortText(DownloadFailureCause::Kind::diskFull);
    case Kind::corrupted: return DownloadFailureCause::shortText(DownloadFailureCause::Kind::corrupted);
    case Kind::other: break;
    }
    return DownloadFailureCause::shortText(DownloadFailureCause::Kind::other);
}

QString ModelDownloadState::FailureReason::description() const
{
    switch (kind) {
    case Kind::network: return QStringLiteral("network");
    case Kind::diskSpace: return QStringLiteral("diskSpace");
    case Kind::corrupted: return QStringLiteral("corrupted");
    case Kind::other: return QStringLiteral("other(\"") + text + QStringLiteral("\")");
    }
    return {};
}

ModelDownloadState::Services ModelDownloadState::Services::standard()
{
    Services s;
    s.track = trackEvent;
    s.reportError = captureError;
    s.availableBytes = volumeAvailableBytes;
    s.now = [] { return QDateTime::currentDateTimeUtc(); };
    s.localSources.insert(Engine::transcription, QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR));
    s.hub = ModelHubClient::settings(AppInfo::main());
    s.readHubToken = ModelHubToken::read;
    s.reachability = NetworkReachability::system();
    return s;
}

QString ModelDownloadState::statusName(EngineStatus status)
{
    switch (status) {
    case EngineStatus::queued: return QStringLiteral("queued");
    case EngineStatus::downloading: return QStringLiteral("downloading");
    case EngineStatus::paused: return QStringLiteral("paused");
    case EngineStatus::complete: return QStringLiteral("complete");
    case EngineStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

ModelDownloadState::ModelDownloadState(UserDefaults &defaults, ModelFolders folders, Services services, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_folders(std::move(folders))
    , m_services(std::move(services))
{
    const Services standard = Services::standard();
    if (!m_services.track)
        m_services.track = standard.track;
    if (!m_services.reportError)
        m_services.reportError = standard.reportError;
    if (!m_services.availableBytes)
        m_services.availableBytes = standard.availableBytes;
    if (!m_services.now)
        m_services.now = standard.now;
    if (!m_services.hub)
        m_services.hub = standard.hub;
    if (!m_services.readHubToken)
        m_services.readHubToken = [](QObject *, std::function<void(QByteArray)> done) { done({}); };
    m_transfers.setMaxThreadCount(1);
    if (m_services.reachability)
        connect(m_services.reachability.get(), &NetworkReachability::stateChanged, this, &ModelDownloadState::networkChanged);

    const bool flag = m_defaults.boolValue(QLatin1String(completionKey)).valueOr(false);
    bool complete = false;
    if (engineFilesPresent(Engine::transcription) && engineFilesPresent(Engine::summary)) {
        complete = flag;
    } else if (flag) {
        m_defaults.setBool(QLatin1String(completionKey), false);
        logDownload(QStringLiteral("completion flag was set but models missing on disk — forcing download gate"));
    }
    m_isComplete = complete;
    m_transcriptionReady = complete;

    if (m_folders.catalog().hasEntry(Engine::neuralTranscription)) {
        const Engine neural = Engine::neuralTranscription;
        if (engineFilesPresent(neural)) {
            markComplete(neural);
        } else {
            const qint64 onDisk = ModelFolders::directoryByteCount(engineModelFolder(neural));
            setBytes(neural, onDisk);
            setProgress(double(onDisk) / double(std::max<qint64>(m_folders.catalog().entry(neural).approxBytes, 1)), neural);
        }
    }
    if (complete) {
        for (Engine engine : allModelEngines()) {
            if (!isRequiredModelEngine(engine))
                continue;
            setProgress(1, engine);
            setStatus(EngineStatus::complete, engine);
            setBytes(engine, m_folders.catalog().entry(engine).approxBytes);
        }
        return;
    }
    for (Engine engine : allModelEngines()) {
        if (!isRequiredModelEngine(engine))
            continue;
        const qint64 onDisk = ModelFolders::directoryByteCount(engineModelFolder(engine));
        setBytes(engine, onDisk);
        setProgress(double(onDisk) / double(std::max<qint64>(m_folders.catalog().entry(engine).approxBytes, 1)), engine);
    }
    const bool present = engineFilesPresent(Engine::transcription);
    const bool readyFlag = m_defaults.boolValue(QLatin1String(transcriptionReadyKey)).valueOr(false);
    m_transcriptionReady = present;
    if (!present && readyFlag) {
        m_defaults.setBool(QLatin1String(transcriptionReadyKey), false);
        logDownload(QStringLiteral("transcription-ready flag was set but files missing on disk — forcing download gate"));
    } else if (present && !readyFlag) {
        m_defaults.setBool(QLatin1String(transcriptionReadyKey), true);
    }
}

ModelDownloadState::~ModelDownloadState()
{
    if (m_run) {
        m_run->cancelled->store(true);
        m_run->poller.reset(); // a pending continuation may outlive us on another thread
    }
    m_transfers.waitForDone();
}

std::optional<ModelDownloadState::FailureReason> ModelDownloadState::failure(Engine engine) const
{
    if (status(engine) != EngineStatus::failed)
        return std::nullopt;
    const auto found = m_engineFailures.constFind(engine);
    if (found == m_engineFailures.constEnd())
        return std::nullopt;
    return *found;
}

ModelDownloadState::FailureReason ModelDownloadState::reasonFor(const DownloadError &error, Engine engine) const
{
    const bool offline = m_services.reachability && m_services.reachability->isOffline();
    return failureReason(error).of(DownloadFailureCause::classify(error, offline), m_folders.catalog().entry(engine).displayName);
}

void ModelDownloadState::networkChanged()
{
    if (!m_services.reachability || m_services.reachability->state() != NetworkReachability::State::online || m_run || m_isPaused)
        return;
    bool stoppedByNetwork = false;
    for (Engine engine : allModelEngines())
        if (const auto reason = failure(engine); reason && DownloadFailureCause::curedByNetwork(reason->cause))
            stoppedByNetwork = true;
    if (!stoppedByNetwork)
        return;
    logDownload(QStringLiteral("back online — retrying the downloads the network stopped"));
    retry();
}

bool ModelDownloadState::isReady(Engine engine) const
{
    return engine == Engine::transcription ? m_transcriptionReady : status(engine) == EngineStatus::complete;
}

bool ModelDownloadState::optionalEnginePending() const
{
    for (Engine engine : allModelEngines())
        if (!isRequiredModelEngine(engine) && m_folders.catalog().hasEntry(engine) && status(engine) != EngineStatus::complete
            && !isUnusable(engine))
            return true;
    return false;
}

double ModelDownloadState::estimatedProgress(Engine engine, const QDateTime &at) const
{
    const double p = progress(engine);
    const double rate = progressOf(engine).bytesPerSecond;
    if (status(engine) != EngineStatus::downloading || !m_lastThroughputTimestamp || rate <= 1024)
        return p;
    const double t = std::max(0.0, double(m_lastThroughputTimestamp->msecsTo(at)) / 1000.0);
    const qint64 expected = m_folders.catalog().entry(engine).approxBytes;
    if (expected < 1)
        return p;
    return std::min(p + rate * t / double(expected), 1.0);
}

void ModelDownloadState::setStatus(EngineStatus status, Engine engine)
{
    EngineStatus &field = progressOf(engine).status;
    const EngineStatus old = field;
    field = status;
    if (old != status) {
        logDownload(engineName(engine) + QStringLiteral(" status: ") + statusName(old) + QStringLiteral(" → ") + statusName(status)
                    + QStringLiteral(" (") + QString::number(bytes(engine)) + QStringLiteral(" bytes)"));
        emit changed();
    }
}

void ModelDownloadState::setProgress(double fraction, Engine engine)
{
    progressOf(engine).progress = std::clamp(fraction, 0.0, 1.0);
    emit changed();
}

void ModelDownloadState::setBytes(Engine engine, qint64 value)
{
    progressOf(engine).bytes = value;
    emit changed();
}

void ModelDownloadState::setBytesPerSecond(Engine engine, double bps)
{
    progressOf(engine).bytesPerSecond = bps;
    emit changed();
}

void ModelDownloadState::startIfNeeded()
{
    if (m_run || (m_isComplete && !optionalEnginePending()))
        return;
    m_failure.reset();
    m_isPaused = false;
    emit changed();
    auto run = std::make_shared<Run>();
    m_run = run;
    QTimer::singleShot(0, this, [this, run] {
        if (!run->ended)
            runDownloads(run);
    });
}

void ModelDownloadState::pause()
{
    if (m_isComplete)
        return;
    logDownload(QStringLiteral("user paused download (") + QString::number(downloadedBytes()) + QStringLiteral(" bytes so far)"));
    m_isPaused = true;
    if (m_run)
        m_run->cancelled->store(true); // the run clears its handle once it has wound down
    for (Engine engine : allModelEngines())
        if (status(engine) == EngineStatus::downloading)
            setStatus(EngineStatus::paused, engine);
    emit changed();
}

void ModelDownloadState::resume()
{
    if (m_isComplete)
        return;
    m_isResumingActiveEngine = true;
    logDownload(QStringLiteral("user resumed download"));
    emit changed();
    if (m_run)
        m_run->onEnd.append([this] { continueAfterResume(); });
    else
        QTimer::singleShot(0, this, [this] { continueAfterResume(); });
}

void ModelDownloadState::continueAfterResume()
{
    m_failure.reset();
    m_isPaused = false;
    for (Engine engine : allModelEngines())
        if (status(engine) == EngineStatus::paused)
            setStatus(EngineStatus::queued, engine);
    emit changed();
    startIfNeeded();
}

void ModelDownloadState::retry()
{
    logDownload(QStringLiteral("user retried download after failure: ") + (m_failure ? m_failure->description() : QStringLiteral("none")));
    const bool startFresh = m_failure && m_failure->kind == FailureReason::Kind::corrupted;
    m_failure.reset();
    for (Engine engine : allModelEngines()) {
        if (status(engine) != EngineStatus::failed)
            continue;
        if (startFresh)
            discardUnverifiableFiles(engine);
        setStatus(EngineStatus::queued, engine);
        m_engineDownloadStartedAt.remove(engine);
        m_retryCounts[engine] = m_retryCounts.value(engine, 0) + 1;
    }
    emit changed();
    startIfNeeded();
}

void ModelDownloadState::resetForFreshStart()
{
    m_defaults.remove(QLatin1String(removedEnginesKey));
    m_defaults.setBool(QLatin1String(completionKey), false);
    m_defaults.setBool(QLatin1String(transcriptionReadyKey), false);
    m_transcriptionReady = false;
    if (auto run = m_run) {
        run->cancelled->store(true);
        endRun(run);
    }
    for (Engine engine : allModelEngines()) {
        EngineProgress &p = progressOf(engine);
        p.progress = 0;
        setStatus(EngineStatus::queued, engine);
        p.bytes = 0;
    }
    m_isPaused = false;
    m_failure.reset();
    m_engineDownloadStartedAt.clear();
    m_unusable.clear();
    // Only our own models folder: other programs' caches and the shared
    // temporary folder are not ours to empty.
    QDir(m_folders.modelsDirectory()).removeRecursively();
    m_isComplete = false;
    emit changed();
}

bool ModelDownloadState::isRemoved(Engine engine) const
{
    return m_defaults.stringListValue(QLatin1String(removedEnginesKey)).valueOr({}).contains(engineName(engine));
}

bool ModelDownloadState::deleteModel(Engine engine)
{
    if (m_run)
        return false;
    QStringList removed = m_defaults.stringListValue(QLatin1String(removedEnginesKey)).valueOr({});
    if (!removed.contains(engineName(engine)))
        removed.append(engineName(engine));
    m_defaults.setStringList(QLatin1String(removedEnginesKey), removed);
    m_defaults.setBool(QLatin1String(completionKey), false);
    m_isComplete = false;
    if (engine == Engine::transcription) {
        m_defaults.setBool(QLatin1String(transcriptionReadyKey), false);
        m_transcriptionReady = false;
    }
    QDir(m_folders.localFolder(engine)).removeRecursively();
    m_unusable.remove(engine);
    EngineProgress &p = progressOf(engine);
    p.progress = 0;
    p.bytes = 0;
    setStatus(EngineStatus::queued, engine);
    logDownload(QStringLiteral("user deleted the ") + engineName(engine) + QStringLiteral(" model"));
    emit changed();
    return true;
}

void ModelDownloadState::downloadModel(Engine engine)
{
    QStringList removed = m_defaults.stringListValue(QLatin1String(removedEnginesKey)).valueOr({});
    removed.removeAll(engineName(engine));
    m_defaults.setStringList(QLatin1String(removedEnginesKey), removed);
    startIfNeeded();
}

void ModelDownloadState::markUnusable(Engine engine, const QString &why)
{
    if (isRequiredModelEngine(engine) || !m_folders.catalog().hasEntry(engine) || !engineFilesPresent(engine))
        return;
    if (m_unusable.value(engine) == why && status(engine) == EngineStatus::failed)
        return;
    m_unusable.insert(engine, why);
    logDownload(engineName(engine) + QStringLiteral(" model on disk is unusable: ") + why
                    + QStringLiteral(" — kept aside until it is downloaded again"),
                AppLog::Level::Error);
    setStatus(EngineStatus::failed, engine);
    emit changed();
}

bool ModelDownloadState::downloadAgain(Engine engine)
{
    // Its files are not trusted: none is kept for a resume.
    if (!deleteModel(engine))
        return false;
    downloadModel(engine);
    return true;
}

// The run.

void ModelDownloadState::runDownloads(const std::shared_ptr<Run> &run)
{
    if (!m_downloadRunStartedAt)
        m_downloadRunStartedAt = m_services.now();
    logDownload(QStringLiteral("download run started"));
    if (!hasEnoughDiskSpace()) {
        logDownload(QStringLiteral("insufficient disk space — aborting download"), AppLog::Level::Error);
        failForDiskSpace();
        endRun(run);
        return;
    }
    runEngineStep(run, 0);
}

void ModelDownloadState::runEngineStep(const std::shared_ptr<Run> &run, int index)
{
    if (run->ended)
        return;
    if (index >= allModelEngines().size()) {
        allEnginesCompleted();
        endRun(run);
        return;
    }
    if (run->isCancelled()) {
        endRun(run);
        return;
    }
    const Engine engine = allModelEngines().at(index);
    if ((isRemoved(engine) && !engineFilesPresent(engine)) || (isUnusable(engine) && engineFilesPresent(engine))) {
        runEngineStep(run, index + 1);
        return;
    }
    const bool required = isRequiredModelEngine(engine);
    if (!required) {
        // What the application waits for is all there: it goes on while the
        // optional model arrives.
        allEnginesCompleted();
        if (!m_folders.catalog().hasEntry(engine)) {
            runEngineStep(run, index + 1);
            return;
        }
        if (!engineFilesPresent(engine) && !hasSpaceFor(engine)) {
            optionalEngineFailed(engine, QStringLiteral("not enough disk space"),
                                 FailureReason::diskSpace().of(DownloadFailureCause::Kind::diskFull, m_folders.catalog().entry(engine).displayName));
            runEngineStep(run, index + 1);
            return;
        }
    }
    if (engineFilesPresent(engine)) {
        markComplete(engine);
        if (engine == Engine::transcription)
            openRecordGate();
        runEngineStep(run, index + 1);
        return;
    }
    startEngine(engine);
    runEngineDownload(run, engine, [this, run, engine, index, required](const std::optional<DownloadError> &error) {
        if (run->ended)
            return;
        if (error) {
            if (!run->isCancelled()) {
                if (required)
                    engineFailed(*error, engine);
                else
                    optionalEngineFailed(engine, failureReason(*error).description() + QStringLiteral(" — ") + error->localizedDescription(),
                                         reasonFor(*error, engine));
            }
            endRun(run); // a cancelled run (pause, reset) records nothing
            return;
        }
        if (engineFilesPresent(engine)) {
            engineCompleted(engine);
            runEngineStep(run, index + 1);
        } else if (required) {
            engineIncomplete(engine);
            endRun(run);
        } else {
            optionalEngineFailed(engine, QStringLiteral("files look incomplete/corrupted"),
                                 FailureReason::corrupted().of(DownloadFailureCause::Kind::corrupted, m_folders.catalog().entry(engine).displayName));
            endRun(run);
        }
    });
}

void ModelDownloadState::endRun(const std::shared_ptr<Run> &run)
{
    if (run->ended)
        return;
    run->ended = true;
    run->poller.reset();
    if (m_run == run)
        m_run.reset();
    // Whoever waited for this run goes on once the current step is over.
    for (auto &next : std::exchange(run->onEnd, {}))
        QTimer::singleShot(0, this, std::move(next));
    emit runEnded();
}

bool ModelDownloadState::hasSpaceFor(Engine engine) const
{
    const qint64 needed = m_folders.catalog().entry(engine).approxBytes - bytes(engine);
    if (needed < 1)
        return true;
    const std::optional<qint64> available = m_services.availableBytes(m_folders.modelsDirectory());
    return !available || needed + freeSpaceMargin < *available;
}

void ModelDownloadState::optionalEngineFailed(Engine engine, const QString &why, const FailureReason &reason)
{
    m_engineFailures.insert(engine, reason);
    logDownload(engineName(engine) + QStringLiteral(" download failed: ") + why + QStringLiteral(" — the next run tries again"),
                AppLog::Level::Error);
    setStatus(EngineStatus::failed, engine);
    trackDownloadFailed(engine);
    emit changed();
}

bool ModelDownloadState::hasEnoughDiskSpace() const
{
    const qint64 needed = totalExpectedBytes() - downloadedBytes();
    if (needed < 1)
        return true;
    const std::optional<qint64> available = m_services.availableBytes(m_folders.modelsDirectory());
    if (!available)
        return true;
    return needed + freeSpaceMargin < *available;
}

void ModelDownloadState::failForDiskSpace()
{
    m_failure = FailureReason::diskSpace();
    for (Engine engine : allModelEngines()) {
        if (!isRequiredModelEngine(engine))
            continue; // its own check comes when its turn does
        m_engineFailures.insert(engine, m_failure->of(DownloadFailureCause::Kind::diskFull, m_folders.catalog().entry(engine).displayName));
        setStatus(EngineStatus::failed, engine);
        trackDownloadFailed(engine);
    }
    emit changed();
}

void ModelDownloadState::startEngine(Engine engine)
{
    setStatus(EngineStatus::downloading, engine);
    setBytesPerSecond(engine, 0);
    if (bytes(engine) == 0)
        setProgress(0, engine);
    if (!m_engineDownloadStartedAt.contains(engine)) {
        m_engineDownloadStartedAt.insert(engine, m_services.now());
        m_services.track(QStringLiteral("Dranivo Model Download Started"), {{QStringLiteral("model_type"), engineName(engine)}});
    }
}

void ModelDownloadState::runEngineDownload(const std::shared_ptr<Run> &run, Engine engine, FetchDone done)
{
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    DownloadProgressPoller::Inputs inputs{engine, localFolder(engine), entry.approxBytes, bytes(engine)};
    run->poller = std::make_unique<DownloadProgressPoller>(inputs, this, m_services.now, m_services.pollIntervalMs);
    run->poller->start();
    FetchDone finish = [run, done = std::move(done)](const std::optional<DownloadError> &error) {
        run->poller.reset();
        done(error);
    };
    if (entry.baseURL)
        downloadFromMirror(run, engine, 0, std::move(finish));
    else
        downloadFromHub(run, engine, std::move(finish));
}

ResumableFileDownloader::Options ModelDownloadState::transferOptions(ResumableFileDownloader::Options options) const
{
    if (m_services.transferClockMs)
        options.clockMs = m_services.transferClockMs;
    return options;
}

void ModelDownloadState::discardUnverifiableFiles(Engine engine)
{
    // Files whose size the catalog pins are checked again by the next run;
    // the others cannot be told good from bad, so they are fetched anew.
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    if (!entry.baseURL)
        return; // the hub names every file's size and hash
    for (const QString &path : entry.files) {
        if (path.contains(QLatin1Char('*')) || entry.check(path).bytes > 0)
            continue;
        const QString target = m_folders.filePath(engine, path);
        QFile::remove(target);
        QFile::remove(ResumableFileDownloader::partialPath(target));
    }
}

void ModelDownloadState::downloadFromMirror(const std::shared_ptr<Run> &run, Engine engine, int fileIndex, FetchDone done)
{
    if (run->ended)
        return;
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    for (int i = fileIndex; i < entry.files.size(); ++i) {
        if (run->isCancelled()) {
            done(cancelledError());
            return;
        }
        const QString &path = entry.files.at(i);
        const QString target = m_folders.filePath(engine, path);
        const ModelCatalog::FileCheck check = entry.check(path);
        const QFileInfo existing(target);
        if (existing.isFile() && existing.size() >= 1) {
            if (check.bytes <= 0 || existing.size() == check.bytes)
                continue;
            QFile::remove(target); // not the file the catalog names: fetched again
        }

        ResumableFileDownloader::Expected expected;
        if (check.bytes > 0)
            expected.size = check.bytes;
        else
            expected.maxSize = entry.approxBytes; // no file is larger than its whole model
        expected.sha256 = check.sha256;
        QString localCopy;
        if (const QString source = m_services.localSources.value(engine); !source.isEmpty()) {
            const QString relative = QDir(engineModelFolder(engine)).relativeFilePath(target);
            if (!relative.startsWith(QLatin1String("..")) && QFileInfo(QDir(source).filePath(relative)).isFile())
                localCopy = QDir(source).filePath(relative);
        }
        const QUrl url = ModelCatalog::mirrorURL(*entry.baseURL, entry, path);
        const ResumableFileDownloader downloader(transferOptions({}));
        auto transfer = QtConcurrent::run(&m_transfers,
                          [downloader, url, target, expected, localCopy, cancelled = run->cancelled]() -> ResumableFileDownloader::Result {
                              if (!localCopy.isEmpty()) {
                                  auto copied = downloader.copyLocalFile(localCopy, target, expected, cancelled.get());
                                  const bool final = !copied || copied->kind == DownloadError::Kind::cancelled
                                      || (copied->kind == DownloadError::Kind::file && (copied->posixError == ENOSPC || copied->posixError == EDQUOT));
                                  if (final)
                                      return copied;
                                  // A different local version: fetch the catalog's file instead.
                              }
                              return downloader.download(url, target, expected, {}, cancelled.get());
                          });
        whenFinished(this, transfer, [this, run, engine, i, done](const ResumableFileDownloader::Result &result) {
            if (run->ended)
                return;
            if (result) {
                done(result);
                return;
            }
            downloadFromMirror(run, engine, i + 1, done);
        });
        return;
    }
    done(std::nullopt);
}

QString ModelDownloadState::hubSnapshotPath(Engine engine) const
{
    const ModelCatalog::RepositoryFolder repo = ModelCatalog::repositoryFolder(m_folders.catalog().entry(engine).huggingFaceID);
    return QDir::cleanPath(m_folders.modelsDirectory() + QStringLiteral("/hub-cache/") + repo.organisation + QLatin1Char('/') + repo.name
                           + QStringLiteral(".json"));
}

namespace {

std::optional<ModelHubClient::Snapshot> readSnapshot(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ModelHubClient::Snapshot::fromJson(QJsonDocument::fromJson(file.readAll()).object());
}

bool writeSnapshot(const QString &path, const ModelHubClient::Snapshot &snapshot)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(snapshot.toJson()).toJson());
    return file.commit();
}

// The catalog's paths with patterns replaced by the snapshot's files that
// match them, in catalog order.
QStringList expandedPaths(const QStringList &paths, const ModelHubClient::Snapshot &snapshot)
{
    QStringList out;
    for (const QString &path : paths) {
        if (!path.contains(QLatin1Char('*'))) {
            out.append(path);
            continue;
        }
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(path));
        QStringList matches;
        for (const QString &candidate : snapshot.files.keys())
            if (pattern.match(candidate).hasMatch() && !out.contains(candidate))
                matches.append(candidate);
        matches.sort();
        out.append(matches);
    }
    return out;
}

DownloadError hubError(const QString &detail)
{
    DownloadError e;
    e.kind = DownloadError::Kind::invalidResponse;
    e.detail = detail;
    return e;
}

} // namespace

void ModelDownloadState::downloadFromHub(const std::shared_ptr<Run> &run, Engine engine, FetchDone done)
{
    if (!m_services.hub) {
        done(hubError(QStringLiteral("No model hub is configured.")));
        return;
    }
    m_services.readHubToken(this, [this, run, engine, done](const QByteArray &token) {
        if (run->ended)
            return;
        if (run->isCancelled()) {
            done(cancelledError());
            return;
        }
        const ModelHubClient client(*m_services.hub);
        const QString repository = m_folders.catalog().entry(engine).huggingFaceID;
        const QString revision = m_folders.catalog().entry(engine).revision;
        // The revision is resolved once per run, and every file is fetched
        // at that commit, so a repository updated meanwhile cannot mix files.
        auto snapshotRead = QtConcurrent::run(&m_transfers, [client, repository, revision, token, cancelled = run->cancelled] {
            return client.fetchSnapshot(repository, revision, token, cancelled.get());
        });
        whenFinished(this, snapshotRead, [this, run, engine, token, done](const std::variant<ModelHubClient::Snapshot, DownloadError> &answer) {
            if (run->ended)
                return;
            if (const auto *error = std::get_if<DownloadError>(&answer)) {
                done(*error);
                return;
            }
            const auto &snapshot = std::get<ModelHubClient::Snapshot>(answer);
            // Files fetched at an earlier commit that differ at this one are
            // dropped with their partial copies; the unchanged ones are kept.
            const QString recordPath = hubSnapshotPath(engine);
            if (const auto previous = readSnapshot(recordPath); previous && previous->commit != snapshot.commit) {
                for (auto it = previous->files.cbegin(); it != previous->files.cend(); ++it) {
                    if (snapshot.files.value(it.key()) == it.value())
                        continue;
                    const auto target = m_folders.containedFilePath(engine, it.key());
                    if (!target) {
                        logDownload(QStringLiteral("a saved model-hub file name leads outside the model's folder; left alone"),
                                    AppLog::Level::Error);
                        continue;
                    }
                    QFile::remove(*target);
                    QFile::remove(ResumableFileDownloader::partialPath(*target));
                }
            }
            if (!writeSnapshot(recordPath, snapshot))
                logDownload(QStringLiteral("could not record the model-hub commit of ") + engineName(engine), AppLog::Level::Error);
            logDownload(engineName(engine) + QStringLiteral(" from the model hub at commit ") + snapshot.commit);
            fetchHubFiles(run, engine, snapshot, token, 0, done);
        });
    });
}

void ModelDownloadState::fetchHubFiles(const std::shared_ptr<Run> &run, Engine engine, const ModelHubClient::Snapshot &snapshot,
                                       const QByteArray &token, int fileIndex, FetchDone done)
{
    if (run->ended)
        return;
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    QStringList paths = entry.files;
    if (entry.resumableLargeFile) {
        // The one large file goes last, into the loadable folder.
        paths.removeAll(*entry.resumableLargeFile);
    }
    paths = expandedPaths(paths, snapshot);
    if (entry.resumableLargeFile)
        paths.append(*entry.resumableLargeFile);

    const ModelHubClient client(*m_services.hub);
    for (int i = fileIndex; i < paths.size(); ++i) {
        if (run->isCancelled()) {
            done(cancelledError());
            return;
        }
        const QString &path = paths.at(i);
        const auto file = snapshot.files.constFind(path);
        if (file == snapshot.files.constEnd()) {
            done(hubError(QStringLiteral("The model hub has no file %1 in %2 at commit %3.").arg(path, snapshot.repository, snapshot.commit)));
            return;
        }
        const bool large = entry.resumableLargeFile && path == *entry.resumableLargeFile;
        // The large file lies in the loadable folder, every other one in the
        // repository folder; both must stay inside the latter.
        const QString relative = large ? QDir(m_folders.localFolder(engine)).relativeFilePath(QDir(engineModelFolder(engine)).filePath(path))
                                       : path;
        const auto contained = m_folders.containedFilePath(engine, relative);
        if (!contained) {
            done(hubError(QStringLiteral("The model hub names a file %1 that lies outside the model's folder.").arg(path)));
            return;
        }
        const QString target = *contained;
        const QFileInfo existing(target);
        // Only a file the hub names with its size and a hash is trusted as
        // already fetched; any other one cannot be told from garbage.
        const bool verifiable = file->size >= 0 && (!file->sha256.isEmpty() || !file->gitBlobId.isEmpty());
        if (existing.isFile() && existing.size() >= 1) {
            if (verifiable && existing.size() == file->size)
                continue;
            QFile::remove(target); // not the file the hub names at this commit, or one that cannot be checked
        }
        const QUrl url = client.resolveURL(snapshot.repository, snapshot.commit, path);
        const ResumableFileDownloader downloader(transferOptions(client.downloaderOptions(token)));
        ResumableFileDownloader::Expected expected = ModelHubClient::expected(*file);
        if (!expected.size)
            expected.maxSize = entry.approxBytes; // no file is larger than its whole model
        auto transfer = QtConcurrent::run(&m_transfers, [downloader, url, target, expected, cancelled = run->cancelled] {
            return downloader.download(url, target, expected, {}, cancelled.get());
        });
        whenFinished(this, transfer, [this, run, engine, snapshot, token, i, done](const ResumableFileDownloader::Result &result) {
            if (run->ended)
                return;
            if (result) {
                done(result);
                return;
            }
            fetchHubFiles(run, engine, snapshot, token, i + 1, done);
        });
        return;
    }
    done(std::nullopt);
}

ModelDownloadState::FailureReason ModelDownloadState::failureReason(const DownloadError &error)
{
    switch (error.kind) {
    case DownloadError::Kind::network:
        switch (QNetworkReply::NetworkError(error.networkError)) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError: // the transfer time-out
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return FailureReason::network();
        default: break;
        }
        break;
    case DownloadError::Kind::file:
        if (error.posixError == ENOSPC || error.posixError == EDQUOT)
            return FailureReason::diskSpace();
        break;
    case DownloadError::Kind::checksumMismatch: return FailureReason::corrupted();
    case DownloadError::Kind::sizeMismatch:
        if (error.isOversized())
            return FailureReason::corrupted();
        break;
    case DownloadError::Kind::httpStatus:
        if (error.status == 429) // rate-limited: worth a retry once the wait is over
            return FailureReason::network();
        break;
    default: break;
    }
    return FailureReason::other(error.localizedDescription());
}

int ModelDownloadState::secondsSinceStart(Engine engine) const
{
    const auto started = m_engineDownloadStartedAt.constFind(engine);
    if (started == m_engineDownloadStartedAt.constEnd())
        return 0;
    return int(std::llround(double(started->msecsTo(m_services.now())) / 1000.0));
}

void ModelDownloadState::trackDownloadFailed(Engine engine)
{
    m_services.track(QStringLiteral("Dranivo Model Download Failed"),
                     {{QStringLiteral("model_type"), engineName(engine)},
                      {QStringLiteral("duration_seconds"), secondsSinceStart(engine)},
                      {QStringLiteral("download_progress_percentage"), int(std::llround(progress(engine) * 100))}});
}

void ModelDownloadState::engineFailed(const DownloadError &error, Engine engine)
{
    const FailureReason reason = reasonFor(error, engine);
    m_failure = reason;
    m_engineFailures.insert(engine, reason);
    logDownload(engineName(engine) + QStringLiteral(" download failed: ") + reason.description() + QStringLiteral(" (")
                    + DownloadFailureCause::name(reason.cause) + QStringLiteral(") — ")
                    + error.localizedDescription(),
                AppLog::Level::Error);
    setStatus(EngineStatus::failed, engine);
    trackDownloadFailed(engine);
    m_services.reportError(ReportedError{QStringLiteral("ResumableFileDownloader.DownloadError"), error.localizedDescription()},
                           AppLog::Category::download,
                           {{QStringLiteral("model_type"), engineName(engine)},
                            {QStringLiteral("failure_reason"), reason.description()},
                            {QStringLiteral("retry_count"), m_retryCounts.value(engine, 0)}});
    emit changed();
}

void ModelDownloadState::engineIncomplete(Engine engine)
{
    m_failure = FailureReason::corrupted().of(DownloadFailureCause::Kind::corrupted, m_folders.catalog().entry(engine).displayName);
    m_engineFailures.insert(engine, *m_failure);
    logDownload(engineName(engine) + QStringLiteral(" finished but files look incomplete/corrupted"), AppLog::Level::Error);
    setStatus(EngineStatus::failed, engine);
    trackDownloadFailed(engine);
    emit changed();
}

void ModelDownloadState::markComplete(Engine engine)
{
    setStatus(EngineStatus::complete, engine);
    setProgress(1, engine);
    setBytes(engine, m_folders.catalog().entry(engine).approxBytes);
}

void ModelDownloadState::engineCompleted(Engine engine)
{
    markComplete(engine);
    m_services.track(QStringLiteral("Dranivo Model Download Completed"),
                     {{QStringLiteral("model_type"), engineName(engine)}, {QStringLiteral("duration_seconds"), secondsSinceStart(engine)}});
    if (engine == Engine::transcription)
        openRecordGate();
}

void ModelDownloadState::openRecordGate()
{
    if (m_transcriptionReady)
        return;
    logDownload(QStringLiteral("transcription engine ready — record gate open"));
    m_defaults.setBool(QLatin1String(transcriptionReadyKey), true);
    m_transcriptionReady = true;
    emit changed();
}

void ModelDownloadState::allEnginesCompleted()
{
    if (m_transcription.status != EngineStatus::complete || m_summary.status != EngineStatus::complete || m_isComplete)
        return;
    const double total = m_downloadRunStartedAt ? double(m_downloadRunStartedAt->msecsTo(m_services.now())) / 1000.0 : 0.0;
    logDownload(QStringLiteral("ALL models complete · ") + QString::number(downloadedBytes()) + QStringLiteral(" bytes · total ")
                + QString::asprintf("%.1f", total) + QStringLiteral("s"));
    m_defaults.setBool(QLatin1String(completionKey), true);
    m_isComplete = true;
    emit changed();
    emit modelsReady();
}

void ModelDownloadState::publishTick(Engine engine, qint64 monotonic, qint64 expectedBytes, double smoothedBps, qint64 gained,
                                     const PollerTick &tick, const QDateTime &now)
{
    setBytes(engine, monotonic);
    if (smoothedBps > 1024) {
        setBytesPerSecond(engine, smoothedBps);
        m_lastThroughputTimestamp = now;
    } else {
        setBytesPerSecond(engine, 0);
    }
    setProgress(double(monotonic) / double(std::max<qint64>(expectedBytes, 1)), engine);
    if (gained > 65'536 && m_isResumingActiveEngine)
        m_isResumingActiveEngine = false;
    m_debugPollerTick = tick;
    emit changed();
}
