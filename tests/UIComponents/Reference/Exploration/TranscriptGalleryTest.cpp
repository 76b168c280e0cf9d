/*
 * Checks the sample conversation and the time-driven phases that animate it. The phase functions
 * take a moment in seconds and derive the step, the shown words, the highlight or the caret from
 * it alone, so the tests pass chosen times and need no waiting. The sample's eleven live words set
 * the cycle length used through most of the tables. The last test covers the timeline, which
 * supplies such moments, with a manual clock driving both its timers and its date.
 */
#include "Design/DotSpinnerTicker.h"
#include "ExploreTranscript/TXPhases.h"
#include "ExploreTranscript/TXSample.h"
#include "ExploreTranscript/TXTimeline.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A moment `step` typing steps into a cycle that starts at a whole multiple of 4.32 s.
double atStep(int step, double period, int cycles = 1000, int steps = 18)
{
    // Half a period is added so the moment falls mid-step, where rounding cannot tip it into a
    // neighbour. The default 18 steps are eleven words plus seven finished steps; other word
    // counts need their own number.
    return (cycles * steps + step) * period + period / 2;
}

} // namespace

TEST(TXSample, WordsCutAtSpacesOnly)
{
    // Runs of spaces and outer spaces give no empty words, while a tab or a line break stays
    // inside its word.
    const struct
    {
        QString text;
        QStringList words;
    } table[] = {
        {QString(), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("  two  words "), {QStringLiteral("two"), QStringLiteral("words")}},
        {QStringLiteral("tab\there"), {QStringLiteral("tab\there")}},
        {QStringLiteral("line\nbreak no"), {QStringLiteral("line\nbreak"), QStringLiteral("no")}},
        {QStringLiteral("Action item \u2014 align the design tokens with the Electron port."),
         {QStringLiteral("Action"), QStringLiteral("item"), QStringLiteral("\u2014"), QStringLiteral("align"),
          QStringLiteral("the"), QStringLiteral("design"), QStringLiteral("tokens"), QStringLiteral("with"),
          QStringLiteral("the"), QStringLiteral("Electron"), QStringLiteral("port.")}},
    };
    for (const auto &row : table)
        EXPECT_EQ(TXSample::words(row.text), row.words) << row.text.toStdString();
    // The em dash stands between spaces and counts as a word, which makes eleven. The timing
    // tables below rely on this number.
    EXPECT_EQ(TXSample::liveWords().size(), 11);
}

TEST(TXSample, TheConversationKeepsItsIdsAndAlternatesSpeakers)
{
    const QList<TXTurn> first = TXSample::sampleTurns();
    const QList<TXTurn> again = TXSample::sampleTurns();
    ASSERT_EQ(first.size(), 2);
    // Two separate calls must agree, ids included, so the ids cannot be generated afresh on each
    // call.
    EXPECT_EQ(first, again);
    EXPECT_EQ(TXSample::liveTurn().id, TXSample::liveTurn().id);
    const QUuid ids[] = {first[0].id, first[1].id, TXSample::liveTurn().id};
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_FALSE(ids[0].isNull());

    // me, guest, me: no two consecutive turns share a speaker.
    EXPECT_EQ(TXSample::turnCount(), 3);
    EXPECT_TRUE(TXSample::turn(0).isMe());
    EXPECT_FALSE(TXSample::turn(1).isMe());
    EXPECT_TRUE(TXSample::turn(2).isMe());
    // The live turn is the one after the two sample turns, at index 2.
    EXPECT_TRUE(TXSample::isLive(2));
    EXPECT_FALSE(TXSample::isLive(1));
    EXPECT_EQ(TXSample::turn(2).time, QStringLiteral("00:17"));
    EXPECT_EQ(TXSample::turn(1).time, QStringLiteral("00:08"));
}

TEST(TXSample, ScriptLabelNamesAndColoursTheSpeaker)
{
    const TXScriptLabel guest = TXSample::scriptLabel(TXSample::turn(1));
    EXPECT_EQ(guest.text, QStringLiteral("GUEST AUDIO:  "));
    EXPECT_EQ(guest.color, QColor(0x1FA98A));
    const TXScriptLabel me = TXSample::scriptLabel(TXSample::liveTurn());
    EXPECT_EQ(me.text, TXSample::userFullName().toUpper() + QStringLiteral(":  "));
    EXPECT_EQ(me.color, QColor(0x5B7CFA));
    // The monogram is the first name's letter, not the initial's.
    EXPECT_EQ(TXSample::monogram(), TXSample::userFirstName().left(1));
    // Holds only while the sample's first name and full name begin with different letters; a
    // change of the sample name has to keep that.
    EXPECT_NE(TXSample::monogram(), TXSample::userFullName().left(1));
    EXPECT_EQ(TXSample::shortName(false), QStringLiteral("Guest"));
    EXPECT_EQ(TXSample::displayName(false), QStringLiteral("Guest audio"));
    EXPECT_EQ(TXSample::panelBackground(true), QColor(0x1C1C1E));
    EXPECT_EQ(TXSample::previewBackground(false), QColor(0xF4F6FA));
}

