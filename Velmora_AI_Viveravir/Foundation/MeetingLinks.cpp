/*
 * Recognises meeting links by parsing text as a QUrl and comparing its host with the services'
 * domains. An event's fields enter through meetingLink, which turns to the location text when
 * there is no conference link. That text is split into words, and each candidate goes through
 * serviceOfUrl, where isJoinLink has to pass before serviceOfHost looks at the host.
 * isMeetingAddress stands apart: it compares a browser address with a table of prefixes and makes
 * its own checks.
 */
#include "MeetingLinks.h"

#include <QRegularExpression>

namespace {

constexpr const char *meetHost = "meet.google.com";
constexpr const char *zoomHost = "zoom.us";
constexpr const char *zoomComHost = "zoom.com";
constexpr const char *zoomWebClientHost = "app.zoom.us";
constexpr const char *teamsWorkHost = "teams.microsoft.com";
constexpr const char *teamsPersonalHost = "teams.live.com";

struct MeetingPrefix
{
    const char *scheme;
    const char *host;
    const char *pathStart;
};

// Tried in this order.
constexpr MeetingPrefix meetingPrefixes[] = {
    {"https", meetHost, "/"},
    {"http", meetHost, "/"},
    {"https", zoomHost, "/j/"},
    {"https", zoomWebClientHost, "/wc/"},
    {"https", teamsWorkHost, "/"},
    {"https", teamsPersonalHost, "/"},
};

} // namespace

bool MeetingLinks::isJoinLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    // Text before an "@" is user info and not the host, though it can read like one, so such links
    // are refused.
    return !url.host().isEmpty() && url.userInfo().isEmpty();
}

std::optional<QUrl> MeetingLinks::joinLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!isJoinLink(url))
        return std::nullopt;
    return url;
}

bool MeetingLinks::hostMatches(const QString &host, const QString &domain)
{
    if (host.isEmpty() || domain.isEmpty())
        return false;
    const QString h = host.toLower();
    const QString d = domain.toLower();
    // The added dot keeps the match on a label boundary: "us02web.zoom.us" matches "zoom.us",
    // while "notzoom.us" does not.
    return h == d || h.endsWith(QLatin1Char('.') + d);
}

std::optional<MeetingLinks::Service> MeetingLinks::serviceOfHost(const QString &hostName)
{
    QString host = hostName;
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (hostMatches(host, QLatin1String(meetHost)))
        return Service::googleMeet;
    if (hostMatches(host, QLatin1String(zoomHost)) || hostMatches(host, QLatin1String(zoomComHost)))
        return Service::zoom;
    if (hostMatches(host, QLatin1String(teamsWorkHost)) || hostMatches(host, QLatin1String(teamsPersonalHost)))
        return Service::teams;
    return std::nullopt;
}

std::optional<MeetingLinks::Service> MeetingLinks::serviceOfUrl(const QUrl &url)
{
    if (!isJoinLink(url))
        return std::nullopt;
    return serviceOfHost(url.host(QUrl::FullyDecoded));
}

std::optional<QUrl> MeetingLinks::serviceLinkInText(const QString &text)
{
    // Quotes, brackets and white space end a word, so a link written inside them comes out bare.
    static const QRegularExpression token(QStringLiteral("[^\\s<>\"'()\\[\\]]+"));
    std::optional<Service> best;
    std::optional<QUrl> link;
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        QString word = it.next().captured(0);
        // Sentence punctuation after an address is not part of it.
        while (!word.isEmpty() && QStringLiteral(".,;:!?").contains(word.back()))
            word.chop(1);
        if (!word.contains(QLatin1Char('.')))
            continue;
        // A word without a scheme is read as https. An e-mail address then parses with its local
        // part as user info, which isJoinLink refuses.
        if (!word.contains(QLatin1String("://")))
            word.prepend(QLatin1String("https://"));
        const QUrl url(word, QUrl::StrictMode);
        const auto found = serviceOfUrl(url);
        // The enum's order is the preference: a Zoom link (1) found first gives way to a later
        // Google Meet link (0). The strict comparison keeps the earlier of two links to the same
        // service.
        if (found && (!best || int(*found) < int(*best))) {
            best = found;
            link = url;
        }
    }
    return link;
}

std::optional<MeetingLinks::Service> MeetingLinks::serviceInText(const QString &text)
{
    const auto link = serviceLinkInText(text);
    return link ? serviceOfUrl(*link) : std::nullopt;
}

std::optional<QUrl> MeetingLinks::meetingLink(const std::optional<QString> &conferenceLink, const std::optional<QString> &location)
{
    // A conference link made only of blanks counts as absent, which leaves the location to decide.
    if (conferenceLink && !conferenceLink->trimmed().isEmpty())
        return joinLink(*conferenceLink);
    if (location)
        return serviceLinkInText(*location);
    return std::nullopt;
}

QString MeetingLinks::serviceName(Service service)
{
    switch (service) {
    case Service::googleMeet: return QStringLiteral("Google Meet");
    case Service::zoom: return QStringLiteral("Zoom");
    case Service::teams: break;
    }
    return QStringLiteral("Teams");
}

bool MeetingLinks::isMeetingAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // port() is -1 only when the address names no port, so even an explicit default port is
    // refused.
    if (!url.isValid() || !url.userInfo().isEmpty() || url.port() != -1)
        return false;
    for (const MeetingPrefix &p : meetingPrefixes) {
        if (url.scheme() == QLatin1String(p.scheme) && url.host() == QLatin1String(p.host)
            && url.path().startsWith(QLatin1String(p.pathStart)))
            return true;
    }
    return false;
}
