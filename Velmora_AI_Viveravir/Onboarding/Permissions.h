/*
 * Defines what QML can read and ask about three permissions, leaving the system access to
 * subclasses. Subclasses supply the getters, refresh, request and the opening of settings, and
 * must emit the change signals themselves. A request returns nothing, so a screen learns the
 * outcome from those signals and the getters.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the screens read of the recording and notification permissions and
// ask of them. The application's is the permissions manager; the reference
// build and the view tests drive one of their own.
class Permissions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Permissions come from C++")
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

    using QObject::QObject;

    virtual Status microphone() const = 0;
    virtual Status systemAudio() const = 0;
    virtual Status notifications() const = 0;
    // With the in-flight flag, this lets a screen tell "never asked" from "asked without a grant"
    // while the status is still notDetermined.
    virtual bool notificationsRequested() const = 0;
    virtual bool notificationsRequestInFlight() const = 0;
    // Notifications do not count: with both audio permissions granted and notifications denied,
    // this is still true.
    virtual bool canRecord() const { return microphone() == Status::granted && systemAudio() == Status::granted; }

    Q_INVOKABLE virtual void refresh() = 0;
    Q_INVOKABLE virtual void request(Permission permission) = 0;
    Q_INVOKABLE Status status(Permission permission) const;
    Q_INVOKABLE virtual void openSystemSettings(Permission permission) = 0;

signals:
    void microphoneChanged();
    void systemAudioChanged();
    void notificationsChanged();
    void notificationsRequestedChanged();
    void notificationsRequestInFlightChanged();
    // Nothing in this class emits it: a subclass must do so when a change to either audio status
    // flips canRecord.
    void canRecordChanged();
};
