#pragma once

#include "MeetingApp.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class UserDefaults;

// The one record of meeting detection: the user's preferences (on or off,
// the dismissed promotion card, the muted applications) and what this run
// has seen (pause, accessibility, the meeting detected and not yet acted
// on, snoozes). It decides nothing; the detector and the banners read and
// write it on the main thread.
class MeetingDetectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the application")
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool dismissedPromoCard READ dismissedPromoCard WRITE setDismissedPromoCard NOTIFY dismissedPromoCardChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(QStringList excludedBundleIDs READ excludedBundleIDList NOTIFY excludedBundleIDsChanged)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted WRITE setAccessibilityTrusted NOTIFY accessibilityTrustedChanged)
    Q_PROPERTY(bool hasCurrentDetection READ hasCurrentDetection NOTIFY currentDetectionChanged)
    Q_PROPERTY(QString currentDetectionAppName READ currentDetectionAppName NOTIFY currentDetectionChanged)
    Q_PROPERTY(double snoozeDuration READ snoozeDuration WRITE setSnoozeDuration NOTIFY snoozeDurationChanged)
    Q_PROPERTY(bool shouldShowPromoCard READ shouldShowPromoCard NOTIFY promoCardChanged)

public:
    struct Keys
    {
        static constexpr const char *enabled = "meetingDetection.enabled";
        static constexpr const char *dismissedPromoCard = "meetingDetection.dismissedPromoCard";
        static constexpr const char *excludedBundleIDs = "meetingDetection.excludedBundleIDs";
    };

    // One detected meeting.
    struct Detection
    {
        DetectedApp app;
        std::optional<QString> context; // "Google Meet", "Zoom", "Teams" for a browser tab
        QDateTime detectedAt;
        bool operator==(const Detection &) const = default;
    };

    // Half an hour: what the dismiss buttons promise ("snooze for 30 minutes").
    static constexpr double defaultSnoozeSeconds = 1800.0;

    MeetingDetectionState(UserDefaults &defaults, std::function<QDateTime()> clock, bool accessibilityTrusted,
                          QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool dismissedPromoCard() const { return m_dismissedPromoCard; }
    void setDismissedPromoCard(bool dismissed);
    bool paused() const { return m_paused; }
    void setPaused(bool paused);

    const QSet<QString> &excludedBundleIDs() const { return m_excluded; }
    QStringList excludedBundleIDList() const;
    void setExcludedBundleIDs(const QSet<QString> &ids);
    Q_INVOKABLE void setExcluded(bool excluded, const QString &bundleID);
    Q_INVOKABLE bool isExcluded(const QString &bundleID) const { return m_excluded.contains(bundleID); }
    Q_INVOKABLE bool isAllowed(const QString &bundleID) const { return !isExcluded(bundleID); }

    bool accessibilityTrusted() const { return m_accessibilityTrusted; }
    void setAccessibilityTrusted(bool trusted);

    const std::optional<Detection> &currentDetection() const { return m_currentDetection; }
    void setCurrentDetection(const std::optional<Detection> &detection);
    bool hasCurrentDetection() const { return m_currentDetection.has_value(); }
    QString currentDetectionAppName() const { return m_currentDetection ? m_currentDetection->app.displayName : QString(); }

    const QHash<QString, QDateTime> &snoozedBundleIDs() const { return m_snoozed; }
    const QSet<QString> &mutedBundleIDs() const { return m_muted; }
    double snoozeDuration() const { return m_snoozeDuration; }
    void setSnoozeDuration(double seconds);

    // Snoozed while less than snoozeDuration has passed since the last snooze
    // (a snooze stamped in the future counts as snoozed).
    Q_INVOKABLE bool isSnoozed(const QString &bundleID) const;
    // Stamps the snooze now; the current detection stays.
    Q_INVOKABLE void snooze(const QString &bundleID);
    // Excludes the application for good and drops its current detection.
    Q_INVOKABLE void muteApp(const QString &bundleID);
    Q_INVOKABLE void clearSnoozesAndMutes();
    bool shouldShowPromoCard() const { return !m_enabled && !m_dismissedPromoCard; }

    QDateTime now() const { return m_clock(); }

signals:
    void enabledChanged();
    void dismissedPromoCardChanged();
    void pausedChanged();
    void excludedBundleIDsChanged();
    void accessibilityTrustedChanged();
    void currentDetectionChanged();
    void snoozedBundleIDsChanged();
    void snoozeDurationChanged();
    void promoCardChanged();

private:
    void persistExcludedBundleIDs();

    UserDefaults &m_defaults;
    std::function<QDateTime()> m_clock;
    bool m_enabled = true;
    bool m_dismissedPromoCard = false;
    bool m_paused = false;
    QSet<QString> m_excluded;
    bool m_accessibilityTrusted = false;
    std::optional<Detection> m_currentDetection;
    QHash<QString, QDateTime> m_snoozed;
    QSet<QString> m_muted;
    double m_snoozeDuration = defaultSnoozeSeconds;
};
