/*
 * Checks the small choices behind the transcript layouts: which lines stay in view, how turns are
 * numbered, labelled and coloured, and how the glow turns. These are static functions fed with
 * tables of input and result. The caption test instead connects a rows model to the latest-turn
 * object and follows its changes.
 */
#include "NotePage/TranscriptLatestTurn.h"
#include "NotePage/TranscriptTurns.h"

#include <QDateTime>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

TEST(TranscriptLayouts, TeleprompterKeepsTheTwoLinesBeforeTheFocus)
{
    // While someone speaks, the live line is the focus and the last two turns are kept; otherwise
    // the last turn is the focus and the two before it are kept. Four turns give {2, 3} when live
    // and {1, 2} when not.
    const struct
    {
        int count;
        bool live;
        QList<int> earlier;
    } cases[] = {
        {0, false, {}},     {0, true, {}},        {1, false, {}},     {1, true, {0}},
        {3, false, {0, 1}}, {4, false, {1, 2}},   {4, true, {2, 3}},  {2, true, {0, 1}},
    };
    for (const auto &c : cases) {
        QList<int> shown;
        for (int i = 0; i < c.count; ++i)
            if (TranscriptTurns::teleprompterEarlierLine(i, c.count, c.live))
                shown << i;
        EXPECT_EQ(shown, c.earlier) << c.count << " turns, live " << c.live;
    }
}

TEST(TranscriptLayouts, RowChoicesOfTheTimelineScriptAndBars)
{
    // Every node but the last has a connector.
    EXPECT_TRUE(TranscriptTurns::timelineConnector(0, 2));
    EXPECT_FALSE(TranscriptTurns::timelineConnector(1, 2));
    EXPECT_FALSE(TranscriptTurns::timelineConnector(0, 1));

    // The number is the index plus one, padded to two digits and never cut: 8 gives "09", 99 gives
    // "100".
    const struct { int index; const char *number; } numbers[] = {{0, "01"}, {8, "09"}, {98, "99"}, {99, "100"}, {999, "1000"}};
    for (const auto &n : numbers)
        EXPECT_EQ(TranscriptTurns::scriptNumber(n.index), QLatin1String(n.number));
    EXPECT_EQ(TranscriptTurns::scriptLabel(QStringLiteral("Ana Ruiz")), QStringLiteral("ANA RUIZ:  "));

    // The words keep their case and never become markup.
    const QString line = TranscriptTurns::scriptLineMarkup(QStringLiteral("you"), QStringLiteral("a <b>bold</b> claim\nnext"),
                                                           QColor(0x5B7CFA), QColor(Qt::black));
    EXPECT_TRUE(line.contains(QStringLiteral("YOU:&nbsp; ")));
    EXPECT_TRUE(line.contains(QStringLiteral("a &lt;b&gt;bold&lt;/b&gt; claim<br>next")));
    // The colour is written with its alpha in front, ff for opaque.
    EXPECT_TRUE(line.contains(QStringLiteral("#ff5b7cfa")));

    EXPECT_EQ(TranscriptTurns::speakerColor(true), QColor(0x5B7CFA));
    EXPECT_EQ(TranscriptTurns::speakerColor(false), QColor(0x1FA98A));
    QList<double> heights;
    for (int i = 0; i < 6; ++i)
        heights << TranscriptTurns::bouncingBarHeight(i);
    // The sixth bar has the height of the first.
    EXPECT_EQ(heights, (QList<double>{7, 13, 6, 11, 9, 7}));
}

TEST(TranscriptLayouts, GlowTurnsAQuarterTurnASecond)
{
    // Angles are counted from the start of 2001 in UTC at 90 degrees a second. 2500 ms give 225,
    // 4000 ms are a full turn and give 0, and one second before the start wraps to 270 instead of
    // -90.
    const double reference = double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    const struct { double ms; double angle; } cases[] = {
        {reference, 0}, {reference + 1000, 90}, {reference + 2500, 225}, {reference + 4000, 0}, {reference - 1000, 270},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(TranscriptTurns::glowAngle(c.ms), c.angle, 1e-6) << c.ms;
    // Today, one second apart: 90 degrees on, modulo a full turn.
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    // Adding 360 keeps the difference positive when the later angle has wrapped: from 350 to 80 is
    // 80 - 350 + 360 = 90.
    const double step = std::fmod(TranscriptTurns::glowAngle(now + 1000) - TranscriptTurns::glowAngle(now) + 360, 360);
    EXPECT_NEAR(step, 90, 1e-3);
}

TEST(TranscriptLayouts, CaptionNamesTheLiveSpeakerElseTheLastTurn)
{
    TranscriptRowsModel rows;
    TranscriptLatestTurn latest;
    QSignalSpy changed(&latest, &TranscriptLatestTurn::changed);
    latest.setRows(&rows);

    // Nobody: an empty name on the other side's colour.
    EXPECT_FALSE(latest.present());
    EXPECT_FALSE(latest.speakerIsMe());
    EXPECT_EQ(latest.speakerName(), QString());

    // A live speaker takes the caption with the given name and side, even with no turns at all.
    latest.setHasLive(true);
    latest.setLiveIsMe(true);
    latest.setLiveName(QStringLiteral("Ana"));
    EXPECT_TRUE(latest.speakerIsMe());
    EXPECT_EQ(latest.speakerName(), QStringLiteral("Ana"));

    // Rows that change are followed; the live speaker still wins.
    const int before = int(changed.count());
    rows.setRows({{1, QStringLiteral("00:01"), QStringLiteral("first"), true},
                  {2, QStringLiteral("00:05"), QStringLiteral("second"), false}});
    EXPECT_GT(changed.count(), before);
    EXPECT_EQ(latest.text(), QStringLiteral("second"));
    // The row brings no name of its own; a turn that is not the user's is called "Guest".
    EXPECT_EQ(latest.name(), QStringLiteral("Guest"));
    EXPECT_EQ(latest.speakerName(), QStringLiteral("Ana"));

    latest.setHasLive(false);
    EXPECT_FALSE(latest.speakerIsMe());
    EXPECT_EQ(latest.speakerName(), QStringLiteral("Guest"));

    // The list shrinks to the user's turn, so the caption has to move back to it.
    rows.setRows({{1, QStringLiteral("00:01"), QStringLiteral("first"), true}});
    EXPECT_TRUE(latest.speakerIsMe());
    EXPECT_EQ(latest.speakerName(), QStringLiteral("You"));
}
