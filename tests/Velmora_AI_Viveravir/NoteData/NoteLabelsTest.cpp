/*
 * Tests the labels and stored texts that NotesStore derives from notes: date groups, time and
 * duration labels, and the JSON and Markdown forms of a note's content. The current time and the
 * DateContext are passed in, so results depend on neither the clock nor the settings of the
 * machine. The helpers at(), which builds times in the context's zone, and noteAt(), which wraps
 * one in a note, supply the input.
 */
#include "NoteData/NotesStore.h"

#include <gtest/gtest.h>

namespace {

// Labels such as "Tue" and "9:05 AM" depend on this locale, and day boundaries on this zone.
const DateContext context{QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone(QByteArrayLiteral("Europe/Berlin"))};

QDateTime at(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), context.zone);
}

Sample::Note noteAt(const QDateTime &savedAt, const QString &title = QString())
{
    Sample::Note n;
    n.id = QUuid::createUuid();
    n.title = title;
    n.savedAt = savedAt;
    return n;
}

} // namespace

TEST(NoteLabelsTest, GroupsByAgeAcrossMonthAndYearEdges)
{
    struct Case { QDateTime now; QDateTime saved; const char *label; };
    // Calendar days count, not elapsed hours: 23:59 and 00:01 are two minutes apart and still give
    // "Yesterday". Recent age wins over month and year edges, so 30 December seen from 3 January
    // is "This week", while 20 December, 14 days back, falls under its year. Nine days back in the
    // same month is "Earlier this month", and an older month of the same year goes by its name.
    const Case cases[] = {
        {at(2025, 3, 10, 0, 1), at(2025, 3, 9, 23, 59), "Yesterday"},
        {at(2025, 3, 10, 8), at(2025, 3, 9, 21), "Yesterday"},
        {at(2025, 3, 10, 8), at(2025, 3, 11, 8), "Today"},
        {at(2025, 3, 2), at(2025, 2, 28), "This week"},
        {at(2025, 3, 10), at(2025, 3, 1), "Earlier this month"},
        {at(2025, 3, 10), at(2025, 2, 20), "February"},
        {at(2025, 1, 3), at(2024, 12, 30), "This week"},
        {at(2025, 1, 3), at(2024, 12, 20), "2024"},
    };
    for (const Case &c : cases) {
        const auto groups = NotesStore::groupedByDate({noteAt(c.saved)}, c.now, context);
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups[0].date, QString::fromUtf8(c.label)) << c.saved.toString().toStdString();
    }
    EXPECT_TRUE(NotesStore::groupedByDate({}, at(2025, 3, 10), context).isEmpty());
}

