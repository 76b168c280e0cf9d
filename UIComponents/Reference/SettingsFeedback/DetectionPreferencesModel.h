#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MockMeetingDetections;
Q_MOC_INCLUDE("Mocks/MockMeetingDetections.h")

// The reference build's meeting-detection preferences: the four watched
// applications with their switches, and the accessibility check the two
// browsers need. The check is a poll that always finds access granted here;
// it runs on one timer while the page is shown.
class DetectionPreferencesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MockMeetingDetections *detection READ detection WRITE setDetection NOTIFY detectionChanged)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted WRITE setAccessibilityTrusted NOTIFY accessibilityTrustedChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    // [{title, bundleID, needsAccessibility}], two to a row in this order.
    Q_PROPERTY(QVariantList apps READ apps CONSTANT)
    // Bumped whenever an application's switch may have changed.
    Q_PROPERTY(int switchesRevision READ switchesRevision NOTIFY switchesChanged)

public:
    static constexpr int pollIntervalMs = 500;

    explicit DetectionPreferencesModel(QObject *parent = nullptr);

    MockMeetingDetections *detection() const { return m_detection; }
    void setDetection(MockMeetingDetections *detection);
    bool accessibilityTrusted() const { return m_trusted; }
    void setAccessibilityTrusted(bool trusted);
    bool polling() const { return m_poll.isActive(); }
    QVariantList apps() const;
    int switchesRevision() const { return m_revision; }

    Q_INVOKABLE bool isAppEnabled(const QString &bundleID) const;
    // A browser cannot be switched on while access is missing; switching off
    // always goes through. False when the switch stays as it was.
    Q_INVOKABLE bool setAppEnabled(bool enabled, const QString &bundleID);
    // Restarting never leaves a second poll running.
    Q_INVOKABLE void startPolling();
    Q_INVOKABLE void stopPolling();
    // One tick of the poll: access counts as granted.
    void poll();

signals:
    void detectionChanged();
    void accessibilityTrustedChanged();
    void pollingChanged();
    void switchesChanged();

private:
    QPointer<MockMeetingDetections> m_detection;
    QMetaObject::Connection m_switchConnection;
    QTimer m_poll;
    bool m_trusted = true;
    int m_revision = 0;
};
