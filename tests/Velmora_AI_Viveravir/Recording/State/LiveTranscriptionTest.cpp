#include "support/RecordingFakes.h"
#include "support/Waiting.h"

#include "Recording/State/CaptureFeed.h"

#include <QSignalSpy>

#include <thread>

namespace {

using Entry = RecordingState::RecordingEntryPoint;

class LiveTranscriptionTest : public TempDirTest
{
};

bool finished(PuppetScript &script) { return script.callsSnapshot().contains(QStringLiteral("finish")); }

TEST_F(LiveTranscriptionTest, FinishedSentencesBecomeLinesAndTheRestIsShownAsPartialText)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    QSignalSpy published(h.state.get(), &RecordingState::transcriptSegmentsChanged);
    h.meScript->say(QStringLiteral("um hello there. How are"));
    h.themScript->say(QStringLiteral("Good morning"));
    h.tick();

    const QList<Segment> lines = h.state->transcriptSegments();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].speaker, Speaker::me);
    EXPECT_EQ(lines[0].text, QStringLiteral("Hello there."));
    EXPECT_EQ(lines[0].endMs, 150); // 150 ms after the status turned to recording
    EXPECT_EQ(h.state->livePartialMe(), QStringLiteral("How are"));
    EXPECT_TRUE(h.state->meSpeaking());
    EXPECT_EQ(h.state->livePartialThem(), QStringLiteral("Good morning"));
    EXPECT_TRUE(h.state->themSpeaking());
    EXPECT_EQ(published.count(), 1);

    // Ticks that see no change publish nothing new.
    h.tick();
    h.tick();
    EXPECT_EQ(published.count(), 1);

    // Both sides finish a sentence in the same tick: same times, "me" first.
    h.meScript->say(QStringLiteral("um hello there. How are you?"));
    h.themScript->say(QStringLiteral("Good morning. Shall we"));
    h.tick();
    const QList<Segment> after = h.state->transcriptSegments();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[1].text, QStringLiteral("How are you?"));
    EXPECT_EQ(after[2].speaker, Speaker::them);
    EXPECT_EQ(after[2].text, QStringLiteral("Good morning."));
    EXPECT_EQ(after[1].endMs, after[2].endMs);
    EXPECT_FALSE(h.state->meSpeaking());
    EXPECT_EQ(h.state->livePartialThem(), QStringLiteral("Shall we"));
}

TEST_F(LiveTranscriptionTest, AnUnfinishedSentenceIsFlushedAfterEightTicksWithoutGrowth)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    h.meScript->say(QStringLiteral("So the plan"));
    h.tick(); // grew
    for (int i = 0; i < 3; ++i)
        h.tick(); // idle 1..3
    h.meScript->say(QStringLiteral("So the plan is"));
    h.tick(); // grew again: counting starts over
    for (int i = 0; i < 7; ++i) {
        h.tick();
        ASSERT_FALSE(finished(*h.meScript)) << "flushed early, at idle tick " << i + 1;
    }
    h.tick(); // the 8th tick without new text
    EXPECT_TRUE(finished(*h.meScript));
    const QStringList calls = h.meScript->callsSnapshot();
    EXPECT_EQ(calls.mid(calls.indexOf(QStringLiteral("finish"))), (QStringList{QStringLiteral("finish"), QStringLiteral("reset")}));
    ASSERT_EQ(h.state->transcriptSegments().size(), 1);
    EXPECT_EQ(h.state->transcriptSegments()[0].text, QStringLiteral("So the plan is"));
    EXPECT_EQ(h.state->livePartialMe(), QString());
    EXPECT_FALSE(h.state->meSpeaking());

    // The reset recogniser starts over; nothing committed before comes again.
    h.meScript->say(QStringLiteral("Next point."));
    h.tick();
    ASSERT_EQ(h.state->transcriptSegments().size(), 2);
    EXPECT_EQ(h.state->transcriptSegments()[1].text, QStringLiteral("Next point."));
}

