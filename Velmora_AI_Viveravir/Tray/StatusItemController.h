#pragma once

#include "CalendarCore/CalendarModel.h"
#include "Tray/StatusMenuModel.h"
#include "NoteData/CalendarLink.h"

#include <QAction>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class RecordingState;

// The menu-bar item: a tray icon whose menu lists the meetings in progress,
// later today and tomorrow, and the application's commands. The menu is built
// from StatusMenu's plain entries, so what it shows is tested without a tray;
// without a tray the commands still exist as actions. A tray shows no title
// beside its icon: the status line becomes the tooltip.
class StatusItemController : public QObject
{
    Q_OBJECT

public:
    explicit StatusItemController(QObject *parent = nullptr);
    ~StatusItemController() override;

    static bool systemTrayAvailable();

    // Recomputes the view state and, when the desktop has a tray, creates
    // the icon if there is none; then brings icon, tooltip and menu up to date.
    void refresh();
    // Ends the earlier subscriptions; the returned object carries new ones.
    QObject *resetSubscriptions();
    // The periodic refresh of time-relative labels (never creates the icon).
    void restartMenuTimer(std::chrono::milliseconds interval);
    bool menuTimerActive() const { return m_menuTimer && m_menuTimer->isActive(); }
    bool hasTrayIcon() const { return m_tray != nullptr; }

    void setRecordingState(RecordingState *recording) { m_recording = recording; }

    // The last view state and what the menu shows for it.
    const UIComponents::MenuBarViewState &viewState() const { return m_viewState; }
    StatusMenu::IconState iconState() const;
    QList<StatusMenu::Entry> menuEntries() const;
    QString toolTip() const { return StatusMenu::toolTip(m_viewState); }
    QImage iconImage(qreal scale = 2) const { return StatusMenu::statusIcon(iconState(), scale); }
    // The recording header as the menu shows it: a label of its own colour.
    static QAction *alertHeader(const QString &title, QMenu *menu);

    // What choosing an entry does (the menu's actions call this).
    void choose(StatusMenu::Command command, const QString &eventId = {});

    QAction *openAction() { return &m_open; }
    // Quits after the confirmation.
    QAction *quitAction() { return &m_quit; }
    QAction *checkForUpdatesAction() { return &m_checkForUpdates; }

    std::function<void()> onOpen;
    std::function<void()> onQuit;
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
    std::function<void(const CalendarLink::CalendarEvent &, bool)> openEvent;
    std::function<void(const QUrl &)> openMeetingLink;
    // The detection flags; empty or returning none means no detection.
    std::function<std::optional<StatusMenu::DetectionFlags>()> detectionFlags;
    // The calendar store's sorted visible events and its clock.
    std::function<QList<UIComponents::CalendarEvent>()> sortedVisibleEvents;
    std::function<QDateTime()> storeNow;
    // Opens a settings page by its notice name (after the window is shown).
    std::function<void(const QString &notice)> openSettingsPage;
    // Asks the user before quitting; without it a widget dialog asks, or
    // (no widgets) the quit goes ahead.
    std::function<bool()> confirmQuit;
    // The wall clock, for the menu's relative times; the system's when empty.
    std::function<QDateTime()> wallClock;
    // Whether the desktop is dark, for the menu's and the dialog's colours;
    // light when empty.
    std::function<bool()> darkAppearance;
    std::optional<QString> version;

signals:
    // The menu was rebuilt (each refresh and each time it opens).
    void menuRebuilt();

private:
    void applyMenuStyle();
    void recompute(const std::optional<QDateTime> &at);
    void applyToTray();
    void rebuildMenu();
    void showWindow();
    bool askToQuit();
    QDateTime wallNow() const;
    static QFont headerFont(QFont font);

    QAction m_open;
    QAction m_checkForUpdates;
    QAction m_quit;
    QPointer<RecordingState> m_recording;
    UIComponents::MenuBarViewState m_viewState;
    std::unique_ptr<QObject> m_subscriptions;
    std::unique_ptr<QTimer> m_menuTimer;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
