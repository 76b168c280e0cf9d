#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

class AppNotifier;
class MessageBus;
class UserNotificationCenter;

// The application's side of the process and of its notifications: the
// process outlives its last window, its end is reported, and a tap on one of
// its notifications brings the window forward (opening the note of a
// summary-ready one).
class VelmoraAppDelegate : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void()> showMainWindow;
        std::function<void(const QString &, const QVariantMap &)> track;
    };

    VelmoraAppDelegate(AppNotifier &notifier, MessageBus &bus, Hooks hooks, QObject *parent = nullptr);

    // Listens to the taps of the notification centre.
    void applicationDidFinishLaunching(UserNotificationCenter &center);
    static constexpr bool applicationShouldTerminateAfterLastWindowClosed() { return false; }
    // Sends "Dranivo App Exit".
    void applicationWillTerminate();

    void handleNotificationResponse(const QVariantMap &userInfo);

private:
    AppNotifier &m_notifier;
    MessageBus &m_bus;
    Hooks m_hooks;
};