TEST_F(LiveTranscriptionTest, APauseFlushesTheSideAtTheNextTickButNotWhenNothingIsUnfinished)
{
    RecordingHarness h(tempPath());
    h.startRecording();

    // Nothing unfinished on "them": its pause finishes nothing, and later text is not flushed by it.
    h.speakThenPause(RecordingState::them);
    h.tick();
    h.themScript->say(QStringLiteral("Right"));
    h.tick();
    EXPECT_EQ(h.themScript->callsSnapshot().count(QStringLiteral("finish")), 1) << "only the pause's, before the text";
    EXPECT_EQ(h.state->livePartialThem(), QStringLiteral("Right"));
    EXPECT_TRUE(h.state->transcriptSegments().isEmpty());

    // "me" keeps growing, so only the pause can flush it.
    h.meScript->say(QStringLiteral("We should ship"));
    h.tick();
    h.meScript->say(QStringLiteral("We should ship on"));
    h.speakThenPause(RecordingState::me);
    h.tick();
    EXPECT_TRUE(finished(*h.meScript));
    ASSERT_EQ(h.state->transcriptSegments().size(), 1);
    EXPECT_EQ(h.state->transcriptSegments()[0].text, QStringLiteral("We should ship on"));
    EXPECT_EQ(h.state->livePartialThem(), QStringLiteral("Right"));
}

// A recogniser that lags (a busy machine) hands over a whole sentence in the
// tick that also hears the pause after it: the line still spans the speech
// as the pause detector heard it, not the one millisecond of that tick.
TEST_F(LiveTranscriptionTest, ALateSentenceKeepsTheSpanItWasSpokenIn)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    for (int i = 0; i < 24; ++i)
        h.tick(); // six seconds in
    QSignalSpy paused(h.state.get(), &RecordingState::pauseDetected);
    // 1 s of quiet, 2 s of speech, and the quiet after it until the
    // detector calls the speech over, with the last sample arriving now.
    const int now = int(h.state->sessionStartedAt().msecsTo(h.clock.now()));
    for (const auto &[level, ms] : {std::pair{0.0f, 1000}, std::pair{1.0f, 2000}, std::pair{0.0f, 1100}})
        for (int at = 0; at < ms; at += 100)
            h.microphone->onSamples16k(std::vector<float>(1600, level), -1); // 100 ms, as the capture delivers
    ASSERT_TRUE(pumpUntil([&] { return paused.count() > 0; }));
    h.state->waitForLiveHandOff(); // the pause's finish is done, on a worker of its own
    h.meScript->say(QStringLiteral("we should ship on friday"));
    h.tick();
    // The pause's own finish may be the one that hands the text over: its
    // line comes through the main thread's queue, not with the tick.
    ASSERT_TRUE(pumpUntil([&] { return !h.state->transcriptSegments().isEmpty(); }));
    h.tick();

    const QList<Segment> lines = h.state->transcriptSegments();
    ASSERT_EQ(lines.size(), 1) << "committed once, by the pause's finish or by the tick";
    EXPECT_EQ(lines[0].text, QStringLiteral("We should ship on friday"));
    const int chunkMs = 256;
    EXPECT_NEAR(lines[0].startMs, now - 3100, chunkMs);
    EXPECT_NEAR(lines[0].endMs, now - 1100, chunkMs);
}

TEST_F(LiveTranscriptionTest, NothingMovesWhilePausedAndCountingGoesOnAfterResume)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    h.meScript->say(QStringLiteral("Where was I"));
    h.tick();
    for (int i = 0; i < 3; ++i)
        h.tick(); // idle 3
    h.state->togglePause(Entry::mainWindow);
    const int ticks = h.ticks;
    h.clock.advance(250 * 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.ticks, ticks); // no tick works while paused
    h.state->togglePause(Entry::mainWindow);
    for (int i = 0; i < 4; ++i)
        h.tick(); // idle 4..7
    EXPECT_FALSE(finished(*h.meScript));
    h.tick(); // idle 8
    EXPECT_TRUE(finished(*h.meScript));
}

