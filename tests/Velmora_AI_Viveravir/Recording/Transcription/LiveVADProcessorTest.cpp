/*
 * Pins down when LiveVADProcessor opens, ends and cuts a stretch of speech, and what the default
 * detector measures. All tests but the last two script the detector with one probability per
 * chunk, so expected times can be counted in chunks. Samples go in through process, whose result
 * is waited for, or processNow, which returns it directly and can take flags saying when the other
 * side talks. The processor keeps its state between calls, so the order of deliveries matters and
 * each case builds a new one.
 */
#include "Recording/Transcription/LiveVADProcessor.h"

#include "support/ScriptedSpeechProbability.h"
#include "FliteSpeech.h"
#include "SpeechAudio.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The first test fixes this at 4096 samples: 10000 leave 1808 after two chunks. At 16 kHz that is
// 256 ms, so chunk n, counted from zero, ends at (n + 1) * 256 ms.
constexpr int chunk = LiveVADProcessor::chunkSamples;

// failAt is the zero-based detector call that fails; -1 lets all succeed. The processor is built
// in the return statement, so it reaches the caller without a copy or move.
LiveVADProcessor scripted(std::vector<float> script, int failAt = -1)
{
    return LiveVADProcessor(std::make_shared<VoiceActivityDetector>(std::make_shared<ScriptedSpeechProbability>(std::move(script), failAt)));
}

using Segments = std::vector<LiveVADProcessor::SpeechSegment>;

// A failure result marks the test as failed but still gives an empty list, so the caller can go on
// without std::get throwing.
Segments segmentsOf(const LiveVADProcessor::ProcessResult &result)
{
    EXPECT_TRUE(std::holds_alternative<Segments>(result));
    return std::holds_alternative<Segments>(result) ? std::get<Segments>(result) : Segments{};
}

TEST(LiveVADProcessor, RunsWholeChunksAndKeepsTheRest)
{
    auto processor = scripted({});
    EXPECT_TRUE(segmentsOf(Waiting::resultOf(processor.process(std::vector<float>(chunk - 1)))).empty());
    EXPECT_EQ(Waiting::resultOf(processor.processedSamples()), 0);
    EXPECT_EQ(Waiting::resultOf(processor.pendingCount()), size_t(chunk - 1));
    Waiting::resultOf(processor.process(std::vector<float>(1)));
    EXPECT_EQ(Waiting::resultOf(processor.processedSamples()), chunk);
    EXPECT_EQ(Waiting::resultOf(processor.pendingCount()), 0u);

    auto other = scripted({});
    Waiting::resultOf(other.process(std::vector<float>(10000)));
    EXPECT_EQ(Waiting::resultOf(other.processedSamples()), 2 * chunk);
    EXPECT_EQ(Waiting::resultOf(other.pendingCount()), 1808u);
}

TEST(LiveVADProcessor, ReportsSpeechWithHysteresis)
{
    struct Case
    {
        const char *name;
        std::vector<float> probabilities;
        std::vector<std::pair<int, int>> segments; // startMs, endMs
    };
    // Speech does not start at 0.84 but does at 0.86; once started, 0.75 keeps it going while 0.5
    // counts as quiet. In the third case chunk 2 starts it at 512 ms; the quiet chunks are 7 to
    // 10, the last three past the script, so it ends at 11 * 256 = 2816 ms.
    const std::vector<Case> cases = {
        // Speech in chunks 3 to 6; the fourth quiet chunk (the tenth) ends it.
        {"starts in the third chunk", {0, 0, 0.9f, 1, 1, 1, 0, 0, 0, 0, 0}, {{512, 2560}}},
        {"a loud chunk cancels a possible end", {0.9f, 0.1f, 0.1f, 0.9f, 0.1f, 0.1f, 0.1f, 0.1f}, {{0, 2048}}},
        {"between thresholds neither starts nor ends", {0.8f, 0.8f, 0.86f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f}, {{512, 2816}}},
        {"just under activation never starts", {0.84f, 0.84f, 0.84f}, {}},
        {"two stretches", {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}, {{0, 1280}, {1280, 2816}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto processor = scripted(c.probabilities);
        // Four chunks more than the script, so speech that is still open when the script runs out
        // can meet its four quiet chunks.
        const Segments got = segmentsOf(Waiting::resultOf(processor.process(std::vector<float>(size_t(chunk) * (c.probabilities.size() + 4)))));
        ASSERT_EQ(got.size(), c.segments.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].startMs, c.segments[i].first);
            EXPECT_EQ(got[i].endMs, c.segments[i].second);
            EXPECT_EQ(got[i].samples.size(), size_t((got[i].endMs - got[i].startMs) * 16));
        }
    }
}

