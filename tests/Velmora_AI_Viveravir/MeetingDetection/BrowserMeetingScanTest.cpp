/*
 * Hangs fake windows and web areas under one application node and checks which address the browser
 * scan returns for them, then which addresses and titles count as a meeting. The helpers build
 * nodes by value; a test stores them in the fake tree under process 700 and gives the scan a
 * lookup that returns 700, so the scan walks that tree. The scan is handed a pointer to the tree,
 * which therefore has to be declared before it. When the tree may not be read, a window title
 * takes the place of the address.
 */
#include "DetectionFixture.h"

namespace {

using Role = AccessibleElement::Role;

// An empty document means the window itself gives no address, so the scan has to find a web area
// below it.
FakeNode window(std::optional<QString> document, bool focused, std::vector<FakeNode> children = {}, QString title = {})
{
    return FakeNode{Role::window, std::move(title), std::move(document), {}, focused, std::move(children)};
}

FakeNode webArea(std::optional<QString> url, std::vector<FakeNode> children = {})
{
    return FakeNode{Role::webArea, {}, {}, std::move(url), false, std::move(children)};
}

// Wraps the leaf in the given number of plain nodes to test how deep the scan searches. As a child
// of a window, nested(7, leaf) puts the leaf 8 levels below the window, where it is still found;
// nested(8, leaf) puts it at level 9, which is too deep.
FakeNode nested(int depth, FakeNode leaf)
{
    FakeNode node = std::move(leaf);
    // The new parent takes a copy of the subtree before the assignment replaces it, so no node
    // ever contains itself.
    for (int i = 0; i < depth; ++i)
        node = FakeNode{Role::other, {}, {}, {}, false, {node}};
    return node;
}

} // namespace

TEST(BrowserMeetingScan, ReadsTheFocusedWindowThenOtherWindowsForAMeeting)
{
    const QString meet = QStringLiteral("https://meet.google.com/abc-defg-hij");
    struct Case
    {
        const char *name;
        std::vector<FakeNode> windows;
        std::optional<QString> expected;
        std::optional<QString> service;
    };
    // The address of a focused window is returned even when it is no meeting: the news page wins
    // over the Teams address in the other window and has no service name.
    const Case cases[] = {
        {"focused document", {window(meet, true)}, meet, QStringLiteral("Google Meet")},
        {"web area below the focused window",
         {window(std::nullopt, true, {nested(7, webArea(QStringLiteral("https://teams.live.com/meet/1")))})},
         QStringLiteral("https://teams.live.com/meet/1"), QStringLiteral("Teams")},
        {"web area too deep", {window(std::nullopt, true, {nested(8, webArea(meet))})}, std::nullopt, std::nullopt},
        {"focused news, meeting elsewhere",
         {window(QStringLiteral("https://news.example/"), true),
          window(QStringLiteral("https://teams.microsoft.com/l/x"), false)},
         QStringLiteral("https://news.example/"), std::nullopt},
        {"no focus, second window on the zoom web client",
         {window(QStringLiteral("https://example.org/"), false),
          window(std::nullopt, false, {webArea(QStringLiteral("https://app.zoom.us/wc/9/join"))})},
         QStringLiteral("https://app.zoom.us/wc/9/join"), QStringLiteral("Zoom")},
        {"a web area without an address hides its children",
         {window(std::nullopt, false, {webArea(std::nullopt, {webArea(meet)})})}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccessibilityTree tree;
        tree.apps[700] = FakeNode{Role::application, {}, {}, {}, false, c.windows};
        // The title fallback is left empty here, so a result can come only from the tree.
        BrowserMeetingScan scan({&tree, [](const QString &) { return QList<qint64>{700}; }, {}});
        const auto shown = scan.meetingURLInBrowser(QStringLiteral("com.google.Chrome"));
        EXPECT_EQ(shown ? std::optional<QString>(shown->text) : std::nullopt, c.expected);
        // The service is compared only when an address was found; for the cases expecting none it
        // is not looked at.
        if (shown) {
            EXPECT_EQ(BrowserMeetingScan::meetingServiceName(*shown), c.service);
        }
    }
}

TEST(BrowserMeetingScan, MeetingAddressesByPrefixAndTheTitleFallback)
{
    using Source = BrowserAddress::Source;
    struct Case
    {
        QString text;
        Source source;
        bool meeting;
    };
    const Case cases[] = {
        {QStringLiteral("https://meet.google.com/abc"), Source::address, true},
        {QStringLiteral("http://meet.google.com/abc"), Source::address, true},
        {QStringLiteral("https://zoom.us/j/123"), Source::address, true},
        {QStringLiteral("http://zoom.us/j/123"), Source::address, false},
        {QStringLiteral("https://zoom.us/signin"), Source::address, false},
        {QStringLiteral("https://meet.google.community/abc"), Source::address, false},
        {QStringLiteral("https://meet.google.com@evil.example/abc"), Source::address, false},
        {QStringLiteral("https://teams.microsoft.com/l/meetup-join/1"), Source::address, true},
        {QStringLiteral("Meet - abc-defg-hij - Google Chrome"), Source::windowTitle, true},
        {QStringLiteral("Weekly sync | Microsoft Teams - Google Chrome"), Source::windowTitle, true},
        {QStringLiteral("Inbox - Google Chrome"), Source::windowTitle, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BrowserMeetingScan::showsMeeting({c.text, c.source}), c.meeting) << c.text.toStdString();

    // Untrusted: the tree is never touched, and the title stands in.
    FakeAccessibilityTree tree;
    tree.trusted = false;
    // The lookup still reports a running process, so it is the lack of trust that leads to the
    // title.
    BrowserMeetingScan scan({&tree, [](const QString &) { return QList<qint64>{700}; },
                             [](const QString &) -> std::optional<ActiveWindowInfo> {
                                 return FakeFrontmostWindow::of(QStringLiteral("chrome"), QStringLiteral("Google-chrome"),
                                                                QStringLiteral("Meet - x - Google Chrome"));
                             }});
    const auto shown = scan.meetingURLInBrowser(QStringLiteral("com.google.Chrome"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->source, Source::windowTitle);
    // The right result alone would not show that the tree was left alone; the read count does.
    EXPECT_EQ(tree.reads, 0);
    // Not running: nothing.
    FakeAccessibilityTree empty;
    BrowserMeetingScan none({&empty, [](const QString &) { return QList<qint64>{}; }, {}});
    EXPECT_FALSE(none.meetingURLInBrowser(QStringLiteral("com.google.Chrome")));
}
