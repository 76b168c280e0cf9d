/*
 * Feeds a StreamSplitter the text of a running transcript and checks the bubbles, the unfinished
 * tail and the two counters after each step. Each table run keeps one splitter for all its steps,
 * so a step's expected values rest on what the steps before it committed. Every step hands over
 * the whole text, not just what was added, and the splitter itself skips the part it has
 * committed. The other two tests cover a reset and the making of a single bubble.
 */
#include "Recording/Transcription/StreamSplitter.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>


namespace {

// One step of a splitter's life: ingest (or flush) a text at a time and what
// must come out.
struct Step
{
    enum Kind { ingest, flush } kind;
    const char *text;
    int atMs;
    QList<Segment> bubbles;
    // Compared for an ingest only; a flush returns nothing but bubbles, so the value in a flush
    // step is ignored.
    const char *tail;
    int committedCount;
    int lastSeenLength;
};

Segment me(const char *text, int startMs, int endMs)
{
    return Segment{Speaker::me, QString::fromUtf8(text), startMs, endMs};
}

void run(const char *name, const std::vector<Step> &steps)
{
    // At most two sentences go into a bubble: three finished at once give one bubble of two and
    // one of the last.
    StreamSplitter splitter(Speaker::me, 2);
    int index = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(name) + " step " + std::to_string(index++));
        if (step.kind == Step::ingest) {
            const auto result = splitter.ingest(QString::fromUtf8(step.text), step.atMs);
            EXPECT_EQ(result.bubbles, step.bubbles);
            EXPECT_EQ(result.tail, QString::fromUtf8(step.tail));
        } else {
            EXPECT_EQ(splitter.flush(QString::fromUtf8(step.text), step.atMs), step.bubbles);
        }
        // The counters are checked after a flush too: it raises committedCount but leaves
        // lastSeenLength at the last ingest's value, hence 37 and 30 in the first run.
        EXPECT_EQ(splitter.committedCount, step.committedCount);
        EXPECT_EQ(splitter.lastSeenLength, step.lastSeenLength);
    }
}

TEST(StreamSplitter, CommitsFinishedSentencesAsTheTextGrows)
{
    // A bubble starts when its first characters appeared: "How are" was
    // already there at 5000, so its bubble spans 5000 to 5250.
    run("growing", {
        {Step::ingest, "Hello there. How are", 5000, {me("Hello there.", 4999, 5000)}, "How are", 13, 20},
        {Step::ingest, "Hello there. How are you? Fine", 5250, {me("How are you?", 5000, 5250)}, "Fine", 26, 30},
        {Step::ingest, "Hello there. How are you? Fine", 5500, {}, "Fine", 26, 30},
        {Step::flush, "Hello there. How are you? Fine thanks", 6000, {me("Fine thanks", 5250, 6000)}, "", 37, 30},
    });
    run("two sentences a bubble, length cap", {
        {Step::ingest, "We start now. Any questions? No.", 1000,
         {me("We start now. Any questions?", 999, 1000), me("No.", 999, 1000)}, "", 32, 32},
    });
    run("empty text", {{Step::ingest, "", 10, {}, "", 0, 0}});
    run("unfinished sentence is only a tail", {{Step::ingest, "um so we", 10, {}, "So we", 0, 8}});
    // A start is normally one millisecond before the commit; at 0 it stays 0 and does not turn
    // negative.
    run("bubble at zero", {{Step::ingest, "Go. On", 0, {me("Go.", 0, 0)}, "On", 4, 6}});
    run("filler-only sentence counts as committed", {
        {Step::ingest, "Um. Uh. Right", 100, {}, "Right", 8, 13},
    });
    // The second text has 8 characters, fewer than the 11 already committed, so counting begins
    // again and "Okay." is stamped 349 to 350.
    run("revised shorter text starts over", {
        {Step::ingest, "Okay then. We ship it", 100, {me("Okay then.", 99, 100)}, "We ship it", 11, 21},
        {Step::ingest, "Okay. We", 350, {me("Okay.", 349, 350)}, "We", 6, 8},
    });
    // The t and its combining accent count as one, which gives 14 and 17 where code units would
    // give one more each.
    run("graphemes, not code units", {
        {Step::ingest, "Café au lait\u0301. Bon", 100, {me("Café au lait\u0301.", 99, 100)}, "Bon", 14, 17},
    });
    run("flush after a partial commit", {
        {Step::ingest, "Hello there. How are", 5000, {me("Hello there.", 4999, 5000)}, "How are", 13, 20},
        {Step::flush, "Hello there. How are you", 5400, {me("How are you", 5000, 5400)}, "", 24, 20},
    });
    run("flush of only fillers makes nothing", {{Step::flush, "um uh", 100, {}, "", 5, 0}});
}

TEST(StreamSplitter, ResetCommitmentForgetsTimesAndCounters)
{
    StreamSplitter splitter(Speaker::them, 1);
    splitter.ingest(QStringLiteral("one two three"), 1000);
    splitter.flush(QStringLiteral("one two three"), 2000);
    splitter.resetCommitment();
    EXPECT_EQ(splitter.committedCount, 0);
    EXPECT_EQ(splitter.lastSeenLength, 0);
    const auto result = splitter.ingest(QStringLiteral("Next one."), 3000);
    ASSERT_EQ(result.bubbles.size(), 1);
    // The start is 2999, just before this commit, and not 1000, when the text before the reset
    // arrived.
    EXPECT_EQ(result.bubbles[0], (Segment{Speaker::them, QStringLiteral("Next one."), 2999, 3000}));
}

TEST(StreamSplitter, MakeBubbleStampsTheCommitMoment)
{
    const StreamSplitter splitter(Speaker::them, 2);
    EXPECT_EQ(splitter.makeBubble(QStringLiteral("uh, fine"), 700), (Segment{Speaker::them, QStringLiteral("Fine"), 699, 700}));
    // Text with nothing left after the cleanup gives no bubble at all, not an empty one.
    EXPECT_FALSE(splitter.makeBubble(QStringLiteral(" ... "), 700));
    EXPECT_FALSE(splitter.makeBubble(QStringLiteral("Um."), 700));
}

} // namespace