TEST(LiveVADProcessor, OnceTheOtherSideHoldsTheFloorAQuietChunkEndsTheSpeech)
{
    // Overlapping turns leave pauses far shorter than the wait for silence.
    struct Case
    {
        const char *name;
        std::vector<float> probabilities;
        std::vector<bool> otherTalking; // per chunk
        std::vector<std::pair<int, int>> segments; // startMs, endMs
        int quietMs = 0;
        int quietChunks = 1; // that end the speech under the other side's turn
        // When set, only a turn the other side began after this side's speech makes this side
        // yield.
        bool onlyLaterTurns = false;
    };
    const bool T = true, F = false;
    // In the first case the other side talks in chunks 1 to 5 and chunk 4 is quiet, so speech ends
    // at 5 * 256 = 1280 ms. With talk in chunks 1 to 3 only, the first quiet chunk comes too
    // early, and the wait runs to the fourth, chunk 6, at 1792 ms.
    const std::vector<Case> cases = {
        {"the other side talked through four chunks: the first quiet chunk ends it",
         {1, 1, 1, 1, 0, 1}, {F, T, T, T, T, T}, {{0, 1280}}, 256},
        {"the other side talked for three chunks: a word over this side, the usual fourth quiet chunk",
         {1, 1, 1, 0, 0, 0, 0, 0}, {F, T, T, T, F, F, F, F}, {{0, 1792}}, 1024},
        {"between thresholds is not quiet", {1, 1, 1, 1, 0.75f, 1}, {T, T, T, T, T, T}, {}, 0},
        {"nothing known of the other side", {1, 1, 1, 1, 0, 1}, {}, {}, 0},
        {"two quiet chunks asked for: the second ends it", {1, 1, 1, 1, 0, 0, 1}, {F, T, T, T, T, T, T}, {{0, 1536}}, 512, 2},
        {"two quiet chunks asked for: one is a moment's silence", {1, 1, 1, 1, 0, 1, 1}, {T, T, T, T, T, T, T}, {}, 0, 2},
        {"yielding only to later turns: the other side began talking after this side", {1, 1, 1, 1, 0, 1}, {F, T, T, T, T, T},
         {{0, 1280}}, 256, 1, true},
        {"yielding only to later turns: the other side was talking already", {1, 1, 1, 1, 0, 1}, {T, T, T, T, T, T}, {}, 0, 1, true},
        {"yielding only to later turns: the other side's talk after a quiet chunk is a new turn",
         {1, 1, 1, 1, 1, 1, 0, 1}, {T, F, T, T, T, T, T, T}, {{0, 1792}}, 256, 1, true},
        {"yielding only to later turns: the other side's talk after two quiet chunks is", {1, 1, 1, 1, 1, 1, 1, 0, 1},
         {T, F, F, T, T, T, T, T, T}, {{0, 2048}}, 256, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto processor = scripted(c.probabilities);
        processor.setOtherTurnQuietChunks(c.quietChunks);
        processor.setYieldOnlyToLaterTurns(c.onlyLaterTurns);
        Segments got;
        // One chunk per call, so a case's flag applies to exactly one chunk; with no flags the
        // processor is told nothing of the other side.
        for (std::size_t i = 0; i < c.probabilities.size(); ++i) {
            // Buffers that are not whole frames: the last part frame counts with the last flag.
            const std::vector<bool> other = c.otherTalking.empty() ? std::vector<bool>{} : std::vector<bool>(15, c.otherTalking[i]);
            const Segments part = segmentsOf(processor.processNow(std::vector<float>(size_t(chunk), 0.0f), other));
            got.insert(got.end(), part.begin(), part.end());
        }
        ASSERT_EQ(got.size(), c.segments.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].startMs, c.segments[i].first);
            EXPECT_EQ(got[i].endMs, c.segments[i].second);
            EXPECT_EQ(got[i].quietMs, c.quietMs);
            EXPECT_FALSE(got[i].cut);
        }
    }
    // After such an end the next loud chunk starts speech again.
    auto processor = scripted({1, 1, 1, 0, 1, 0, 0, 0, 0});
    // The other side talks in chunks 0 to 3. Quiet chunk 3 ends the first stretch at 1024 ms;
    // chunk 4 opens the next, and with the other side silent it takes all four quiet chunks, 5 to
    // 8, to end it at 9 * 256 = 2304 ms.
    Segments got;
    for (int i = 0; i < 9; ++i) {
        const Segments part = segmentsOf(processor.processNow(std::vector<float>(size_t(chunk)), std::vector<bool>(16, i < 4)));
        got.insert(got.end(), part.begin(), part.end());
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].endMs, 1024);
    EXPECT_EQ(got[1].startMs, 1024);
    EXPECT_EQ(got[1].endMs, 2304);
}

