/*
 * Narrows the shared meeting link recognition to the note page's own Provider values, names them
 * for display, and tells whether an event is running. Judging a URL is left wholly to
 * MeetingLinks.
 */
#include "NoteScreen/MeetingLink.h"

#include "Foundation/MeetingLinks.h"

namespace MeetingLink {

std::optional<Provider> provider(const QUrl &url)
{
    const auto service = MeetingLinks::serviceOfUrl(url);
    if (!service)
        return std::nullopt;
    switch (*service) {
    case MeetingLinks::Service::googleMeet: return Provider::googleMeet;
    case MeetingLinks::Service::zoom: return Provider::zoom;
    case MeetingLinks::Service::teams: return Provider::teams;
    }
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
    return MeetingLinks::isJoinLink(url);
}

bool isInProgress(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end, const QDateTime &now)
{
    if (!start || !start->isValid())
        return false;
    // A start of 10:00 without a valid end runs until 11:00: exactly 11:00 still counts, one
    // millisecond later does not.
    const QDateTime until = end && end->isValid() ? *end : start->addSecs(3600);
    return *start <= now && now <= until;
}

} // namespace MeetingLink
