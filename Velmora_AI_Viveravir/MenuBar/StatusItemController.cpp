/*
 * Runs the tray icon and its menu on top of three actions that live as long as the controller. The
 * actions are wired up at construction, while the menu and icon are made by the first refresh that
 * finds a system tray. Both that refresh and the periodic timer bring the update command's enabled
 * state in line with the application's callback.
 */
#include "MenuBar/StatusItemController.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {
// Draws the icon in code: a 36-pixel blue disc with a 12-pixel white one inside, both centred on
// 22, 22 of the 44-pixel square.
QIcon trayIcon()
{
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1A, 0x56, 0xDB));
    painter.drawEllipse(QRectF(4, 4, 36, 36));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(16, 16, 12, 12));
    return QIcon(pixmap);
}
} // namespace

StatusItemController::StatusItemController(QObject *parent)
    : QObject(parent)
    , m_open(tr("Open Velmora AI Viveravir"))
    , m_checkForUpdates(tr("Check for Updates\u2026"))
    , m_quit(tr("Quit Velmora AI Viveravir"))
{
    // Stays disabled until a refresh finds a callback that allows checking.
    m_checkForUpdates.setEnabled(false);
    // The handlers are looked up when an action fires, so the application can set or replace them
    // after construction.
    connect(&m_checkForUpdates, &QAction::triggered, this, [this] {
        if (checkForUpdates)
            checkForUpdates();
    });
    connect(&m_open, &QAction::triggered, this, [this] {
        if (onOpen)
            onOpen();
    });
    connect(&m_quit, &QAction::triggered, this, [this] {
        if (onQuit)
            onQuit();
    });
}

StatusItemController::~StatusItemController() = default;

bool StatusItemController::systemTrayAvailable()
{
    // The tray's menu is a widget: without a widget application there is none.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

// Replacing the object deletes the earlier one, and Qt then drops the connections that used it as
// sender or receiver context. The controller owns the new object, so callers must not delete it or
// keep it past the next call.
QObject *StatusItemController::resetSubscriptions()
{
    m_subscriptions = std::make_unique<QObject>();
    return m_subscriptions.get();
}

// The earlier timer is deleted with its connection, so only one runs at a time.
void StatusItemController::restartMenuTimer(std::chrono::milliseconds interval)
{
    m_menuTimer = std::make_unique<QTimer>();
    m_menuTimer->setInterval(interval);
    connect(m_menuTimer.get(), &QTimer::timeout, this, [this] {
        if (m_tray)
            applyViewState();
    });
    m_menuTimer->start();
}

void StatusItemController::applyViewState()
{
    // With no callback set, the command is disabled.
    m_checkForUpdates.setEnabled(canCheckForUpdates && canCheckForUpdates());
}

void StatusItemController::refresh()
{
    applyViewState();
    // An existing icon is kept, so repeated calls only update the command. Where no tray was
    // available, a later call tries again.
    if (m_tray || !systemTrayAvailable())
        return;
    m_menu = std::make_unique<QMenu>();
    // Adding an existing action does not hand it to the menu: the actions remain members of the
    // controller.
    m_menu->addAction(&m_open);
    m_menu->addAction(&m_checkForUpdates);
    m_menu->addSeparator();
    m_menu->addAction(&m_quit);
    m_tray = std::make_unique<QSystemTrayIcon>(trayIcon());
    m_tray->setToolTip(tr("Velmora AI Viveravir"));
    // The icon does not take ownership of the menu. The menu is declared before the icon, so it is
    // destroyed after it.
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click opens the window. Other activation reasons, such as the context-menu
        // request, are ignored here.
        if (reason == QSystemTrayIcon::Trigger && onOpen)
            onOpen();
    });
    m_tray->show();
}
