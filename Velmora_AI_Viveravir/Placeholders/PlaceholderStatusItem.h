#pragma once

#include <QAction>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The tray item until the full menu-bar item arrives: an icon with two
// commands, bring the window forward and quit. The commands exist as actions
// whether or not the desktop has a system tray to show them in.
class PlaceholderStatusItem : public QObject
{
    Q_OBJECT

public:
    explicit PlaceholderStatusItem(QObject *parent = nullptr);
    ~PlaceholderStatusItem() override;

    static bool systemTrayAvailable();

    // Creates the tray icon when there is none and the desktop has a tray.
    void refresh();
    bool hasTrayIcon() const { return m_tray != nullptr; }
    int refreshCount() const { return m_refreshes; }

    QAction *openAction() { return &m_open; }
    QAction *quitAction() { return &m_quit; }

    std::function<void()> onOpen;
    std::function<void()> onQuit;

private:
    QAction m_open;
    QAction m_quit;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    int m_refreshes = 0;
};