TEST(LiveVADProcessor, UnderTheOtherSidesTurnAPauseOnTheDetectorsFramesEndsTheSpeech)
{
    // A pause a little longer than a chunk, across two of the grid: neither
    // chunk is quiet, yet the detector heard less than whole speech in both.
    struct Case
    {
        const char *name;
        int gapMs; // centred on the start of the sixth chunk
        float gapLevel; // the gap's amplitude (the speech's: 0.1)
        float gapProbability = 0.8f; // of the two chunks it spans
        // Chunk 0 has this side's speech already, so 1 makes a later turn, 0 one that did not
        // start later, and 99 no turn within the ten chunks.
        int otherFromChunk = 1; // the other side talks from this chunk on
        int pauseSetting = 200; // setOtherTurnGapMs
        bool measuresFrames = true;
        bool ends = false;
    };
    const std::vector<Case> cases = {
        {"a 300 ms pause 40 dB under the speech ends it", 300, 0.001f, 0.8f, 1, 200, true, true},
        {"so does one a little over the setting", 220, 0.001f, 0.8f, 1, 200, true, true},
        {"a pause between words does not", 150, 0.001f},
        {"nor digital silence, a player's gap", 300, 0.0f},
        {"nor a dip 14 dB under the speech", 300, 0.02f},
        {"nor a gap the detector heard as whole speech", 300, 0.001f, 1.0f},
        {"nor while the other side is quiet", 300, 0.001f, 0.8f, 99},
        {"nor under a turn the other side had begun before", 300, 0.001f, 0.8f, 0},
        {"nor unless asked for", 300, 0.001f, 0.8f, 1, 0},
        {"nor with a detector that measures no frames", 300, 0.001f, 0.8f, 1, 200, false},
    };
    const int chunks = 10;
    const long long gapCentre = 5LL * chunk;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> probabilities(chunks, 1.0f);
        // 0.8 keeps speech going, so the quiet-chunk rule cannot end it here; what remains to end
        // it is the gap in the frames.
        probabilities[4] = probabilities[5] = c.gapProbability;
        LiveVADProcessor processor(std::make_shared<VoiceActivityDetector>(
            std::make_shared<ScriptedSpeechProbability>(probabilities, -1, c.measuresFrames)));
        processor.setYieldOnlyToLaterTurns(true);
        processor.setOtherTurnGapMs(c.pauseSetting);
        // Half the gap on each side: 300 ms is 4800 samples, so 300 * 8 = 2400 each way, from
        // sample 18080 to 22880 around 20480.
        const long long gapStart = gapCentre - c.gapMs * 8, gapEnd = gapCentre + c.gapMs * 8;
        Segments got;
        for (int i = 0; i < chunks; ++i) {
            std::vector<float> samples(static_cast<size_t>(chunk));
            for (int n = 0; n < chunk; ++n) {
                const long long at = (long long)i * chunk + n;
                const float level = at >= gapStart && at < gapEnd ? c.gapLevel : 0.1f;
                samples[size_t(n)] = level * float(std::sin(double(at) * 0.3));
            }
            const Segments part = segmentsOf(processor.processNow(samples, std::vector<bool>(16, i >= c.otherFromChunk)));
            got.insert(got.end(), part.begin(), part.end());
        }
        EXPECT_EQ(got.size(), c.ends ? 1u : 0u);
        if (!c.ends || got.size() != 1)
            continue;
        // In the gap, and not before the chunk the recogniser may already have heard.
        EXPECT_GE(got[0].endSample, std::max(gapStart, gapCentre));
        EXPECT_LT(got[0].endSample, gapEnd);
        // The end sample lies inside the gap, but the reported time is the end of the sixth chunk,
        // 1536 ms. Taking quietMs from it gives the gap's start, near 18080 / 16 = 1130 ms for a
        // 300 ms gap.
        EXPECT_EQ(got[0].endMs, 6 * chunk / 16);
        EXPECT_FALSE(got[0].cut);
        // The speech before it ended where the gap began (to a 10 ms frame).
        EXPECT_NEAR(got[0].endMs - got[0].quietMs, gapStart / 16, 10);
        // The speech after the gap opens the next stretch.
        EXPECT_TRUE(processor.inSpeech());
    }
}

