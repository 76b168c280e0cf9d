// Speed and memory of the neural recogniser on a generated model with the
// dimensions of the catalog's speech model (24 conformer blocks of width
// 1,024, 8 heads, 256 subsampling channels, a 2-layer 640-wide LSTM, a
// 640-wide joint over 1,024 pieces; random weights, the encoder quantised to
// 8 bits in groups of 64 at first load): the encoder alone and one whole
// 10-second utterance, on 1, 4 and 8 threads, as a real-time factor
// (seconds of work per second of audio), with the CPU seconds of all
// threads per pass and the resident memory; beside them the encoder over a
// 2-second utterance (dictation's length, where the weights' expansion is
// a larger share) and the decoding of the 10-second one alone.
//
// The float model (about 2.4 GB) and its quantised copy are generated once
// into VELMORA_BENCH_SPEECH_MODEL (default: a folder in the temp folder) and
// reused by later runs.
#include "Platform/NeuralSpeech/ConformerEncoder.h"
#include "Platform/NeuralSpeech/FrameMatmul.h"
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Platform/NeuralSpeech/TdtDecoder.h"
#include "support/ProcessMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr double kSeconds = 10.0;
constexpr double kShortSeconds = 2.0;

QString modelFolder()
{
    const QByteArray configured = qgetenv("VELMORA_BENCH_SPEECH_MODEL");
    return configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("velmora-bench-speech-model"))
                                : QString::fromLocal8Bit(configured);
}

