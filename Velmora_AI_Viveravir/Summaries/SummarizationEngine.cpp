/*
 * Runs the summary model behind blocking steps, which the asynchronous forms put on a pool of four
 * threads. Both generateNow() and prewarmNow() first go through loadIfNeeded(), which returns at
 * once, joins a load in progress or starts one. m_lock guards the container, its folder, the
 * loading task and the keep-warm flag, and is released during the long work of loading and
 * replying. The container is shared, so unload() can drop the engine's reference while a turn goes
 * on with its own.
 */
#include "SummarizationEngine.h"
#include "Foundation/LogCategories.h"

#include "Foundation/AppLog.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// 2340000000 ns with 2 decimals gives "2.34".
QString seconds(qint64 nanoseconds, int decimals) { return QString::number(double(nanoseconds) / 1e9, 'f', decimals); }

// The shards that an index file names, or none when it cannot be read.
QStringList shardsOf(const QString &indexPath)
{
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // weight_map gives the shard file of each tensor, and many tensors share a file, so a set
    // keeps each name once. Bad JSON ends as an empty map and thus an empty list. Sorting makes
    // the first missing shard reported the same on every run.
    const QJsonObject map = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("weight_map")).toObject();
    QSet<QString> shards;
    for (auto it = map.begin(); it != map.end(); ++it)
        shards.insert(it.value().toString());
    QStringList sorted(shards.begin(), shards.end());
    sorted.sort();
    return sorted;
}

} // namespace

SummarizationEngine::SummarizationEngine(QString modelDir, std::shared_ptr<LanguageModelRuntime> runtime, ErrorReporter reportError)
    : m_modelDir(std::move(modelDir))
    , m_runtime(std::move(runtime))
    , m_reportError(std::move(reportError))
{
    // Requests overlap as they would while one awaits a reply; loads are
    // still serialised through the single loading task.
    m_pool.setMaxThreadCount(4);
}

// Queued work captures this, so destruction blocks until all of it has ended, including a reply
// still being written.
SummarizationEngine::~SummarizationEngine() { m_pool.waitForDone(); }

QFuture<void> SummarizationEngine::prewarm()
{
    return QtConcurrent::run(&m_pool, [this] { prewarmNow(); });
}

QFuture<SummarizationResult> SummarizationEngine::generate(const QString &prompt, std::shared_ptr<CancellationToken> cancel)
{
    // The task holds its own copy of the shared pointer, so the token lives until the turn ends
    // even if the caller drops it.
    return QtConcurrent::run(&m_pool, [this, prompt, cancel] { return generateNow(prompt, cancel.get()); });
}

QFuture<void> SummarizationEngine::setKeepWarmForDictation(bool keepWarm)
{
    return QtConcurrent::run(&m_pool, [this, keepWarm] { setKeepWarmForDictationNow(keepWarm); });
}

QFuture<void> SummarizationEngine::unloadUnlessKeptWarm()
{
    return QtConcurrent::run(&m_pool, [this] { unloadUnlessKeptWarmNow(); });
}

bool SummarizationEngine::isLoaded() const
{
    std::lock_guard guard(m_lock);
    return m_container != nullptr;
}

bool SummarizationEngine::isLoading() const
{
    std::lock_guard guard(m_lock);
    return m_loadingTask.has_value();
}

bool SummarizationEngine::keepWarmForDictation() const
{
    std::lock_guard guard(m_lock);
    return m_keepWarmForDictation;
}

// Checks that the needed files exist, not what they contain, and reports the first one missing. No
// value means that all were found.
std::optional<SummarizationError> SummarizationEngine::verifyModelFiles() const
{
    const QDir dir(m_modelDir);
    if (!QFileInfo(m_modelDir).isDir())
        return SummarizationError::modelNotFound(QStringLiteral("Model directory missing at ") + m_modelDir);
    // cleanPath drops a trailing slash, without which fileName() would be empty:
    // "/models/summary/" gives "summary".
    const QString folderName = QFileInfo(QDir::cleanPath(m_modelDir)).fileName();
    auto missing = [&](const QString &name) {
        return SummarizationError::modelNotFound(QStringLiteral("Missing ") + name + QStringLiteral(" in ") + folderName);
    };
    // The weights come as one file, or as shards named by an index.
    if (!dir.exists(QStringLiteral("model.safetensors"))) {
        const QString index = QStringLiteral("model.safetensors.index.json");
        if (!dir.exists(index))
            return missing(QStringLiteral("model.safetensors"));
        const QStringList shards = shardsOf(dir.filePath(index));
        // An unreadable index looks the same as an empty one, and both are reported as missing
        // weights.
        if (shards.isEmpty())
            return missing(QStringLiteral("model.safetensors"));
        for (const QString &shard : shards) {
            // Shards must be plain file names inside the model folder. A name such as
            // "../a.safetensors" is refused before the disk is asked, and is reported as missing.
            if (shard.contains(QLatin1Char('/')) || shard.startsWith(QLatin1Char('.')) || !dir.exists(shard))
                return missing(shard);
        }
    }
    for (const char *name : {"config.json", "tokenizer.json", "tokenizer_config.json"}) {
        if (!dir.exists(QLatin1String(name)))
            return missing(QLatin1String(name));
    }
    return std::nullopt;
}

