/*
 * Shows notifications through the desktop's D-Bus service and reports clicks on them. Calls are
 * asynchronous: the callbacks run when the service replies, or at once when the bus is not
 * connected. Two tables link the steps: one maps a request identifier to the server's id, the
 * other maps that id to the user info. A successful reply to add() fills both, a click reads the
 * second, and a closed notification is removed from both.
 */
#include "FreedesktopNotificationCenter.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection connection, QString appName,
                                                             QString service, QObject *parent)
    : UserNotificationCenter(parent)
    , m_connection(std::move(connection))
    , m_appName(std::move(appName))
    , m_service(std::move(service))
{
    // The slots are found by name and parameter types at run time, so renaming one or changing its
    // parameters breaks the link without a compile error.
    m_connection.connect(m_service, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    m_connection.connect(m_service, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotificationCenter::authorizationStatus(std::function<void(NotificationAuthorization)> done)
{
    if (!m_connection.isConnected()) {
        done(NotificationAuthorization::denied);
        return;
    }
    const QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("GetServerInformation"));
    // The watcher is a child of this object: if the object is destroyed before the reply, the
    // callback does not run.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
        watcher->deleteLater();
        // Any reply without an error counts as authorised; its contents are not read.
        done(watcher->isError() ? NotificationAuthorization::denied : NotificationAuthorization::authorized);
    });
}

void FreedesktopNotificationCenter::add(const NotificationRequest &request, std::function<void(bool ok)> done)
{
    if (!m_connection.isConnected()) {
        done(false);
        return;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("x-velmora-category"), request.categoryIdentifier);
    if (request.defaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    // An id of 0 asks the server for a new notification; any other value replaces the one with
    // that id.
    const uint replaces = m_idsByRequest.value(request.identifier, 0);

    QDBusMessage call = QDBusMessage::createMethodCall(m_service, kPath, kInterface, QStringLiteral("Notify"));
    // The service expects these arguments in this order and with exact types, hence the explicit
    // unsigned and int values. Actions come as pairs of key and label, and -1 leaves the display
    // time to the server.
    call << m_appName << QVariant::fromValue(replaces) << QString() << request.title << request.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    // Copied because the reply arrives after add() has returned, when the caller's request may be
    // gone.
    const QString identifier = request.identifier;
    const QVariantMap userInfo = request.userInfo;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, done, identifier, userInfo] {
        watcher->deleteLater();
        QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            done(false);
            return;
        }
        const uint id = reply.value();
        // Looked up again, since another request with the same identifier may have been answered
        // meanwhile. If two quick ones both sent 0 and got ids 7 and 8, the reply with 8 drops the
        // user info kept for 7.
        const uint previous = m_idsByRequest.value(identifier, 0);
        if (previous != 0 && previous != id)
            m_userInfoById.remove(previous);
        m_idsByRequest.insert(identifier, id);
        m_userInfoById.insert(id, userInfo);
        done(true);
    });
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString &actionKey)
{
    if (actionKey != QLatin1String("default"))
        return;
    // Ids not recorded here, such as those of other programs' notifications, are ignored.
    const auto it = m_userInfoById.constFind(id);
    if (it != m_userInfoById.constEnd())
        emit notificationTapped(*it);
}

void FreedesktopNotificationCenter::onNotificationClosed(uint id, uint)
{
    // A closed notification cannot be replaced: the next request makes a new one.
    m_userInfoById.remove(id);
    // The table is keyed by request identifier, so the id has to be searched for among the values;
    // erase() returns the next position, which keeps the loop valid.
    for (auto it = m_idsByRequest.begin(); it != m_idsByRequest.end();) {
        if (it.value() == id)
            it = m_idsByRequest.erase(it);
        else
            ++it;
    }
}