TEST_F(LiveTranscriptionTest, BuffersReachEachSidesRecogniserInCaptureOrder)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    constexpr int buffers = 300;
    const auto deliver = [](auto &callback) {
        for (int i = 1; i <= buffers; ++i)
            callback(std::vector<float>(size_t(64 + i % 7), float(i) / 1000.0f), std::int64_t(i) * 4000);
    };
    std::thread micThread([&] { deliver(h.microphone->onSamples16k); });
    std::thread systemThread([&] { deliver(h.system->onSamples16k); });
    micThread.join();
    systemThread.join();
    ASSERT_TRUE(pumpUntil([&] { return h.meScript->firstSamples().size() == buffers && h.themScript->firstSamples().size() == buffers; }));

    const std::vector<float> me = h.meScript->firstSamples();
    const std::vector<float> them = h.themScript->firstSamples();
    for (int i = 0; i < buffers; ++i) {
        ASSERT_FLOAT_EQ(me[size_t(i)], float(i + 1) / 1000.0f * 0.5f) << "me buffer " << i; // through the echo canceller
        ASSERT_FLOAT_EQ(them[size_t(i)], float(i + 1) / 1000.0f) << "them buffer " << i;
    }
    // The canceller saw the far end and the microphone, each in order.
    EXPECT_EQ(h.echo->snapshot().filter(QStringLiteral("far")).size(), buffers);
}

// The main thread processes no event while a capture thread delivers: the
// capture's worker alone takes every buffer through the canceller to its
// side, and a stop made before the main thread runs again still hands every
// buffer to the recognisers before their closing flush.
TEST_F(LiveTranscriptionTest, CaptureReachesTheRecognisersWhileTheMainThreadIsBlocked)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    constexpr int buffers = 200;
    QStringList delivered; // the canceller's calls in delivery order
    std::thread capture([&] {
        for (int i = 1; i <= buffers; ++i) {
            const size_t mic = size_t(80 + i % 5), far = size_t(90 + i % 3);
            h.microphone->onSamples16k(std::vector<float>(mic, float(i) / 1000.0f), std::int64_t(i) * 5000);
            h.system->onSamples16k(std::vector<float>(far, float(i) / 1000.0f), std::int64_t(i) * 5000);
            delivered << QStringLiteral("mic %1").arg(mic) << QStringLiteral("far %1").arg(far);
        }
    });
    capture.join();
    ASSERT_TRUE(Waiting::until([&] { return h.meScript->firstSamples().size() == buffers && h.themScript->firstSamples().size() == buffers; }));
    const std::vector<float> me = h.meScript->firstSamples();
    const std::vector<float> them = h.themScript->firstSamples();
    for (int i = 0; i < buffers; ++i) {
        ASSERT_FLOAT_EQ(me[size_t(i)], float(i + 1) / 1000.0f * 0.5f) << "me buffer " << i;
        ASSERT_FLOAT_EQ(them[size_t(i)], float(i + 1) / 1000.0f) << "them buffer " << i;
    }
    // Near and far ends reach the canceller interleaved exactly as captured.
    EXPECT_EQ(h.echo->snapshot(), delivered);

    std::thread burst([&] {
        for (int i = 0; i < 50; ++i) {
            h.microphone->onSamples16k(std::vector<float>(100, 0.2f), -1);
            h.system->onSamples16k(std::vector<float>(100, 0.2f), -1);
        }
    });
    burst.join();
    h.stopAndWait();
    EXPECT_EQ(h.meScript->appendsAtEachFinish(), std::vector<size_t>{buffers + 50});
    EXPECT_EQ(h.themScript->appendsAtEachFinish(), std::vector<size_t>{buffers + 50});
}

TEST_F(LiveTranscriptionTest, TheCancellersOutputFeedsTheRecogniserAndTheDetector)
{
    RecordingHarness h(tempPath(), /*aggressive=*/false); // the models stay loaded after the stop
    h.startRecording();
    h.echo->swallow = true; // the canceller holds everything back
    h.microphone->onSamples16k(std::vector<float>(4096, 1.0f), -1);
    ASSERT_TRUE(pumpUntil([&] { return h.echo->snapshot().contains(QStringLiteral("mic 4096")); }));
    h.echo->swallow = false;
    // The detector hears only what the canceller lets through: the held-back
    // speech above never reaches it, so the pause comes from the next phrase.
    h.speakThenPause(RecordingState::me);
    // The pause is heard on the capture's worker; the recogniser takes the
    // same audio on its own worker, queued before anything the pause asks of it.
    ASSERT_TRUE(Waiting::until([&] { return !h.meScript->firstSamples().empty(); }));
    EXPECT_FLOAT_EQ(h.meScript->firstSamples().front(), 0.5f);

    // Between sessions there is no canceller: buffers go on unchanged.
    h.stopAndWait();
    h.microphone->onSamples16k(std::vector<float>(10, 0.25f), -1);
    ASSERT_TRUE(pumpUntil([&] { return !h.meScript->firstSamples().empty(); }));
}