std::optional<SummarizationError> SummarizationEngine::loadIfNeeded()
{
    std::unique_lock lock(m_lock);
    if (m_container && m_loadedDir == m_modelDir)
        return std::nullopt;

    if (m_loadingTask) {
        // The future is copied under the lock because the loading thread resets m_loadingTask when
        // it is done. The lock is released before get(), which blocks for the rest of the load and
        // would otherwise hold up the loader as it stores its result.
        const std::shared_future<LoadResult> task = *m_loadingTask;
        lock.unlock();
        const LoadResult &result = task.get();
        if (const auto *container = std::get_if<std::shared_ptr<LanguageModelContainer>>(&result)) {
            // A waiter can wake before the loading thread has stored the container, so it stores
            // the same one itself instead of relying on that order.
            lock.lock();
            m_container = *container;
            m_loadedDir = m_modelDir;
            return std::nullopt;
        }
        return SummarizationError::loadFailed(std::get<LanguageModelError>(result).localizedDescription());
    }

    // The lock is still held here and stays held until m_loadingTask is set, so two requests
    // cannot both decide to start a load. A failed check leaves no task behind, and the next call
    // checks the files again.
    if (auto error = verifyModelFiles())
        return error;

    QElapsedTimer clock;
    clock.start();
    // The load runs on a thread of its own and captures copies of the runtime pointer and folder,
    // not this. share() lets every waiter read the one result.
    const std::shared_future<LoadResult> task =
        std::async(std::launch::async, [runtime = m_runtime, dir = m_modelDir] { return runtime->load(dir); }).share();
    m_loadingTask = task;
    lock.unlock();

    qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] loading model from ") + m_modelDir;
    addBreadcrumb(QStringLiteral("summary model load started"), AppLog::Category::summarization);

    const LoadResult &result = task.get();
    if (const auto *container = std::get_if<std::shared_ptr<LanguageModelContainer>>(&result)) {
        const qint64 elapsed = clock.nsecsElapsed();
        qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] load done in ") + seconds(elapsed, 2) + QStringLiteral("s");
        AppLog::log(AppLog::Category::summarization, QStringLiteral("summary model loaded in ") + seconds(elapsed, 1) + QStringLiteral("s"));
        // The container is stored before the loading task is cleared, so a request arriving
        // between the two steps finds the finished model or the task and starts no second load.
        // For that moment isLoaded() and isLoading() can both be true.
        lock.lock();
        m_container = *container;
        m_loadedDir = m_modelDir;
        lock.unlock();
        addBreadcrumb(QStringLiteral("summary model load finished"), AppLog::Category::summarization);
        lock.lock();
        m_loadingTask.reset();
        return std::nullopt;
    }
    lock.lock();
    // Clearing the failed task lets the next request try again; those already waiting get this
    // error from their copy of the future.
    m_loadingTask.reset();
    return SummarizationError::loadFailed(std::get<LanguageModelError>(result).localizedDescription());
}

SummarizationResult SummarizationEngine::generateNow(const QString &prompt, const CancellationToken *cancel)
{
    if (auto error = loadIfNeeded())
        return *error;
    std::shared_ptr<LanguageModelContainer> container;
    {
        std::lock_guard guard(m_lock);
        container = m_container; // the turn keeps it alive through an unload
    }
    // An unload on another thread can come between the load and the copy above, which leaves no
    // container for this turn.
    if (!container)
        return SummarizationError::loadFailed(QStringLiteral("ModelContainer nil after load"));

    // The clock starts after loading, so the logged time covers the reply alone.
    QElapsedTimer clock;
    clock.start();
    // One independent turn: no system message, no history.
    const QList<ChatMessage> messages{ChatMessage{ChatMessage::Role::User, prompt}};
    auto reply = container->respond(messages, GenerationParameters{}, cancel);
    if (const auto *error = std::get_if<LanguageModelError>(&reply))
        return SummarizationError::generationFailed(error->localizedDescription());

    const QString text = std::get<QString>(std::move(reply));
    const qint64 elapsed = clock.nsecsElapsed();
    const QString length = QString::number(text.size());
    qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] generated ") + length + QStringLiteral(" chars in ") + seconds(elapsed, 2)
                             + QStringLiteral("s");
    AppLog::log(AppLog::Category::summarization,
                QStringLiteral("generated ") + length + QStringLiteral(" chars in ") + seconds(elapsed, 1) + QStringLiteral("s"));
    return text;
}

void SummarizationEngine::prewarmNow()
{
    if (auto error = loadIfNeeded()) {
        qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] pre-warm failed: ") + error->debugDescription();
        // A pre-warm returns no result to its caller, so the reporter is where its failure goes;
        // generateNow() returns the error instead.
        m_reportError(ReportedError{QStringLiteral("SummarizationError"), error->localizedDescription()}, AppLog::Category::summarization,
                      QVariantMap{{QStringLiteral("phase"), QStringLiteral("prewarm")}});
        return;
    }
    qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] pre-warm complete");
}

void SummarizationEngine::unload()
{
    std::shared_ptr<LanguageModelContainer> dropped;
    {
        std::lock_guard guard(m_lock);
        if (!m_container)
            return;
        // The reference is moved out under the lock but released after it, so freeing a large
        // model does not block other threads that need m_lock.
        dropped = std::move(m_container);
        m_container.reset();
        m_loadedDir.reset();
    }
    dropped.reset(); // a running turn still holds its own reference
    // This follows the reset so that, when no turn holds the container, the model is already gone
    // when the runtime releases its cache.
    m_runtime->releaseCachedMemory();
    qCInfo(lcSummarization).noquote() << QStringLiteral("[SummarizationEngine] unloaded");
    AppLog::log(AppLog::Category::summarization, QStringLiteral("summary model unloaded"));
}

void SummarizationEngine::unloadUnlessKeptWarmNow()
{
    if (keepWarmForDictation())
        return;
    unload();
}

void SummarizationEngine::setKeepWarmForDictationNow(bool keepWarm)
{
    {
        std::lock_guard guard(m_lock);
        m_keepWarmForDictation = keepWarm;
    }
    // m_lock is not recursive and both branches lock it again, so the block above has to end
    // first.
    if (keepWarm)
        prewarmNow();
    else
        unload();
}
