/*
 * Checks that dictation totals are kept in a settings file and that the figures shown to the user
 * are derived from them correctly. The first test writes through one store and reads back through
 * a second on the same file, while a spy counts the bus posts. The second feeds one record into a
 * fresh store per case, then calls the static formatter directly at its unit boundaries.
 */
#include "DictationFakes.h"

#include "Dictation/DictationStats.h"
#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(DictationStatsTest, RecordsSurviveARestartAndPostTheirChange)
{
    TempDir temp;
    const QString file = temp.filePath(QStringLiteral("defaults.ini"));
    MessageBus bus;
    QSignalSpy posts(&bus, &MessageBus::posted);
    {
        UserDefaults defaults(file);
        DictationStats stats(defaults, &bus);
        stats.record(0, QStringLiteral("gedit"), 3);  // no words: nothing
        stats.record(5, QStringLiteral("gedit"), 0);  // no time: nothing
        EXPECT_EQ(posts.count(), 0);
        stats.record(10, QStringLiteral("gedit"), 4);
        stats.record(5, QStringLiteral("gedit"), 2);  // same application: one entry
        stats.record(3, std::nullopt, 1);              // no application: totals only
        stats.record(2, QString(), 1);
        stats.record(1, QStringLiteral("xterm"), 1);
        EXPECT_EQ(posts.count(), 5);
        EXPECT_EQ(posts.last().at(0).toString(), QStringLiteral("DictationStatsChanged"));
    }
    // The inner block has already destroyed the first store and its stats, so these totals can
    // come only from the file: 10 + 5 + 3 + 2 + 1 words and 4 + 2 + 1 + 1 + 1 seconds.
    UserDefaults reopened(file);
    DictationStats stats(reopened);
    EXPECT_EQ(stats.words(), 21);
    EXPECT_DOUBLE_EQ(stats.seconds(), 9);
    QStringList apps = stats.apps();
    // Sorted because the order of the applications is not part of what is checked.
    apps.sort();
    EXPECT_EQ(apps, (QStringList{QStringLiteral("gedit"), QStringLiteral("xterm")}));
}

TEST(DictationStatsTest, DerivedFigures)
{
    struct Case
    {
        int words;
        double seconds;
        int wpm;
        QString saved;
        QString savedShort;
    };
    // Time saved is 1.5 seconds a word less the time spoken: 200 words in 60 s give 300 - 60 = 240
    // s.
    const Case cases[] = {
        {30, 60, 30, QStringLiteral("0 seconds"), QStringLiteral("0 sec")},   // -15 s saved reads 0
        {200, 60, 200, QStringLiteral("4 minutes"), QStringLiteral("4 min")}, // 240 s
        {1, 1, 0, QStringLiteral("1 seconds"), QStringLiteral("1 sec")},      // 1 s or less: 0 wpm
        {3601, 0.0001, 0, QStringLiteral("1.5 hours"), QStringLiteral("1.5 hr")}, // 5401.5 s
    };
    for (const Case &c : cases) {
        TempDir temp;
        UserDefaults defaults(temp.filePath(QStringLiteral("d.ini")));
        DictationStats stats(defaults);
        stats.record(c.words, std::nullopt, c.seconds);
        EXPECT_EQ(stats.wordsPerMinute(), c.wpm) << c.words;
        EXPECT_EQ(stats.timeSavedText(), c.saved) << c.words;
        EXPECT_EQ(stats.timeSavedShortText(), c.savedShort) << c.words;
    }
    // The range tests use the unrounded value.
    EXPECT_EQ(DictationStats::timeSavedText(89.6, false), QStringLiteral("90 seconds"));
    // 90 s is 1.5 minutes, rounded to 2, whereas 89.6 is still below the limit and stays in
    // seconds.
    EXPECT_EQ(DictationStats::timeSavedText(90, false), QStringLiteral("2 minutes"));
    EXPECT_EQ(DictationStats::timeSavedText(5399, false), QStringLiteral("90 minutes"));
    EXPECT_EQ(DictationStats::timeSavedText(5400, true), QStringLiteral("1.5 hr"));
    EXPECT_EQ(DictationStats::timeSavedText(7200, false), QStringLiteral("2 hours"));
}

} // namespace
