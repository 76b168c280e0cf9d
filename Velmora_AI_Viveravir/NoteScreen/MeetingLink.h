#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

// The meeting link of a prepared note: which service it belongs to and
// whether it may be opened at all. A link comes from a calendar event,
// which anyone who can invite the user can write, so the service is told
// by the parsed host (the service's host itself or a subdomain of it, never
// a look-alike such as zoom.us.example.com) and only web addresses open.
namespace MeetingLink {

enum class Provider { googleMeet, zoom, teams };

std::optional<Provider> provider(const QUrl &url);
// "Meet", "Zoom", "Teams".
QString providerTitle(Provider provider);
// An http or https address with a host.
bool isOpenable(const QUrl &url);

// A calendar event is in progress from its start to its end, both
// included; without an end it lasts an hour; without a start it is not.
bool isInProgress(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end, const QDateTime &now);

} // namespace MeetingLink
