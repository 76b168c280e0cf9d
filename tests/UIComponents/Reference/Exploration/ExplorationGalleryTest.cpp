/*
 * Pins the small helpers behind the note icons and the gallery cards: colours and letters made
 * from names, emoji and folder styles looked up by text, and the arithmetic for turning borders,
 * dashes, avatars and flexible gaps. Inputs go in and plain values come back, with no window or
 * clock, so the tests don't depend on each other. Most of them walk a table of inputs and expected
 * results, where the edge cases sit beside the ordinary ones.
 */
#include "ExplorationKit/ExplorationGallery.h"
#include "ExploreNotes/NoteIconStyle.h"

#include <QFont>
#include <QtNumeric>
#include <gtest/gtest.h>

TEST(NoteIconStyle, NameColourFromTheScalarSum)
{
    const struct
    {
        const char *text;
        // The colours listed agree with the sum taken modulo 8: 1673 leaves 1 and 602 leaves 2,
        // while 1294 and 294 both leave 6 and share a colour. Summing the two surrogate halves of
        // the emoji would give 112189 in place of 128512.
        qint64 sum;
        const char *hex;
    } table[] = {
        {"Q3 Strategy Review", 1673, "E5829B"},
        {"Design", 602, "F6B45A"},
        {"Design tokens", 1294, "4FB6E0"},
        {"abc", 294, "4FB6E0"},
        {"", 0, "6C8EF5"},
        // Beyond the basic plane a scalar counts once, not as two halves.
        {"\U0001F600", 0x1F600, "6C8EF5"},
    };
    for (const auto &row : table) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(ExplorationGallery::unicodeScalarSum(0, text), row.sum) << row.text;
        EXPECT_EQ(NoteIconStyle::nameColorHex(text), QString::fromLatin1(row.hex)) << row.text;
    }
    // The first argument is where the sum starts: 10 + 97 + 98 + 99 = 304.
    EXPECT_EQ(ExplorationGallery::unicodeScalarSum(10, QStringLiteral("abc")), 304);
    EXPECT_EQ(NoteIconStyle::nameColor(QStringLiteral("Q3 Strategy Review")), QColor(0xE5, 0x82, 0x9B));
    // An empty palette has no entry to pick, so the answer is an empty string.
    EXPECT_EQ(ExplorationGallery::paletteEntry({}, QStringLiteral("abc")), QString());
}

// The initial is the first character in upper case and the monogram the first two, blanks
// included. The title monogram takes the first character of the first two words and skips the
// blanks around them. For empty text the monogram stays empty while the other two fall back to a
// question mark.
TEST(NoteIconStyle, LettersOfNamesAndTitles)
{
    const struct
    {
        const char *text, *initial, *monogram, *titleMonogram;
    } table[] = {
        {"Q3 Strategy Review", "Q", "Q3", "QS"},
        {"Sprint retro", "S", "SP", "SR"},
        {"Design tokens", "D", "DE", "DT"},
        {"maya", "M", "MA", "M"},
        {"J", "J", "J", "J"},
        {"", "?", "", "?"},
        // No words: the first character, a blank.
        {"   ", " ", "  ", " "},
        {"  two  spaces ", " ", "  ", "TS"},
        // One user-perceived character, however many scalars make it.
        {"e\u0301mile", "E\u0301", "E\u0301M", "E\u0301"},
        {"\U0001F44B\U0001F3FD hi", "\U0001F44B\U0001F3FD", "\U0001F44B\U0001F3FD ", "\U0001F44B\U0001F3FDH"},
    };
    for (const auto &row : table) {
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(NoteIconStyle::initial(text), QString::fromUtf8(row.initial)) << row.text;
        EXPECT_EQ(NoteIconStyle::monogram(text), QString::fromUtf8(row.monogram)) << row.text;
        EXPECT_EQ(NoteIconStyle::titleMonogram(text), QString::fromUtf8(row.titleMonogram)) << row.text;
    }
}

