/*
 * Decides which addresses may be sent data, and shortens addresses for log lines.
 */
#include "SecureEndpoint.h"

#include <QHostAddress>

namespace SecureEndpoint {

bool isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    // QHostAddress parses literal addresses and looks up no names, so a host name other than
    // "localhost" gives a null address and is refused.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString redacted(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("(invalid address)");
    return url.scheme() + QStringLiteral("://") + url.host() + QStringLiteral("/…");
}

} // namespace SecureEndpoint
