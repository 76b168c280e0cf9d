/*
 * Offers open and quit as actions and shows them in a tray menu once the desktop has a tray. The
 * constructor wires the actions to onOpen and onQuit, which are looked up when an action fires and
 * so can be assigned later. The first refresh that finds a tray builds the menu and the icon;
 * later ones only count.
 */
#include "PlaceholderStatusItem.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {
QIcon trayIcon()
{
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1A, 0x56, 0xDB));
    // 36 wide from 4 leaves a margin of 4 in the 44-pixel square; the white dot spans 16 to 28, so
    // both are centred on 22.
    painter.drawEllipse(QRectF(4, 4, 36, 36));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(16, 16, 12, 12));
    return QIcon(pixmap);
}
} // namespace

PlaceholderStatusItem::PlaceholderStatusItem(QObject *parent)
    : QObject(parent)
    , m_open(QStringLiteral("Open Velmora AI Viveravir"))
    , m_quit(QStringLiteral("Quit Velmora AI Viveravir"))
{
    connect(&m_open, &QAction::triggered, this, [this] {
        if (onOpen)
            onOpen();
    });
    connect(&m_quit, &QAction::triggered, this, [this] {
        if (onQuit)
            onQuit();
    });
}

// Defined here, where QMenu and QSystemTrayIcon are complete types, as the unique_ptr members
// need.
PlaceholderStatusItem::~PlaceholderStatusItem() = default;

bool PlaceholderStatusItem::systemTrayAvailable()
{
    // The tray's menu is a widget: without a widget application there is none.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

void PlaceholderStatusItem::refresh()
{
    ++m_refreshes;
    if (m_tray || !systemTrayAvailable())
        return;
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(&m_open);
    m_menu->addSeparator();
    m_menu->addAction(&m_quit);
    m_tray = std::make_unique<QSystemTrayIcon>(trayIcon());
    m_tray->setToolTip(QStringLiteral("Velmora AI Viveravir"));
    // The tray icon does not own its menu; m_menu is declared before m_tray, so it is destroyed
    // after it.
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && onOpen)
            onOpen();
    });
    m_tray->show();
}
