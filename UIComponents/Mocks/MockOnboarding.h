#pragma once

#include "Onboarding/CalendarConnection.h"
#include "Onboarding/Permissions.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Permissions that stand where they are put: a request grants at once, and
// what was asked is noted in `calls`.
class MockPermissions : public Permissions
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    using Permissions::Permissions;

    Status microphone() const override { return m_microphone; }
    Status systemAudio() const override { return m_systemAudio; }
    Status notifications() const override { return m_notifications; }
    bool notificationsRequested() const override { return m_requested; }
    bool notificationsRequestInFlight() const override { return false; }
    void refresh() override { note(QStringLiteral("refresh")); }
    void request(Permission permission) override;
    void openSystemSettings(Permission permission) override { note(QStringLiteral("settings ") + rawValue(permission)); }
    Q_INVOKABLE void setStatus(Permissions::Permission permission, Permissions::Status status);
    QStringList calls() const { return m_calls; }

signals:
    void callsChanged();

private:
    void note(const QString &call);

    Status m_microphone = Status::notDetermined;
    Status m_systemAudio = Status::notDetermined;
    Status m_notifications = Status::notDetermined;
    bool m_requested = false;
    QStringList m_calls;
};

// A calendar sign-in that finishes when `finish()` is called.
class MockCalendarConnection : public CalendarConnection
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int attempts READ attempts NOTIFY isConnectingChanged)

public:
    using CalendarConnection::CalendarConnection;

    bool isConnecting() const override { return m_connecting; }
    void connectAccount(std::function<void()> done) override;
    bool hasConnectedAccount() const override { return false; }
    int attempts() const { return m_attempts; }
    Q_INVOKABLE void finish();

private:
    bool m_connecting = false;
    int m_attempts = 0;
    std::function<void()> m_done;
};
