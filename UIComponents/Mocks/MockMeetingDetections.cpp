#include "Mocks/MockMeetingDetections.h"

MockMeetingDetections::MockMeetingDetections(QObject *parent) : MeetingDetections(parent) {}

void MockMeetingDetections::clearDetection()
{
    note(QStringLiteral("clear"));
    if (!m_detection)
        return;
    m_detection.reset();
    emit currentDetectionChanged();
}

void MockMeetingDetections::snooze(const QString &bundleID)
{
    note(QStringLiteral("snooze ") + bundleID);
}

void MockMeetingDetections::muteApp(const QString &bundleID)
{
    note(QStringLiteral("mute ") + bundleID);
    if (m_detection && m_detection->app.bundleID == bundleID) {
        m_detection.reset();
        emit currentDetectionChanged();
    }
}

void MockMeetingDetections::detect(const QString &appName, const QString &bundleID, const QString &context)
{
    Detection d;
    d.app.displayName = appName;
    d.app.bundleID = bundleID;
    if (!context.isEmpty())
        d.context = context;
    // Distinct times, so each detection is a new offer.
    d.detectedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++m_count, Qt::UTC);
    m_detection = d;
    emit currentDetectionChanged();
}

void MockMeetingDetections::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}
