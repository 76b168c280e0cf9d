/*
 * Finds what a running browser shows by searching its accessibility tree for a page address, and
 * tells whether that is a meeting and of which service. Window titles stand in when the tree, its
 * permission, the application or an address is lacking. Each result carries its source, and the
 * methods that judge it branch on that: addresses go to MeetingLinks, titles are matched by their
 * wording here.
 */
#include "BrowserMeetingScan.h"

#include "Foundation/MeetingLinks.h"

#include <QUrl>

namespace {

// A blank title counts as none; any other is passed on untrimmed.
std::optional<BrowserAddress> titleOf(const QString &title)
{
    if (title.trimmed().isEmpty())
        return std::nullopt;
    return BrowserAddress{title, BrowserAddress::Source::windowTitle};
}

// The services as their pages title the browser window.
std::optional<QString> serviceInTitle(const QString &title)
{
    // The short form counts only at the start, with a hyphen or an en dash: "Meet - abc" matches,
    // "Let's Meet - notes" does not. Case matters in all these comparisons.
    if (title.startsWith(QLatin1String("Meet - ")) || title.startsWith(QStringLiteral("Meet \u2013 "))
        || title.contains(QLatin1String("Google Meet")))
        return QStringLiteral("Google Meet");
    if (title.contains(QLatin1String("Zoom Meeting")) || title.contains(QLatin1String("Zoom Workplace")))
        return QStringLiteral("Zoom");
    if (title.contains(QLatin1String("Microsoft Teams")))
        return QStringLiteral("Teams");
    return std::nullopt;
}

} // namespace

std::optional<QString> BrowserMeetingScan::documentURL(const AccessibleElement &window)
{
    if (auto address = window.documentAddress())
        return address;
    return findWebAreaURL(window, 0);
}

std::optional<QString> BrowserMeetingScan::findWebAreaURL(const AccessibleElement &element, int depth)
{
    // The window is depth 0, so with a limit of 8 nine levels are looked at.
    if (depth > maxDepth)
        return std::nullopt;
    // A web area ends the search of its branch even when it has no address; the caller then goes
    // on with the next sibling.
    if (element.role() == AccessibleElement::Role::webArea)
        return element.webAddress();
    for (const auto &child : element.children())
        if (auto found = findWebAreaURL(*child, depth + 1))
            return found;
    return std::nullopt;
}

std::optional<BrowserAddress> BrowserMeetingScan::meetingURLInBrowser(const QString &bundleID) const
{
    auto fallback = [&]() -> std::optional<BrowserAddress> {
        if (!m_deps.activeWindowOf)
            return std::nullopt;
        const auto window = m_deps.activeWindowOf(bundleID);
        return window ? titleOf(window->title) : std::nullopt;
    };
    if (!m_deps.tree || !m_deps.tree->isTrusted())
        return fallback();
    std::unique_ptr<AccessibleElement> app;
    if (m_deps.processesOf)
        for (qint64 pid : m_deps.processesOf(bundleID))
            if ((app = m_deps.tree->application(pid)))
                break;
    if (!app)
        return fallback();

    std::vector<std::unique_ptr<AccessibleElement>> windows;
    for (auto &child : app->children())
        if (child->role() == AccessibleElement::Role::window)
            windows.push_back(std::move(child));

    // Points into windows, which owns the elements and must stay unchanged while this is used.
    const AccessibleElement *focused = nullptr;
    for (const auto &w : windows)
        if (w->isFocusedWindow()) {
            focused = w.get();
            break;
        }
    // Returned even when it is no meeting, so a meeting in a background window is not reported
    // while the focused one shows another page. Callers have to ask showsMeeting.
    if (focused)
        if (auto address = documentURL(*focused))
            return BrowserAddress{*address, BrowserAddress::Source::address};
    for (const auto &w : windows) {
        const auto address = documentURL(*w);
        if (address && MeetingLinks::isMeetingAddress(*address))
            return BrowserAddress{*address, BrowserAddress::Source::address};
    }
    // Reached when the focused window, if any, has no address and no other window shows a meeting
    // address.
    if (focused)
        return titleOf(focused->name());
    return std::nullopt;
}

bool BrowserMeetingScan::showsMeeting(const BrowserAddress &shown)
{
    if (shown.source == BrowserAddress::Source::address)
        return MeetingLinks::isMeetingAddress(shown.text);
    return serviceInTitle(shown.text).has_value();
}

std::optional<QString> BrowserMeetingScan::meetingServiceName(const BrowserAddress &shown)
{
    if (shown.source == BrowserAddress::Source::windowTitle)
        return serviceInTitle(shown.text);
    // Strict parsing leaves a malformed address invalid instead of repairing it.
    const QUrl url(shown.text, QUrl::StrictMode);
    if (const auto service = MeetingLinks::serviceOfUrl(url))
        return MeetingLinks::serviceName(*service);
    return std::nullopt;
}
