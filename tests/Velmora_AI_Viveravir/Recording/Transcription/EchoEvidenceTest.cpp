// The signal's verdict on a microphone line: the real canceller over flite
// speech, its frames dated on a session clock that follows the audio.
#include "Recording/Transcription/EchoEvidence.h"

#include "FliteSpeech.h"
#include "Recording/State/CaptureAdapters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int rate = 16000;

std::vector<float> speak(const char *voice, const char *text)
{
    return FliteSpeech::speakFloat(QString::fromLatin1(voice), QString::fromLatin1(text)).value_or(std::vector<float>{});
}

void addAt(std::vector<float> &track, std::size_t at, const std::vector<float> &clip, float gain)
{
    track.resize(std::max(track.size(), at + clip.size()), 0.0f);
    for (std::size_t i = 0; i < clip.size(); ++i)
        track[at + i] += gain * clip[i];
}

// Both tracks through the canceller in 100 ms buffers, as the capture
// delivers them; the evidence's clock is the audio's own.
std::shared_ptr<EchoEvidence> hear(const std::vector<float> &mic, const std::vector<float> &far)
{
    int nowMs = 0;
    auto evidence = std::make_shared<EchoEvidence>([&nowMs] { return nowMs; });
    auto canceller = SpeexEchoCancellation::make();
    EXPECT_TRUE(canceller);
    const std::size_t block = rate / 10;
    for (std::size_t at = 0; at + block <= mic.size(); at += block) {
        const std::int64_t stamp = std::int64_t(at) * 1'000'000 / rate;
        canceller->feedFar(std::vector<float>(far.begin() + std::ptrdiff_t(at), far.begin() + std::ptrdiff_t(at + block)), stamp);
        nowMs = int((at + block) * 1000 / rate);
        (void)canceller->process(std::vector<float>(mic.begin() + std::ptrdiff_t(at), mic.begin() + std::ptrdiff_t(at + block)), stamp);
        evidence->record(canceller->lastFrames());
    }
    return evidence;
}

TEST(EchoEvidence, JudgesTheMicrophoneByWhetherItsLoudnessFollowsTheFarEnd)
{
    const auto first = speak("rms", "yes we can begin with the budget for next year and the plans for hiring");
    const auto second = speak("rms", "we can cut travel and hold more video calls with the whole team on friday");
    const auto own = speak("slt", "the budget looks good but travel costs are too high for this quarter");
    if (first.empty() || second.empty() || own.empty())
        GTEST_SKIP() << "flite is not installed; the evidence is judged on speech";

    // The far end's first turn teaches the filter; the second is where lines are judged.
    const std::size_t secondAt = first.size() + rate;
    const std::size_t end = secondAt + std::max(second.size(), own.size()) + rate;
    const auto ms = [](std::size_t sample) { return qint64(sample) * 1000 / rate; };
    struct Case
    {
        const char *what;
        float echoGain;       // the far end in the microphone, 60 ms late
        bool userOverFarEnd;  // the user talks through the second turn
        bool farPlaysSecond;  // the far end plays its second turn at all
        bool echo;
    };
    const Case cases[] = {
        {"the echo alone, 12 dB down", 0.25f, false, true, true},
        {"the echo alone, 3 dB down (the peak rule takes it for the user)", 0.7f, false, true, true},
        {"the user talking over the far end and its echo", 0.25f, true, true, false},
        {"the user alone", 0.25f, true, false, false},
        {"a quiet far end with no echo path", 0.0f, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> far(end, 0.0f), mic(end, 0.0f);
        addAt(far, 0, first, 1.0f);
        addAt(mic, 960, first, c.echoGain);
        if (c.farPlaysSecond) {
            addAt(far, secondAt, second, 1.0f);
            addAt(mic, secondAt + 960, second, c.echoGain);
        }
        if (c.userOverFarEnd)
            addAt(mic, secondAt, own, 1.0f);
        // A faint hiss, as a real microphone has.
        for (std::size_t i = 0; i < mic.size(); ++i)
            mic[i] += 0.0005f * float(int((i * 7919) % 200) - 100) / 100.0f;
        far.resize(end);
        mic.resize(end);
        const auto evidence = hear(mic, far);
        const std::size_t spoken = c.userOverFarEnd ? own.size() : second.size();
        EXPECT_EQ(evidence->isEcho(ms(secondAt), ms(secondAt + spoken)), c.echo);
    }
}

TEST(EchoEvidence, TooLittleKnownIsNoEcho)
{
    EchoEvidence evidence([] { return 1000; });
    EXPECT_FALSE(evidence.isEcho(0, 1000)) << "nothing recorded";
    std::vector<EchoFrame> echo;
    for (int i = 0; i < 8; ++i)
        echo.push_back({float(100 + 400 * (i % 2)), float(400 + 1600 * (i % 2)), true, false});
    evidence.record(echo);
    EXPECT_FALSE(evidence.isEcho(800, 1000)) << "eight frames are too few to tell";
    evidence.clear();
    EXPECT_FALSE(evidence.isEcho(0, 1000));
}

} // namespace