TEST(LiveVADProcessor, TheOtherSidesShortPauseBeginsATurnWhereverTheChunksFall)
{
    // The other side talks from the start, over this side's speech, pauses,
    // and talks on; this side pauses under that new turn. Its pause between
    // turns is shorter than a chunk, or broken by a moment's talk: inside
    // one chunk or across two, it is a pause all the same.
    struct Case
    {
        const char *name;
        int otherPauseFrame; // the other side's pause starts at this frame (256 samples)
        int otherPauseFrames;
        bool ends;
        int talkFrames = 0; // then a moment's talk, and the same pause again
    };
    // 4096 / 256 = 16 frames of 16 ms, so twelve frames are 192 ms.
    const int framesPerChunk = chunk / LiveVADProcessor::frameSamples;
    // Frames 50 to 61 lie inside chunk 3, which holds 48 to 63; frames 58 to 69 cross into chunk
    // 4. In the broken pause the gaps are frames 49 to 53 and 74 to 78. Without a pause the other
    // side's turn is as old as this side's speech, so this side does not yield.
    const std::vector<Case> cases = {
        {"a 192 ms pause inside one chunk", 3 * framesPerChunk + 2, 12, true},
        {"a 192 ms pause across two chunks", 4 * framesPerChunk - 6, 12, true},
        {"a frame's pause", 3 * framesPerChunk + 2, 1, true},
        {"80 ms, 320 ms of talk, 80 ms", 3 * framesPerChunk + 1, 5, true, 20},
        {"no pause", 0, 0, false},
    };
    const int chunks = 14;
    // The gap runs over the end of chunk 9 and the start of chunk 10, the two chunks given 0.8
    // below; the pauses above are over by chunk 4, so the other side is talking again throughout.
    const long long gapStart = 10LL * chunk - 2400, gapEnd = 10LL * chunk + 2400; // 300 ms, 40 dB under the speech
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> probabilities(chunks, 1.0f);
        probabilities[9] = probabilities[10] = 0.8f;
        LiveVADProcessor processor(
            std::make_shared<VoiceActivityDetector>(std::make_shared<ScriptedSpeechProbability>(probabilities, -1, true)));
        processor.setYieldOnlyToLaterTurns(true);
        processor.setOtherTurnGapMs(200);
        Segments got;
        for (int i = 0; i < chunks; ++i) {
            std::vector<float> samples(static_cast<size_t>(chunk));
            for (int n = 0; n < chunk; ++n) {
                const long long at = (long long)i * chunk + n;
                samples[size_t(n)] = (at >= gapStart && at < gapEnd ? 0.001f : 0.1f) * float(std::sin(double(at) * 0.3));
            }
            std::vector<bool> otherTalking(static_cast<size_t>(framesPerChunk));
            for (int f = 0; f < framesPerChunk; ++f) {
                const int frame = i * framesPerChunk + f;
                // First frame of the second pause: 49 + 5 + 20 = 74. With talkFrames at zero there
                // is none.
                const int second = c.otherPauseFrame + c.otherPauseFrames + c.talkFrames;
                const bool paused = (frame >= c.otherPauseFrame && frame < c.otherPauseFrame + c.otherPauseFrames)
                    || (c.talkFrames > 0 && frame >= second && frame < second + c.otherPauseFrames);
                otherTalking[size_t(f)] = !paused;
            }
            const Segments part = segmentsOf(processor.processNow(samples, otherTalking));
            got.insert(got.end(), part.begin(), part.end());
        }
        ASSERT_EQ(got.size(), c.ends ? 1u : 0u);
        if (c.ends) {
            EXPECT_GE(got[0].endSample, gapStart);
            EXPECT_LT(got[0].endSample, gapEnd);
        }
    }
}

