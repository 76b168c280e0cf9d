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
    EXPECT_EQ(MeetingLinks::serviceName(Service::teams), QStringLiteral("Teams"));
}

// The link that names the service is the one Join opens.
TEST(MeetingLinks, OneLinkNamesAndOpens)
{
    struct Case
    {
        std::optional<QString> conference, location;
        QString link;
    };
    const Case cases[] = {
        {QStringLiteral(" https://meet.google.com/abc \n"), QStringLiteral("https://zoom.us/j/1"), QStringLiteral("https://meet.google.com/abc")},
        {QStringLiteral("https://meet.google.com@evil.example/x"), std::nullopt, QStringLiteral("")},
        {QStringLiteral("javascript:alert(1)"), QStringLiteral("https://zoom.us/j/1"), QStringLiteral("")},
        {QStringLiteral("  "), QStringLiteral("https://zoom.us/j/1"), QStringLiteral("https://zoom.us/j/1")},
        {std::nullopt, QStringLiteral("at javascript:x or https://a.example/j then https://b.zoom.us/j/2."), QStringLiteral("https://b.zoom.us/j/2")},
        {std::nullopt, QStringLiteral("https://evil.example/x?zoom.us"), QStringLiteral("")},
        {std::nullopt, QStringLiteral("https://z\u043e\u043em.us/j/1"), QStringLiteral("")},
        {std::nullopt, QStringLiteral("teams.live.com/meet/1, meet.google.com/x"), QStringLiteral("https://meet.google.com/x")},
        {std::nullopt, std::nullopt, QStringLiteral("")},
    };
    for (const Case &c : cases) {
        const auto link = MeetingLinks::meetingLink(c.conference, c.location);
        EXPECT_EQ(link.value_or(QUrl()).toString(), c.link) << c.conference.value_or(QStringLiteral("-")).toStdString() << " " << c.location.value_or(QStringLiteral("-")).toStdString();
        if (link) {
            EXPECT_EQ(MeetingLinks::serviceOfUrl(*link).has_value(), MeetingLinks::serviceInText(c.link).has_value());
        }
    }
    EXPECT_EQ(MeetingLinks::serviceOfHost(QStringLiteral("meet.google.com.")), Service::googleMeet);
    EXPECT_EQ(MeetingLinks::serviceName(Service::teams), QStringLiteral("Teams"));
}