TEST(TXPhases, TypingStepsOverACycle)
{
    const QStringList words = TXSample::liveWords();
    const double p = TXPhases::typingPeriod;
    // Eleven words: 18 steps, 4.32 s a cycle.
    const struct
    {
        int step;
        int shownWords; // 0: finished
    } table[] = {{0, 1}, {1, 1}, {2, 2}, {10, 10}, {11, 0}, {17, 0}, {18, 1}};
    // The first word shows during steps 0 and 1, then the count equals the step up to 10. From
    // step 11 the line is finished, and step 18 wraps round to 0.
    for (const auto &row : table) {
        const double t = atStep(row.step, p);
        EXPECT_EQ(TXPhases::step(t, 11, p), row.step % 18) << row.step;
        EXPECT_EQ(TXPhases::typing(11, t), row.shownWords > 0) << row.step;
        // A row with 0 words expects an empty string, since mid(0, 0) joins to nothing.
        EXPECT_EQ(TXPhases::typedText(words, t), words.mid(0, row.shownWords).join(u' ')) << row.step;
    }
    // Ten words is the most that typing shows: at step 11, where the eleventh would come, the
    // phase is already finished.
    EXPECT_EQ(TXPhases::typedText(words, atStep(10, p)).split(u' ').last(), QStringLiteral("Electron"));
    // A whole cycle later the same step.
    EXPECT_EQ(TXPhases::step(atStep(5, p) + 4.32, 11, p), 5);
    // No words: always finished, whatever the moment.
    for (const double t : {0.0, 0.5, 1.7, 1e9})
        EXPECT_EQ(TXPhases::typedText({}, t), QString()) << t;
    // Before the reference date the step still counts up, never negative.
    EXPECT_EQ(TXPhases::step(-p / 2, 11, p), 17);
}

TEST(TXPhases, BrailleFrameAndBubblePhase)
{
    const QStringList &frames = DotSpinnerTicker::brailleFrames();
    ASSERT_EQ(frames.size(), 10);
    EXPECT_EQ(frames.first(), QStringLiteral("\u280B"));
    // Frames last 0.09 s and are sampled at their middle. Twenty samples cover two turns, so the
    // wrap from frame 9 to frame 0 is included.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(TXPhases::brailleFrame(i * 0.09 + 0.045), frames.at(i % 10)) << i;
    EXPECT_EQ(TXPhases::brailleFrame(900.0 + 0.045), frames.at(0)); // 0.9 s a turn

    // The cycle is 4 s: typing for the first three, finished for the last. 4003.0 is 1000 cycles
    // plus 3 s, so it is finished.
    const struct
    {
        double t;
        bool finished;
    } bubble[] = {{0, false}, {2.999, false}, {3.0, true}, {3.999, true}, {4.0, false}, {4002.999, false}, {4003.0, true}};
    for (const auto &row : bubble)
        EXPECT_EQ(TXPhases::bubbleFinished(row.t), row.finished) << row.t;
}

TEST(TXPhases, KaraokeHighlightsTheCurrentWord)
{
    using H = TXPhases::Highlight;
    const double p = TXPhases::highlightPeriod;
    const int n = 11;
    // k = 0: the first word lit, the rest to come.
    QList<H> expected(n, H::upcoming);
    expected[0] = H::current;
    EXPECT_EQ(TXPhases::highlights(n, atStep(0, p)), expected);
    // k = 3: "Action item —" spoken, "align" lit.
    expected = QList<H>(n, H::upcoming);
    expected[0] = expected[1] = expected[2] = H::spoken;
    expected[3] = H::current;
    EXPECT_EQ(TXPhases::highlights(n, atStep(3, p)), expected);
    // k = 10: the last word lit; k = n: finished, no highlight.
    EXPECT_EQ(TXPhases::highlights(n, atStep(10, p)).last(), H::current);
    // Finished is an empty list, not a list of spoken words, so callers can tell it from the last
    // word being lit.
    EXPECT_TRUE(TXPhases::highlights(n, atStep(n, p)).isEmpty());
    EXPECT_TRUE(TXPhases::highlights(n, atStep(17, p)).isEmpty());

    // The markup escapes every word and colours the space before a word like the word.
    const QString markup = TXPhases::highlightMarkup({QStringLiteral("<b>a</b>"), QStringLiteral("b&c")}, atStep(1, p, 1000, 9),
                                                     QColor(0x111111), QColor(0x1A56DB), QColor(0x999999));
    // Two words make a cycle of nine steps, hence the 9 above. At step 1 the first word is spoken
    // and the second current, so the third colour does not appear.
    EXPECT_EQ(markup, QStringLiteral("<font color=\"#ff111111\">&lt;b&gt;a&lt;/b&gt;</font><font color=\"#ff1a56db\"> b&amp;c</font>"));
    EXPECT_EQ(TXPhases::highlightMarkup(TXSample::liveWords(), atStep(12, p), Qt::black, Qt::blue, Qt::gray), QString());
}

