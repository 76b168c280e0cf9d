#pragma once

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
class PermissionsManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the permissions manager")
    Q_PROPERTY(Status microphone READ microphone NOTIFY microphoneChanged)
    Q_PROPERTY(Status systemAudio READ systemAudio NOTIFY systemAudioChanged)
    Q_PROPERTY(Status notifications READ notifications NOTIFY notificationsChanged)
    Q_PROPERTY(bool notificationsRequested READ notificationsRequested NOTIFY notificationsRequestedChanged)
    Q_PROPERTY(bool notificationsRequestInFlight READ notificationsRequestInFlight NOTIFY notificationsRequestInFlightChanged)
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY canRecordChanged)

public:
    enum class Permission { microphone, systemAudio, notifications };
    Q_ENUM(Permission)
    enum class Status { notDetermined, granted, denied };
    Q_ENUM(Status)

    static QString rawValue(Permission permission);
    static std::optional<Permission> fromRawValue(const QString &raw);
    static QString statusName(Status status);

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

    Status microphone() const { return m_microphone; }
    Status systemAudio() const { return m_systemAudio; }
    Status notifications() const { return m_notifications; }
    bool notificationsRequested() const { return m_notificationsRequested; }
    bool notificationsRequestInFlight() const { return m_notificationsRequestInFlight; }
    virtual bool canRecord() const { return m_microphone == Status::granted && m_systemAudio == Status::granted; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void request(Permission permission);
    Q_INVOKABLE Status status(Permission permission) const;
    Q_INVOKABLE void openSystemSettings(Permission permission);

signals:
    void microphoneChanged();
    void systemAudioChanged();
    void notificationsChanged();
    void notificationsRequestedChanged();
    void notificationsRequestInFlightChanged();
    void canRecordChanged();

private:
    void refreshNotificationStatus();
    void setStatus(Status value, Permission which);
    void logStatusChange(const QString &label, Status old, Status now);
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
