#pragma once

#include "Foundation/DelayScheduler.h"
#include "ModelCatalog/DownloadProgress.h"

#include <QDateTime>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Model downloads with nothing fetched or stored. Scripted (made in QML, for
// the tests) they stand where they are put: the progress of each model, the
// summary model's status, a failure, and the pause, resume and retry asked
// of them (noted in `calls`; pause and resume also act). Live (the
// gallery's) they are the transcription and summary models over two mock
// sizes, advanced on a fixed timetable: a new one is finished, and a run is
// seen after resetForFreshStart() and resume() (or retry()).
class MockDownloadProgress : public DownloadProgress
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double transcriptionProgress READ transcriptionProgress WRITE setTranscriptionProgress NOTIFY changed)
    Q_PROPERTY(double summaryProgress READ summaryProgress WRITE setSummaryProgress NOTIFY changed)
    // Bytes as a number QML can write.
    Q_PROPERTY(double summaryBytes READ summaryBytesValue WRITE setSummaryBytesValue NOTIFY changed)
    Q_PROPERTY(double summaryBytesPerSecond READ summaryBytesPerSecond WRITE setSummaryBytesPerSecond NOTIFY changed)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY changed)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // "queued", "downloading", ... as the status names read.
    Q_PROPERTY(QString transcriptionStatusName READ transcriptionStatusName NOTIFY changed)
    Q_PROPERTY(QString summaryStatusName READ summaryStatusName NOTIFY changed)
    Q_PROPERTY(QStringList calls READ calls NOTIFY changed)

public:
    // The live timetable and sizes.
    static constexpr std::chrono::milliseconds tick{50};
    static constexpr int ticksPerEngine = 24;
    static constexpr qint64 transcriptionSize = 482'000'000;
    static constexpr qint64 summarySize = 3'614'000'000;

    struct Live
    {
        DelayScheduler *scheduler = nullptr;  // the main thread's timers when none
        std::function<QDateTime()> now;       // the system clock when empty
    };

    // Scripted.
    explicit MockDownloadProgress(QObject *parent = nullptr);
    // Live.
    explicit MockDownloadProgress(Live live, QObject *parent = nullptr);
    ~MockDownloadProgress() override;

    // The live run's two engines, in the order a run takes them.
    static const QList<ModelEngine> &mockEngines();
    static qint64 mockSize(ModelEngine engine);
    // The engine's share of the two live sizes.
    static double weight(ModelEngine engine);
    static constexpr qint64 totalBytes() { return transcriptionSize + summarySize; }

    bool transcriptionReady() const override { return transcriptionStatus() == EngineStatus::complete; }
    EngineStatus transcriptionStatus() const override;
    EngineStatus summaryStatus() const override;
    bool isComplete() const override;
    bool isPaused() const override { return m_paused; }
    double transcriptionProgress() const override { return m_progress[0]; }
    double summaryProgress() const override { return m_progress[1]; }
    double estimatedSummaryProgress(const QDateTime &) const override { return m_progress[1]; }
    std::optional<FailureReason> failure() const override { return m_failure; }
    qint64 summaryBytes() const override { return m_bytes[1]; }
    double summaryBytesPerSecond() const override { return m_speed[1]; }
    QList<ModelEngine> engines() const override;
    qint64 bytes(ModelEngine engine) const override;
    double bytesPerSecond(ModelEngine engine) const override;
    double estimatedProgress(ModelEngine engine, const QDateTime &) const override { return progress(engine); }
    qint64 expectedBytes(ModelEngine engine) const override;
    bool isResumingActiveEngine() const override { return m_resumingActive; }
    Q_INVOKABLE void startIfNeeded() override;
    Q_INVOKABLE void pause() override;
    Q_INVOKABLE void resume() override;
    Q_INVOKABLE void retry() override;

    void setTranscriptionProgress(double p);
    void setSummaryProgress(double p);
    void setSummaryBytes(qint64 bytes);
    double summaryBytesValue() const { return double(m_bytes[1]); }
    void setSummaryBytesValue(double bytes) { setSummaryBytes(qint64(bytes)); }
    void setSummaryBytesPerSecond(double bps);
    bool failed() const { return m_failure.has_value(); }
    QStringList calls() const { return m_calls; }
    // The summary model's download stopped on a lost connection.
    Q_INVOKABLE void failOnNetwork();

    // Both engines back to zero and queued, no run.
    Q_INVOKABLE void resetForFreshStart();
    // A screen showing a failed download sets it; retry() clears it.
    void setFailure(ModelEngine engine, const FailureReason &reason);
    // Clamped to 0...1.
    void setProgress(double value, ModelEngine engine);

    double progress(ModelEngine engine) const;
    // Each engine's progress weighted by its size.
    double overallProgress() const;
    qint64 downloadedBytes() const { return m_bytes[0] + m_bytes[1]; }
    double bytesPerSecond() const { return m_speed[0] + m_speed[1]; }
    std::optional<QDateTime> lastThroughputTimestamp() const { return m_lastThroughput; }
    bool running() const { return bool(m_task); }
    QString transcriptionStatusName() const;
    QString summaryStatusName() const;

private:
    struct Run;
    static int slot(ModelEngine engine) { return engine == ModelEngine::summary ? 1 : 0; }
    // Live, an engine the run does not take has nothing.
    bool has(ModelEngine engine) const { return !m_live || mockSize(engine) > 0; }
    void note(const QString &call);
    void beginEngine(const std::shared_ptr<Run> &run);
    void step(const std::shared_ptr<Run> &run);
    void tickOnce(const std::shared_ptr<Run> &run);
    void wakeLater(const std::shared_ptr<Run> &run, std::chrono::milliseconds delay);
    void endRun(const std::shared_ptr<Run> &run);
    void cancelRun();

    bool m_live = false;
    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;

    // Scripted: the transcription model is in, the summary model not begun.
    std::array<qint64, 2> m_sizes{30'000'000, 1'200'000'000};
    std::array<double, 2> m_progress{1.0, 0.0};
    std::array<qint64, 2> m_bytes{30'000'000, 0};
    std::array<double, 2> m_speed{0, 0};
    // Live only: the statuses a run walks through, and whether it finished.
    std::array<EngineStatus, 2> m_status{EngineStatus::complete, EngineStatus::complete};
    bool m_complete = true;
    bool m_paused = false;
    std::optional<FailureReason> m_failure;
    bool m_resumingActive = false;
    std::optional<QDateTime> m_lastThroughput;
    QStringList m_calls;

    // The running simulation; cleared by pause, reset and the run's end.
    std::shared_ptr<Run> m_task;
    // Expires with the object; pending wake-ups check it.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