// Keywords match inside words and in either case, as "Repayment" and "BILLING" show. A title that
// matches no rule, the empty one included, gets the memo emoji.
TEST(NoteIconStyle, EmojiByTheFirstRuleWhoseKeywordAppears)
{
    const struct
    {
        const char *title, *emoji;
    } table[] = {
        {"Q3 Strategy Review", "\U0001F4CA"},
        {"Design tokens", "\U0001F3A8"},
        {"Paylink deep-dive", "\U0001F4B3"},
        {"Launch roadmap", "\U0001F680"},
        {"Sprint retro", "\U0001F501"},
        {"1:1 with Omar", "\U0001F9D1"},
        // Rule order, not word order, decides.
        {"Design review", "\U0001F4CA"},
        {"Repayment plan", "\U0001F4B3"},
        {"BILLING sync", "\U0001F4B3"},
        {"Coffee with", "\U0001F4DD"},
        {"Weekly sync", "\U0001F4DD"},
        {"", "\U0001F4DD"},
    };
    for (const auto &row : table)
        EXPECT_EQ(NoteIconStyle::emoji(QString::fromUtf8(row.title)), QString::fromUtf8(row.emoji)) << row.title;
    // The samples, in order, each with an emoji of its own.
    const QStringList titles = NoteIconStyle::sampleTitles();
    ASSERT_EQ(titles.size(), 6);
    QStringList emojis;
    for (const QString &t : titles)
        emojis << NoteIconStyle::emoji(t);
    EXPECT_EQ(emojis, (QStringList{QStringLiteral("\U0001F4CA"), QStringLiteral("\U0001F3A8"), QStringLiteral("\U0001F4B3"), QStringLiteral("\U0001F680"), QStringLiteral("\U0001F501"), QStringLiteral("\U0001F9D1")}));
    // The last title is built from the last sample name, so the two lists have to change together.
    EXPECT_EQ(titles.last(), QStringLiteral("1:1 with ") + NoteIconStyle::sampleNames().last());
}

TEST(NoteIconStyle, SampleFolderStyles)
{
    // Names match exactly: a lower-case letter or a leading blank is enough to miss. A miss gets
    // the same colour and symbol as "Personal".
    const struct
    {
        const char *name, *hex, *symbol;
    } table[] = {
        {"Accounting", "6E8B3D", "chart.bar.fill"}, {"Calendar", "3B82F6", "calendar"},
        {"Design", "A78BFA", "cube.fill"},          {"Marketing", "E8833A", "megaphone.fill"},
        {"Payments", "1C64F2", "creditcard.fill"},  {"Personal", "9AA0A6", "folder.fill"},
        {"", "9AA0A6", "folder.fill"},              {"accounting", "9AA0A6", "folder.fill"},
        {" Design", "9AA0A6", "folder.fill"},
    };
    for (const auto &row : table) {
        const auto style = NoteIconStyle::folderStyle(QString::fromUtf8(row.name));
        EXPECT_EQ(style.colorHex, QString::fromLatin1(row.hex)) << row.name;
        EXPECT_EQ(style.symbol, QString::fromLatin1(row.symbol)) << row.name;
    }
    EXPECT_EQ(NoteIconStyle::folderColor(QStringLiteral("Design")), QColor(0xA7, 0x8B, 0xFA));
    EXPECT_EQ(NoteIconStyle::sampleFolders(),
              (QStringList{QStringLiteral("Accounting"), QStringLiteral("Calendar"), QStringLiteral("Design"), QStringLiteral("Marketing"), QStringLiteral("Payments"), QStringLiteral("Personal")}));
}

// Every turn runs from 0 towards 360 and starts again where it ended.
TEST(ExplorationGallery, BorderAnglesOnlyGrowThroughATurn)
{
    for (const qreal period : {2400.0, 4000.0}) {
        // Starts below 0 so that the first angle, 0 itself, passes the strict comparison.
        qreal last = -1;
        for (qreal t = 0; t < period; t += period / 97) {
            const qreal angle = ExplorationGallery::borderAngle(t, period);
            EXPECT_GT(angle, last) << t;
            EXPECT_LT(angle, 360);
            last = angle;
        }
        EXPECT_DOUBLE_EQ(ExplorationGallery::borderAngle(period / 4, period), 90);
        // A full period already belongs to the next turn and gives 0, not 360. One and a half
        // periods make 540 degrees, which wraps to 180.
        EXPECT_DOUBLE_EQ(ExplorationGallery::borderAngle(period, period), 0);
        EXPECT_DOUBLE_EQ(ExplorationGallery::borderAngle(period * 1.5, period), 180);
    }
    // A time before the start is held at 0, and a period of 0 gives 0 instead of a division by
    // zero.
    EXPECT_EQ(ExplorationGallery::borderAngle(-5, 2400), 0);
    EXPECT_EQ(ExplorationGallery::borderAngle(100, 0), 0);
}

