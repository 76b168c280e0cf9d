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

std::optional<Service> serviceOfHost(const QString &host);
std::optional<Service> serviceOfUrl(const QUrl &url);
// The first web address in the text (with or without its scheme) whose
// host names a service, tested Google Meet, Zoom, Teams.
std::optional<Service> serviceInText(const QString &text);
// The first http(s) address in the text that is a join link.
std::optional<QUrl> firstLinkInText(const QString &text);

// "Google Meet", "Zoom", "Teams".
QString serviceName(Service service);

// A browser address that shows a meeting: Google Meet over https or http,
// Zoom's join ("/j/") and web-client ("/wc/") pages and both Teams hosts
// over https, compared by scheme, exact host and path start.
bool isMeetingAddress(const QString &address);

} // namespace MeetingLinks