TEST(TXPhases, TeleprompterStepsAreSlowerThanTyping)
{
    // 0.3 s steps: 5.4 s a cycle of eleven words.
    EXPECT_EQ(TXPhases::step(5.4 * 1000 + 0.31, 11, TXPhases::highlightPeriod), 1);
    // 5400 s is also a whole number of typing cycles, 1250 of 4.32 s, and 0.31 s lies in the
    // second step of both periods.
    EXPECT_EQ(TXPhases::step(5.4 * 1000 + 0.31, 11, TXPhases::typingPeriod), 1);
    EXPECT_EQ(TXPhases::step(5.4 * 1000 + 3.2, 11, TXPhases::highlightPeriod), 10);
    // 3.2 / 0.3 is 10.67, still the last word, while 3.35 / 0.3 is 11.17, the first finished step.
    EXPECT_EQ(TXPhases::step(5.4 * 1000 + 3.35, 11, TXPhases::highlightPeriod), 11);
}

TEST(TXPhases, PulseCaretAndGlow)
{
    // Wide and faint, then small and bright, each half a second.
    const struct
    {
        double t;
        bool wide;
    } pulse[] = {{0, true}, {0.49, true}, {0.5, false}, {0.99, false}, {1.0, true}, {-0.25, false}};
    // The negative row checks the wrap: -0.25 s counts as 0.75 into a second, which is the small,
    // bright half.
    for (const auto &row : pulse) {
        EXPECT_EQ(TXPhases::pulseWide(row.t), row.wide) << row.t;
        EXPECT_EQ(TXPhases::pulseScale(row.t), row.wide ? 1.0 : 0.7) << row.t;
        EXPECT_EQ(TXPhases::pulseOpacity(row.t), row.wide ? 0.2 : 0.8) << row.t;
        EXPECT_EQ(TXPhases::caretOn(row.t), row.wide) << row.t;
    }

    // The caret blinks on its own half seconds and goes with the typing.
    const QStringList words = TXSample::liveWords();
    // 0.49 s past a whole cycle is step 2, so two words show, and lies in the first half second,
    // so the caret is on.
    const QString on = TXPhases::scriptTypingMarkup(true, words, 4.32 * 1000 + 0.24 * 2 + 0.01, Qt::gray);
    EXPECT_TRUE(on.contains(QStringLiteral("\u258F"))) << on.toStdString();
    EXPECT_TRUE(on.contains(QStringLiteral("Action item "))) << on.toStdString();
    EXPECT_TRUE(on.contains(TXSample::userFullName().toUpper()));
    // 0.71 s is still step 2 but in the second half second, so the caret is off while the words
    // stay.
    const QString off = TXPhases::scriptTypingMarkup(true, words, 4.32 * 1000 + 0.24 * 3 - 0.01, Qt::gray);
    EXPECT_FALSE(off.contains(QStringLiteral("\u258F"))) << off.toStdString();
    EXPECT_EQ(TXPhases::scriptTypingMarkup(true, words, 4.32 * 1000 + 0.24 * 12, Qt::gray), QString());

    // The glow turns 90 degrees a second and comes round in 4 s, so -1 s reads as 270 and not as
    // -90.
    const struct
    {
        double t;
        double angle;
    } glow[] = {{0, 0}, {0.05, 4.5}, {1, 90}, {3.5, 315}, {4, 0}, {400, 0}, {-1, 270}};
    for (const auto &row : glow)
        EXPECT_NEAR(TXPhases::glowAngle(row.t), row.angle, 1e-6) << row.t;
}

TEST(TXTimeline, ReadsTheClockOnlyWhileRunning)
{
    ManualClock timers;
    const QDateTime base = QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10), Qt::UTC);
    // One manual clock feeds both the timers and the date, so they cannot drift apart. The base is
    // 10 s after the start of 2001 UTC, and the first reading of 10.0 shows that times count from
    // there.
    TXTimeline timeline(timers, [&] { return base.addMSecs(timers.now().count()); });
    QSignalSpy changed(&timeline, &TXTimeline::timeChanged);
    EXPECT_NEAR(timeline.time(), 10.0, 1e-6);
    EXPECT_FALSE(timeline.ticking());
    timers.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(changed.count(), 0);

    // Started: the moment at once, then one reading a period.
    timeline.setInterval(90);
    timeline.setRunning(true);
    EXPECT_TRUE(timeline.ticking());
    EXPECT_NEAR(timeline.time(), 10.5, 1e-6);
    timers.advance(std::chrono::milliseconds(180));
    EXPECT_NEAR(timeline.time(), 10.68, 1e-6);
    // One signal for the reading at start and two for the 90 ms ticks within 180 ms.
    EXPECT_EQ(changed.count(), 3);

    // Stopped: no timer left, the moment stands.
    timeline.setRunning(false);
    EXPECT_FALSE(timeline.ticking());
    EXPECT_EQ(timers.activeTimers(), 0);
    timers.advance(std::chrono::milliseconds(1000));
    // The clock has moved on by a second, but a stopped timeline keeps its last reading of 10.68.
    EXPECT_NEAR(timeline.time(), 10.68, 1e-6);
    // A period too short to be sane is held at 16 ms.
    timeline.setInterval(0);
    EXPECT_EQ(timeline.interval(), 16);
}
