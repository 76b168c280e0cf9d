// The capture stamps of a record stream under the delivery patterns a busy
// machine produces.
#include "Platform/Audio/CaptureClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ClockRun
{
    double worstErrorUs = 0; // after the first two seconds
    double lastErrorUs = 0;
};

// Delivers `seconds` of 48 kHz audio in pieces as the server would, each
// measured as captured `delay(piece)` µs later than it truly was, from a
// device whose clock runs `ppm` fast (positive) or slow against ours.
template <typename Delay>
ClockRun simulate(double seconds, double ppm, Delay delay)
{
    constexpr std::uint32_t rate = 48000;
    CaptureClock clock(rate);
    const double truePerFrame = 1'000'000.0 / rate / (1 + ppm * 1e-6);
    unsigned seed = 7;
    std::size_t frame = 0;
    ClockRun run;
    for (int piece = 0; double(frame) / rate < seconds; ++piece) {
        seed = seed * 1664525u + 1013904223u;
        const std::size_t frames = 48 + (seed >> 8) % 432; // 1 to 10 ms
        const double trueUs = 5e9 + double(frame) * truePerFrame;
        clock.lean(trueUs + delay(piece, seed), frames);
        const double error = clock.nextFrameUs() - trueUs;
        if (double(frame) / rate > 2.0)
            run.worstErrorUs = std::max(run.worstErrorUs, std::fabs(error));
        run.lastErrorUs = error;
        clock.advance(frames);
        frame += frames;
    }
    return run;
}

} // namespace

TEST(CaptureClockTest, StampsStayOnTheAudioWhenDeliveryIsLateOrTheDeviceClockIsOff)
{
    // A starved capture thread: runs of pieces each up to 150 ms late.
    const ClockRun starved = simulate(60, 0, [](int piece, unsigned seed) { return piece % 40 < 25 ? double((seed >> 4) % 150'000) : 0.0; });
    EXPECT_LT(starved.worstErrorUs, 6'000);

    // Late all the time, never on time, for a minute: stamps follow the
    // measure only slowly.
    const ClockRun alwaysLate = simulate(60, 0, [](int, unsigned seed) { return 50'000.0 + double((seed >> 4) % 50'000); });
    EXPECT_LT(alwaysLate.worstErrorUs, 100'000);

    // The first piece came 80 ms late; the on-time pieces after it set the
    // stamps right within two seconds.
    const ClockRun lateStart = simulate(10, 0, [](int piece, unsigned) { return piece == 0 ? 80'000.0 : 0.0; });
    EXPECT_LT(lateStart.worstErrorUs, 1'000);

    // A device clock 300 ppm fast or slow is followed, not left to drift
    // (36 ms after two minutes).
    for (const double ppm : {300.0, -300.0}) {
        SCOPED_TRACE(ppm);
        const ClockRun skewed = simulate(120, ppm, [](int, unsigned seed) { return double((seed >> 4) % 2'000); });
        EXPECT_LT(std::fabs(skewed.lastErrorUs), 12'000);
    }
}
