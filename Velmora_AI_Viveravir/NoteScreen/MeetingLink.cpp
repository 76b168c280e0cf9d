#include "NoteScreen/MeetingLink.h"

#include <QStringList>

namespace MeetingLink {

namespace {

bool hostMatches(const QString &host, const QString &domain)
{
    return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

} // namespace

std::optional<Provider> provider(const QUrl &url)
{
    if (!isOpenable(url))
        return std::nullopt;
    // QUrl lower-cases the host and drops a trailing dot only when asked.
    QString host = url.host(QUrl::FullyDecoded).toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (hostMatches(host, QStringLiteral("meet.google.com")))
        return Provider::googleMeet;
    if (hostMatches(host, QStringLiteral("zoom.us")) || hostMatches(host, QStringLiteral("zoom.com")))
        return Provider::zoom;
    if (hostMatches(host, QStringLiteral("teams.microsoft.com")) || hostMatches(host, QStringLiteral("teams.live.com")))
        return Provider::teams;
    return std::nullopt;
}

QString providerTitle(Provider provider)
{
    switch (provider) {
    case Provider::googleMeet: return QStringLiteral("Meet");
    case Provider::zoom: return QStringLiteral("Zoom");
    case Provider::teams: return QStringLiteral("Teams");
    }
    return {};
}

bool isOpenable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

bool isInProgress(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end, const QDateTime &now)
{
    if (!start || !start->isValid())
        return false;
    const QDateTime until = end && end->isValid() ? *end : start->addSecs(3600);
    return *start <= now && now <= until;
}

} // namespace MeetingLink