// Qt measures dashes in multiples of the pen width, so a 5 long dash drawn with a 1.4 wide pen is
// passed as about 3.57. A width of 0 has no such multiple and yields an empty pattern.
TEST(ExplorationGallery, DashesCountInPenWidths)
{
    const QList<qreal> pattern = ExplorationGallery::dashPattern({5, 4}, 1.4);
    ASSERT_EQ(pattern.size(), 2);
    EXPECT_DOUBLE_EQ(pattern[0], 5 / 1.4);
    EXPECT_DOUBLE_EQ(pattern[1], 4 / 1.4);
    EXPECT_TRUE(ExplorationGallery::dashPattern({5, 4}, 0).isEmpty());
}

TEST(ExplorationGallery, SymbolStrokeFollowsTheWeight)
{
    // The order alone is fixed here: the strokes may be retuned as long as each heavier weight
    // stays strictly thicker.
    EXPECT_LT(ExplorationGallery::symbolStroke(QFont::Normal), ExplorationGallery::symbolStroke(QFont::Medium));
    EXPECT_LT(ExplorationGallery::symbolStroke(QFont::Medium), ExplorationGallery::symbolStroke(QFont::DemiBold));
    EXPECT_LT(ExplorationGallery::symbolStroke(QFont::DemiBold), ExplorationGallery::symbolStroke(QFont::Bold));
}

// The colour is the palette entry at the position modulo its size: position 5 of four colours
// gives 5 % 4 = 1. The initial keeps its case, so "ann" gives "a", unlike NoteIconStyle::initial.
TEST(ExplorationGallery, ParticipantAvatarInitialAndColour)
{
    const QStringList palette{QStringLiteral("6C8EF5"), QStringLiteral("E5829B"), QStringLiteral("F6B45A"),
                              QStringLiteral("5BC0A8")};
    const struct
    {
        qint64 position;
        const char *name, *initial, *hex;
    } table[] = {
        {0, "", "?", "6C8EF5"},
        {1, "ann", "a", "E5829B"},
        {3, "Ravi", "R", "5BC0A8"},
        {5, "Mia", "M", "E5829B"},
        // One grapheme, not one UTF-16 unit: a combining accent and a
        // surrogate pair stay whole.
        {2, "e\u0301lodie", "e\u0301", "F6B45A"},
        {4, "\U0001F600 Sam", "\U0001F600", "6C8EF5"},
    };
    for (const auto &row : table) {
        const QVariantMap avatar = ExplorationGallery::participantAvatar(row.position, QString::fromUtf8(row.name), palette);
        EXPECT_EQ(avatar.value(QStringLiteral("initial")).toString(), QString::fromUtf8(row.initial)) << row.name;
        EXPECT_EQ(avatar.value(QStringLiteral("color")).toString(), QString::fromLatin1(row.hex)) << row.name;
    }
}

// Each gap gets an equal share unless its minimum is larger. For 90 with minimums 36, 8 and 34 the
// share is 30, so 36 and 34 hold and the gap between them gets 90 - 70 = 20. When the minimums
// don't fit, the result is longer than the free height.
TEST(ExplorationGallery, FlexibleGapsShareTheFreeHeightAboveTheirMinimums)
{
    const struct
    {
        qreal free;
        QList<qreal> minimums;
        QList<qreal> lengths;
    } table[] = {
        {100, {28, 28}, {50, 50}},
        {100, {30, 28}, {50, 50}},
        // The larger minimum holds; the other takes the rest.
        {60, {36, 8}, {36, 24}},
        {139, {36, 8, 34}, {139.0 / 3, 139.0 / 3, 139.0 / 3}},
        {90, {36, 8, 34}, {36, 20, 34}},
        // Too little room: every gap at its minimum.
        {20, {30, 28}, {30, 28}},
        {-5, {26, 26}, {26, 26}},
        {50, {}, {}},
    };
    for (const auto &row : table) {
        const QList<qreal> got = ExplorationGallery::spacerLengths(row.free, row.minimums);
        ASSERT_EQ(got.size(), row.lengths.size()) << row.free;
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], row.lengths[i]) << row.free << " gap " << i;
    }
    // NaN makes every ordering comparison false, so it needs a check of its own; it counts as no
    // free height.
    EXPECT_EQ(ExplorationGallery::spacerLengths(qQNaN(), {12, 4}), (QList<qreal>{12, 4}));
}