TEST(NoteLabelsTest, GroupOrderAndStableNewestFirstWithinGroups)
{
    const QDateTime now = at(2025, 6, 15);
    const QDateTime same = at(2025, 6, 15, 9);
    const QList<Sample::Note> notes{noteAt(at(2023, 1, 1), QStringLiteral("old")), noteAt(same, QStringLiteral("a")),
                                    noteAt(at(2025, 4, 2), QStringLiteral("april")), noteAt(same, QStringLiteral("b")),
                                    noteAt(at(2025, 5, 30), QStringLiteral("may")), noteAt(at(2025, 6, 15, 11), QStringLiteral("c")),
                                    noteAt(at(2024, 7, 1), QStringLiteral("last year"))};
    const auto groups = NotesStore::groupedByDate(notes, now, context);
    QStringList labels;
    for (const auto &g : groups)
        labels.append(g.date);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Today"), QStringLiteral("May"), QStringLiteral("April"), QStringLiteral("2024"), QStringLiteral("2023")}));
    QStringList today;
    for (const auto &n : groups[0].notes)
        today.append(n.title);
    // "c" is from 11:00 and comes first; "a" and "b" share 9:00 and keep their input order, so the
    // sort has to be stable.
    EXPECT_EQ(today, (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    const auto again = NotesStore::groupedByDate(notes, now, context);
    EXPECT_EQ(again[0].date, groups[0].date);
    // Group ids are made anew on each call, so they cannot be used to match groups between two
    // results.
    EXPECT_NE(again[0].id, groups[0].id);
}

// Notes years apart, a future one and one without a date: the groups run
// back year by year, the future note counts as today and the undated one
// stands last of today.
TEST(NoteLabelsTest, FarBackFutureAndUndatedNotes)
{
    const QDateTime now = at(2025, 6, 15);
    // The January note lies five minutes into the year in Berlin, which is 23:05 UTC on 31
    // December 2024. Grouping by UTC would put it under 2024.
    const QList<Sample::Note> notes{noteAt(at(2019, 3, 1), QStringLiteral("2019")), noteAt(QDateTime(), QStringLiteral("undated")),
                                    noteAt(at(2025, 6, 20), QStringLiteral("future")), noteAt(at(2025, 6, 15, 8), QStringLiteral("today")),
                                    noteAt(at(2021, 12, 31, 23, 30), QStringLiteral("2021")), noteAt(at(2025, 1, 1, 0, 5), QStringLiteral("january"))};
    const auto groups = NotesStore::groupedByDate(notes, now, context);
    QStringList labels;
    for (const auto &g : groups)
        labels.append(g.date);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Today"), QStringLiteral("January"), QStringLiteral("2021"), QStringLiteral("2019")}));
    QStringList today;
    for (const auto &n : groups[0].notes)
        today.append(n.title);
    EXPECT_EQ(today, (QStringList{QStringLiteral("future"), QStringLiteral("today"), QStringLiteral("undated")}));
}

TEST(NoteLabelsTest, TimeLabels)
{
    const QDateTime now = at(2025, 3, 14, 15);
    struct Case { QDateTime date; const char *label; };
    // From newest to oldest the label goes from clock time to "Yesterday", weekday, month and day,
    // and finally a date with its year.
    const Case cases[] = {
        {at(2025, 3, 14, 9, 5), "9:05 AM"},
        {at(2025, 3, 14, 21, 30), "9:30 PM"},
        {at(2025, 3, 13, 23), "Yesterday"},
        {at(2025, 3, 11), "Tue"},
        {at(2025, 3, 4), "Mar 4"},
        {at(2024, 12, 28), "Dec 28, 2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotesStore::timeLabel(c.date, now, context), QString::fromUtf8(c.label));
    // Both dates lie eight days back, too far for a weekday; only the one from the previous year
    // gets its year added.
    EXPECT_EQ(NotesStore::timeLabel(at(2025, 1, 2), at(2025, 1, 10), context), QStringLiteral("Jan 2"));
    EXPECT_EQ(NotesStore::timeLabel(at(2024, 12, 31), at(2025, 1, 8), context), QStringLiteral("Dec 31, 2024"));
    // Text in single quotes is literal and a doubled quote stands for one quote, hence "o'clock".
    EXPECT_EQ(makeDateFormatter(QStringLiteral("'at' HH:mm 'o''clock' LLLL yy"), context).string(at(2025, 3, 4, 7, 8)),
              QStringLiteral("at 07:08 o'clock March 25"));
}

TEST(NoteLabelsTest, DurationLabels)
{
    // Seconds are rounded before the unit is chosen: 59.5 becomes 60 and reads "1 min", and 0.4
    // becomes 0 and has no label. Larger units are cut, not rounded, so 119 is "1 min" and 3725 is
    // "1h 2m" with 5 seconds dropped. NaN and values too large to convert give no label.
    const std::pair<double, const char *> cases[] = {{0.4, nullptr}, {std::nan(""), nullptr}, {1, "1 sec"}, {59.4, "59 sec"},
                                                    {59.5, "1 min"}, {119, "1 min"}, {3599, "59 min"}, {3600, "1h 0m"},
                                                    {3725, "1h 2m"}, {1e300, nullptr}};
    for (const auto &[seconds, label] : cases) {
        const auto got = NotesStore::durationLabel(seconds);
        if (label)
            EXPECT_EQ(got, QString::fromUtf8(label)) << seconds;
        else
            EXPECT_FALSE(got.has_value()) << seconds;
    }
}

TEST(NoteLabelsTest, ContentJsonTreatsEmptyListsAsAbsent)
{
    EXPECT_FALSE(NotesStore::encodeTranscript(QList<Segment>{}).has_value());
    EXPECT_FALSE(NotesStore::encodeTranscript(std::nullopt).has_value());
    EXPECT_FALSE(NotesStore::encodeSections(QList<NoteSummary::Section>{}).has_value());
    // An empty list, broken JSON, an incomplete segment and a non-array all decode to nothing; one
    // bad entry rejects the whole text.
    for (const char *text : {"[]", "not json", R"([{"speaker":"me","text":"x","start_ms":1}])", "{}"})
        EXPECT_FALSE(NotesStore::decodeTranscript(QString::fromUtf8(text)).has_value()) << text;

    const QList<NoteSummary::Section> sections{{QUuid::createUuid(), QStringLiteral("A"), {QStringLiteral("one")}}};
    const auto text = NotesStore::encodeSections(sections);
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->contains(QLatin1Char('\n')));
    EXPECT_EQ(NotesStore::decodeSections(text), sections);

    // Empty Markdown counts as absent, so the text is built from the sections: a heading for each
    // title, a dash for each point. Markdown that has content wins over the sections.
    EXPECT_EQ(NotesStore::effectiveSummaryMarkdown(QString(), sections), QStringLiteral("## A\n- one"));
    EXPECT_FALSE(NotesStore::effectiveSummaryMarkdown(QString(), std::nullopt).has_value());
    EXPECT_EQ(NotesStore::effectiveSummaryMarkdown(QStringLiteral("mine"), sections), QStringLiteral("mine"));
}
