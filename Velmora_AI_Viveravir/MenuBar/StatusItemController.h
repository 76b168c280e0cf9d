#pragma once

#include "NoteData/CalendarLink.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The menu-bar item: a tray icon with three commands (bring the window
// forward, check for updates, quit) and the handlers the application hands it
// for picked calendar events and meeting links. The commands exist as actions
// whether or not the desktop has a system tray to show them in.
class StatusItemController : public QObject
{
    Q_OBJECT

public:
    explicit StatusItemController(QObject *parent = nullptr);
    ~StatusItemController() override;

    static bool systemTrayAvailable();

    // Creates the tray icon when there is none and the desktop has a tray,
    // then brings the commands up to date.
    void refresh();
    // Ends the earlier subscriptions; the returned object carries new ones.
    QObject *resetSubscriptions();
    // The periodic refresh of time-relative labels (never creates the icon).
    void restartMenuTimer(std::chrono::milliseconds interval);
    bool menuTimerActive() const { return m_menuTimer && m_menuTimer->isActive(); }
    bool hasTrayIcon() const { return m_tray != nullptr; }

    QAction *openAction() { return &m_open; }
    QAction *quitAction() { return &m_quit; }
    QAction *checkForUpdatesAction() { return &m_checkForUpdates; }

    std::function<void()> onOpen;
    std::function<void()> onQuit;
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
    std::function<void(const CalendarLink::CalendarEvent &, bool)> openEvent;
    std::function<void(const QUrl &)> openMeetingLink;

private:
    void applyViewState();

    QAction m_open;
    QAction m_checkForUpdates;
    QAction m_quit;
    std::unique_ptr<QObject> m_subscriptions;
    std::unique_ptr<QTimer> m_menuTimer;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