TEST_F(LiveTranscriptionTest, TheMeterMergesMicrophoneBandsWithTheWeightedSystemLevel)
{
    const auto &w = CaptureFeed::systemLevelWeights();
    const std::vector<float> firstWeights{0.45f, 0.7115f, 0.9729f, 0.6843f, 0.9458f};
    for (size_t i = 0; i < firstWeights.size(); ++i)
        EXPECT_NEAR(w[i], firstWeights[i], 1e-4) << i;
    EXPECT_NEAR(w[23], 0.9633f, 1e-4);

    struct Case
    {
        std::optional<QList<float>> mic;
        std::optional<float> system;
        QList<float> expected;
    };
    QList<float> weights(w.begin(), w.end());
    QList<float> half = weights;
    for (float &x : half)
        x *= 0.5f;
    QList<float> mixed = weights;
    mixed[0] = 0.8f;
    QList<float> micProfile(24, 0.0f);
    micProfile[0] = 0.8f;
    const QList<Case> cases = {
        {std::nullopt, 1.0f, weights},                         // system audio before any microphone levels
        {QList<float>(24, 0.0f), 1.0f, weights},               // silent microphone, loud system
        {QList<float>(24, 1.0f), std::nullopt, QList<float>(24, 1.0f)}, // the louder microphone wins
        {micProfile, std::nullopt, mixed},                     // band by band
        {QList<float>(24, 0.0f), 0.5f, half},
    };
    // Each level replaces its side's last one; the other side's stays.
    QList<float> mic(24, 0.0f);
    float system = 0;
    for (const Case &c : cases) {
        mic = c.mic.value_or(mic);
        system = c.system.value_or(system);
        EXPECT_EQ(CaptureFeed::mixedBands(mic, system), c.expected);
    }

    // The capture threads' levels arrive through the main thread.
    RecordingHarness h(tempPath());
    h.startRecording();
    std::thread levels([&] {
        h.microphone->onLevels(std::vector<float>(24, 0.0f));
        h.system->onLevel(1.0f);
    });
    levels.join();
    ASSERT_TRUE(pumpUntil([&] { return h.state->meter()->levels() == weights && h.state->systemLevel() == 1.0f; }));
}

TEST_F(LiveTranscriptionTest, LoadFailuresLeaveTheLoopRunningWithWhatLoaded)
{
    {
        RecordingHarness h(tempPath() + QStringLiteral("/a"));
        h.meScript->failLoad = true;
        h.startRecording();
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("ASR load failed: Failed to load transcription model: no model here")));
        EXPECT_TRUE(h.themScript->callsSnapshot().isEmpty()); // "them" is not tried in this start
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("VAD pause detector loaded")));
        h.meScript->say(QStringLiteral("Unheard."));
        h.tick(); // the loop runs, with nothing to read
        EXPECT_TRUE(h.state->transcriptSegments().isEmpty());
    }
    {
        RecordingHarness h(tempPath() + QStringLiteral("/b"), /*aggressive=*/false, /*withDetector=*/false);
        h.startRecording();
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("ASR engines loaded")));
        EXPECT_TRUE(h.telemetry.logged(QStringLiteral("VAD load failed (no pause splitting): no detector model")));
        h.meScript->say(QStringLiteral("Still works."));
        h.tick();
        ASSERT_EQ(h.state->transcriptSegments().size(), 1);
        // A second start reuses the recognisers loaded from the same folder.
        h.stopAndWait();
        const qsizetype loads = h.meScript->callsSnapshot().filter(QStringLiteral("load ")).size();
        h.state->startRecording(Entry::mainWindow);
        h.waitForLoad();
        EXPECT_EQ(h.meScript->callsSnapshot().filter(QStringLiteral("load ")).size(), loads);
    }
}

} // namespace
