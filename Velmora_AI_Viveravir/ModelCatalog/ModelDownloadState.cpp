/*
 * Downloads the models one engine after another and holds the status, bytes, rate and failure that
 * views read. startIfNeeded() creates a Run and defers runDownloads() to the event loop;
 * runEngineStep() then walks allModelEngines() by index, and the callback of each fetch either
 * takes the next step or ends the run. While a fetch is going, a poller feeds measured bytes back
 * through publishTick(). m_run is set for as long as a run is alive and blocks a second start or a
 * deletion. Completion flags live in the user defaults, but the files on disk overrule a flag that
 * claims too much.
 */
#include "ModelDownloadState.h"

#include "ModelCatalog/DownloadProgressPoller.h"
#include "ModelCatalog/ModelFetcher.h"
#include "ModelCatalog/ModelHubToken.h"
#include "Platform/Network/NetworkReachability.h"
#include "Foundation/AppInfo.h"
#include "Foundation/UserDefaults.h"
#include "Foundation/UsageEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QTimer>

#include <cerrno>
#include <cmath>

using DownloadError = ResumableFileDownloader::DownloadError;

// One pass over the engines. `cancelled` asks the pass to stop and is shared with the fetcher's
// job; `ended` says it is over, and callbacks that still hold the Run check it before they touch
// any state. A cancelled run keeps m_run occupied until endRun().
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

std::optional<qint64> volumeAvailableBytes(const QString &folder)
{
    // The folder may not exist yet: ask about the nearest one that does.
    QString path = QFileInfo(folder).absoluteFilePath();
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        // A root is its own parent, so without this break a root that does not exist would loop
        // forever.
        if (parent == path)
            break;
        path = parent;
    }
    const QStorageInfo storage(path);
    // No value means "unknown", which the space checks treat as enough: a volume that cannot be
    // queried does not block a download.
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

} // namespace

