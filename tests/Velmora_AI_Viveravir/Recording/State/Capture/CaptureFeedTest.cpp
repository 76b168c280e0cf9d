// The capture path on its own threads: two capture threads deliver as the
// sound server would, the feed's worker cancels the echo and hands the audio
// to both sides, and the main thread moves the session's clock meanwhile.
// Built for ThreadSanitizer by scripts/test, so a shared field that loses its
// lock is a failing run.
#include "support/RecordingFakes.h"
#include "support/Waiting.h"

#include "Recording/AudioMeter.h"
#include "Recording/State/CaptureFeed.h"
#include "Recording/State/SessionClock.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/TranscriptionError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

constexpr int buffers = 60;
constexpr std::size_t bufferSamples = 1600; // 100 ms at 16 kHz

// Buffer i: its first sample says which it is; loud for the first two
// seconds (loud still once the canceller has halved it), then quiet, so
// the detectors hear speech end.
std::vector<float> buffer(int i)
{
    const bool loud = i < 20;
    std::vector<float> samples(bufferSamples, loud ? 1.0f : 0.0f);
    samples.front() = (loud ? 1.0f : 0.0f) + float(i) / 1000.0f;
    return samples;
}

class CaptureFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sessionClock.setStart(clock.now());
        for (SideTranscriber *side : {&me, &them}) {
            side->setClock([this] { return sessionClock.elapsedMs(); });
            // The recogniser's worker loads before it takes any of the audio
            // queued behind the load.
            (void)side->load(QStringLiteral("/models/speech"));
            side->beginSession();
            side->setDetector(detector);
        }
    }

    // Each source on a thread of its own, as the sound server's callbacks run.
    void deliverFromCaptureThreads()
    {
        std::thread mic([this] {
            for (int i = 0; i < buffers; ++i)
                microphone->onSamples16k(buffer(i), i * 100'000);
        });
        std::thread system([this] {
            for (int i = 0; i < buffers; ++i)
                systemAudio->onSamples16k(buffer(i), i * 100'000);
        });
        mic.join();
        system.join();
    }

    // The audio as it was captured, scaled: what the recogniser must hear,
    // whatever the pieces it is handed in.
    static std::vector<float> captured(float scale)
    {
        std::vector<float> out;
        for (int i = 0; i < buffers; ++i)
            for (float sample : buffer(i))
                out.push_back(sample * scale);
        return out;
    }
    // The first sample where the two differ, or their common length.
    static size_t firstDifference(const std::vector<float> &a, const std::vector<float> &b)
    {
        return size_t(std::mismatch(a.begin(), a.begin() + qsizetype(std::min(a.size(), b.size())), b.begin()).first - a.begin());
    }

    FakeClock clock;
    SessionClock sessionClock{clock};
    FakeTelemetry telemetry;
    AudioMeter meter;
    std::shared_ptr<PuppetScript> meScript = std::make_shared<PuppetScript>();
    std::shared_ptr<PuppetScript> themScript = std::make_shared<PuppetScript>();
    SideTranscriber me{Speaker::me, [s = meScript] { return std::make_unique<PuppetRecognizer>(s); }};
    SideTranscriber them{Speaker::them, [s = themScript] { return std::make_unique<PuppetRecognizer>(s); }};
    std::shared_ptr<VoiceActivityDetector> detector = std::make_shared<VoiceActivityDetector>(std::make_shared<LoudnessProbability>());
    std::shared_ptr<FakeMicrophone> microphone = std::make_shared<FakeMicrophone>();
    std::shared_ptr<FakeSystemAudio> systemAudio = std::make_shared<FakeSystemAudio>();
    std::shared_ptr<FakeEchoRecord> echo = std::make_shared<FakeEchoRecord>();
    CaptureFeed feed{{microphone, systemAudio, [record = echo] { return std::make_unique<FakeEchoCanceller>(record); }, nullptr},
                     me, them, meter, telemetry};
};

// The main thread runs no events while the audio arrives (a window busy
// drawing): every buffer still reaches its side's recogniser, in the order
// it was captured, the microphone's through the canceller.
TEST_F(CaptureFeedTest, EveryBufferReachesItsSideInOrderWhileTheMainThreadIsBusy)
{
    feed.start(std::nullopt);
    deliverFromCaptureThreads();
    feed.waitForHandOff();
    // A stretch of speech holds back the part of a chunk the detector has
    // not judged yet; the speech ends in the last second, so all of it comes.
    const size_t all = buffers * bufferSamples;
    ASSERT_TRUE(Waiting::until([&] { return meScript->heardSamples().size() == all && themScript->heardSamples().size() == all; }))
        << meScript->heardSamples().size() << " and " << themScript->heardSamples().size() << " of " << all;
    EXPECT_EQ(firstDifference(meScript->heardSamples(), captured(0.5f)), all) << "the canceller's halved microphone audio, in order";
    EXPECT_EQ(firstDifference(themScript->heardSamples(), captured(1.0f)), all);

    const QStringList calls = echo->snapshot();
    EXPECT_EQ(calls.count(QStringLiteral("mic 1600")), buffers);
    EXPECT_EQ(calls.count(QStringLiteral("far 1600")), buffers);
    feed.stop();
}

// The detectors date what they heard by the session's clock, which the main
// thread moves and restarts while the worker reads it; both sides still hear
// the speech end.
TEST_F(CaptureFeedTest, PausesAreHeardWhileTheMainThreadMovesTheSessionClock)
{
    QSignalSpy mePaused(&me, &SideTranscriber::pauseDetected);
    QSignalSpy themPaused(&them, &SideTranscriber::pauseDetected);
    feed.start(std::nullopt);
    std::atomic<bool> delivered{false};
    std::thread capture([&] {
        deliverFromCaptureThreads();
        delivered = true;
    });
    for (int step = 0; !delivered; ++step) {
        clock.advance(100);
        if (step % 10 == 0)
            sessionClock.setStart(clock.now().addMSecs(-step * 100));
        QCoreApplication::processEvents();
    }
    capture.join();
    feed.waitForHandOff();
    EXPECT_TRUE(Waiting::pumpUntil([&] { return mePaused.count() > 0 && themPaused.count() > 0; }));
    feed.stop();
}

} // namespace
