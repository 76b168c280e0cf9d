#include "Mocks/MockDownloadProgress.h"

MockDownloadProgress::MockDownloadProgress(QObject *parent) : DownloadProgress(parent) {}

MockDownloadProgress::EngineStatus MockDownloadProgress::summaryStatus() const
{
    if (m_failure)
        return EngineStatus::failed;
    if (m_summary >= 1.0)
        return EngineStatus::complete;
    if (m_paused)
        return EngineStatus::paused;
    return m_summary > 0 ? EngineStatus::downloading : EngineStatus::queued;
}

void MockDownloadProgress::startIfNeeded()
{
    note(QStringLiteral("startIfNeeded"));
}

void MockDownloadProgress::pause()
{
    note(QStringLiteral("pause"));
    m_paused = true;
    emit changed();
}

void MockDownloadProgress::resume()
{
    note(QStringLiteral("resume"));
    m_paused = false;
    emit changed();
}

void MockDownloadProgress::retry()
{
    note(QStringLiteral("retry"));
    m_failure.reset();
    emit changed();
}

void MockDownloadProgress::setTranscriptionProgress(double p)
{
    m_transcription = p;
    emit changed();
}

void MockDownloadProgress::setSummaryProgress(double p)
{
    m_summary = p;
    emit changed();
}

void MockDownloadProgress::setSummaryBytes(qint64 bytes)
{
    m_bytes = bytes;
    emit changed();
}

void MockDownloadProgress::setSummaryBytesPerSecond(double bps)
{
    m_bytesPerSecond = bps;
    emit changed();
}

void MockDownloadProgress::failOnNetwork()
{
    m_failure = FailureReason::network();
    emit changed();
}

void MockDownloadProgress::note(const QString &call)
{
    m_calls << call;
}
