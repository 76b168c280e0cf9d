/*
 * Reads and requests permissions through a set of replaceable probe functions and publishes the
 * results as statuses. Microphone and system audio are read directly in refresh, while
 * notification answers arrive through a callback and are posted to the main thread. Requests that
 * may block run on worker threads and post their result back the same way. Status writes go
 * through setStatus, which emits the signals, works out whether canRecord flipped and logs real
 * changes. Callbacks that can outlive the manager hold a QPointer and test it on the main thread.
 */
#include "Onboarding/PermissionsManager.h"

#include "Foundation/AppLog.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/FutureWatch.h"
#include "Onboarding/AudioCapturePermission.h"
#include "Recording/Audio/AudioRecorder.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Provisional and ephemeral authorization count as granted, so only an explicit denial gives
// denied; notDetermined leaves the switch for the final return.
PermissionsManager::Status fromAuthorization(NotificationAuthorization authorization)
{
    switch (authorization) {
    case NotificationAuthorization::denied:
        return PermissionsManager::Status::denied;
    case NotificationAuthorization::authorized:
    case NotificationAuthorization::provisional:
    case NotificationAuthorization::ephemeral:
        return PermissionsManager::Status::granted;
    case NotificationAuthorization::notDetermined:
        break;
    }
    return PermissionsManager::Status::notDetermined;
}

// The desktop's settings for a permission: the first settings program found
// on this machine, with fixed arguments.
void openDesktopSettings(PermissionsManager::Permission permission)
{
    struct Candidate
    {
        const char *program;
        QStringList arguments;
    };
    // Microphone and system audio share the sound settings; only notifications have a page of
    // their own.
    const bool sound = permission != PermissionsManager::Permission::notifications;
    const QList<Candidate> candidates = sound
        ? QList<Candidate>{{"gnome-control-center", {QStringLiteral("sound")}},
                           {"systemsettings", {QStringLiteral("kcm_pulseaudio")}},
                           {"pavucontrol", {}}}
        : QList<Candidate>{{"gnome-control-center", {QStringLiteral("notifications")}},
                           {"systemsettings", {QStringLiteral("kcm_notifications")}}};
    // Tries the list in order and stops at the first program that really starts. One that is not
    // installed or fails to launch passes the turn to the next; if none starts, nothing happens.
    for (const Candidate &candidate : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate.program));
        if (!path.isEmpty() && QProcess::startDetached(path, candidate.arguments))
            return;
    }
}

} // namespace

// The audio backend is captured by reference, so it must outlive the returned probes and any
// manager holding them. It is also used from worker threads, because request runs the microphone
// and systemAudioRequest probes there.
PermissionsManager::Probes PermissionsManager::system(AudioBackend &audio, UserNotificationCenter *notifications,
                                                      std::function<void(const QString &, const QVariantMap &)> track)
{
    Probes probes;
    probes.microphone = [&audio] { return AudioRecorder::checkAccess(audio).granted; };
    probes.systemAudioPreflight = [&audio] { return AudioCapturePermission(audio).preflight(); };
    probes.systemAudioRequest = [&audio](std::chrono::milliseconds timeout) {
        return AudioCapturePermission(audio).request(timeout);
    };
    // Without a notification center the probe stays empty, and refreshNotificationStatus then
    // reports notDetermined.
    if (notifications) {
        // The center may be destroyed before the probes are. The callback is still answered then,
        // with notDetermined, so a caller waiting for it is not left hanging.
        QPointer<UserNotificationCenter> center(notifications);
        probes.notificationStatus = [center](std::function<void(NotificationAuthorization)> done) {
            if (center)
                center->authorizationStatus(std::move(done));
            else
                done(NotificationAuthorization::notDetermined);
        };
    }
    probes.openSettings = openDesktopSettings;
    probes.track = std::move(track);
    return probes;
}

PermissionsManager::PermissionsManager(QObject *parent) : PermissionsManager(Probes{}, parent) {}

