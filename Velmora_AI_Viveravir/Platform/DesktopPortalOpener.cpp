#include "DesktopPortalOpener.h"

#include "Foundation/AppLog.h"

#include <QDBusMessage>
#include <QVariantMap>

DesktopPortalOpener::DesktopPortalOpener(QDBusConnection bus, Fallback fallback, int callTimeoutMs)
    : m_bus(std::move(bus)), m_fallback(std::move(fallback)), m_callTimeoutMs(callTimeoutMs)
{
}

bool DesktopPortalOpener::open(const QUrl &url) const
{
    if (m_bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                           QStringLiteral("/org/freedesktop/portal/desktop"),
                                                           QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"));
        // No parent window: the application runs on X11, whose window
        // identifier the portal would only use to place its dialog.
        call << QString() << url.toString(QUrl::FullyEncoded) << QVariantMap();
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, m_callTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        AppLog::log(AppLog::Category::app, QStringLiteral("the desktop portal could not open an address (%1); opening it directly").arg(reply.errorName()));
    }
    return m_fallback && m_fallback(url);
}
