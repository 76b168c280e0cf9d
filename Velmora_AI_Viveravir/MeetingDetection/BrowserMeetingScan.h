#pragma once

#include "Platform/Desktop/AccessibilityTree.h"
#include "Platform/Desktop/FrontmostWindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What a browser shows: the page address read over the accessibility bus,
// or, where the browser exposes none, the window title.
struct BrowserAddress
{
    enum class Source { address, windowTitle };
    QString text;
    Source source = Source::address;
    bool operator==(const BrowserAddress &) const = default;
};

// Reads the address a running browser shows and names the meeting service
// behind it. Addresses stay in memory: they are never logged.
class BrowserMeetingScan
{
public:
    struct Dependencies
    {
        AccessibilityTree *tree = nullptr;
        // The processes of the application with that identifier that may own
        // its accessibility tree, most likely first.
        std::function<QList<qint64>(const QString &bundleID)> processesOf;
        // The active window, when it belongs to that application.
        std::function<std::optional<ActiveWindowInfo>(const QString &bundleID)> activeWindowOf;
    };

    static constexpr int maxDepth = 8;

    explicit BrowserMeetingScan(Dependencies deps) : m_deps(std::move(deps)) {}

    // The focused window's address when it has one (whatever it is);
    // otherwise the first window whose address is a meeting address;
    // otherwise the focused window's title. Without the accessibility bus,
    // the active window's title.
    std::optional<BrowserAddress> meetingURLInBrowser(const QString &bundleID) const;

    static std::optional<QString> documentURL(const AccessibleElement &window);
    static std::optional<QString> findWebAreaURL(const AccessibleElement &element, int depth);

    // Whether what the browser shows is a meeting: an address by its
    // meeting prefixes, a title by the service it names.
    static bool showsMeeting(const BrowserAddress &shown);
    // "Google Meet", "Zoom", "Teams", or none.
    static std::optional<QString> meetingServiceName(const BrowserAddress &shown);

private:
    Dependencies m_deps;
};
