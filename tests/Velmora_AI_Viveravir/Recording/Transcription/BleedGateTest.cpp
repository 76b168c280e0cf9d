#include "Recording/Transcription/BleedGate.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>


namespace {

TEST(BleedGate, SignificantWords)
{
    EXPECT_EQ(BleedGate::significantWords(QStringLiteral("Release, the NEW build-2 now! I a")),
              (QStringList{QStringLiteral("release"), QStringLiteral("the"), QStringLiteral("new"), QStringLiteral("build"), QStringLiteral("now")}));
    EXPECT_EQ(BleedGate::significantWords(QStringLiteral("café café")), (QStringList{QStringLiteral("café"), QStringLiteral("café")}));
    EXPECT_TRUE(BleedGate::significantWords(QStringLiteral("... ?")).isEmpty());
}

TEST(BleedGate, DecidesEchoes)
{
    const QList<BleedGate::Line> system{{QStringLiteral("we should ship the release on friday meeting"), 1000, 3000}};
    struct Case
    {
        const char *name;
        const char *mic;
        int startMs, endMs;
        bool echo;
    };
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
}

TEST(BleedGate, FilterRemovesOnlyEchoedMicLines)
{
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

    const QList<Segment> onlyMe{segments[1], segments[2]};
    const auto untouched = BleedGate::filter(onlyMe);
    EXPECT_EQ(untouched.kept, onlyMe);
    EXPECT_EQ(untouched.removed, 0);
}

} // namespace
