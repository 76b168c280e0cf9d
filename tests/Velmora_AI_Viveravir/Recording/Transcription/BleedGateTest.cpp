/*
 * Checks the text and timing rules that tell the far end's speech, picked up by the microphone,
 * from the user's own. Word splitting is tested first because the echo verdicts count its words;
 * then come whole lines judged by their share of matching words, and short fragments judged by
 * when each word was due. The last test runs filter() over mixed segments, where both kinds of
 * echo have to go and the rest stay in order.
 */
#include "Recording/Transcription/BleedGate.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>


namespace {

// A microphone line judged against the far end's lines, and the verdict.
struct Case
{
    const char *name;
    const char *mic;
    int startMs, endMs;
    bool echo;
};

TEST(BleedGate, SignificantWords)
{
    // Words are lowercased and split at punctuation, and single characters are dropped, so
    // "build-2" leaves only "build".
    EXPECT_EQ(BleedGate::significantWords(QStringLiteral("Release, the NEW build-2 now! I a")),
              (QStringList{QStringLiteral("release"), QStringLiteral("the"), QStringLiteral("new"), QStringLiteral("build"), QStringLiteral("now")}));
    // An accented letter does not split a word, and repeats are kept, so they count towards a
    // line's share.
    EXPECT_EQ(BleedGate::significantWords(QStringLiteral("café café")), (QStringList{QStringLiteral("café"), QStringLiteral("café")}));
    EXPECT_TRUE(BleedGate::significantWords(QStringLiteral("... ?")).isEmpty());
}

TEST(BleedGate, DecidesEchoes)
{
    const QList<BleedGate::Line> system{{QStringLiteral("we should ship the release on friday meeting"), 1000, 3000}};
    // The share needed is 0.7: five of six words is 0.83 and passes, four of six is 0.67 and does
    // not. The overlap needed is 200 ms: the far line ends at 3000, so a start at 2800 just
    // qualifies and 2801 leaves 199.
    const Case cases[] = {
        {"5 of 6 words heard", "we should ship the release tomorrow", 1000, 3000, true},
        {"4 of 6 words heard", "we should ship the bananas tomorrow", 1000, 3000, false},
        {"fewer than two significant words", "Friday.", 1000, 3000, false},
        {"one-letter words do not count", "I am", 1000, 3000, false},
        {"prefix of at least four characters", "meet shipping releases friday", 1000, 3000, true},
        {"short prefixes do not match", "go wee sh", 1000, 3000, false},
        {"case and punctuation do not matter", "Release, FRIDAY!", 1000, 3000, true},
        {"overlap of exactly 200 ms takes part", "ship the release", 2800, 4000, true},
        {"overlap of 199 ms does not", "ship the release", 2801, 4000, false},
        {"no overlap at all", "ship the release", 5000, 6000, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BleedGate::isEcho(QString::fromUtf8(c.mic), c.startMs, c.endMs, system, 200, 0.7), c.echo) << c.name;
    // With the far end's line reaching 256 ms further either way.
    EXPECT_TRUE(BleedGate::isEcho(QStringLiteral("ship the release"), 3056, 4000, system, 200, 0.7, 256));
    // The far line now ends at 3256, so a start at 3057 overlaps it by 199 ms, one too few. At the
    // other end it begins at 744, and a line ending at 944 overlaps by exactly 200.
    EXPECT_FALSE(BleedGate::isEcho(QStringLiteral("ship the release"), 3057, 4000, system, 200, 0.7, 256));
    EXPECT_TRUE(BleedGate::isEcho(QStringLiteral("we should ship"), 500, 944, system, 200, 0.7, 256));
}

TEST(BleedGate, DecidesEchoedFragments)
{
    // Eight words over 4 s: the far end reaches its n-th word about n * 500 ms in.
    const QList<BleedGate::Line> system{{QStringLiteral("Yes we can begin the budget, I will"), 10'000, 14'000}};
    const Case cases[] = {
        {"the far end's first word as it starts", "Yes.", 10'140, 12'100, true},
        {"its last two words, one-letter word and all", "I will", 13'100, 13'900, true},
        {"a word mid-line", "begin", 11'000, 11'800, true},
        {"a prefix of four characters matches", "budg", 12'600, 13'000, true},
        {"the word said over a second before the far end says it", "Will", 11'400, 11'900, false},
        {"said well after the far end said it", "Yes", 11'200, 11'700, false},
        {"words the far end said, but not in a row", "the I", 12'000, 12'600, false},
        {"a word the far end did not say", "Okay", 10'100, 10'600, false},
        {"not overlapping the far end's line", "Yes", 9'000, 10'150, false},
        {"two significant words are judged by their share", "we can", 10'500, 11'200, false},
        {"no words", "...", 10'100, 10'600, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BleedGate::isEchoedFragment(QString::fromUtf8(c.mic), c.startMs, c.endMs, system, 200), c.echo) << c.name;
}

TEST(BleedGate, FilterRemovesOnlyEchoedMicLines)
{
    // Both removed lines match in full and overlap a far line by well over 200 ms. The final
    // "Yes." starts after the far end's last line and repeats none of its words.
    const QList<Segment> segments{
        {Speaker::them, QStringLiteral("The release goes out on Friday."), 0, 2500},
        {Speaker::me, QStringLiteral("Release goes out on Friday"), 300, 2700},
        {Speaker::me, QStringLiteral("Sounds good to me."), 2800, 3500},
        {Speaker::them, QStringLiteral("Sounds good to me."), 2800, 3500}, // never removed
        {Speaker::me, QStringLiteral("Yes."), 3600, 3900},
    };
    const auto result = BleedGate::filter(segments);
    EXPECT_EQ(result.removed, 2);
    EXPECT_EQ(result.kept, (QList<Segment>{segments[0], segments[3], segments[4]}));

    // Fragments of the far end's turns the canceller let through as they
    // began, beside the user's own answer.
    const QList<Segment> meeting{
        {Speaker::me, QStringLiteral("Good morning are you ready to start the meeting"), 2764, 4812},
        {Speaker::them, QStringLiteral("Yes we can begin with the budget for next year"), 7328, 10144},
        {Speaker::me, QStringLiteral("Yes"), 7469, 9472},
        {Speaker::me, QStringLiteral("That sounds fine please send me the new numbers"), 21708, 24524},
        {Speaker::them, QStringLiteral("I will send the report to the whole team on friday"), 26528, 29344},
        {Speaker::me, QStringLiteral("I will"), 26751, 29002},
        {Speaker::me, QStringLiteral("Yes"), 29600, 30000},
        // Dated a chunk ahead of the far end's line it repeats.
        {Speaker::them, QStringLiteral("We can put travel and hold more video calls"), 36800, 39872},
        {Speaker::me, QStringLiteral("We can"), 36584, 36840},
    };
    const auto fragments = BleedGate::filter(meeting);
    // The third removal is "We can", which overlaps its far line by only 40 ms as dated. It goes
    // only because filter() lets the far line reach further; 256 ms either way would make the
    // overlap 256.
    EXPECT_EQ(fragments.removed, 3);
    EXPECT_EQ(fragments.kept, (QList<Segment>{meeting[0], meeting[1], meeting[3], meeting[4], meeting[6], meeting[7]}));

    // The same two lines that were removed above stay when there is no far line to compare them
    // with.
    const QList<Segment> onlyMe{segments[1], segments[2]};
    const auto untouched = BleedGate::filter(onlyMe);
    EXPECT_EQ(untouched.kept, onlyMe);
    EXPECT_EQ(untouched.removed, 0);
}

} // namespace
