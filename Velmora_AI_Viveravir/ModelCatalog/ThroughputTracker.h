#pragma once

#include <QDateTime>

// Smoothed download rate from successive byte counts (exponential moving
// average, the newest sample weighing 0.3). One per engine download run.
class ThroughputTracker
{
public:
    ThroughputTracker(const QDateTime &createdAt, qint64 baselineBytes)
        : m_lastSampleTime(createdAt)
        , m_lastCompleted(baselineBytes)
    {
    }

    // Feeds the completed byte count at `now`; samples closer than 0.1 s to
    // the last accepted one are ignored. Returns bytes per second.
    double update(qint64 completedBytes, const QDateTime &now)
    {
        const double since = double(m_lastSampleTime.msecsTo(now)) / 1000.0;
        if (since < 0.1)
            return m_smoothed;
        const double rate = since > 0 ? double(std::max<qint64>(completedBytes - m_lastCompleted, 0)) / since : 0;
        m_smoothed = m_smoothed == 0 ? rate : alpha * rate + (1 - alpha) * m_smoothed;
        m_lastSampleTime = now;
        m_lastCompleted = completedBytes;
        return m_smoothed;
    }

    double smoothed() const { return m_smoothed; }

    static constexpr double alpha = 0.3;

private:
    QDateTime m_lastSampleTime;
    qint64 m_lastCompleted;
    double m_smoothed = 0;
};
