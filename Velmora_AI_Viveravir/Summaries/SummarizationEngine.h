#pragma once

#include "Platform/LanguageModel/LanguageModelRuntime.h"
#include "Foundation/CrashReporting.h"
#include "Summaries/SummarizationError.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

using SummarizationResult = std::variant<QString, SummarizationError>;

// Owns the local language model that writes summaries and dictation
// clean-ups: loads it from its folder on first use (one load at a time, shared
// by every request that arrives meanwhile), runs one independent chat turn per
// request and drops the model again when asked. There is one per process.
class SummarizationEngine
{
public:
    using ErrorReporter = std::function<void(const ReportedError &, AppLog::Category, const QVariantMap &)>;

    SummarizationEngine(QString modelDir, std::shared_ptr<LanguageModelRuntime> runtime, ErrorReporter reportError = captureError);
    ~SummarizationEngine();
    SummarizationEngine(const SummarizationEngine &) = delete;
    SummarizationEngine &operator=(const SummarizationEngine &) = delete;

    // Asynchronous forms, run on the engine's own threads.
    QFuture<void> prewarm();
    // The whole reply, unchanged. Cancelling the token asks the runtime to end the turn.
    QFuture<SummarizationResult> generate(const QString &prompt, std::shared_ptr<CancellationToken> cancel = {});
    QFuture<void> setKeepWarmForDictation(bool keepWarm);
    QFuture<void> unloadUnlessKeptWarm();

    // The blocking steps behind them; callable from any thread.
    void prewarmNow();
    SummarizationResult generateNow(const QString &prompt, const CancellationToken *cancel = nullptr);
    void setKeepWarmForDictationNow(bool keepWarm);
    void unloadUnlessKeptWarmNow();
    std::optional<SummarizationError> loadIfNeeded();
    std::optional<SummarizationError> verifyModelFiles() const;

    QString modelDir() const { return m_modelDir; }
    bool isLoaded() const;
    bool isLoading() const;
    bool keepWarmForDictation() const;

private:
    using LoadResult = std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError>;

    void unload();

    const QString m_modelDir;
    const std::shared_ptr<LanguageModelRuntime> m_runtime;
    const ErrorReporter m_reportError;

    mutable std::mutex m_lock;
    std::shared_ptr<LanguageModelContainer> m_container;
    std::optional<QString> m_loadedDir;
    std::optional<std::shared_future<LoadResult>> m_loadingTask;
    bool m_keepWarmForDictation = false;

    QThreadPool m_pool;
};
