#pragma once

#include <QDBusConnection>
#include <QUrl>
#include <functional>

// Opens an address through the desktop portal's OpenURI where the session
// offers it: the address then travels over the session bus and never shows
// on a command line, which other local users can read. Where the portal is
// missing or refuses, the fallback opens it (a helper process).
class DesktopPortalOpener
{
public:
    using Fallback = std::function<bool(const QUrl &)>;

    DesktopPortalOpener(QDBusConnection bus, Fallback fallback, int callTimeoutMs = 5000);

    bool open(const QUrl &url) const;

private:
    QDBusConnection m_bus;
    Fallback m_fallback;
    int m_callTimeoutMs;
};
