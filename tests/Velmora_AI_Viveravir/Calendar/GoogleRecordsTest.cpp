/*
 * Takes Google's JSON to the app's calendar types in two stages. GoogleRecords decodes the text
 * strictly into records whose absent fields stay empty optionals, and GoogleEventMapping then
 * turns those records into events and sources, or into nothing when an entry is not usable. Short
 * literals pin down the rules of each stage, while the recorded pages run both stages in sequence.
 * The tests share no state beyond the fixture reader.
 */
#include "Calendar/GoogleCalendarRecords.h"
#include "Calendar/GoogleEventMapping.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace UIComponents;

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(VELMORA_TEST_DIR "/fixtures/") + QLatin1String(name));
    // ASSERT_TRUE needs a void function, so this only records the failure with the file's name;
    // the read that follows then yields an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

TEST(GoogleRecords, StrictDecoding)
{
    // A missing list is kept apart from an empty one: decoding succeeds and the field has no
    // value.
    EXPECT_TRUE(GoogleRecords::decodeCalendarList("{}")->items == std::nullopt);
    // One field of the wrong type, here a string for a boolean, rejects the whole page instead of
    // dropping the entry.
    EXPECT_FALSE(GoogleRecords::decodeCalendarList(R"({"items":[{"id":"a","primary":"true"}]})"));
    QString why;
    EXPECT_FALSE(GoogleRecords::decodeEvents(R"({"items":[{"summary":"no id"}]})", &why));
    EXPECT_FALSE(why.isEmpty());
    // The lenient side: a null start counts as absent, unknown keys are ignored at any depth, and
    // an attendee's "self" key fills isSelf.
    const auto page = GoogleRecords::decodeEvents(R"({"nextPageToken":"p2","items":[{"id":"e","start":null,"isSelf":true,
        "attendees":[{"self":true}],"extra":{"deep":[1,2]}}]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nextPageToken, QStringLiteral("p2"));
    EXPECT_FALSE(page->items->first().start);
    EXPECT_EQ(page->items->first().attendees->first().isSelf, true);
    EXPECT_FALSE(GoogleRecords::decodeUserInfo(R"({"name":"x"})"));
    // The name may be absent, but when present it has to be a string.
    EXPECT_FALSE(GoogleRecords::decodeUserInfo(R"({"email":"a@x","name":5})"));
    const auto info = GoogleRecords::decodeUserInfo(R"({"email":"a@x"})");
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->name);
}

