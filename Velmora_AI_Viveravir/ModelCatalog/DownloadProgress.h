#pragma once

#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/ModelDownloadState.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the download's small views (the main view's chip, the summarize
// invitation, the quick-access card) read of the two model downloads and ask
// of them. The application's is the download state itself
// (ModelDownloadStateProgress); the reference build and the view tests drive
// one of their own.
class DownloadProgress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Download progress comes from C++")
    Q_PROPERTY(bool summaryReady READ summaryReady NOTIFY changed)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY changed)

public:
    using EngineStatus = ModelDownloadState::EngineStatus;
    using FailureReason = ModelDownloadState::FailureReason;
    using QObject::QObject;

    // The speech model is on disk: recording may start.
    virtual bool transcriptionReady() const = 0;
    virtual EngineStatus transcriptionStatus() const = 0;
    virtual EngineStatus summaryStatus() const = 0;
    bool summaryReady() const { return summaryStatus() == EngineStatus::complete; }
    // Both models are on disk.
    virtual bool isComplete() const = 0;
    virtual bool isPaused() const = 0;
    virtual double transcriptionProgress() const = 0;
    virtual double summaryProgress() const = 0;
    // The summary model's progress carried forward from its last report to `at`.
    virtual double estimatedSummaryProgress(const QDateTime &at) const = 0;
    virtual std::optional<FailureReason> failure() const = 0;
    virtual qint64 summaryBytes() const = 0;
    virtual double summaryBytesPerSecond() const = 0;

    // Per engine, as the model-download page lists them: every engine the
    // catalog has, in its order.
    virtual QList<ModelEngine> engines() const { return allModelEngines(); }
    virtual EngineStatus status(ModelEngine engine) const
    {
        return engine == ModelEngine::summary ? summaryStatus() : transcriptionStatus();
    }
    virtual qint64 bytes(ModelEngine engine) const = 0;
    virtual double bytesPerSecond(ModelEngine engine) const = 0;
    // The displayed fraction, carried forward from the last report to `at`.
    virtual double estimatedProgress(ModelEngine engine, const QDateTime &at) const = 0;
    // The catalog's expected total of the engine's files.
    virtual qint64 expectedBytes(ModelEngine engine) const = 0;
    // A resumed download is finding its place again.
    virtual bool isResumingActiveEngine() const = 0;

    // Starts the downloads unless they are complete or already running.
    virtual void startIfNeeded() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void retry() = 0;
    // The user deleted the summary model and it is not on its way back.
    virtual bool summaryRemoved() const { return false; }
    // Fetches the summary model again after the user deleted it.
    virtual void downloadSummary() {}

signals:
    void changed();
};

// The application's model downloads as progress.
class ModelDownloadStateProgress final : public DownloadProgress
{
    Q_OBJECT

public:
    explicit ModelDownloadStateProgress(ModelDownloadState &state, QObject *parent = nullptr);

    ModelDownloadState &state() const { return m_state; }

    bool transcriptionReady() const override { return m_state.transcriptionReady(); }
    EngineStatus transcriptionStatus() const override { return m_state.transcriptionStatus(); }
    EngineStatus summaryStatus() const override { return m_state.summaryStatus(); }
    bool isComplete() const override { return m_state.isComplete(); }
    bool isPaused() const override { return m_state.isPaused(); }
    double transcriptionProgress() const override { return m_state.transcriptionProgress(); }
    double summaryProgress() const override { return m_state.summaryProgress(); }
    double estimatedSummaryProgress(const QDateTime &at) const override { return m_state.estimatedSummaryProgress(at); }
    std::optional<FailureReason> failure() const override { return m_state.failure(); }
    qint64 summaryBytes() const override { return m_state.summaryBytes(); }
    double summaryBytesPerSecond() const override { return m_state.summaryBytesPerSecond(); }
    qint64 bytes(ModelEngine engine) const override { return m_state.bytes(engine); }
    double bytesPerSecond(ModelEngine engine) const override
    {
        return engine == ModelEngine::summary ? m_state.summaryBytesPerSecond() : m_state.transcriptionBytesPerSecond();
    }
    double estimatedProgress(ModelEngine engine, const QDateTime &at) const override { return m_state.estimatedProgress(engine, at); }
    qint64 expectedBytes(ModelEngine engine) const override { return m_state.folders().catalog().entry(engine).approxBytes; }
    bool isResumingActiveEngine() const override { return m_state.isResumingActiveEngine(); }
    void startIfNeeded() override { m_state.startIfNeeded(); }
    void pause() override { m_state.pause(); }
    void resume() override { m_state.resume(); }
    void retry() override { m_state.retry(); }
    bool summaryRemoved() const override
    {
        return m_state.isRemoved(ModelEngine::summary) && !m_state.engineFilesPresent(ModelEngine::summary);
    }
    void downloadSummary() override { m_state.downloadModel(ModelEngine::summary); }

private:
    ModelDownloadState &m_state;
};
