#pragma once

#include "MeetingDetection/MeetingDetections.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A detection that appears when a test or gallery says so; snoozes, mutes
// and withdrawals are noted in `calls` (mute and withdraw also clear it).
class MockMeetingDetections : public MeetingDetections
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool detected READ detected NOTIFY currentDetectionChanged)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit MockMeetingDetections(QObject *parent = nullptr);

    std::optional<Detection> currentDetection() const override { return m_detection; }
    void clearDetection() override;
    void snooze(const QString &bundleID) override;
    void muteApp(const QString &bundleID) override;

    bool detected() const { return m_detection.has_value(); }
    QStringList calls() const { return m_calls; }
    // A meeting in `appName` (bundle `bundleID`), in a browser tab named `context` when not empty.
    Q_INVOKABLE void detect(const QString &appName, const QString &bundleID, const QString &context = QString());

signals:
    void callsChanged();

private:
    void note(const QString &call);

    std::optional<Detection> m_detection;
    QStringList m_calls;
    int m_count = 0;
};