TEST(GoogleEventMapping, DatesAndColours)
{
    EXPECT_EQ(GoogleEventMapping::parseGoogleDateTime(QStringLiteral("2026-03-11T09:00:00Z")),
              QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));
    // The offset is applied and the fraction kept: 10:00:00.250 at +01:00 is 09:00:00.250 UTC.
    EXPECT_EQ(GoogleEventMapping::parseGoogleDateTime(QStringLiteral("2026-03-11T10:00:00.250+01:00")),
              QDateTime(QDate(2026, 3, 11), QTime(9, 0, 0, 250), Qt::UTC));
    EXPECT_FALSE(GoogleEventMapping::parseGoogleDateTime(QStringLiteral("2026-03-11 09:00:00Z")));
    // Exactly six hex digits are accepted, in either case and with or without the leading #. The
    // three-digit short form and the digit g give no value, just like absent input.
    const std::pair<std::optional<QString>, std::optional<quint32>> colours[] = {
        {QStringLiteral("#9fe1e7"), 0x9FE1E7}, {QStringLiteral("16A765"), 0x16A765}, {QStringLiteral("#fff"), std::nullopt},
        {QStringLiteral("#gg0000"), std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto &[text, value] : colours)
        EXPECT_EQ(GoogleEventMapping::parseHexColor(text), value) << text.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(GoogleEventMapping, RecordedEventsPage)
{
    const QTimeZone zone("Europe/Berlin");
    const auto page = GoogleRecords::decodeEvents(fixture("events_page.json"));
    ASSERT_TRUE(page);
    QMap<QString, CalendarEvent> byId;
    QStringList order;
    // The map sorts by id, so the list beside it keeps the page order of the accepted items.
    for (const auto &item : *page->items)
        if (auto e = GoogleEventMapping::toCalendarEvent(item, QStringLiteral("ana@example.com"), QStringLiteral("Ana"),
                                                         QStringLiteral("primary"), zone)) {
            byId.insert(e->id, *e);
            order << e->id;
        }
    EXPECT_EQ(order, (QStringList{QStringLiteral("allday"), QStringLiteral("weekly_20260311T090000Z"), QStringLiteral("meet"), QStringLiteral("cancelled"), QStringLiteral("blank-separator")}));

    const auto allDay = byId.value(QStringLiteral("allday"));
    EXPECT_TRUE(allDay.isAllDay());
    // All-day dates become midnight in the zone passed in, so 12 March in Berlin begins at 23:00
    // UTC on the 11th.
    EXPECT_EQ(allDay.start.date, QDate(2026, 3, 12).startOfDay(zone));
    EXPECT_EQ(allDay.end.date, QDate(2026, 3, 14).startOfDay(zone));
    ASSERT_EQ(allDay.attendees.size(), 1) << "no guests: the account stands in";
    EXPECT_TRUE(allDay.attendees[0].isSelf && allDay.attendees[0].organizer);
    EXPECT_EQ(allDay.organizer.email, QStringLiteral("ana@example.com"));
    EXPECT_FALSE(allDay.organizer.isSelf);
    EXPECT_EQ(allDay.summary, QStringLiteral("Offsite"));

    const auto weekly = byId.value(QStringLiteral("weekly_20260311T090000Z"));
    // QDateTime compares instants, so this holds whichever zone the value carries; the zone's name
    // is checked separately.
    EXPECT_EQ(weekly.start.dateTime, QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(weekly.start.timeZone, QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(weekly.hangoutLink, QStringLiteral("https://video.example/room-1"));
    EXPECT_EQ(weekly.organizer.email, QStringLiteral("lee@example.com")) << "the organizer is the matching guest";
    EXPECT_EQ(weekly.organizer.responseStatus, QStringLiteral("declined"));
    ASSERT_EQ(weekly.attendees.size(), 3);
    // A guest with an empty address keeps its place in the list.
    EXPECT_EQ(weekly.attendees[2].email, QString());
    EXPECT_FALSE(weekly.attendees[2].isSelf);
    EXPECT_EQ(weekly.status, QStringLiteral("confirmed"));

    EXPECT_EQ(byId.value(QStringLiteral("meet")).hangoutLink, QStringLiteral("https://meet.google.com/abc-defg-hij"));
    EXPECT_EQ(byId.value(QStringLiteral("cancelled")).summary, QStringLiteral("(No title)"));
    EXPECT_TRUE(byId.value(QStringLiteral("cancelled")).isCancelled());
    EXPECT_TRUE(byId.value(QStringLiteral("blank-separator")).isAllDay()) << "an unreadable time falls back to the day";
}

TEST(GoogleEventMapping, RecordedCalendarList)
{
    const auto list = GoogleRecords::decodeCalendarList(fixture("calendar_list.json"));
    ASSERT_TRUE(list);
    QList<CalendarSource> sources;
    for (const auto &entry : *list->items)
        if (auto s = GoogleEventMapping::toCalendarSource(entry))
            sources.append(*s);
    // Stops here on a wrong count, before the indexing below can run out of range.
    ASSERT_EQ(sources.size(), 3);
    EXPECT_EQ(sources[0], (CalendarSource{QStringLiteral("primary"), QStringLiteral("ana@example.com"), 0x9FE1E7, true}));
    EXPECT_EQ(sources[1], (CalendarSource{QStringLiteral("team@group.example"), QStringLiteral("My team"), 0x16A765, false}));
    EXPECT_EQ(sources[2], (CalendarSource{QStringLiteral("bare@group.example"), QStringLiteral("bare@group.example"), 0x7FB5D8, true}));
}

} // namespace
