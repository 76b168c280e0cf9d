#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Meeting services and the links that reach them. Every link the
// application opens for a meeting passes isJoinLink first; services are
// recognised by the link's host (the host itself or a host below it), never
// by a piece of text that merely contains a host name.
namespace MeetingLinks {

enum class Service { googleMeet, zoom, teams };

// http or https, a host, no user name or password.
bool isJoinLink(const QUrl &url);
// The text (trimmed) as a join link, when it is one.
std::optional<QUrl> joinLink(const QString &text);

// host equals domain, or ends with "." + domain; letter case is ignored.
bool hostMatches(const QString &host, const QString &domain);

// A trailing dot on the host (as QUrl keeps it) is ignored.
std::optional<Service> serviceOfHost(const QString &host);
// Of a join link, by its own host only.
std::optional<Service> serviceOfUrl(const QUrl &url);

// The one rule for a meeting's link, which names the service and is what
// Join opens: an event's conference link when it is a join link, else the
// service link of its location text. Nothing else in the text counts.
std::optional<QUrl> meetingLink(const std::optional<QString> &conferenceLink, const std::optional<QString> &location);
// Of the web addresses in the text (with or without their scheme; https is
// assumed) whose own host names a service, the first one of the first
// service in the order Google Meet, Zoom, Teams.
std::optional<QUrl> serviceLinkInText(const QString &text);
// The service of that link.
std::optional<Service> serviceInText(const QString &text);

// "Google Meet", "Zoom", "Teams".
QString serviceName(Service service);

// A browser address that shows a meeting: Google Meet over https or http,
// Zoom's join ("/j/") and web-client ("/wc/") pages and both Teams hosts
// over https, compared by scheme, exact host and path start.
bool isMeetingAddress(const QString &address);

} // namespace MeetingLinks
