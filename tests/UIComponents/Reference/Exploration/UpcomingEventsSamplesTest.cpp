/*
 * Compares the three sample events, field by field, with a fixed table, then checks that their ids
 * hold across reads and in the list given to QML. A second test pins the short texts that the
 * design options build from an event's fields.
 */
#include "ExploreDashboard/UpcomingEventsSamples.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(UpcomingEventsSamples, ThreeMeetingsInOrderWithStableIds)
{
    const QList<UEEvent> &events = UpcomingEventsSamples::ueSampleEvents();
    // Fatal, because the loop and the later checks index the events directly.
    ASSERT_EQ(events.size(), 3);
    const struct
    {
        const char *weekday;
        qint64 day;
        const char *title, *start, *time, *relative;
        QRgb rail;
        bool located;
    } table[] = {
        {"Tue", 9, "Standup", "11:00 AM", "11:00 \u2013 11:15 AM", "Tomorrow", 0xFF93C5FD, false},
        {"Wed", 10, "Accounting Sprint Review", "11:00 AM", "11:00 \u2013 11:30 AM", "This week", 0xFF22C55E, true},
        {"Wed", 10, "Design system sync", "2:00 PM", "2:00 \u2013 3:00 PM", "This week", 0xFFA855F7, false},
    };
    // Collecting the ids in a set turns uniqueness into a size check: a duplicate would leave
    // fewer than three.
    QSet<QUuid> ids;
    for (int i = 0; i < 3; ++i) {
        const UEEvent &e = events[i];
        const auto &row = table[i];
        EXPECT_EQ(e.weekday, QString::fromUtf8(row.weekday)) << i;
        EXPECT_EQ(e.day, row.day);
        EXPECT_EQ(e.month, QStringLiteral("Jun"));
        EXPECT_EQ(e.title, QString::fromUtf8(row.title));
        EXPECT_EQ(e.start, QString::fromUtf8(row.start));
        EXPECT_EQ(e.time, QString::fromUtf8(row.time));
        EXPECT_EQ(e.relative, QString::fromUtf8(row.relative));
        // Compared as a full ARGB value, so the rail colour must also be opaque.
        EXPECT_EQ(e.rail.rgba(), row.rail) << i;
        EXPECT_TRUE(e.meet);
        EXPECT_EQ(e.location.has_value(), row.located);
        EXPECT_FALSE(e.id.isNull());
        ids.insert(e.id);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(events[1].location, QStringLiteral("Level 3 \u2014 Boardroom"));
    // Built once: the same ids on every read, for QML too.
    EXPECT_EQ(UpcomingEventsSamples::ueSampleEvents()[0].id, events[0].id);
    const QVariantList shown = UpcomingEventsSamples::eventList();
    ASSERT_EQ(shown.size(), 3);
    // The id reaches QML as text without braces, and code that matches ids has to use the same
    // format.
    EXPECT_EQ(shown[2].toMap().value(QStringLiteral("id")).toString(), events[2].id.toString(QUuid::WithoutBraces));
    // The first event has no location, and reading it from the map gives an empty string, so QML
    // need not handle an optional.
    EXPECT_EQ(shown[0].toMap().value(QStringLiteral("location")).toString(), QString());
}

TEST(UpcomingEventsSamples, TheOptionsTexts)
{
    EXPECT_EQ(UpcomingEventsSamples::nextKicker(QStringLiteral("Tomorrow")), QStringLiteral("NEXT \u00B7 TOMORROW"));
    EXPECT_EQ(UpcomingEventsSamples::weekdayAndTime(QStringLiteral("Wed"), QStringLiteral("11:00 \u2013 11:30 AM")),
              QStringLiteral("Wed \u00B7 11:00 \u2013 11:30 AM"));
    EXPECT_EQ(UpcomingEventsSamples::cardDate(QStringLiteral("Tue"), 9, QStringLiteral("Jun")), QStringLiteral("Tue 9 Jun"));
    EXPECT_EQ(UpcomingEventsSamples::dayNumber(10), QStringLiteral("10"));
    // Placeholders in the fields are shown as written.
    EXPECT_EQ(UpcomingEventsSamples::weekdayAndTime(QStringLiteral("%2"), QStringLiteral("x")), QStringLiteral("%2 \u00B7 x"));
}
