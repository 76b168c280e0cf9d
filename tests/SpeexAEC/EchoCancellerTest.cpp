#include "EchoCanceller.h"
#include "Resampler.h"

#include "FliteSpeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

std::vector<float> noise(std::size_t n, float amp, unsigned seed = 1)
{
    std::vector<float> v(n);
    unsigned x = seed;
    for (float &s : v) {
        x = x * 1664525u + 1013904223u;
        s = amp * (float(x >> 8) / float(1u << 24) * 2.0f - 1.0f);
    }
    return v;
}

double energy(const std::vector<float> &v, std::size_t from, std::size_t to)
{
    double e = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i)
        e += double(v[i]) * v[i];
    return e;
}

// Speech at 16 kHz from flite, or empty when flite is not installed.
std::vector<float> speak(const char *voice, const char *text)
{
    return FliteSpeech::speakFloat(QString::fromLatin1(voice), QString::fromLatin1(text)).value_or(std::vector<float>{});
}

void addClip(std::vector<float> &track, std::size_t at, const std::vector<float> &clip, float gain)
{
    for (std::size_t i = 0; i < clip.size() && at + i < track.size(); ++i)
        track[at + i] += gain * clip[i];
}

// Three turns of the far end a second apart, and the user's words: the first
// turn teaches the filter, the second plays alone, the user talks over the
// third, then speaks alone a second after it; `tail` samples end the meeting.
struct Turns
{
    std::array<std::vector<float>, 4> clips; // the far end's three turns, the user's words
    std::size_t farAt = 0, overAt = 0, aloneAt = 0, end = 0;
    bool spoken() const
    {
        return std::none_of(clips.begin(), clips.end(), [](const std::vector<float> &c) { return c.empty(); });
    }
};

Turns fourTurns(std::size_t tail)
{
    Turns t{{speak("rms", "The quarterly numbers look good and the team shipped the new release on time."),
             speak("rms", "We can cut travel and hold more video calls with the whole team."),
             speak("rms", "I will send the report to the whole team on friday."),
             speak("slt", "Sorry to cut in, one question about the budget.")}};
    const auto &[teach, farTurn, overTurn, own] = t.clips;
    const std::size_t gap = 16000;
    t.farAt = teach.size() + gap;
    t.overAt = t.farAt + farTurn.size() + gap;
    t.aloneAt = t.overAt + std::max(overTurn.size(), own.size()) + gap;
    t.end = t.aloneAt + own.size() + tail;
    return t;
}

// Both sides through one canceller in 100 ms blocks stamped with their
// common capture time (the far line as long as the microphone's).
std::vector<float> cleanInBlocks(const std::vector<float> &far, const std::vector<float> &mic)
{
    EchoCanceller aec;
    std::vector<float> cleaned;
    for (std::size_t at = 0; at + 1600 <= mic.size(); at += 1600) {
        const std::int64_t stamp = std::int64_t(at) * 1'000'000 / 16000;
        aec.feedFar(std::vector<float>(far.begin() + std::ptrdiff_t(at), far.begin() + std::ptrdiff_t(at + 1600)), stamp);
        const auto out = aec.process(std::vector<float>(mic.begin() + std::ptrdiff_t(at), mic.begin() + std::ptrdiff_t(at + 1600)), stamp);
        cleaned.insert(cleaned.end(), out.begin(), out.end());
    }
    return cleaned;
}

} // namespace

