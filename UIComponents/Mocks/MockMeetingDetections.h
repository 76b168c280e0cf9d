#pragma once

#include "MeetingDetection/MeetingApp.h"
#include "MeetingDetection/MeetingDetections.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>

class UserDefaults;

// A meeting detection that exists only when a test or a screen sets one,
// with the switches the settings show (detection on, the promotion card, one
// per application). Scripted (made in QML, for the tests) the switches live
// in memory and each detection gets a time of its own; live (the gallery's)
// they are kept in the reference build's preferences and detections carry
// the clock's time. Snoozes and mutes last as long as the object and, with
// clears, are noted in `calls`. The meeting banners read it as they read the
// application's detection.
class MockMeetingDetections : public MeetingDetections
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hasEverBeenEnabled READ hasEverBeenEnabled WRITE setHasEverBeenEnabled NOTIFY hasEverBeenEnabledChanged)
    Q_PROPERTY(bool dismissedPromoCard READ dismissedPromoCard WRITE setDismissedPromoCard NOTIFY dismissedPromoCardChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool zoomEnabled READ zoomEnabled WRITE setZoomEnabled NOTIFY appSwitchesChanged)
    Q_PROPERTY(bool teamsEnabled READ teamsEnabled WRITE setTeamsEnabled NOTIFY appSwitchesChanged)
    Q_PROPERTY(bool chromeEnabled READ chromeEnabled WRITE setChromeEnabled NOTIFY appSwitchesChanged)
    Q_PROPERTY(bool safariEnabled READ safariEnabled WRITE setSafariEnabled NOTIFY appSwitchesChanged)
    Q_PROPERTY(bool showsPromoCard READ showsPromoCard NOTIFY promoCardChanged)
    Q_PROPERTY(bool detected READ detected NOTIFY currentDetectionChanged)
    Q_PROPERTY(QString detectedAppName READ detectedAppName NOTIFY currentDetectionChanged)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    struct Keys
    {
        static constexpr const char *enabled = "meetingDetection.enabled";
        static constexpr const char *hasEverBeenEnabled = "meetingDetection.hasEverBeenEnabled";
        static constexpr const char *dismissedPromoCard = "meetingDetection.dismissedPromoCard";
        static constexpr const char *zoom = "meetingDetection.zoom";
        static constexpr const char *teams = "meetingDetection.teams";
        static constexpr const char *chrome = "meetingDetection.chrome";
        static constexpr const char *safari = "meetingDetection.safari";
    };

    // Scripted: switches in memory at their defaults.
    explicit MockMeetingDetections(QObject *parent = nullptr);
    // Live: switches in `defaults`; clock: the system's when empty.
    explicit MockMeetingDetections(UserDefaults &defaults, std::function<QDateTime()> clock = {},
                                   QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    // Turning detection on also marks it as once enabled.
    void setEnabled(bool enabled);
    bool hasEverBeenEnabled() const { return m_hasEverBeenEnabled; }
    void setHasEverBeenEnabled(bool value);
    bool dismissedPromoCard() const { return m_dismissedPromoCard; }
    void setDismissedPromoCard(bool dismissed);
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    bool zoomEnabled() const { return m_apps[int(MeetingApp::zoom)]; }
    void setZoomEnabled(bool on) { setApp(MeetingApp::zoom, on); }
    bool teamsEnabled() const { return m_apps[int(MeetingApp::teams)]; }
    void setTeamsEnabled(bool on) { setApp(MeetingApp::teams, on); }
    bool chromeEnabled() const { return m_apps[int(MeetingApp::chrome)]; }
    void setChromeEnabled(bool on) { setApp(MeetingApp::chrome, on); }
    bool safariEnabled() const { return m_apps[int(MeetingApp::safari)]; }
    void setSafariEnabled(bool on) { setApp(MeetingApp::safari, on); }

    // The switch of the application with exactly this identifier; false for any other.
    Q_INVOKABLE bool isAppEnabled(const QString &bundleID) const;
    Q_INVOKABLE void setAppEnabled(bool enabled, const QString &bundleID);
    bool showsPromoCard() const { return !m_hasEverBeenEnabled && !m_dismissedPromoCard; }
    // Detection off, never enabled, promotion not dismissed: the card shows again.
    Q_INVOKABLE void resetPromo();

    const QHash<QString, QDateTime> &snoozedBundleIDs() const { return m_snoozed; }
    const QSet<QString> &mutedBundleIDs() const { return m_muted; }
    // Snoozed for MeetingDetectionState::defaultSnoozeSeconds; an expired entry is dropped.
    Q_INVOKABLE bool isSnoozed(const QString &bundleID);

    QStringList calls() const { return m_calls; }
    // A meeting in the application with this raw value ("zoom"), now; unknown values are ignored.
    Q_INVOKABLE void detect(const QString &appRawValue, const QString &context = QString());
    void setCurrentDetection(const std::optional<Detection> &detection);
    bool detected() const { return m_detection.has_value(); }
    QString detectedAppName() const { return m_detection ? m_detection->app.displayName : QString(); }

    // MeetingDetections.
    std::optional<Detection> currentDetection() const override { return m_detection; }
    Q_INVOKABLE void clearDetection() override;
    Q_INVOKABLE void snooze(const QString &bundleID) override;
    // The application's switch off, its identifier muted, its detection gone.
    Q_INVOKABLE void muteApp(const QString &bundleID) override;

    static const char *key(MeetingApp app);

signals:
    void enabledChanged();
    void hasEverBeenEnabledChanged();
    void dismissedPromoCardChanged();
    void pausedChanged();
    void appSwitchesChanged();
    void promoCardChanged();
    void snoozedBundleIDsChanged();
    void callsChanged();

private:
    void setApp(MeetingApp app, bool on);
    void store(const char *key, bool value);
    void note(const QString &call);

    // Null when scripted.
    UserDefaults *m_defaults = nullptr;
    std::function<QDateTime()> m_clock;
    bool m_enabled = false;
    bool m_hasEverBeenEnabled = false;
    bool m_dismissedPromoCard = false;
    bool m_paused = false;
    std::array<bool, 4> m_apps{};
    std::optional<Detection> m_detection;
    QHash<QString, QDateTime> m_snoozed;
    QSet<QString> m_muted;
    QStringList m_calls;
    int m_scriptedCount = 0;
};
