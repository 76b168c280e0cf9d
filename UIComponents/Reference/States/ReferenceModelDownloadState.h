#pragma once

#include "Foundation/DelayScheduler.h"
#include "ModelCatalog/DownloadProgress.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The reference build's model downloads: the application's download view of
// the transcription and summary models, advanced on a fixed timetable over
// two mock sizes. Nothing is fetched or stored. A new state is finished;
// a run is seen after resetForFreshStart() and resume() (or retry()).
class ReferenceModelDownloadState : public DownloadProgress
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(double transcriptionProgress READ transcriptionProgress NOTIFY changed)
    Q_PROPERTY(double summaryProgress READ summaryProgress NOTIFY changed)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // "queued", "downloading", ... as the status names read.
    Q_PROPERTY(QString transcriptionStatusName READ transcriptionStatusName NOTIFY changed)
    Q_PROPERTY(QString summaryStatusName READ summaryStatusName NOTIFY changed)
public:
    static constexpr std::chrono::milliseconds tick{50};
    static constexpr int ticksPerEngine = 24;
    static constexpr qint64 transcriptionSize = 482'000'000;
    static constexpr qint64 summarySize = 3'614'000'000;

    struct Dependencies
    {
        DelayScheduler *scheduler = nullptr;  // the main thread's timers when none
        std::function<QDateTime()> now;       // the system clock when empty
    };

    explicit ReferenceModelDownloadState(QObject *parent = nullptr);
    explicit ReferenceModelDownloadState(Dependencies deps, QObject *parent = nullptr);
    ~ReferenceModelDownloadState() override;

    // The mock's two engines, in the order a run takes them.
    static const QList<ModelEngine> &mockEngines();
    static qint64 mockSize(ModelEngine engine);
    // The engine's share of the two sizes.
    static double weight(ModelEngine engine);

    bool transcriptionReady() const override { return m_status[0] == EngineStatus::complete; }
    EngineStatus transcriptionStatus() const override { return m_status[0]; }
    EngineStatus summaryStatus() const override { return m_status[1]; }
    bool isComplete() const override { return m_complete; }
    bool isPaused() const override { return m_paused; }
    double transcriptionProgress() const override { return m_progress[0]; }
    double summaryProgress() const override { return m_progress[1]; }
    double estimatedSummaryProgress(const QDateTime &) const override { return m_progress[1]; }
    std::optional<FailureReason> failure() const override { return m_failure; }
    qint64 summaryBytes() const override { return m_bytes[1]; }
    double summaryBytesPerSecond() const override { return m_speed[1]; }
    QList<ModelEngine> engines() const override { return mockEngines(); }
    qint64 bytes(ModelEngine engine) const override;
    double bytesPerSecond(ModelEngine engine) const override;
    double estimatedProgress(ModelEngine engine, const QDateTime &) const override { return progress(engine); }
    qint64 expectedBytes(ModelEngine engine) const override { return mockSize(engine); }
    bool isResumingActiveEngine() const override { return m_resumingActive; }
    Q_INVOKABLE void startIfNeeded() override;
    Q_INVOKABLE void pause() override;
    Q_INVOKABLE void resume() override;
    Q_INVOKABLE void retry() override;

    // Both engines back to zero and queued, no run.
    Q_INVOKABLE void resetForFreshStart();
    // A screen showing a failed download sets it; retry() clears it.
    void setFailure(ModelEngine engine, const FailureReason &reason);
    // Clamped to 0...1.
    void setProgress(double value, ModelEngine engine);

    double progress(ModelEngine engine) const;
    double overallProgress() const;
    static constexpr qint64 totalBytes() { return transcriptionSize + summarySize; }
    qint64 downloadedBytes() const { return m_bytes[0] + m_bytes[1]; }
    double bytesPerSecond() const { return m_speed[0] + m_speed[1]; }
    std::optional<QDateTime> lastThroughputTimestamp() const { return m_lastThroughput; }
    bool running() const { return bool(m_task); }
    QString transcriptionStatusName() const;
    QString summaryStatusName() const;

private:
    struct Run;
    static int slot(ModelEngine engine) { return engine == ModelEngine::summary ? 1 : 0; }
    void beginEngine(const std::shared_ptr<Run> &run);
    void step(const std::shared_ptr<Run> &run);
    void tickOnce(const std::shared_ptr<Run> &run);
    void wakeLater(const std::shared_ptr<Run> &run, std::chrono::milliseconds delay);
    void endRun(const std::shared_ptr<Run> &run);
    void cancelRun();

    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;

    std::array<double, 2> m_progress{1.0, 1.0};
    std::array<EngineStatus, 2> m_status{EngineStatus::complete, EngineStatus::complete};
    bool m_paused = false;
    bool m_complete = true;
    std::optional<FailureReason> m_failure;
    bool m_resumingActive = false;
    std::array<qint64, 2> m_bytes{transcriptionSize, summarySize};
    std::array<double, 2> m_speed{0, 0};
    std::optional<QDateTime> m_lastThroughput;

    // The running simulation; cleared by pause, reset and the run's end.
    std::shared_ptr<Run> m_task;
    // Expires with the state; pending wake-ups check it.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
