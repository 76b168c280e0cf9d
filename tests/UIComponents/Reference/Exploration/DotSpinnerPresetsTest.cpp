/*
 * Runs each spinner preset through a real ticker on a hand-driven clock, so no test waits for real
 * time. One helper turns a preset into an active ticker; the tests then advance the clock and
 * compare the frame shown, the number of frame changes, or the frame held under reduced motion.
 * Time stands still between two advances, which makes the counts exact.
 */
#include "ExploreRecording/DotSpinnerPresets.h"

#include "Design/DesignTimer.h"
#include "Design/DotSpinnerTicker.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {
std::unique_ptr<DotSpinnerTicker> tickerFor(ManualClock &clock, const DotSpinnerPresets::Preset &preset, double speed = 1)
{
    auto ticker = std::make_unique<DotSpinnerTicker>(clock);
    ticker->setStyle(preset.style);
    ticker->setCustomFrames(preset.frames);
    // A preset with no interval of its own carries 0, and the timing of its style then stays in
    // force.
    if (preset.interval > 0)
        ticker->setCustomInterval(preset.interval);
    ticker->setSpeed(speed);
    ticker->setActive(true);
    return ticker;
}
} // namespace

TEST(DotSpinnerPresets, EveryPresetInOrderStepsThroughItsFramesOnTheClock)
{
    const auto presets = DotSpinnerPresets::presets();
    QStringList names;
    for (const auto &p : presets)
        names << p.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("braille"), QStringLiteral("brailleDouble"), QStringLiteral("dots"), QStringLiteral("bounce"), QStringLiteral("line"), QStringLiteral("bar"), QStringLiteral("pulse"), QStringLiteral("custom")}));

    // One full cycle and a frame more, a frame at a time.
    for (const auto &preset : presets) {
        ManualClock clock;
        const auto ticker = tickerFor(clock, preset);
        const QStringList frames = ticker->frames();
        // Taken at speed 1, the default of tickerFor, so one advance is worth exactly one frame.
        const auto step = *DotSpinnerTicker::frameTime(DotSpinnerTicker::intervalOf(preset.style, preset.interval), 1);
        ASSERT_FALSE(frames.isEmpty()) << preset.name.toStdString();
        // With the four custom frames i runs from 0 to 4, and the last check, 4 % 4 = 0, expects
        // the first frame again. The check comes before the advance, so frame 0 has to show before
        // any time has passed.
        for (int i = 0; i <= frames.size(); ++i) {
            EXPECT_EQ(ticker->frame(), frames.at(i % frames.size())) << preset.name.toStdString() << " frame " << i;
            clock.advance(step);
        }
    }
    const auto &custom = presets.last();
    EXPECT_EQ(custom.frames, (QStringList{QStringLiteral("\u25D0"), QStringLiteral("\u25D3"), QStringLiteral("\u25D1"), QStringLiteral("\u25D2")}));
    EXPECT_EQ(*DotSpinnerTicker::frameTime(custom.interval, 1), 120ms);
}

TEST(DotSpinnerPresets, TheDoubledSpeedColumnStepsTwiceAsOftenAsItsNeighbour)
{
    const auto columns = DotSpinnerPresets::sizeColumns();
    ASSERT_EQ(columns.size(), 4);
    QStringList captions;
    for (const auto &c : columns)
        captions << c.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("12pt"), QStringLiteral("20pt"), QStringLiteral("32pt"), QStringLiteral("2\u00D7 speed")}));

    // Columns 2 and 4 are the same braille spinner at 20 points, at speed 1 and 2.
    ManualClock clock;
    const DotSpinnerPresets::Preset braille{QStringLiteral("braille"), DotSpinnerTicker::Braille, {}, 0};
    const auto normal = tickerFor(clock, braille, columns[1].speed);
    const auto doubled = tickerFor(clock, braille, columns[3].speed);
    EXPECT_EQ(columns[1].size, columns[3].size);
    int normalSteps = 0;
    int doubledSteps = 0;
    QObject::connect(normal.get(), &DotSpinnerTicker::frameChanged, [&] { ++normalSteps; });
    QObject::connect(doubled.get(), &DotSpinnerTicker::frameChanged, [&] { ++doubledSteps; });
    // 40 advances of 20 ms make 800 ms: 10 steps of 80 ms at normal speed and 20 steps of 40 ms at
    // double speed.
    for (int i = 0; i < 40; ++i)
        clock.advance(20ms);
    EXPECT_EQ(normalSteps, 10);
    EXPECT_EQ(doubledSteps, 20);
}

TEST(DotSpinnerPresets, ReducedMotionHoldsEveryPresetOnItsMiddleFrame)
{
    // Matched to the presets by position, so a new preset needs its entry at the same place. With
    // an even number of frames the later middle counts: the four custom frames hold on index 2.
    const QStringList middles{QStringLiteral("\u2834"), QStringLiteral("\u2820\u2834"), QStringLiteral(".. "), QStringLiteral("\u2804"), QStringLiteral("-"), QStringLiteral("\u25B0\u25B0\u25B0"), QStringLiteral("\u25CF"), QStringLiteral("\u25D1")};
    const auto presets = DotSpinnerPresets::presets();
    ASSERT_EQ(presets.size(), middles.size());
    for (qsizetype i = 0; i < presets.size(); ++i) {
        ManualClock clock;
        const auto ticker = tickerFor(clock, presets[i]);
        // Set on a ticker that is already active, so a running animation has to stop as well.
        ticker->setReduceMotion(true);
        EXPECT_FALSE(ticker->ticking()) << presets[i].name.toStdString();
        clock.advance(1s);
        EXPECT_EQ(ticker->frame(), middles[i]) << presets[i].name.toStdString();
    }
}