PermissionsManager::PermissionsManager(Probes probes, QObject *parent) : Permissions(parent), m_probes(std::move(probes))
{
    // Runs before anyone can connect to this object, so users must read the getters once and not
    // wait for a first signal.
    refresh();
    // Coming back to the application (after changing a setting elsewhere)
    // reads everything again.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The cast gives null when there is no GUI application, for example under a plain
        // QCoreApplication; statuses are then re-read only when refresh is called. The refresh is
        // queued so that it runs after the state change has been delivered.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                QMetaObject::invokeMethod(this, &PermissionsManager::refresh, Qt::QueuedConnection);
        });
    }
}

PermissionsManager::~PermissionsManager()
{
    *m_alive = false;
}

// The two audio statuses are up to date when this returns; the notification status may follow
// later. Where an audio probe is missing, the held value is written back, so observers still get
// their signal.
void PermissionsManager::refresh()
{
    if (m_probes.microphone)
        setStatus(m_probes.microphone() ? Status::granted : Status::denied, Permission::microphone);
    else
        setStatus(m_microphone, Permission::microphone);
    if (m_probes.systemAudioPreflight) {
        const int preflight = m_probes.systemAudioPreflight();
        // 0 gives granted and 1 denied; 2, like any other number, gives notDetermined.
        setStatus(preflight == 0 ? Status::granted : preflight == 1 ? Status::denied : Status::notDetermined,
                  Permission::systemAudio);
    } else {
        setStatus(m_systemAudio, Permission::systemAudio);
    }
    refreshNotificationStatus();
}

void PermissionsManager::refreshNotificationStatus()
{
    if (!m_probes.hasApplicationIdentifier || !m_probes.notificationStatus) {
        setStatus(Status::notDetermined, Permission::notifications);
        return;
    }
    // The answer may come after the manager is gone, so the callback holds a QPointer instead of
    // this.
    QPointer<PermissionsManager> self(this);
    m_probes.notificationStatus([self](NotificationAuthorization authorization) {
        // The answer comes on the service's thread; the field is written here.
        QMetaObject::invokeMethod(
            qApp,
            [self, authorization] {
                if (self)
                    self->setStatus(fromAuthorization(authorization), Permission::notifications);
            },
            Qt::QueuedConnection);
    });
}

// Stores one status and tells observers. The order matters: old value and canRecord are taken
// before the write, signals and log follow it. Example: with the microphone granted, system audio
// going from notDetermined to granted turns canRecord from false to true, so systemAudioChanged
// and then canRecordChanged are emitted. Writing granted again emits only systemAudioChanged.
void PermissionsManager::setStatus(Status value, Permission which)
{
    Status *field = which == Permission::microphone ? &m_microphone
                  : which == Permission::systemAudio ? &m_systemAudio
                                                      : &m_notifications;
    const Status old = *field;
    const bool couldRecord = canRecord();
    *field = value;
    // Observers hear every write, also of an unchanged value.
    switch (which) {
    case Permission::microphone:
        emit microphoneChanged();
        break;
    case Permission::systemAudio:
        emit systemAudioChanged();
        break;
    case Permission::notifications:
        emit notificationsChanged();
        break;
    }
    if (couldRecord != canRecord())
        emit canRecordChanged();
    logStatusChange(rawValue(which), old, *field);
}

void PermissionsManager::logStatusChange(const QString &label, Status old, Status now)
{
    // Refreshes often write the same value again; without this check each of them would add log
    // lines.
    if (old == now)
        return;
    log(label + QStringLiteral(": ") + statusName(old) + QStringLiteral(" \u2192 ") + statusName(now));
    // canRecord depends only on the two audio permissions, so a notification change has no need to
    // log it.
    if (label != QLatin1String("notifications"))
        log(QStringLiteral("canRecord = ") + (canRecord() ? QStringLiteral("true") : QStringLiteral("false")));
}

void PermissionsManager::log(const QString &line) const
{
    if (m_probes.logs)
        AppLog::log(AppLog::Category::permissions, line, AppLog::Level::Info);
}