QString ModelDownloadState::FailureReason::message() const
{
    // A reason that carries a model name gets the precise sentence for its cause; one without
    // falls back to the coarse kind below. The platform's text is passed on just for `other`,
    // where no fixed wording fits.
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

// Goes into the logs and the `failure_reason` of error reports, while message() supplies the
// wording to show.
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
    // Services the caller left empty are filled in here, before the fetcher is built from them.
    // Local sources and reachability stay as given: without reachability nothing retries when the
    // network returns, and reasonFor() takes the computer to be online.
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
    m_fetcher = std::make_unique<ModelFetcher>(
        m_folders, ModelFetcher::Sources{m_services.localSources, m_services.hub, m_services.readHubToken, m_services.transferClockMs});
    if (m_services.reachability)
        connect(m_services.reachability.get(), &NetworkReachability::stateChanged, this, &ModelDownloadState::networkChanged);

    // The flag counts only while the files of both required models are there. Files without the
    // flag leave the state incomplete, and the next run marks them complete without fetching; a
    // flag without files is cleared.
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

    // The optional engine is settled before the early return below, because it can still be
    // outstanding when both required models are complete.
    if (m_folders.catalog().hasEntry(Engine::neuralTranscription)) {
        const Engine neural = Engine::neuralTranscription;
        if (engineFilesPresent(neural)) {
            markComplete(neural);
        } else {
            const qint64 onDisk = ModelFolders::directoryByteCount(engineModelFolder(neural));
            setBytes(neural, onDisk);
            // Partial files from an earlier session give the starting fraction: 617,750,000 bytes
            // of 2,471,000,000 show as 0.25. The lower bound of 1 keeps an entry without a size
            // from dividing by zero.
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
    // The speech files alone decide whether recording may start, even while the summary model is
    // still to come. The stored flag is then brought into line with the disk in either direction.
    m_transcriptionReady = present;
    if (!present && readyFlag) {
        m_defaults.setBool(QLatin1String(transcriptionReadyKey), false);
        logDownload(QStringLiteral("transcription-ready flag was set but files missing on disk — forcing download gate"));
    } else if (present && !readyFlag) {
        m_defaults.setBool(QLatin1String(transcriptionReadyKey), true);
    }
}

// The cancel flag is raised before the wait, since the fetcher's job carries it and a transfer can
// then learn that it should stop.
ModelDownloadState::~ModelDownloadState()
{
    if (m_run) {
        m_run->cancelled->store(true);
        m_run->poller.reset(); // a pending continuation may outlive us on another thread
    }
    m_fetcher->waitForTransfers();
}

// Reasons are not erased when an engine is queued again or completes, so the status check is what
// hides an old one.
std::optional<ModelDownloadState::FailureReason> ModelDownloadState::failure(Engine engine) const
{
    if (status(engine) != EngineStatus::failed)
        return std::nullopt;
    const auto found = m_engineFailures.constFind(engine);
    if (found == m_engineFailures.constEnd())
        return std::nullopt;
    return *found;
}

// Joins two readings of one error: the coarse kind that retry() acts on and the finer cause, which
// also depends on whether the computer is offline right now.
ModelDownloadState::FailureReason ModelDownloadState::reasonFor(const DownloadError &error, Engine engine) const
{
    const bool offline = m_services.reachability && m_services.reachability->isOffline();
    return failureReason(error).of(DownloadFailureCause::classify(error, offline), m_folders.catalog().entry(engine).displayName);
}

// Retries by itself when the computer comes back online, but not during a run or against the
// user's pause. One failed engine whose cause a network can cure is enough; a full disk or a
// corrupted file alone does not trigger it. Optional engines count too, as the reasons are read
// per engine.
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

// For speech the record gate answers, which the constructor can open from the files on disk before
// any run has set the engine's status to complete.
bool ModelDownloadState::isReady(Engine engine) const
{
    return engine == Engine::transcription ? m_transcriptionReady : status(engine) == EngineStatus::complete;
}

// Lets startIfNeeded() begin another run after the required models are complete. An engine marked
// unusable does not count, otherwise each start would make a run that merely skips it.
bool ModelDownloadState::optionalEnginePending() const
{
    for (Engine engine : allModelEngines())
        if (!isRequiredModelEngine(engine) && m_folders.catalog().hasEntry(engine) && status(engine) != EngineStatus::complete
            && !isUnusable(engine))
            return true;
    return false;
}

// Moves the bar between two measurements. At progress 0.5 with 8,805,400 bytes/s and 880,540,000
// expected, two seconds after the last report it gives 0.5 + 0.02 = 0.52. Without a rate above
// 1024 bytes/s the last fraction stands, a time before the report adds nothing, and the result
// stops at 1.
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

// Logs and signals just on a real change. Since `changed` goes out from here, callers store the
// failure reason first, so that a view reading failure() in response finds it.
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
    // The constructor passes raw folder sizes, which can exceed a catalog total that is
    // approximate; 1,100 bytes of 1,000 are shown as 1.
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

// Does nothing while a run is alive, one that is still winding down after a pause included. After
// the required models are complete it goes on only for an optional engine.
void ModelDownloadState::startIfNeeded()
{
    if (m_run || (m_isComplete && !optionalEnginePending()))
        return;
    m_failure.reset();
    m_isPaused = false;
    emit changed();
    auto run = std::make_shared<Run>();
    // The handle is set before the timer fires, so a second call in the same turn of the event
    // loop returns above. The `ended` check covers a reset that comes between this call and the
    // timer.
    m_run = run;
    QTimer::singleShot(0, this, [this, run] {
        if (!run->ended)
            runDownloads(run);
    });
}

// Statuses change at once, but the run itself stops later, when the fetch calls back. Its error is
// then dropped because the cancel flag is set, and the partial bytes stay on disk for resume().
// Once the required models are complete this does nothing.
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
    // A run that is winding down still holds m_run, and startIfNeeded() would return without
    // effect. The continuation therefore waits for endRun(); with no run it goes through the event
    // loop directly.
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
    // Read before m_failure is cleared below. Corruption is the one kind where keeping partial
    // files would carry the damage into the next attempt; for the others they stay and the
    // download can continue from them.
    const bool startFresh = m_failure && m_failure->kind == FailureReason::Kind::corrupted;
    m_failure.reset();
    for (Engine engine : allModelEngines()) {
        if (status(engine) != EngineStatus::failed)
            continue;
        if (startFresh)
            m_fetcher->discardUnverifiableFiles(engine);
        setStatus(EngineStatus::queued, engine);
        // Dropping the start time makes startEngine() send a new start event and measure the
        // duration from this attempt. A pause keeps the time, so its duration includes the
        // waiting.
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
    // The run is ended here and not just cancelled: its poller goes away before the files do, and
    // a fetch that calls back later sees `ended` and changes nothing.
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

// The list is kept in the user defaults, so a deletion outlives a restart. It stores engineName()
// values; renaming an engine would make its stored entry stop matching.
bool ModelDownloadState::isRemoved(Engine engine) const
{
    return m_defaults.stringListValue(QLatin1String(removedEnginesKey)).valueOr({}).contains(engineName(engine));
}

// Refused while a run is alive, even a paused one that has not wound down, because its fetch may
// still be writing into the folder. The stored marks are changed before the files go, and the mark
// on the removed list keeps later runs from fetching the model again.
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
    // The space check subtracts the bytes already held, so a stale count would make the next
    // download look smaller than it is.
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
    // With a run already going this has no effect of its own, but that run asks isRemoved() as it
    // reaches each engine and so picks up this one if its turn is still to come.
    startIfNeeded();
}

// For an optional engine whose files are present but cannot be used. The files stay, and
// runEngineStep() passes the engine over for as long as they do; deleting the model lifts the
// mark.
void ModelDownloadState::markUnusable(Engine engine, const QString &why)
{
    if (isRequiredModelEngine(engine) || !m_folders.catalog().hasEntry(engine) || !engineFilesPresent(engine))
        return;
    // The same complaint about an engine that is already failed is dropped, so repeated attempts
    // to load it do not fill the log.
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
    // deleteModel() has just put the engine on the removed list; this takes it off again, without
    // which the run would skip it.
    downloadModel(engine);
    return true;
}

// The run.

void ModelDownloadState::runDownloads(const std::shared_ptr<Run> &run)
{
    // Set by the first run and kept by later ones, so the total that allEnginesCompleted() logs
    // spans pauses and retries.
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

// Handles the engine at `index` and either calls itself with the next index or ends the run. A
// fetch makes the step asynchronous: it returns here, and the callback carries on.
void ModelDownloadState::runEngineStep(const std::shared_ptr<Run> &run, int index)
{
    if (run->ended)
        return;
    // Tested before the cancel flag, so a pause that arrives while the last engine finishes does
    // not lose the completion.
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
    // Skips a model the user deleted, unless its files are back, and an unusable one while its
    // files are still there. If the files of an unusable engine are gone, it is fetched like any
    // other.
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
        // A shortage for an optional engine costs just that engine its turn, whereas one for the
        // required models ends the run in runDownloads().
        if (!engineFilesPresent(engine) && !hasSpaceFor(engine)) {
            optionalEngineFailed(engine, QStringLiteral("not enough disk space"),
                                 FailureReason::diskSpace().of(DownloadFailureCause::Kind::diskFull, m_folders.catalog().entry(engine).displayName));
            runEngineStep(run, index + 1);
            return;
        }
    }
    // Files already in place need no fetch, and no completion event is tracked, since nothing was
    // downloaded.
    if (engineFilesPresent(engine)) {
        markComplete(engine);
        if (engine == Engine::transcription)
            openRecordGate();
        runEngineStep(run, index + 1);
        return;
    }
    startEngine(engine);
    runEngineDownload(run, engine, [this, run, engine, index, required](const std::optional<DownloadError> &error) {
        // A reset may have ended the run while the fetch was under way; recording its result now
        // would overwrite the fresh state.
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
        // A fetch without an error is not yet a usable model: the files on disk decide. If the run
        // was paused meanwhile, the finished engine still counts, and the next step sees the
        // cancel flag.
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
    // Reset and a late callback can both arrive here; the first one wins, and `runEnded` goes out
    // once per run.
    if (run->ended)
        return;
    run->ended = true;
    run->poller.reset();
    // The handle is released before the waiting continuations are queued, as they call
    // startIfNeeded(), which needs m_run to be empty. The comparison keeps an old run from
    // releasing a newer one.
    if (m_run == run)
        m_run.reset();
    // Whoever waited for this run goes on once the current step is over.
    for (auto &next : std::exchange(run->onEnd, {}))
        QTimer::singleShot(0, this, std::move(next));
    emit runEnded();
}

bool ModelDownloadState::hasSpaceFor(Engine engine) const
{
    // Just the part still to come has to fit: 2,471,000,000 expected with 471,000,000 held needs
    // 2,000,000,000 free plus more than the margin.
    const qint64 needed = m_folders.catalog().entry(engine).approxBytes - bytes(engine);
    if (needed < 1)
        return true;
    const std::optional<qint64> available = m_services.availableBytes(m_folders.modelsDirectory());
    return !available || needed + freeSpaceMargin < *available;
}

void ModelDownloadState::optionalEngineFailed(Engine engine, const QString &why, const FailureReason &reason)
{
    // m_failure is left alone, so an optional engine's trouble shows in its own reason and not as
    // the failure of the whole download.
    m_engineFailures.insert(engine, reason);
    logDownload(engineName(engine) + QStringLiteral(" download failed: ") + why + QStringLiteral(" — the next run tries again"),
                AppLog::Level::Error);
    setStatus(EngineStatus::failed, engine);
    trackDownloadFailed(engine);
    emit changed();
}

bool ModelDownloadState::hasEnoughDiskSpace() const
{
    // Weighs the combined totals once, before the first engine starts, so a run does not fill the
    // disk with one model and then fail on the next.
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
    // The overall reason is set without a model name, since the shortage concerns the run as a
    // whole; the reasons stored per engine below name theirs.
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
    // An old rate would let estimatedProgress() run ahead before the first measurement of this
    // fetch.
    setBytesPerSecond(engine, 0);
    if (bytes(engine) == 0)
        setProgress(0, engine);
    // The start event is sent once per attempt: a resumed engine still has its start time, while
    // retry() has removed it.
    if (!m_engineDownloadStartedAt.contains(engine)) {
        m_engineDownloadStartedAt.insert(engine, m_services.now());
        m_services.track(QStringLiteral("Dranivo Model Download Started"), {{QStringLiteral("model_type"), engineName(engine)}});
    }
}

void ModelDownloadState::runEngineDownload(const std::shared_ptr<Run> &run, Engine engine, FetchDone done)
{
    const ModelCatalog::Entry &entry = m_folders.catalog().entry(engine);
    // The bytes published so far become the poller's baseline, so the displayed count does not
    // fall back when a download resumes.
    DownloadProgressPoller::Inputs inputs{engine, localFolder(engine), entry.approxBytes, bytes(engine)};
    run->poller = std::make_unique<DownloadProgressPoller>(inputs, this, m_services.now, m_services.pollIntervalMs);
    run->poller->start();
    const ModelFetcher::Job job{run->cancelled, [run] { return run->ended; }};
    m_fetcher->fetch(engine, job, [run, done = std::move(done)](const std::optional<DownloadError> &error) {
        // The poller goes before `done`, because `done` may move on to the next engine and create
        // that engine's poller in the same field; clearing it afterwards would destroy the new
        // one.
        run->poller.reset();
        done(error);
    });
}

// Sorts an error by what retry() should do about it. `corrupted` discards files first, so it is
// kept for checksum failures and oversized files; a file that is too short falls to `other`. HTTP
// 429 counts as network and HTTP 404 as `other`, with the error's own text.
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
        // A used-up quota blocks writing just as a full volume does, so both ask for space.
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

// Rounds to whole seconds: 1,499 ms gives 1 and 1,500 ms gives 2. An engine that never started, as
// when the first space check fails, gives 0.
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

// Ends a required engine's attempt on a transfer error. Both the overall and the engine's reason
// are stored before setStatus() signals the change, and this is the failure path that also sends
// an error report with the retry count.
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
    // The kind `corrupted` makes the next retry() discard files instead of finding the same
    // incomplete set again.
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
    // The catalog's total replaces the measured size, so the space checks see nothing left to
    // fetch for this engine even if its real files are slightly smaller.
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
    // Reached by a finished download and by files found in place, on later runs too; the check
    // keeps the log line and the stored flag to the moment the gate opens.
    if (m_transcriptionReady)
        return;
    logDownload(QStringLiteral("transcription engine ready — record gate open"));
    m_defaults.setBool(QLatin1String(transcriptionReadyKey), true);
    m_transcriptionReady = true;
    emit changed();
}

void ModelDownloadState::allEnginesCompleted()
{
    // Called before each optional engine and again at the end of the run. The m_isComplete test
    // lets `modelsReady` through once, until a deletion or reset clears it; a deleted summary
    // model is not complete and holds it back.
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
    // The limit matches the one in estimatedProgress(). A stalled transfer is published as 0, and
    // its time stamp stays at the last real rate, so the bar stops moving forward by estimate.
    if (smoothedBps > 1024) {
        setBytesPerSecond(engine, smoothedBps);
        m_lastThroughputTimestamp = now;
    } else {
        setBytesPerSecond(engine, 0);
    }
    setProgress(double(monotonic) / double(std::max<qint64>(expectedBytes, 1)), engine);
    // A single tick must bring more than 65,536 bytes before the resume counts as done; a smaller
    // gain leaves the flag set.
    if (gained > 65'536 && m_isResumingActiveEngine)
        m_isResumingActiveEngine = false;
    m_debugPollerTick = tick;
    emit changed();
}