bool ensureModel(const QString &folder)
{
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("model.safetensors")))
        && QFileInfo::exists(QDir(folder).filePath(QStringLiteral("config.json"))))
        return true;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VELMORA_SPEECH_MODEL_SCRIPT), folder, QStringLiteral("--layers"), QStringLiteral("24"),
             QStringLiteral("--d-model"), QStringLiteral("1024"), QStringLiteral("--heads"), QStringLiteral("8"),
             QStringLiteral("--channels"), QStringLiteral("256"), QStringLiteral("--vocab"), QStringLiteral("1024"),
             QStringLiteral("--pred"), QStringLiteral("640"), QStringLiteral("--joint"), QStringLiteral("640")});
    return p.waitForFinished(15 * 60 * 1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

std::vector<float> utterance(double seconds = kSeconds)
{
    const int n = int(seconds * 16000);
    std::vector<float> samples(static_cast<size_t>(n));
    uint32_t state = 5;
    for (int i = 0; i < n; ++i) {
        const double t = i / 16000.0;
        const double pitch = 120 + 50 * std::sin(2 * M_PI * 0.3 * t);
        double v = 0;
        for (int h = 1; h <= 5; ++h)
            v += std::sin(2 * M_PI * pitch * h * t) / h;
        state = state * 1664525u + 1013904223u;
        samples[size_t(i)] = float(0.2 * (0.5 + 0.5 * std::sin(2 * M_PI * 3.5 * t)) * v
                                   + (double(state >> 8) / double(1 << 24) - 0.5) * 0.01);
    }
    return samples;
}

// CPU seconds of the whole process so far (every thread): the work a pass
// takes, whatever share of the machine it got.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The loaded recogniser for a thread count; one at a time, so the resident
// memory is that of one model.
NeuralSpeechRecognizer *recognizer(int threads, benchmark::State &state)
{
    static std::unique_ptr<NeuralSpeechRecognizer> slot;
    static int slotThreads = 0;
    if (!slot || slotThreads != threads) {
        slot.reset();
        slotThreads = threads;
        if (!ensureModel(modelFolder())) {
            state.SkipWithError("the generated model could not be written");
            return nullptr;
        }
        NeuralSpeechRecognizer::Options options;
        options.threads = threads;
        slot = std::make_unique<NeuralSpeechRecognizer>(options);
        if (auto error = slot->loadModels(modelFolder())) {
            state.SkipWithError(error->description.toStdString().c_str());
            slot.reset();
            return nullptr;
        }
    }
    return slot.get();
}

// The encoder's chief product on one thread: 125 frames (10 s) through an
// 8-bit 1,024 -> 4,096 layer, per kernel set, in multiply-adds a second.
void BM_FrameProduct(benchmark::State &state)
{
    const std::vector<const MatrixKernels *> sets = MatrixKernels::available();
    if (size_t(state.range(0)) >= sets.size()) {
        state.SkipWithError("this processor lacks that kernel set");
        return;
    }
    const MatrixKernels &kernels = *sets[size_t(state.range(0))];
    state.SetLabel(kernels.name);
    constexpr int kRows = 4096, kCols = 1024, kFrames = 125, kGroup = 64;
    std::vector<uint8_t> q(size_t(kRows) * kCols);
    std::vector<float> scales(size_t(kRows) * (kCols / kGroup)), biases(scales.size()), x(size_t(kFrames) * kCols),
        y(size_t(kFrames) * kRows);
    uint32_t seed = 7;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (uint8_t &v : q)
        v = uint8_t(next() >> 24);
    for (size_t i = 0; i < scales.size(); ++i) {
        scales[i] = 1e-3f;
        biases[i] = -0.128f;
    }
    for (float &v : x)
        v = float(int(next() >> 20) - 2048) / 2048.0f;
    WeightMatrix w;
    w.format = WeightFormat::Affine8;
    w.rows = kRows;
    w.cols = kCols;
    w.groupSize = kGroup;
    w.scaleFormat = ScaleFormat::F32;
    w.data = q.data();
    w.scales = reinterpret_cast<const uint8_t *>(scales.data());
    w.biases = reinterpret_cast<const uint8_t *>(biases.data());
    ThreadPool pool(1);
    for (auto _ : state) {
        multiplyFrames(kernels, w, x.data(), kFrames, y.data(), pool);
        benchmark::DoNotOptimize(y.data());
    }
    state.counters["MACs"] = benchmark::Counter(double(kRows) * kCols * kFrames * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void encoderPasses(benchmark::State &state, double audioSeconds)
{
    NeuralSpeechRecognizer *r = recognizer(int(state.range(0)), state);
    if (!r)
        return;
    const std::vector<float> samples = utterance(audioSeconds);
    const MelFrontend frontend(r->model()->config());
    const FrameMatrix mel = frontend.compute(samples);
    const ConformerEncoder encoder(r->model());
    // The first pass after loading maps the weights in from the page cache;
    // the figures are those of a loaded model.
    benchmark::DoNotOptimize(encoder.encode(mel).values.data());
    double seconds = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameMatrix encoded = encoder.encode(mel);
        benchmark::DoNotOptimize(encoded.values.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rtf"] = seconds / double(state.iterations()) / audioSeconds;
    state.counters["cpu_s"] = (processCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["frames"] = double(mel.rows / 8);
    state.counters["rss_MB"] = residentMegabytes("VmRSS:");
}

void BM_Encoder(benchmark::State &state)
{
    encoderPasses(state, kSeconds);
}

void BM_ShortEncoder(benchmark::State &state)
{
    encoderPasses(state, kShortSeconds);
}

// The joint and prediction networks' greedy search over the encoded
// 10-second utterance: each emitted piece is one step of the LSTM.
void BM_Decoding(benchmark::State &state)
{
    NeuralSpeechRecognizer *r = recognizer(int(state.range(0)), state);
    if (!r)
        return;
    const MelFrontend frontend(r->model()->config());
    const FrameMatrix encoded = ConformerEncoder(r->model()).encode(frontend.compute(utterance()));
    const TdtModelConfig &c = r->model()->config();
    const TdtSearchParameters parameters{c.tokenOutputs(), c.durations, c.maxSymbolsPerFrame};
    size_t pieces = 0;
    for (auto _ : state) {
        TdtJointScorer scorer(r->model(), encoded);
        pieces = greedyTdtSearch(scorer, parameters).size();
    }
    state.counters["pieces"] = double(pieces);
}

void BM_WholeUtterance(benchmark::State &state)
{
    NeuralSpeechRecognizer *r = recognizer(int(state.range(0)), state);
    if (!r)
        return;
    const std::vector<float> samples = utterance();
    benchmark::DoNotOptimize(r->transcribe(samples));
    size_t pieces = 0;
    double seconds = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto result = r->transcribe(samples);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pieces = std::get<SpeechTranscript>(result).steps.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rtf"] = seconds / double(state.iterations()) / kSeconds;
    state.counters["cpu_s"] = (processCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["pieces"] = double(pieces);
    state.counters["rss_MB"] = residentMegabytes("VmRSS:");
    state.counters["peak_rss_MB"] = residentMegabytes("VmHWM:");
}

} // namespace

BENCHMARK(BM_FrameProduct)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encoder)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ShortEncoder)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Decoding)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WholeUtterance)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
