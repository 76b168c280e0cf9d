#pragma once

#include "ModelCatalog/DownloadProgress.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Model downloads that stand where they are put: the progress of each model,
// the summary model's status, a failure, and the pause, resume and retry
// asked of it (noted in `calls`; pause and resume also act).
class MockDownloadProgress : public DownloadProgress
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double transcriptionProgress READ transcriptionProgress WRITE setTranscriptionProgress NOTIFY changed)
    Q_PROPERTY(double summaryProgress READ summaryProgress WRITE setSummaryProgress NOTIFY changed)
    // Bytes as a number QML can write.
    Q_PROPERTY(double summaryBytes READ summaryBytesValue WRITE setSummaryBytesValue NOTIFY changed)
    Q_PROPERTY(double summaryBytesPerSecond READ summaryBytesPerSecond WRITE setSummaryBytesPerSecond NOTIFY changed)
    Q_PROPERTY(bool paused READ isPaused NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QStringList calls READ calls NOTIFY changed)

public:
    explicit MockDownloadProgress(QObject *parent = nullptr);

    bool transcriptionReady() const override { return m_transcription >= 1.0; }
    EngineStatus transcriptionStatus() const override
    {
        return m_transcription >= 1.0 ? EngineStatus::complete : EngineStatus::downloading;
    }
    EngineStatus summaryStatus() const override;
    bool isComplete() const override { return m_transcription >= 1.0 && m_summary >= 1.0; }
    bool isPaused() const override { return m_paused; }
    double transcriptionProgress() const override { return m_transcription; }
    double summaryProgress() const override { return m_summary; }
    double estimatedSummaryProgress(const QDateTime &) const override { return m_summary; }
    std::optional<FailureReason> failure() const override { return m_failure; }
    qint64 summaryBytes() const override { return m_bytes; }
    double summaryBytesPerSecond() const override { return m_bytesPerSecond; }
    qint64 bytes(ModelEngine engine) const override { return engine == ModelEngine::summary ? m_bytes : m_transcriptionBytes; }
    double bytesPerSecond(ModelEngine engine) const override { return engine == ModelEngine::summary ? m_bytesPerSecond : 0; }
    double estimatedProgress(ModelEngine engine, const QDateTime &) const override
    {
        return engine == ModelEngine::summary ? m_summary : m_transcription;
    }
    qint64 expectedBytes(ModelEngine engine) const override { return engine == ModelEngine::summary ? m_summaryTotal : m_transcriptionTotal; }
    bool isResumingActiveEngine() const override { return false; }
    void startIfNeeded() override;
    void pause() override;
    void resume() override;
    void retry() override;

    void setTranscriptionProgress(double p);
    void setSummaryProgress(double p);
    void setSummaryBytes(qint64 bytes);
    double summaryBytesValue() const { return double(m_bytes); }
    void setSummaryBytesValue(double bytes) { setSummaryBytes(qint64(bytes)); }
    void setSummaryBytesPerSecond(double bps);
    bool failed() const { return m_failure.has_value(); }
    QStringList calls() const { return m_calls; }
    // The summary model's download stopped on a lost connection.
    Q_INVOKABLE void failOnNetwork();

private:
    void note(const QString &call);

    double m_transcription = 1.0;
    qint64 m_transcriptionTotal = 30'000'000;
    qint64 m_transcriptionBytes = 30'000'000;
    qint64 m_summaryTotal = 1'200'000'000;
    double m_summary = 0.0;
    qint64 m_bytes = 0;
    double m_bytesPerSecond = 0;
    bool m_paused = false;
    std::optional<FailureReason> m_failure;
    QStringList m_calls;
};
