#include "CalendarCore/CalendarModel.h"

#include <gtest/gtest.h>

using namespace UIComponents;

// A provider is the host of an address in the text, or a host below it;
// look-alike hosts and host names inside other addresses are no provider,
// and only web addresses with a host become join links.
TEST(MeetingProviderHosts, LookAlikesAreNoProviderAndLinksAreChecked)
{
    struct Case
    {
        std::optional<QString> link, location;
        std::optional<MeetingProvider> provider;
        QString url;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("https://meet.google.com.evil.example/abc"), std::nullopt, QStringLiteral("")},
        {std::nullopt, QStringLiteral("https://notzoom.us/j/1"), std::nullopt, QStringLiteral("")},
        {std::nullopt, QStringLiteral("https://evil.example/?u=teams.microsoft.com"), std::nullopt, QStringLiteral("")},
        {std::nullopt, QStringLiteral("Dial in: us02web.zoom.us/j/555."), MeetingProvider::zoom, QStringLiteral("https://us02web.zoom.us/j/555")},
        {std::nullopt, QStringLiteral("javascript:alert(1) meet.google.com/x"), MeetingProvider::googleMeet, QStringLiteral("https://meet.google.com/x")},
        {QStringLiteral("javascript:alert(1)"), std::nullopt, std::nullopt, QStringLiteral("")},
        {QStringLiteral("file:///etc/passwd"), std::nullopt, std::nullopt, QStringLiteral("")},
        {QStringLiteral("https://teams.live.com/meet/1"), std::nullopt, MeetingProvider::teams, QStringLiteral("https://teams.live.com/meet/1")},
        // The name is the link's own host's: no look-alike, no user name.
        {QStringLiteral("https://z\u043e\u043em.us/j/1"), std::nullopt, std::nullopt, QStringLiteral("https://xn--zm-fmca.us/j/1")},
        {QStringLiteral("https://meet.google.com@evil.example/x"), std::nullopt, std::nullopt, QStringLiteral("")},
        {QStringLiteral("https://video.example/x"), QStringLiteral("meet.google.com/abc"), std::nullopt, QStringLiteral("https://video.example/x")},
    };
    for (const auto &c : cases) {
        CalendarEvent e;
        e.hangoutLink = c.link;
        e.location = c.location;
        SCOPED_TRACE(c.location.value_or(c.link.value_or(QString())).toStdString());
        EXPECT_EQ(meetingProviderOf(e), c.provider);
        EXPECT_EQ(e.meetingURL().value_or(QUrl()).toString(), c.url);
    }
}