TEST(LiveVADProcessor, SpeechWithNoPauseIsCutAtItsQuietestFrameBeforeTwentySeconds)
{
    // 30 s of speech with no pause the detector could hear; its loudness
    // dips at 17 s, between two words.
    const int chunks = 30 * 16000 / chunk;
    // 480000 / 4096 rounds down to 117 chunks, or 29952 ms. Every one scores 1, so no quiet chunk
    // can end the speech and only its length forces a cut.
    auto processor = scripted(std::vector<float>(size_t(chunks), 1.0f));
    std::vector<float> audio(size_t(chunks) * chunk, 0.5f);
    for (size_t i = 17'000 * 16; i < 17'060 * 16; ++i)
        audio[i] = 0.01f;
    Segments got;
    for (size_t at = 0; at < audio.size(); at += 1600) {
        const Segments part = segmentsOf(processor.processNow(
            std::vector<float>(audio.begin() + qsizetype(at), audio.begin() + qsizetype(std::min(audio.size(), at + 1600)))));
        got.insert(got.end(), part.begin(), part.end());
    }
    ASSERT_EQ(got.size(), 1u) << "the rest is still open";
    EXPECT_TRUE(got[0].cut);
    EXPECT_EQ(got[0].startMs, 0);
    EXPECT_GE(got[0].endMs, 17'000);
    EXPECT_LE(got[0].endMs, 17'060);
    EXPECT_EQ(got[0].samples.size(), size_t(got[0].endMs) * 16);
    // The stretch that opens at the cut ends like any other (the script's
    // speech ends with the 30 s).
    const Segments rest = segmentsOf(processor.processNow(std::vector<float>(size_t(chunk) * 8, 0.0f)));
    // The 117 chunks used up all the audio, so the eight silent chunks run whole, and the fourth
    // of them ends the stretch.
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_FALSE(rest[0].cut);
    EXPECT_EQ(rest[0].startMs, got[0].endMs);
}

TEST(LiveVADProcessor, DetectorFailureLosesOnlyItsChunk)
{
    // The third detector call fails: the call returns the failure, later
    // samples stay pending and the counters do not move for the lost chunk.
    auto processor = scripted({1, 1, 1, 0, 0, 0, 0}, 2);
    const auto failed = Waiting::resultOf(processor.process(std::vector<float>(size_t(chunk) * 3 + 10)));
    ASSERT_TRUE(std::holds_alternative<VoiceActivityError>(failed));
    // The failed chunk is taken off the pending samples all the same: of 3 * 4096 + 10 only the 10
    // remain, while the processed count stays at two chunks.
    EXPECT_EQ(Waiting::resultOf(processor.processedSamples()), 2 * chunk);
    EXPECT_EQ(Waiting::resultOf(processor.pendingCount()), 10u);
    // The next call carries on from the pending samples and still closes the speech.
    const Segments later = segmentsOf(Waiting::resultOf(processor.process(std::vector<float>(size_t(chunk) * 6))));
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].startMs, 0);
}

class WebRtcDetectorTest : public TempDirTest
{
};

TEST_F(WebRtcDetectorTest, MeasuresEachFrameAndTellsDigitalSilenceFromQuiet)
{
    auto detector = VoiceActivityDetector::createDefault();
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<VoiceActivityDetector>>(detector));
    const auto &vad = *std::get<std::shared_ptr<VoiceActivityDetector>>(detector);
    // One state runs through all cases, so the samples left over from one chunk go into the next
    // case's first frame; the order of the cases matters.
    VadStreamState state = vad.initialState();
    struct Case
    {
        const char *name;
        float amplitude; // of a sine over the chunk
        std::size_t frames; // finished in it (frames straddle chunks)
        bool digitalSilence;
        float minDb, maxDb;
    };
    // With frames of 160 samples, 10 ms, the first chunk makes 25 and leaves 96; 96 + 4096 makes
    // 26 and leaves 32; 32 + 4096 makes 25 again. A sine of amplitude 0.1 has an rms of 0.0707,
    // about 2317 in 16-bit steps, which is 67.3 dB.
    const std::vector<Case> cases = {
        {"exact zeros", 0.0f, 25, true, 0, 0},
        {"a quiet hiss", 0.0005f, 26, false, 15, 26},
        {"speech loud", 0.1f, 25, false, 64, 70},
    };
    long long at = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> samples(static_cast<size_t>(chunk));
        for (float &sample : samples)
            sample = c.amplitude * float(std::sin(double(at++) * 0.3));
        const auto step = vad.process(samples, state, vad.defaultSegmentationConfig());
        ASSERT_TRUE(std::holds_alternative<VadStepResult>(step));
        const std::vector<SoundFrame> &frames = std::get<VadStepResult>(step).frames;
        ASSERT_EQ(frames.size(), c.frames);
        for (const SoundFrame &frame : frames) {
            EXPECT_EQ(frame.digitalSilence, c.digitalSilence);
            EXPECT_GE(frame.levelDb, c.minDb);
            EXPECT_LE(frame.levelDb, c.maxDb);
        }
    }
}