void PermissionsManager::track(const QString &event, Permission permission)
{
    if (m_probes.track)
        m_probes.track(event, {{QStringLiteral("permission_type"), rawValue(permission)}});
}


// Logs and tracks the request first, so it is counted even when a missing probe ends it early.
// Each permission then takes its own route, and the call returns before a background answer is
// known.
void PermissionsManager::request(Permission permission)
{
    log(QStringLiteral("requesting ") + rawValue(permission) + QStringLiteral(" permission"));
    track(QStringLiteral("Dranivo Permission Requested"), permission);
    QPointer<PermissionsManager> self(this);
    switch (permission) {
    case Permission::microphone: {
        if (!m_probes.microphone)
            return;
        // Opening a device may take a moment: off the main thread, answered on it.
        auto probe = m_probes.microphone;
        whenFinished(this, QtConcurrent::run(probe), [this](bool granted) {
            // Probes the microphone once more, now on the main thread. The status comes from this
            // new read, while the tracked event uses the worker's answer.
            refresh();
            track(granted ? QStringLiteral("Dranivo Permission Granted") : QStringLiteral("Dranivo Permission Denied"),
                  Permission::microphone);
        });
        return;
    }
    case Permission::notifications: {
        if (!m_probes.hasApplicationIdentifier)
            return;
        // Set here and not cleared again by this class, so later displays know that the question
        // was asked.
        m_notificationsRequested = true;
        emit notificationsRequestedChanged();
        m_notificationsRequestInFlight = true;
        emit notificationsRequestInFlightChanged();
        DelayScheduler &scheduler = m_probes.scheduler ? *m_probes.scheduler : DelayScheduler::qtTimers();
        // The in-flight flag is ended by this timer after 2 seconds, not by the service's answer,
        // so it also ends when no answer comes.
        m_requestTimers.push_back(scheduler.schedule(notificationRequestWindow, [self] {
            if (!self)
                return;
            self->m_notificationsRequestInFlight = false;
            emit self->notificationsRequestInFlightChanged();
        }));
        // The desktop shows notifications without asking: the answer is
        // whether its notification service is there.
        if (!m_probes.notificationStatus)
            return;
        m_probes.notificationStatus([self](NotificationAuthorization authorization) {
            QMetaObject::invokeMethod(
                qApp,
                [self, authorization] {
                    if (!self)
                        return;
                    // Asks the service a second time, so the notification status can change after
                    // the event below is tracked.
                    self->refresh();
                    self->track(fromAuthorization(authorization) == Status::granted
                                    ? QStringLiteral("Dranivo Permission Granted")
                                    : QStringLiteral("Dranivo Permission Denied"),
                                Permission::notifications);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    case Permission::systemAudio: {
        if (!m_probes.systemAudioRequest) {
            applySystemAudioResult(false);
            return;
        }
        // Waits up to 30 s: never on the main thread.
        auto request = m_probes.systemAudioRequest;
        // Occupies one thread of the global pool until the probe answers. The priority only orders
        // the pool's queue, putting this ahead of waiting work with the default priority 0.
        QThreadPool::globalInstance()->start(
            [self, request] {
                const bool granted = request(std::chrono::duration_cast<std::chrono::milliseconds>(systemAudioRequestTimeout));
                QMetaObject::invokeMethod(
                    qApp,
                    [self, granted] {
                        if (self)
                            self->applySystemAudioResult(granted);
                    },
                    Qt::QueuedConnection);
            },
            QThread::HighPriority);
        return;
    }
    }
}

// Uses the request's own answer without a new preflight; a later refresh can overwrite the status.
void PermissionsManager::applySystemAudioResult(bool granted)
{
    setStatus(granted ? Status::granted : Status::denied, Permission::systemAudio);
    track(granted ? QStringLiteral("Dranivo Permission Granted") : QStringLiteral("Dranivo Permission Denied"),
          Permission::systemAudio);
}

void PermissionsManager::openSystemSettings(Permission permission)
{
    if (m_probes.openSettings)
        m_probes.openSettings(permission);
}
