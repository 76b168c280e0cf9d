#pragma once

#include "Onboarding/Permissions.h"
#include "Platform/Services/UserNotificationCenter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AudioBackend;
class DelayScheduler;
class ScheduledCall;

// The one place where the application reads, asks for and watches the
// permissions it cares about: the microphone, the capture of what the
// computer plays, and notifications. On this desktop a permission is what
// the system lets happen: a microphone that opens, a monitor of the default
// output that opens, a notification service that answers. Main thread only;
// nothing is stored, every start re-reads the system.
class PermissionsManager : public Permissions
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the permissions manager")

public:
    // How the system is asked. Every member may be left empty: that
    // permission then stays notDetermined.
    struct Probes
    {
        // Whether a microphone opens; quick (the main thread waits on it).
        std::function<bool()> microphone;
        // 0 granted, 1 denied, 2 undetermined; quick.
        std::function<int()> systemAudioPreflight;
        // Blocks for up to the timeout; run off the main thread.
        std::function<bool(std::chrono::milliseconds)> systemAudioRequest;
        // Answers later, on any thread.
        std::function<void(std::function<void(NotificationAuthorization)>)> notificationStatus;
        bool hasApplicationIdentifier = true;
        std::function<void(Permission)> openSettings;
        std::function<void(const QString &, const QVariantMap &)> track;
        // Status changes and requests go to the application log.
        bool logs = true;
        DelayScheduler *scheduler = nullptr; // none: Qt timers
    };

    // The probes over this machine's sound server and notification service.
    static Probes system(AudioBackend &audio, UserNotificationCenter *notifications,
                         std::function<void(const QString &, const QVariantMap &)> track);

    static constexpr std::chrono::seconds systemAudioRequestTimeout{30};
    static constexpr std::chrono::seconds notificationRequestWindow{2};

    // Without probes nothing is read: every status stays notDetermined.
    explicit PermissionsManager(QObject *parent = nullptr);
    explicit PermissionsManager(Probes probes, QObject *parent = nullptr);
    ~PermissionsManager() override;

    Status microphone() const override { return m_microphone; }
    Status systemAudio() const override { return m_systemAudio; }
    Status notifications() const override { return m_notifications; }
    bool notificationsRequested() const override { return m_notificationsRequested; }
    bool notificationsRequestInFlight() const override { return m_notificationsRequestInFlight; }

    void refresh() override;
    void request(Permission permission) override;
    void openSystemSettings(Permission permission) override;

private:
    void refreshNotificationStatus();
    void setStatus(Status value, Permission which);
    void logStatusChange(const QString &label, Status old, Status now);
    void log(const QString &line) const;
    void applySystemAudioResult(bool granted);
    void track(const QString &event, Permission permission);

    Probes m_probes;
    Status m_microphone = Status::notDetermined;
    Status m_systemAudio = Status::notDetermined;
    Status m_notifications = Status::notDetermined;
    bool m_notificationsRequested = false;
    bool m_notificationsRequestInFlight = false;
    std::vector<std::unique_ptr<ScheduledCall>> m_requestTimers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