TEST_F(WebRtcDetectorTest, FindsFliteSpeechEdgesAndIgnoresSilenceToneAndNoise)
{
    auto detector = VoiceActivityDetector::createDefault();
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<VoiceActivityDetector>>(detector))
        << std::get<VoiceActivityError>(detector).description.toStdString();
    const auto first = FliteSpeech::speakFloat(QStringLiteral("slt"),
                                               QStringLiteral("we should ship the release on friday and then look at the bug reports"));
    const auto second = FliteSpeech::speakFloat(QStringLiteral("rms"), QStringLiteral("the meeting starts at ten tomorrow morning"));
    if (!first || !second)
        GTEST_SKIP() << "flite is not installed, so there is no speech to detect";

    // silence, speech, silence, tone, noise, noisy speech, silence
    std::vector<float> audio = SpeechAudio::silence(1.3);
    std::vector<std::pair<long long, long long>> truth;
    // Adds the clip's edges to the audio's length before appending it, which turns them into
    // positions in the whole recording; after the append they would be too late by a clip.
    auto addSpeech = [&](std::vector<float> clip) {
        const auto edges = SpeechAudio::speechEdges(clip);
        truth.push_back({(long long)audio.size() + edges.first, (long long)audio.size() + edges.second});
        SpeechAudio::append(audio, clip);
    };
    addSpeech(*first);
    SpeechAudio::append(audio, SpeechAudio::silence(2.0));
    SpeechAudio::append(audio, SpeechAudio::tone(3.0, 440.0, 0.3f));
    SpeechAudio::append(audio, SpeechAudio::silence(1.0));
    SpeechAudio::append(audio, SpeechAudio::noise(3.0, 0.05f));
    std::vector<float> noisy = *second;
    addSpeech(noisy);
    // addSpeech took a copy, so the edges were measured on the clean clip. Only now is noise mixed
    // in, and the noisy clip written over the clean one at the end of the audio, which needs the
    // two to be the same length.
    SpeechAudio::mix(noisy, SpeechAudio::noise(double(noisy.size()) / 16000.0, 0.02f, 11));
    std::copy(noisy.begin(), noisy.end(), audio.end() - std::ptrdiff_t(noisy.size()));
    SpeechAudio::append(audio, SpeechAudio::silence(2.0));

    LiveVADProcessor processor(std::get<std::shared_ptr<VoiceActivityDetector>>(detector));
    Segments segments;
    for (size_t at = 0; at < audio.size(); at += 1600) { // 100 ms deliveries
        const std::vector<float> block(audio.begin() + std::ptrdiff_t(at), audio.begin() + std::ptrdiff_t(std::min(audio.size(), at + 1600)));
        for (auto &segment : segmentsOf(Waiting::resultOf(processor.process(block))))
            segments.push_back(std::move(segment));
    }
    // Equal counts must be asserted first, since the loop below reads segments by truth's index.
    ASSERT_EQ(segments.size(), truth.size()) << "one segment per spoken clip, none for silence, tone or noise";
    const int chunkMs = chunk * 1000 / 16000;
    // The end is reported with the fourth quiet chunk after the last one with speech.
    const int hangoverMs = 4 * chunkMs;
    for (size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE(i);
        const int trueStartMs = int(truth[i].first * 1000 / 16000);
        const int trueEndMs = int(truth[i].second * 1000 / 16000);
        EXPECT_LE(std::abs(segments[i].startMs - trueStartMs), chunkMs);
        // The four quiet chunks are taken off before comparing. Speech ending at 4000 ms lies in
        // chunk 15, which ends at 4096; the end is reported at 5120, and 5120 - 1024 = 4096 is 96
        // ms late, within the 256 allowed.
        EXPECT_LE(std::abs(segments[i].endMs - hangoverMs - trueEndMs), chunkMs);
    }
}

} // namespace
