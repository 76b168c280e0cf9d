// CPU time of the whole capture path for one second of audio: microphone and
// system audio at 48 kHz in 20 ms blocks, conversion to 16 kHz, band levels,
// both WAV files, and the echo canceller over the two 16 kHz streams.
#include "EchoCanceller.h"
#include "support/FakeAudioBackend.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/Audio/SystemAudioCapture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

std::vector<float> signal(std::size_t n, double rate, unsigned seed)
{
    std::vector<float> v(n);
    unsigned x = seed;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        v[i] = 0.3f * float(std::sin(2 * M_PI * 220 * double(i) / rate)) + 0.05f * (float(x >> 8) / float(1u << 24) - 0.5f);
    }
    return v;
}

void BM_CapturePathPerSecondOfAudio(benchmark::State &state)
{
    QTemporaryDir dir;
    FakeAudioBackend backend;
    backend.sourceList = {AudioSource{1, QStringLiteral("mic"), QStringLiteral("Microphone"), false, false, 48000, 1}};
    AudioRecorder recorder(backend);
    SystemAudioCapture system(backend);
    EchoCanceller aec;
    std::size_t cleaned = 0;
    recorder.onLevels = [](std::vector<float> l) { benchmark::DoNotOptimize(l.data()); };
    recorder.onSamples16k = [&](std::vector<float> s, std::int64_t t) { cleaned += aec.process(s, t).size(); };
    system.onLevel = [](float l) { benchmark::DoNotOptimize(l); };
    system.onSamples16k = [&](std::vector<float> s, std::int64_t t) { aec.feedFar(s, t); };
    recorder.start(dir.filePath(QStringLiteral("me.wav")));
    system.createTapAndAggregateDevice();
    system.start(dir.filePath(QStringLiteral("them.wav")));
    system.isRunning = true;

    const std::size_t block = 960;
    const auto mic = signal(48000, 48000, 1);
    const auto far = signal(48000, 48000, 2);
    std::vector<std::vector<float>> micBlocks, farBlocks;
    for (std::size_t at = 0; at < 48000; at += block) {
        micBlocks.emplace_back(mic.begin() + std::ptrdiff_t(at), mic.begin() + std::ptrdiff_t(at + block));
        farBlocks.emplace_back(far.begin() + std::ptrdiff_t(at), far.begin() + std::ptrdiff_t(at + block));
    }
    std::int64_t clock = 0;
    for (auto _ : state) {
        for (std::size_t b = 0; b < micBlocks.size(); ++b) {
            backend.deliver(QStringLiteral("speakers.monitor"), farBlocks[b], clock);
            backend.deliver(QStringLiteral("mic"), micBlocks[b], clock);
            clock += 20'000;
        }
    }
    recorder.stop();
    system.stop();
    benchmark::DoNotOptimize(cleaned);
}

} // namespace

// One iteration is one second of audio: its CPU time in milliseconds divided
// by 10 is the share of one core in percent (goal: under 2 %).
BENCHMARK(BM_CapturePathPerSecondOfAudio)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
