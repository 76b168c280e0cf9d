#include "EchoPath.h"

#include "FliteSpeech.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<float> speak(const char *voice, const char *text)
{
    return FliteSpeech::speakFloat(QString::fromLatin1(voice), QString::fromLatin1(text)).value_or(std::vector<float>{});
}

// `clip` repeated with `gap` samples of silence between, to `length` samples, in int16 units.
std::vector<float> repeated(const std::vector<float> &clip, std::size_t gap, std::size_t length, float gain)
{
    std::vector<float> out(length, 0.0f);
    for (std::size_t at = 0; at < length; at += clip.size() + gap) {
        for (std::size_t i = 0; i < clip.size() && at + i < length; ++i)
            out[at + i] = gain * 32767.0f * clip[i];
    }
    return out;
}

} // namespace

TEST(EchoPathTest, LearnsThePathWhetherOrNotTheUserTalksOverTheFarEnd)
{
    const auto farClip = speak("rms", "The quarterly numbers look good and the team shipped the new release on time. "
                                      "Next week we will review the budget for the coming year.");
    const auto nearClip = speak("slt", "I agree with that plan, let us schedule the review for Tuesday morning.");
    if (farClip.empty() || nearClip.empty())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";

    // The far end talks for eight seconds; the room sends it back 60 ms late
    // and 12 dB down, with two weaker reflections after it.
    const std::size_t length = 8 * 16000;
    const auto far = repeated(farClip, 1600, length, 0.5f);
    std::vector<float> echo(length, 0.0f);
    const std::pair<std::size_t, float> path[] = {{960, 0.25f}, {1010, -0.1f}, {1100, 0.05f}};
    for (const auto &[lag, gain] : path) {
        for (std::size_t i = lag; i < length; ++i)
            echo[i] += gain * far[i - lag];
    }

    struct Case
    {
        const char *what;
        float userGain; // of full scale; the echo peaks near 0.15
        double depthDb; // at least this much of the echo taken off, over the last two seconds
    };
    const Case cases[] = {
        {"the far end alone", 0.0f, 40.0},
        // The user talks nearly all the time, louder than the echo: an
        // adaptive filter stops learning here or learns the user's voice.
        {"the user talking over it", 0.5f, 30.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto user = repeated(nearClip, 800, length, c.userGain);
        EchoPath echoPath;
        double echoEnergy = 0, leftEnergy = 0;
        for (std::size_t at = 0; at + EchoPath::frameSize <= length; at += EchoPath::frameSize) {
            std::array<std::int16_t, EchoPath::frameSize> farFrame, micFrame;
            for (std::size_t i = 0; i < farFrame.size(); ++i) {
                farFrame[i] = std::int16_t(std::lround(far[at + i]));
                micFrame[i] = std::int16_t(std::lround(std::clamp(echo[at + i] + user[at + i], -32768.0f, 32767.0f)));
            }
            std::array<float, EchoPath::frameSize> estimate;
            echoPath.predict(farFrame, estimate);
            echoPath.observe(micFrame, true);
            if (at >= length - 2 * 16000) {
                for (std::size_t i = 0; i < estimate.size(); ++i) {
                    // What the filter leaves of the echo: the microphone less
                    // the estimate less the user's voice.
                    const double left = double(micFrame[i]) - estimate[i] - user[at + i];
                    echoEnergy += double(echo[at + i]) * echo[at + i];
                    leftEnergy += left * left;
                }
            }
        }
        const double depthDb = 10 * std::log10(echoEnergy / std::max(1.0, leftEnergy));
        std::printf("%s: %.1f dB of the echo taken off, window from lag %d\n", c.what, depthDb, echoPath.windowStart());
        EXPECT_GE(depthDb, c.depthDb);
        EXPECT_LE(echoPath.windowStart(), 960);
        EXPECT_GE(echoPath.windowStart() + EchoPath::taps, 1100);
    }
}
