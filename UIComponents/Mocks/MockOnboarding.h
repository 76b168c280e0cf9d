#pragma once

#include "Onboarding/CalendarConnection.h"
#include "Onboarding/Permissions.h"

namespace UIComponents {
class CalendarStore;
}

#include <QPointer>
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
    // Scripted, for the tests: a connect waits for finish() and connects no account.
    explicit MockCalendarConnection(QObject *parent = nullptr);
    // Live, for the gallery: over the preview calendar store, whose mock
    // provider adds its sample account (kept in the reference build's
    // preferences only).
    explicit MockCalendarConnection(UIComponents::CalendarStore &live, QObject *parent = nullptr);

    bool isConnecting() const override;
    void connectAccount(std::function<void()> done) override;
    bool hasConnectedAccount() const override;
    int attempts() const { return m_attempts; }
    // Ends the waiting connect (scripted mode).
    Q_INVOKABLE void finish();

private:
    QPointer<UIComponents::CalendarStore> m_live;
    bool m_connecting = false;
    int m_attempts = 0;
    std::function<void()> m_done;
};
