// Real-time factor of one side's live recognition: the recogniser and the
// voice-activity detector over 60 s of flite speech fed in 100 ms blocks,
// read every 250 ms and flushed at each pause, as the live loop does.

#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/StreamSplitter.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include "FliteSpeech.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The block size of 1600 samples further down is 100 ms only at this rate, so the two change
// together.
constexpr int sampleRate = 16000;

std::vector<float> speak(const std::string &text, const std::string &voice)
{
    // A failed synthesis becomes an empty clip, which the caller takes as the sign to give up.
    return FliteSpeech::speakFloat(QString::fromStdString(voice), QString::fromStdString(text)).value_or(std::vector<float>{});
}

const std::vector<float> &sixtySecondsOfSpeech()
{
    // Built on the first call and kept, so the speech is synthesised once and outside the timed
    // stretch.
    static const std::vector<float> audio = [] {
        const std::vector<std::pair<std::string, std::string>> clips{
            {"we should ship the release on friday and then look at the bug reports", "slt"},
            {"the meeting starts at ten tomorrow morning in the large room", "rms"},
            {"please send the report to the whole team before lunch", "awb"},
            {"i will call the customer this afternoon about the new contract", "kal16"},
        };
        std::vector<float> out;
        size_t next = 0;
        while (out.size() < size_t(60 * sampleRate)) {
            const auto clip = speak(clips[next % clips.size()].first, clips[next % clips.size()].second);
            // One empty clip empties the whole result; otherwise the gaps alone would go on
            // filling the minute with silence.
            if (clip.empty())
                return std::vector<float>{};
            out.insert(out.end(), clip.begin(), clip.end());
            // 19200 zero samples, 1.2 s of silence, so that the detector has a pause to find after
            // each clip.
            out.insert(out.end(), size_t(sampleRate * 1.2), 0.0f);
            ++next;
        }
        // The loop ends at or past the minute; the cut to exactly 960000 samples may fall inside
        // the last clip or its gap.
        out.resize(size_t(60 * sampleRate));
        return out;
    }();
    return audio;
}

void LiveRecognitionOneSide(benchmark::State &state)
{
    const std::vector<float> &audio = sixtySecondsOfSpeech();
    if (audio.empty()) {
        state.SkipWithError("flite is not installed");
        return;
    }
    auto made = VoiceActivityDetector::createDefault();
    if (!std::holds_alternative<std::shared_ptr<VoiceActivityDetector>>(made)) {
        state.SkipWithError("no voice-activity detector");
        return;
    }
    const auto detector = std::get<std::shared_ptr<VoiceActivityDetector>>(made);
    double seconds = 0;
    size_t lines = 0;
    for (auto _ : state) {
        TranscriptionEngine engine;
        // A value in the result means failure. Loading comes before the clock starts, so it counts
        // in the benchmark's printed time but not in real_time_factor.
        if (engine.load(QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR)).result()) {
            state.SkipWithError("the recogniser could not load its model");
            return;
        }
        LiveVADProcessor vad(detector);
        StreamSplitter splitter(Speaker::me, 2);
        const auto start = std::chrono::steady_clock::now();
        bool pause = false;
        int nextTickMs = 250;
        for (size_t at = 0; at < audio.size(); at += 1600) {
            std::vector<float> block(audio.begin() + std::ptrdiff_t(at), audio.begin() + std::ptrdiff_t(std::min(audio.size(), at + 1600)));
            engine.append(block);
            // The detector takes the block over, so the engine has to be given it first.
            auto found = vad.process(std::move(block)).result();
            if (auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&found); segments && !segments->empty())
                pause = true;
            // The end of this block in audio time. Ticks fall on the first block that reaches
            // them: 250 is served at 300, 500 at 500, 750 at 800.
            const int nowMs = int((at + 1600) * 1000 / sampleRate);
            if (nowMs < nextTickMs)
                continue;
            const int t = nextTickMs;
            // Stepped from the tick, not from nowMs, so that late ticks don't add up.
            nextTickMs += 250;
            const auto result = splitter.ingest(engine.processAndReadText().result(), t);
            lines += size_t(result.bubbles.size());
            // The exchange comes first, so a tick uses up the pause even when there is no tail to
            // flush. A pause found between ticks waits here for the next one.
            if (std::exchange(pause, false) && !result.tail.isEmpty()) {
                lines += size_t(splitter.flush(engine.finishAndReset().result(), t).size());
                splitter.resetCommitment();
            }
        }
        // What is left after the last pause is flushed at the audio's end, still on the clock.
        lines += size_t(splitter.flush(engine.finishAndReset().result(), 60000).size());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Work time per second of audio: 24 s over two iterations gives 24 / 2 / 60 = 0.2, and below 1
    // keeps up with live speech.
    state.counters["real_time_factor"] = seconds / double(state.iterations()) / 60.0;
    state.counters["lines"] = double(lines) / double(state.iterations());
}

} // namespace

BENCHMARK(LiveRecognitionOneSide)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
