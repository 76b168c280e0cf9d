#include <cmath>
#include "NoteScreen/NoteLiveWaveform.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Bars = NoteLiveWaveformBars;

TEST(NoteLiveWaveform, BarCountFitsTheWidthWithAtLeastEight)
{
    EXPECT_EQ(Bars::barCount(0, 2.5, 3), 8);
    EXPECT_EQ(Bars::barCount(30, 2.5, 3), 8);
    EXPECT_EQ(Bars::barCount(547, 2.5, 3), 100); // (547 + 3) / 5.5
    EXPECT_EQ(Bars::barCount(546.9, 2.5, 3), 99);
}

TEST(NoteLiveWaveform, HeightsFromLevels)
{
    // No levels: flat.
    EXPECT_EQ(Bars::barHeight({}, 3, 10, 12.3), 3);
    // Below the silence threshold, including the float nearest to 0.02.
    EXPECT_EQ(Bars::barHeight({0.019f}, 0, 8, 0), 3);
    EXPECT_EQ(Bars::barHeight({0.02f}, 0, 8, 0), 3);
    EXPECT_EQ(Bars::barHeight({-1.0f}, 0, 8, 0), 3);
    // A quiet level is drawn; at t = 0 bar 0 has no ripple.
    const double g = 2 * std::pow(double(0.021f), 0.45);
    EXPECT_NEAR(Bars::barHeight({0.021f}, 0, 8, 0), 3 + 18 * g, 1e-9);
    // Saturated bars never exceed 21 and stay above 16.5.
    for (int i = 0; i < 50; ++i) {
        const double h = Bars::barHeight({0.5f}, i, 50, i * 0.37);
        EXPECT_LE(h, 21.0);
        EXPECT_GE(h, 16.5 - 1e-9);
    }
    // Bars spread the levels: with two levels, the second half reads the second.
    EXPECT_EQ(Bars::barHeight({0.0f, 1.0f}, 1, 4, 0), 3);
    EXPECT_GT(Bars::barHeight({0.0f, 1.0f}, 2, 4, 0), 3);
}

TEST(NoteLiveWaveform, PublishesOneHeightPerBar)
{
    Bars bars;
    bars.setWidth(100);
    EXPECT_EQ(bars.heights().size(), Bars::barCount(100, 2.5, 3));
    for (qreal h : bars.heights())
        EXPECT_EQ(h, 3);
}

// Levels come from each side every 20 ms, out of step with the ripple's
// steps: while rippling, the bars change only at a step of the time, which
// draws the newest levels; still bars follow each level list at once.
TEST(NoteLiveWaveform, RipplingBarsTakeUpLevelsAtTheNextStep)
{
    Bars bars;
    bars.setWidth(100);
    bars.setTime(1);
    QSignalSpy changed(&bars, &Bars::heightsChanged);
    bars.setLevels(QList<float>(24, 0.5f));
    bars.setLevels(QList<float>(24, 1.0f));
    EXPECT_EQ(changed.count(), 0) << "no redraw between steps";
    bars.setTime(1.033);
    ASSERT_EQ(changed.count(), 1);
    const int count = Bars::barCount(100, 2.5, 3);
    EXPECT_EQ(bars.heights().at(2), Bars::barHeight(QList<float>(24, 1.0f), 2, count, 1.033));

    bars.setRipples(false);
    const int before = int(changed.count());
    bars.setLevels(QList<float>(24, 0.05f));
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_EQ(bars.heights().at(2), Bars::barHeight(QList<float>(24, 0.05f), 2, count, 0, false));
}
