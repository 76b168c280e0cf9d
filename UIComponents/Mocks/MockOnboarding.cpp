/*
 * Stands in for the permissions and the calendar sign-in of onboarding. A permission request is
 * noted and granted at once through setStatus(), which also reports when the ability to record
 * flips. A calendar connect is either held until finish() or, with a calendar store behind it,
 * handed on to that store, whose signals are passed along.
 */
#include "Mocks/MockOnboarding.h"

#include "CalendarCore/CalendarStore.h"

#include <utility>

void MockPermissions::request(Permission permission)
{
    note(QStringLiteral("request ") + rawValue(permission));
    // Set once and before the status, so a listener to notificationsChanged already finds the
    // request marked.
    if (permission == Permission::notifications && !m_requested) {
        m_requested = true;
        emit notificationsRequestedChanged();
    }
    setStatus(permission, Status::granted);
}

void MockPermissions::setStatus(Permissions::Permission permission, Permissions::Status status)
{
    // Taken before the change so that canRecordChanged goes out only on a flip, whereas the signal
    // of the permission itself goes out on every call.
    const bool could = canRecord();
    switch (permission) {
    case Permission::microphone:
        m_microphone = status;
        emit microphoneChanged();
        break;
    case Permission::systemAudio:
        m_systemAudio = status;
        emit systemAudioChanged();
        break;
    case Permission::notifications:
        m_notifications = status;
        emit notificationsChanged();
        break;
    }
    if (could != canRecord())
        emit canRecordChanged();
}

void MockPermissions::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}

MockCalendarConnection::MockCalendarConnection(QObject *parent) : CalendarConnection(parent) {}

MockCalendarConnection::MockCalendarConnection(UIComponents::CalendarStore &live, QObject *parent)
    : CalendarConnection(parent), m_live(&live)
{
    connect(&live, &UIComponents::CalendarStore::isConnectingChanged, this, &CalendarConnection::isConnectingChanged);
    connect(&live, &UIComponents::CalendarStore::accountsChanged, this, &CalendarConnection::connectedAccountChanged);
}

// The pointer turns null if the store is destroyed, and the scripted field answers from then on.
bool MockCalendarConnection::isConnecting() const { return m_live ? m_live->isConnecting() : m_connecting; }

bool MockCalendarConnection::hasConnectedAccount() const { return m_live && m_live->hasConnectedAccount(); }

void MockCalendarConnection::connectAccount(std::function<void()> done)
{
    // Counted before either path, since attempts is announced through isConnectingChanged.
    ++m_attempts;
    if (m_live) {
        m_live->connect(std::move(done));
        return;
    }
    m_connecting = true;
    m_done = std::move(done);
    emit isConnectingChanged();
}

void MockCalendarConnection::finish()
{
    m_connecting = false;
    emit isConnectingChanged();
    // Taken out before it is called, so the callback may start a new connect without losing that
    // one's callback, and a second finish() calls nothing.
    if (auto done = std::exchange(m_done, nullptr))
        done();
}
