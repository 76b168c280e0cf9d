#include "Foundation/MeetingLinks.h"

#include <gtest/gtest.h>

using MeetingLinks::Service;

// Services are told by the link's host: the host itself or one below it.
TEST(MeetingLinks, ServicesByHostNeverByLookAlikes)
{
    struct Case
    {
        const char *text;
        std::optional<Service> service;
    };
    const Case cases[] = {
        {"https://meet.google.com/abc-defg-hij", Service::googleMeet},
        {"Join: meet.google.com/abc-defg-hij", Service::googleMeet},
        {"https://acme.zoom.us/j/123?pwd=x", Service::zoom},
        {"https://zoom.com/j/1", Service::zoom},
        {"https://teams.live.com/meet/9", Service::teams},
        {"HTTPS://TEAMS.MICROSOFT.COM/l/meetup-join/1", Service::teams},
        {"https://meet.google.com.evil.example/abc", std::nullopt},
        {"https://notzoom.us/j/1", std::nullopt},
        {"https://zoom.us.attacker.example/j/1", std::nullopt},
        {"https://evil.example/?next=https%3A%2F%2Fmeet.google.com", std::nullopt},
        {"https://meet.google.com@evil.example/x", std::nullopt},
        {"ftp://meet.google.com/x", std::nullopt},
        {"Room 4 (no link)", std::nullopt},
        {"", std::nullopt},
        {"https://teams.microsoft.com/x then meet.google.com/y", Service::googleMeet},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeetingLinks::serviceInText(QString::fromUtf8(c.text)), c.service) << c.text;

    EXPECT_TRUE(MeetingLinks::hostMatches(QStringLiteral("a.b.zoom.us"), QStringLiteral("zoom.us")));
    EXPECT_FALSE(MeetingLinks::hostMatches(QStringLiteral("xzoom.us"), QStringLiteral("zoom.us")));
    EXPECT_FALSE(MeetingLinks::hostMatches(QString(), QStringLiteral("zoom.us")));
}

TEST(MeetingLinks, OnlyWebAddressesWithAHostAreJoinLinks)
{
    struct Case
    {
        const char *text;
        bool link;
    };
    const Case cases[] = {
        {"https://meet.google.com/x", true},
        {" http://example.org/room \n", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"zoommtg://zoom.us/join?confno=1", false},
        {"https:///nohost", false},
        {"https://user:secret@meet.google.com/x", false},
        {"meet.google.com/x", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeetingLinks::joinLink(QString::fromUtf8(c.text)).has_value(), c.link) << c.text;
    EXPECT_EQ(MeetingLinks::firstLinkInText(QStringLiteral("at javascript:x or https://a.example/j then https://b.example")),
              QUrl(QStringLiteral("https://a.example/j")));
    EXPECT_EQ(MeetingLinks::serviceName(Service::teams), QStringLiteral("Teams"));
}