TEST(EchoCancellerTest, FramingWithoutTimeStamps)
{
    struct Step { std::size_t far; std::size_t mic; std::size_t out; };
    struct Case { const char *what; std::vector<Step> steps; std::size_t micLeft; };
    const Case cases[] = {
        {"no far end: pass through once four frames wait", {{0, 300, 0}, {0, 300, 0}, {0, 300, 0}, {0, 300, 1024}}, 176},
        {"far end at the same rate", {{256, 256, 256}, {512, 512, 512}, {256, 300, 256}}, 44},
        {"255 samples into an empty canceller", {{0, 255, 0}}, 255},
        // A far end that stopped short of a frame no longer holds the
        // microphone back: the partial far frame is padded with silence.
        {"far end stopped short", {{100, 200, 0}, {0, 200, 0}, {0, 624, 256}, {0, 256, 1024}}, 0},
        {"far end short, microphone still waiting", {{100, 700, 0}}, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EchoCanceller aec;
        for (const Step &s : c.steps) {
            aec.feedFar(noise(s.far, 0.1f));
            EXPECT_EQ(aec.process(noise(s.mic, 0.1f, 7)).size(), s.out);
        }
        EXPECT_EQ(aec.micBacklog(), c.micLeft);
    }
}

TEST(EchoCancellerTest, MicrophoneBacklogStaysBoundedWhateverTheFarEndDoes)
{
    EchoCanceller aec;
    std::size_t out = 0;
    for (int i = 0; i < 500; ++i) {
        if (i % 50 == 0)
            aec.feedFar(noise(100, 0.1f)); // a trickle, never a whole frame
        out += aec.process(noise(160, 0.1f)).size();
        ASSERT_LT(aec.micBacklog(), 4u * EchoCanceller::frameSize);
    }
    EXPECT_GT(out, 500u * 160 - 1024);
}

TEST(EchoCancellerTest, ResetConversionAndFarBacklogCap)
{
    EchoCanceller aec;
    aec.feedFar(noise(1000, 0.1f));
    aec.process(noise(100, 0.1f));
    aec.reset();
    EXPECT_EQ(aec.micBacklog(), 0u);
    EXPECT_EQ(aec.farBacklog(), 0u);

    aec.feedFar(noise(40000, 0.1f));
    EXPECT_EQ(aec.farBacklog(), EchoCanceller::maxFarBacklog);

    EXPECT_EQ(EchoCanceller::toInt16(1.5f), 32767);
    EXPECT_EQ(EchoCanceller::toInt16(-1.5f), -32767);
    EXPECT_EQ(EchoCanceller::toInt16(0.5f), 16383);
    EXPECT_EQ(EchoCanceller::toInt16(std::nanf("")), 32767);
}

TEST(EchoCancellerTest, TimeStampsLineTheFarEndUpWithTheMicrophone)
{
    struct Case { const char *what; std::int64_t farAt; std::size_t farBacklogAfter; };
    const Case cases[] = {
        // Far audio 100 ms older than the microphone: dropped up to 40 ms
        // ahead of the microphone frame (2240 samples).
        {"far end far behind", 0, 3200 - 2240 - 256},
        // Within the window the pairing stays as it is.
        {"far end a little ahead", 150'000, 3200 - 256},
        // The microphone starts 200 ms before any far audio: silence stands in
        // for the first 160 ms (2560 samples).
        {"far end far ahead", 300'000, 3200 + 2560 - 256},
        // Stamps a second apart, further than the microphone waits for its
        // far end: dropping would lose every far sample to come, so the two
        // sides are paired as they arrive.
        {"stamps further apart than the microphone waits", -900'000, 3200 - 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EchoCanceller aec;
        aec.feedFar(std::vector<float>(3200, 0.1f), c.farAt);
        EXPECT_EQ(aec.process(std::vector<float>(256, 0.0f), 100'000).size(), 256u);
        EXPECT_EQ(aec.farBacklog(), c.farBacklogAfter);
    }
}

TEST(EchoCancellerTest, MicrophoneFramesThatWaitedForTheFarEndGoOnWhenItComes)
{
    // The microphone's buffer comes first: its frames wait for their far end,
    // and go on as soon as it arrives rather than with the next microphone buffer.
    EchoCanceller aec;
    EXPECT_TRUE(aec.processReady().empty()) << "nothing given, nothing ready";
    aec.feedFar(noise(1600, 0.1f, 3), 0);
    EXPECT_EQ(aec.process(noise(1600, 0.1f), 0).size(), 1536u);
    EXPECT_TRUE(aec.process(noise(1600, 0.1f), 100'000).empty()) << "its far end is still to come";
    aec.feedFar(noise(1600, 0.1f, 3), 100'000);
    const std::vector<float> ready = aec.processReady();
    EXPECT_EQ(ready.size(), 1536u) << "every whole frame";
    EXPECT_EQ(aec.lastFrames().size(), 6u);
    EXPECT_EQ(aec.micBacklog(), 128u);
    EXPECT_TRUE(aec.processReady().empty()) << "each frame once";
}

TEST(EchoCancellerTest, RemovesDelayedSkewedEchoAndKeepsNearSpeech)
{
    const auto far = speak("rms", "The quarterly numbers look good and the team shipped the new release on time. "
                                  "Next week we will review the budget for the coming year and plan the hiring.");
    const auto near = speak("slt", "I agree with that plan, let us schedule the review for Tuesday morning.");
    if (far.empty() || near.empty())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";

    // The microphone hears the far end 40 ms late, 10 dB quieter, through a
    // clock that runs 50 ppm fast (a common crystal tolerance), and then the user speaking alone.
    SpeexAEC::Resampler skew(160000, 160008); // 50 ppm
    const auto farSkewed = skew.process(far);
    const std::size_t delay = 640;
    const std::size_t nearStart = far.size() + 16000;
    std::vector<float> mic(nearStart + near.size() + 8000, 0.0f);
    for (std::size_t i = 0; i < farSkewed.size() && i + delay < mic.size(); ++i)
        mic[i + delay] += 0.3f * farSkewed[i];
    for (std::size_t i = 0; i < near.size(); ++i)
        mic[nearStart + i] += near[i];
    std::vector<float> farLine(mic.size(), 0.0f);
    std::copy(far.begin(), far.end(), farLine.begin());

    // 20 ms blocks; the microphone stream starts 60 ms after the far one.
    // Each side's blocks reach the canceller some blocks after their capture.
    struct Case { const char *what; std::size_t farLate; std::size_t micLate; };
    const Case cases[] = {
        {"microphone blocks a little late", 0, 1},
        // A far end whose capture path hands its audio over 200 ms after the
        // microphone's: the microphone must wait for it, not pass through.
        {"far end handed over 200 ms late", 10, 0},
    };
    const std::size_t block = 320;
    const std::size_t micOffset = 960;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EchoCanceller aec;
        std::vector<float> cleaned, micIn;
        for (std::size_t step = 0; step * block < farLine.size() + 20 * block; ++step) {
            if (step >= c.farLate && (step - c.farLate + 1) * block <= farLine.size()) {
                const std::size_t f = (step - c.farLate) * block;
                aec.feedFar(std::vector<float>(farLine.begin() + std::ptrdiff_t(f), farLine.begin() + std::ptrdiff_t(f + block)), std::int64_t(f) * 1'000'000 / 16000);
            }
            const std::size_t m = micOffset + (step >= c.micLate ? step - c.micLate : 0) * block;
            if (step >= c.micLate && m + block <= mic.size()) {
                const std::vector<float> chunk(mic.begin() + std::ptrdiff_t(m), mic.begin() + std::ptrdiff_t(m + block));
                micIn.insert(micIn.end(), chunk.begin(), chunk.end());
                const auto out = aec.process(chunk, std::int64_t(m) * 1'000'000 / 16000);
                cleaned.insert(cleaned.end(), out.begin(), out.end());
            }
        }
        // Output sample i is microphone sample i (the stream started at micOffset).
        // Echo energy is measured once the filter has had 1.5 s to learn the path.
        const std::size_t echoFrom = 24000, echoTo = far.size() - micOffset;
        // Before that the microphone is held back while the far end plays, so
        // no fragment of the first turn reaches the recogniser.
        const double earlyEchoLossDb = 10 * std::log10(energy(micIn, 0, echoFrom) / std::max(1e-12, energy(cleaned, 0, echoFrom)));
        const std::size_t nearFrom = nearStart - micOffset, nearTo = nearStart + near.size() - micOffset;
        ASSERT_GT(cleaned.size(), nearTo);
        const double echoLossDb = 10 * std::log10(energy(micIn, echoFrom, echoTo) / std::max(1e-12, energy(cleaned, echoFrom, echoTo)));
        const double nearLossDb = 10 * std::log10(energy(micIn, nearFrom, nearTo) / std::max(1e-12, energy(cleaned, nearFrom, nearTo)));
        std::printf("%s: early echo loss %.1f dB, echo loss %.1f dB, near-end loss %.1f dB\n", c.what, earlyEchoLossDb,
                    echoLossDb, nearLossDb);
        EXPECT_GE(earlyEchoLossDb, 30.0);
        EXPECT_GE(echoLossDb, 15.0);
        // With the far end quiet nothing but the linear filter touches the
        // user's speech.
        EXPECT_LE(nearLossDb, 1.0);
    }
}

TEST(EchoCancellerTest, WhileTheFilterLearnsTheUserTalkingOverTheFarEndIsKept)
{
    const auto far = speak("rms", "The quarterly numbers look good and the team shipped the new release on time.");
    const auto near = speak("slt", "Sorry to cut in, one question.");
    if (far.empty() || near.empty())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";
    // The far end plays from the start, with its echo 12 dB down and 60 ms
    // late or with none (headphones); the user talks over it half a second
    // in, long before the filter has learnt the path.
    struct Case
    {
        const char *what;
        float echoGain;
    };
    const Case cases[] = {{"with the echo", 0.25f}, {"with no echo", 0.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t nearStart = 8000;
        std::vector<float> mic(std::max(far.size() + 960, nearStart + near.size()) + 3200, 0.0f);
        for (std::size_t i = 0; i < far.size(); ++i)
            mic[i + 960] += c.echoGain * far[i];
        std::vector<float> nearOnly(mic.size(), 0.0f);
        for (std::size_t i = 0; i < near.size(); ++i) {
            mic[nearStart + i] += near[i];
            nearOnly[nearStart + i] = near[i];
        }
        std::vector<float> farLine(mic.size(), 0.0f);
        std::copy(far.begin(), far.end(), farLine.begin());

        const std::vector<float> cleaned = cleanInBlocks(farLine, mic);
        const std::size_t to = std::min(nearStart + near.size(), std::size_t(EchoCanceller::convergenceFrames) * EchoCanceller::frameSize);
        ASSERT_GT(cleaned.size(), to);
        const double keptDb = 10 * std::log10(energy(cleaned, nearStart, to) / energy(nearOnly, nearStart, to));
        // The user's voice against what else the output holds: no worse
        // than the microphone itself (whose echo little learnt yet can take
        // off), and with no echo close to the voice as it was (the path
        // learnt from a second of double talk is not yet quite nothing).
        // The unconverged filter's output is the voice coloured, 11 dB
        // against itself with an echo or none, which the recogniser mishears.
        const auto snrDb = [&](const std::vector<float> &heard) {
            double error = 0;
            for (std::size_t i = nearStart; i < to; ++i)
                error += double(heard[i] - nearOnly[i]) * (heard[i] - nearOnly[i]);
            return 10 * std::log10(energy(nearOnly, nearStart, to) / std::max(error, 1e-12));
        };
        const double micSnrDb = snrDb(mic);
        std::printf("%s, the user over the learning filter: %.1f dB of its level, %.1f dB against the rest (the microphone %.1f dB)\n",
                    c.what, keptDb, snrDb(cleaned), micSnrDb);
        EXPECT_GT(keptDb, -3.0) << "held back with the echo";
        EXPECT_GE(snrDb(cleaned), std::min(micSnrDb - 1.0, 18.0));
        // Before the user speaks, the echo alone is still held back.
        EXPECT_LT(energy(cleaned, 0, nearStart - 1600), 1e-6 * std::max(1e-12, energy(mic, 0, nearStart - 1600)));
    }
}

TEST(EchoCancellerTest, TheEchoAloneLeavesSilenceAndTheUserAloneComesThroughUnchanged)
{
    const Turns turns = fourTurns(3200);
    if (!turns.spoken())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";
    const auto &[teach, farTurn, overTurn, own] = turns.clips;
    // The far end's turns, each echoed 12 dB down and 60 ms late: the first
    // teaches the filter, the second plays alone, the user talks over the
    // third, then speaks alone with the far end silent.
    const std::size_t farAt = turns.farAt, overAt = turns.overAt, aloneAt = turns.aloneAt, end = turns.end;
    const auto add = addClip;
    struct Case
    {
        const char *what;
        float userGain;
        double keptDb; // at least this much of the user's level over the far end
    };
    const Case cases[] = {
        {"the user louder than the echo", 1.0f, -3.0},
        // Under the peak rule's reach: heard by what the filter cannot explain.
        {"the user quieter than the echo", 0.15f, -6.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> far(end, 0.0f), mic(end, 0.0f), user(end, 0.0f);
        const std::pair<std::size_t, const std::vector<float> *> farTurns[] = {{0, &teach}, {farAt, &farTurn}, {overAt, &overTurn}};
        for (const auto &[at, clip] : farTurns) {
            add(far, at, *clip, 1.0f);
            add(mic, at + 960, *clip, 0.25f);
        }
        for (const std::size_t at : {overAt, aloneAt}) {
            add(mic, at, own, c.userGain);
            add(user, at, own, c.userGain);
        }

        const std::vector<float> cleaned = cleanInBlocks(far, mic);
        ASSERT_GE(cleaned.size(), aloneAt + own.size());

        // The far end alone, once the filter has learnt the path: silence
        // (but for the faintest end of the echo), not the residual echo that
        // the recogniser would take for the user's words.
        const std::size_t farEnd = farAt + farTurn.size() + 960;
        const double farAloneLossDb = 10 * std::log10(energy(mic, farAt, farEnd) / std::max(1e-12, energy(cleaned, farAt, farEnd)));
        std::printf("%s, the far end alone: %.1f dB taken off\n", c.what, farAloneLossDb);
        EXPECT_GE(farAloneLossDb, 60.0);
        // The user over the far end: kept.
        const double keptDb = 10 * std::log10(energy(cleaned, overAt, overAt + own.size()) / energy(user, overAt, overAt + own.size()));
        std::printf("%s, over the far end: %.1f dB of its level\n", c.what, keptDb);
        EXPECT_GT(keptDb, c.keptDb);
        // The user alone: the microphone's samples as they came.
        std::size_t changed = 0;
        for (std::size_t i = aloneAt; i < aloneAt + own.size(); ++i)
            changed += cleaned[i] == float(EchoCanceller::toInt16(mic[i])) / 32768.0f ? 0 : 1;
        EXPECT_EQ(changed, 0u);
    }
}

TEST(EchoCancellerTest, TheUserTalkingOverTheFarEndComesThroughCleanAndInStep)
{
    const auto farClip = speak("rms", "The quarterly numbers look good and the team shipped the new release on time. "
                                      "Next week we will review the budget for the coming year and plan the hiring.");
    const auto ownClip = speak("slt", "Sorry to cut in, one question about the budget.");
    if (farClip.empty() || ownClip.empty())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";
    // The far end talks on with its echo 12 dB down and 60 ms late; the user
    // talks over it from half a second in, with short breaths between
    // sentences, so the far end is hardly ever heard alone. Then the far end
    // stops and the user goes on.
    const std::size_t farEnd = farClip.size();
    const std::size_t end = farEnd + ownClip.size() + 16000;
    std::vector<float> far(end, 0.0f), mic(end, 0.0f), user(end, 0.0f);
    std::copy(farClip.begin(), farClip.end(), far.begin());
    for (std::size_t i = 0; i < farClip.size(); ++i)
        mic[i + 960] += 0.25f * farClip[i];
    for (std::size_t at = 8000; at + ownClip.size() < end; at += ownClip.size() + 3200) {
        for (std::size_t i = 0; i < ownClip.size(); ++i)
            user[at + i] = ownClip[i];
    }
    for (std::size_t i = 0; i < end; ++i)
        mic[i] += user[i];

    const std::vector<float> cleaned = cleanInBlocks(far, mic);
    ASSERT_GE(cleaned.size(), farEnd + 16000);

    // Each half second of the user's speech from the fourth second on, over
    // the far end and after it: the user's own samples where they were, with
    // little echo left. A frame held back, repeated or dropped where the
    // output changes path leaves about as much error as signal; so does a
    // filter that has learnt the user's voice as echo.
    std::vector<double> snrs;
    for (std::size_t at = 4 * 16000; at + 8000 <= farEnd + 16000; at += 8000) {
        const double own = energy(user, at, at + 8000);
        if (own < 8000 * 1e-4) // the user silent (under about -40 dBFS)
            continue;
        double error = 0;
        for (std::size_t i = at; i < at + 8000; ++i)
            error += double(cleaned[i] - user[i]) * (cleaned[i] - user[i]);
        snrs.push_back(10 * std::log10(own / std::max(error, 1e-12)));
    }
    ASSERT_GE(snrs.size(), 6u);
    std::sort(snrs.begin(), snrs.end());
    std::printf("the user over the far end against the user alone: %.1f dB at worst, %.1f dB median\n", snrs.front(), snrs[snrs.size() / 2]);
    EXPECT_GE(snrs[snrs.size() / 2], 20.0);
    EXPECT_GE(snrs.front(), 10.0);
}

TEST(EchoCancellerTest, TheUserAlreadyTalkingAsTheFarEndStartsLosesItsEchoWithinASecond)
{
    const auto own = speak("slt", "good morning are you ready to start the meeting");
    const auto farClip = speak("rms", "yes we can begin with the budget for next year");
    if (own.empty() || farClip.empty())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";
    // The user's last words fall under the far end's first ever turn (its
    // echo 12 dB down): the echo has never been heard alone, and its lag and
    // path must be found under those words themselves, whatever the lag.
    for (const int delayMs : {40, 60, 80, 100, 120}) {
        const std::size_t delay = std::size_t(delayMs) * 16;
        const std::size_t userAt = 16000, userEnd = userAt + own.size();
        const std::size_t farAt = userEnd - 24000, end = farAt + farClip.size() + 16000;
        std::vector<float> far(end, 0.0f), mic(end, 0.0f), user(end, 0.0f), echo(end, 0.0f);
        for (std::size_t i = 0; i < farClip.size(); ++i) {
            far[farAt + i] = farClip[i];
            echo[farAt + i + delay] = 0.25f * farClip[i];
        }
        std::copy(own.begin(), own.end(), user.begin() + std::ptrdiff_t(userAt));
        for (std::size_t i = 0; i < end; ++i)
            mic[i] = user[i] + echo[i];
        const auto cleaned = cleanInBlocks(far, mic);
        ASSERT_GE(cleaned.size(), userEnd);

        // From 0.75 s of the far end to the end of the user's words: the echo
        // mostly gone (a path first used after a second of far end, or
        // placed at a lag the user's voice drew it to, leaves nearly all of it).
        const std::size_t from = farAt + 12000;
        double left = 0;
        for (std::size_t i = from; i < userEnd; ++i)
            left += double(cleaned[i] - user[i]) * (cleaned[i] - user[i]);
        const double takenOffDb = 10 * std::log10(energy(echo, from, userEnd) / std::max(left, 1e-12));
        std::printf("echo %d ms late, under the user's words from 0.75 s of the far end: %.1f dB taken off\n", delayMs, takenOffDb);
        EXPECT_GE(takenOffDb, 15.0) << "echo " << delayMs << " ms late";
    }
}

TEST(EchoCancellerTest, AFarEndStampedLateIsPairedByItsEchoWithinSeconds)
{
    const Turns turns = fourTurns(2 * 16000);
    if (!turns.spoken())
        GTEST_SKIP() << "flite is not installed; the echo test needs speech";
    const auto &[teach, farTurn, overTurn, own] = turns.clips;
    // The far end's capture path hands its audio over late and stamps it as
    // captured then (an output that already played when recording began), so
    // by the stamps the echo (12 dB down, 60 ms after the far end played)
    // comes before its reference. Its first turn and a second far turn play
    // alone, the user talks over the third, then speaks alone.
    const std::size_t farAt = turns.farAt, overAt = turns.overAt, aloneAt = turns.aloneAt, end = turns.end;
    const auto add = addClip;
    struct Case
    {
        const char *what;
        std::int64_t lateUs;
        float echoGain;
    };
    const Case cases[] = {
        {"stamps as played", 0, 0.25f},
        {"stamps 300 ms late", 300'000, 0.25f},
        {"stamps 700 ms late", 700'000, 0.25f},
        // Headphones: nothing to find, and the stamps stay as they are.
        {"stamps 700 ms late, no echo", 700'000, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> far(end, 0.0f), mic(end, 0.0f), user(end, 0.0f), echo(end, 0.0f);
        const std::pair<std::size_t, const std::vector<float> *> farTurns[] = {{0, &teach}, {farAt, &farTurn}, {overAt, &overTurn}};
        for (const auto &[at, clip] : farTurns) {
            add(far, at, *clip, 1.0f);
            add(echo, at + 960, *clip, c.echoGain);
        }
        for (const std::size_t at : {overAt, aloneAt})
            add(user, at, own, 1.0f);
        for (std::size_t i = 0; i < end; ++i)
            mic[i] = user[i] + echo[i];

        // 20 ms blocks; each far block comes (and is stamped) `lateUs` after it played.
        const std::size_t block = 320, lateBlocks = std::size_t(c.lateUs / 20'000);
        EchoCanceller aec;
        std::vector<float> cleaned;
        for (std::size_t step = 0; step * block + block <= end; ++step) {
            if (step >= lateBlocks) {
                const std::size_t f = (step - lateBlocks) * block;
                aec.feedFar(std::vector<float>(far.begin() + std::ptrdiff_t(f), far.begin() + std::ptrdiff_t(f + block)),
                            std::int64_t(f) * 1'000'000 / 16000 + c.lateUs);
            }
            const std::size_t m = step * block;
            const auto out = aec.process(std::vector<float>(mic.begin() + std::ptrdiff_t(m), mic.begin() + std::ptrdiff_t(m + block)),
                                         std::int64_t(m) * 1'000'000 / 16000);
            cleaned.insert(cleaned.end(), out.begin(), out.end());
            ASSERT_LE(aec.micBacklog(), std::size_t(16000 + 8192)) << "the microphone's wait stays bounded";
        }
        ASSERT_GE(cleaned.size(), aloneAt + own.size());

        // The second far turn with its echo's tail: silence.
        const std::size_t farEnd = farAt + farTurn.size() + 960 + 1600;
        const double farAloneLossDb = 10 * std::log10(std::max(1e-12, energy(mic, farAt, farEnd)) / std::max(1e-12, energy(cleaned, farAt, farEnd)));
        // The echo under the user's words over the third: taken off.
        const std::size_t overEnd = overAt + std::min(overTurn.size(), own.size());
        double left = 0;
        for (std::size_t i = overAt; i < overEnd; ++i)
            left += double(cleaned[i] - user[i]) * (cleaned[i] - user[i]);
        const double takenOffDb = 10 * std::log10(std::max(1e-12, energy(echo, overAt, overEnd)) / std::max(left, 1e-12));
        const double userSnrDb = 10 * std::log10(energy(user, overAt, overEnd) / std::max(left, 1e-12));
        std::printf("%s: stamps found %lld ms late; the far end alone %.1f dB taken off, the echo under the user's words %.1f dB "
                    "taken off (the user %.1f dB against the rest)\n",
                    c.what, static_cast<long long>(aec.farStampsLateUs() / 1000), farAloneLossDb, takenOffDb, userSnrDb);
        if (c.echoGain > 0) {
            EXPECT_GE(farAloneLossDb, 40.0);
            EXPECT_GE(takenOffDb, 15.0);
        } else {
            EXPECT_EQ(aec.farStampsLateUs(), 0);
            EXPECT_GE(userSnrDb, 20.0);
        }
        // The user alone: the microphone's samples as they came.
        std::size_t changed = 0;
        for (std::size_t i = aloneAt; i < aloneAt + own.size(); ++i)
            changed += cleaned[i] == float(EchoCanceller::toInt16(mic[i])) / 32768.0f ? 0 : 1;
        EXPECT_EQ(changed, 0u);
    }
}
