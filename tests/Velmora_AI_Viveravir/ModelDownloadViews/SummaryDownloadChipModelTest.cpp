#include "ModelDownloadViews/SummaryDownloadChipModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Chip = SummaryDownloadChipModel;
using Failure = ModelDownloadState::FailureReason;

TEST(SummaryDownloadChipTest, PercentAndSizeTexts)
{
    EXPECT_EQ(Chip::percentText(0), "0%");
    EXPECT_EQ(Chip::percentText(0.425), "43%"); // halves away from zero
    EXPECT_EQ(Chip::percentText(1.07), "107%"); // no clamping
    EXPECT_EQ(Chip::sizeText(-5, 3'600'000'000), "0.0 of 3.6 GB");
    EXPECT_EQ(Chip::sizeText(1'500'000'000, 3'600'000'000), "1.5 of 3.6 GB");
}

TEST(SummaryDownloadChipTest, SubtitleAndTimeLeft)
{
    const qint64 approx = 3'600'000'000;
    struct Case
    {
        bool paused;
        double progress;
        qint64 bytes;
        double rate;
        QString expected;
    };
    const QList<Case> cases{
        {false, 0.42, 1'500'000'000, 700'000'000.0 / 60, "42% · 1.5 of 3.6 GB · ~3 min left"},
        {false, 0.42, 1'500'000'000, 1024, "42% · 1.5 of 3.6 GB"},             // rate not above 1024
        {false, 1.0, approx, 5'000'000, "100% · 3.6 of 3.6 GB"},               // nothing left
        {false, 0.9, approx - 45 * 1'000'000, 1'000'000, "90% · 3.6 of 3.6 GB · ~45 sec left"},
        {true, 0.42, 1'500'000'000, 5'000'000, "Paused · 1.5 of 3.6 GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Chip::subtitle(c.paused, c.progress, c.bytes, approx, c.rate), c.expected) << c.expected.toStdString();
}

TEST(SummaryDownloadChipTest, FailureTexts)
{
    EXPECT_EQ(Chip::failureText(Failure::network()), "Connection interrupted");
    EXPECT_EQ(Chip::failureText(Failure::diskSpace()), "Not enough disk space");
    EXPECT_EQ(Chip::failureText(Failure::corrupted()), "Downloaded file corrupted");
    EXPECT_EQ(Chip::failureText(Failure::other("disk on fire")), "Something went wrong");
    EXPECT_EQ(Chip::failureText(std::nullopt), "Something went wrong");
}

TEST(SummaryDownloadChipTest, HoverAndPinning)
{
    Chip chip;
    QSignalSpy shown(&chip, &Chip::cardShownChanged);
    chip.setPillHover(true);
    EXPECT_TRUE(chip.cardShown());
    chip.pillClicked(); // pin
    chip.setCardHover(true); // through the strip into the card
    chip.setPillHover(false);
    EXPECT_TRUE(chip.cardShown());
    chip.setCardHover(false); // leaving both closes even a pinned card
    EXPECT_FALSE(chip.cardShown());
    chip.setPillHover(true);
    chip.pillClicked();
    chip.pillClicked(); // unpinned, still hovered
    EXPECT_TRUE(chip.cardShown());
    chip.setPillHover(false);
    EXPECT_FALSE(chip.cardShown());
    EXPECT_EQ(shown.count(), 4);
    EXPECT_FALSE(chip.shown()); // no download state: nothing to show
}
