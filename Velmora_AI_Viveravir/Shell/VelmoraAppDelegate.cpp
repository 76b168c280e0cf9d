/*
 * Turns events of the process and of its notifications into the application's own actions. A tap
 * is queued, then brings the window forward and goes through the notifier, which can call back
 * with a note's id; that id is posted on the bus as a request to open the note.
 */
#include "VelmoraAppDelegate.h"

#include "Platform/Services/UserNotificationCenter.h"
#include "Shell/AppNotifier.h"
#include "Foundation/MessageBus.h"

#include <QMetaObject>
#include <QUuid>

VelmoraAppDelegate::VelmoraAppDelegate(AppNotifier &notifier, MessageBus &bus, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
    , m_bus(bus)
    , m_hooks(std::move(hooks))
{
}

// To be called once for a centre: a second call would add a second connection, and each tap would
// be handled twice.
void VelmoraAppDelegate::applicationDidFinishLaunching(UserNotificationCenter &center)
{
    // Handled on a later turn, after the centre's own delivery has returned.
    connect(&center, &UserNotificationCenter::notificationTapped, this,
            [this](const QVariantMap &userInfo) {
                // The payload is captured by value, since the signal's reference need not last
                // until the later turn.
                QMetaObject::invokeMethod(this, [this, userInfo] { handleNotificationResponse(userInfo); },
                                          Qt::QueuedConnection);
            });
}

void VelmoraAppDelegate::applicationWillTerminate()
{
    if (m_hooks.track)
        m_hooks.track(QStringLiteral("Dranivo App Exit"), {});
}

void VelmoraAppDelegate::handleNotificationResponse(const QVariantMap &userInfo)
{
    if (m_hooks.showMainWindow)
        m_hooks.showMainWindow();
    m_notifier.handleResponse(userInfo, [this](const QUuid &noteId) {
        m_bus.post(QLatin1String(MessageBus::openNote), {{QStringLiteral("id"), QVariant::fromValue(noteId)}});
    });
}
