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
//
// The encoder's passes are set against the processor: the multiply-add peak
// of the same number of threads, measured in the same run (BM_FmaPeak:
// float multiply-adds in the widest vectors the processor has, 512 bits
// where it has AVX-512, beside the 256-bit peak, avx2_GMACs; where the
// 8-bit products run on 16-bit integer multiply-adds, which do twice as
// many an instruction (four times fused), of_peak counts the model's
// multiply-adds against the float peak all the same, so it may pass 1 and
// says how far past the float kernels' limit a pass is; of_avx2_peak
// against the 256-bit one), and
// the reference runtime over a float graph of the same encoder with the same
// weights (BM_ReferenceEncoder, its passes alternated with ours), which
// bench/reference-runtime/install-speech puts in a folder named by
// VELMORA_SPEECH_REFERENCE_DIR (else it is skipped). A busy machine moves
// single passes, so each reports the fastest pass and the median of several.
#include "Platform/NeuralSpeech/ConformerEncoder.h"
#include "Platform/NeuralSpeech/FrameMatmul.h"
#include "Platform/NeuralSpeech/FramePanel.h"
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Platform/NeuralSpeech/TdtDecoder.h"
#include "support/ProcessMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <immintrin.h>
#include <map>
#include <string_view>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>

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

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// What earlier benchmarks of the run measured, for the later ones' ratios.
struct Measured
{
    // Multiply-adds a second, per thread count: in the widest vectors, and
    // in 256-bit ones.
    std::map<int, double> peak, avx2Peak;
};

Measured &measured()
{
    static Measured m;
    return m;
}

// The loaded recogniser for a thread count; one at a time, so the resident
// memory is that of one model.
std::unique_ptr<NeuralSpeechRecognizer> &recognizerSlot()
{
    static std::unique_ptr<NeuralSpeechRecognizer> slot;
    return slot;
}

NeuralSpeechRecognizer *recognizer(int threads, benchmark::State &state)
{
    std::unique_ptr<NeuralSpeechRecognizer> &slot = recognizerSlot();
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

// The encoder's chief products: 125 frames (10 s) through an 8-bit 1,024 ->
// 4,096 layer (range 2: 0) or 4,096 -> 1,024 (1), with the levels laid out
// for the panels as the encoder's are, per kernel set (range 0: an index
// into the sets available, or -1 for the set the encoder's products take)
// on a number of threads (range 1), in multiply-adds a second.
void BM_FrameProduct(benchmark::State &state)
{
    const std::vector<const MatrixKernels *> sets = MatrixKernels::available();
    if (state.range(0) >= 0 && size_t(state.range(0)) >= sets.size()) {
        state.SkipWithError("this processor lacks that kernel set");
        return;
    }
    const MatrixKernels &kernels =
        state.range(0) < 0 ? widestFrameKernels(MatrixKernels::best()) : *sets[size_t(state.range(0))];
    state.SetLabel(kernels.name);
    const bool down = state.range(2) == 1;
    const int kRows = down ? 1024 : 4096, kCols = down ? 4096 : 1024;
    constexpr int kFrames = 125, kGroup = 64;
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
    std::vector<uint8_t> levels(panelLevelBytes(kRows, kCols));
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < kCols; ++k)
            levels[(size_t(r / kPanelLevelRows) * size_t(kCols) + size_t(k)) * kPanelLevelRows
                   + size_t(r % kPanelLevelRows)] = q[size_t(r) * size_t(kCols) + size_t(k)];
    const bool laidOut = kernels.name != std::string_view("portable");
    const int threads = int(state.range(1));
    ThreadPool pool(threads, std::chrono::microseconds(TdtModel::kPoolSpinMicroseconds));
    double fastest = INFINITY;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        multiplyFrames(kernels, w, x.data(), kFrames, y.data(), pool, laidOut ? levels.data() : nullptr);
        benchmark::DoNotOptimize(y.data());
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["MACs"] = benchmark::Counter(double(kRows) * kCols * kFrames * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
    state.counters["best_GMACs"] = double(kRows) * kCols * kFrames / fastest / 1e9;
    if (const auto peak = measured().peak.find(threads); peak != measured().peak.end())
        state.counters["of_peak"] = double(kRows) * kCols * kFrames / fastest / peak->second;
}

// One thread's multiply-adds a second on independent chains of fused
// multiply-adds in vector registers (12 chains, more than the units' latency
// times their count), over `seconds`.
__attribute__((target("avx2,fma"))) double avx2FmaRateOfThread(double seconds)
{
    __m256 acc[12];
    for (int i = 0; i < 12; ++i)
        acc[i] = _mm256_set1_ps(float(i) * 1e-3f);
    const __m256 a = _mm256_set1_ps(0.999f), b = _mm256_set1_ps(1e-4f);
    long rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        for (int r = 0; r < 4096; ++r)
            for (int i = 0; i < 12; ++i)
                acc[i] = _mm256_fmadd_ps(acc[i], a, b);
        rounds += 4096;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);
    for (int i = 0; i < 12; ++i)
        benchmark::DoNotOptimize(acc[i]);
    return double(rounds) * 12 * 8 / elapsed;
}

__attribute__((target("avx512f"))) double avx512FmaRateOfThread(double seconds)
{
    __m512 acc[12];
    for (int i = 0; i < 12; ++i)
        acc[i] = _mm512_set1_ps(float(i) * 1e-3f);
    const __m512 a = _mm512_set1_ps(0.999f), b = _mm512_set1_ps(1e-4f);
    long rounds = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        for (int r = 0; r < 4096; ++r)
            for (int i = 0; i < 12; ++i)
                acc[i] = _mm512_fmadd_ps(acc[i], a, b);
        rounds += 4096;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);
    for (int i = 0; i < 12; ++i)
        benchmark::DoNotOptimize(acc[i]);
    return double(rounds) * 12 * 16 / elapsed;
}

bool hasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

// The multiply-add peak of `threads` threads running together: the sum of
// their rates, the best of a few tries (a busy machine only lowers it).
double fmaPeak(int threads, double (*rateOfThread)(double))
{
    double best = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<double> rates(static_cast<size_t>(threads));
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&rates, t, rateOfThread] { rates[size_t(t)] = rateOfThread(0.3); });
        for (std::thread &w : workers)
            w.join();
        double sum = 0;
        for (double r : rates)
            sum += r;
        best = std::max(best, sum);
    }
    return best;
}

// The multiply-adds of one pass of the encoder over melRows frames: its
// products (the subsampling's convolutions and layers, each block's four
// feed-forward layers, four attention projections, the scores against keys
// and against the shifted encodings, the weighted values, and the
// convolution module's layers); the projection of the encodings is left
// out, as both sides make it once per length.
double encoderMultiplyAdds(const TdtModelConfig &c, int melRows)
{
    const auto halved = [](double n) { return std::floor((n - 1) / 2) + 1; };
    const double C = c.subsamplingChannels, d = c.modelWidth, ff = c.feedForwardWidth, k = c.convKernel;
    const double t1 = halved(melRows), f1 = halved(c.melCount), t2 = halved(t1), f2 = halved(f1);
    const double T = halved(t2), f3 = halved(f2);
    const double subsampling = t1 * f1 * C * 9 + t2 * f2 * C * (9 + C) + T * f3 * C * (9 + C) + T * C * f3 * d;
    const double block = 4 * T * d * ff + 4 * T * d * d + 3 * T * T * d + T * d * (3 * d + k);
    return subsampling + c.layerCount * block;
}

void BM_FmaPeak(benchmark::State &state)
{
    const int threads = int(state.range(0));
    double peak = 0, avx2 = 0;
    for (auto _ : state) {
        avx2 = fmaPeak(threads, avx2FmaRateOfThread);
        peak = hasAvx512() ? std::max(avx2, fmaPeak(threads, avx512FmaRateOfThread)) : avx2;
    }
    measured().peak[threads] = peak;
    measured().avx2Peak[threads] = avx2;
    state.counters["GMACs"] = peak / 1e9;
    state.counters["per_thread_GMACs"] = peak / 1e9 / threads;
    state.counters["avx2_GMACs"] = avx2 / 1e9;
}

void encoderPasses(benchmark::State &state, double audioSeconds)
{
    const int threads = int(state.range(0));
    NeuralSpeechRecognizer *r = recognizer(threads, state);
    if (!r)
        return;
    const std::vector<float> samples = utterance(audioSeconds);
    const MelFrontend frontend(r->model()->config());
    const FrameMatrix mel = frontend.compute(samples);
    const ConformerEncoder encoder(r->model());
    // The first pass after loading maps the weights in from the page cache;
    // the figures are those of a loaded model.
    benchmark::DoNotOptimize(encoder.encode(mel).values.data());
    std::vector<double> passes;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameMatrix encoded = encoder.encode(mel);
        benchmark::DoNotOptimize(encoded.values.data());
        passes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double fastest = *std::min_element(passes.begin(), passes.end()), middle = median(passes);
    state.counters["rtf"] = middle / audioSeconds;
    state.counters["min_s"] = fastest;
    state.counters["median_s"] = middle;
    state.counters["cpu_s"] = (processCpuSeconds() - cpuBefore) / double(state.iterations());
    state.counters["frames"] = double(mel.rows / 8);
    state.counters["rss_MB"] = residentMegabytes("VmRSS:");
    const double work = encoderMultiplyAdds(r->model()->config(), mel.rows);
    state.counters["GMACs"] = work / fastest / 1e9;
    if (const auto peak = measured().peak.find(threads); peak != measured().peak.end()) {
        state.counters["of_peak"] = work / fastest / peak->second;
        state.counters["of_peak_median"] = work / middle / peak->second;
    }
    if (const auto peak = measured().avx2Peak.find(threads); peak != measured().avx2Peak.end())
        state.counters["of_avx2_peak"] = work / fastest / peak->second;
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

// A line of the reference runtime's output (a JSON object), waiting at
// most `seconds`; empty when it ended or printed none in time.
QJsonObject referenceLine(QProcess &node, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!node.canReadLine()) {
        if (node.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline)
            return {};
        node.waitForReadyRead(1000);
    }
    return QJsonDocument::fromJson(node.readLine().trimmed()).object();
}

// The reference runtime over the same encoder (a float graph of its
// dimensions, reading the generated model's weights) on the 10-second
// utterance's frames, and our encoder on them, pass for pass in turn: set
// up, two passes of each to warm them, then rounds of one pass of each, the
// side that goes first alternating, with a pause after each pass so that
// neither side's threads are still spinning while the other runs. A load
// that comes and goes then meets both sides alike, and the ratios are those
// of the same stretch of time.
void BM_ReferenceEncoder(benchmark::State &state)
{
    constexpr int kWarmPasses = 2, kRounds = 7;
    const int threads = int(state.range(0));
    const QString folder = qEnvironmentVariable("VELMORA_SPEECH_REFERENCE_DIR");
    if (folder.isEmpty() || !QDir(folder).exists(QStringLiteral("node_modules/onnxruntime-node"))) {
        state.SkipWithError("the reference runtime is not installed (bench/reference-runtime/install-speech FOLDER, "
                            "then VELMORA_SPEECH_REFERENCE_DIR=FOLDER)");
        return;
    }
    NeuralSpeechRecognizer *r = recognizer(threads, state);
    if (!r)
        return;
    const FrameMatrix mel = MelFrontend(r->model()->config()).compute(utterance());
    const ConformerEncoder encoder(r->model());
    // The script is found from the runtime's folder, where node resolves the package.
    const QString script = QDir(folder).filePath(QStringLiteral("speech-encoder.mjs"));
    QFile::remove(script);
    QFile::copy(QStringLiteral(VELMORA_SPEECH_REFERENCE_SCRIPT), script);
    const auto ourPass = [&] {
        const auto start = std::chrono::steady_clock::now();
        FrameMatrix encoded = encoder.encode(mel);
        benchmark::DoNotOptimize(encoded.values.data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    std::vector<double> passes, ours, ratios;
    double setUp = 0;
    for (auto _ : state) {
        QProcess node;
        node.setWorkingDirectory(folder);
        node.start(QStringLiteral("node"), {script, modelFolder(), QString::number(mel.rows), QString::number(threads),
                                            QStringLiteral("paired")});
        const auto fail = [&](const char *what) {
            node.closeWriteChannel();
            node.waitForFinished(10 * 1000);
            const QString error = QStringLiteral("the reference runtime failed (%1): ").arg(QLatin1String(what))
                                  + QString::fromUtf8(node.readAllStandardError()).right(400);
            state.SkipWithError(error.toStdString().c_str());
        };
        const QJsonObject ready = referenceLine(node, 1800);
        if (ready.isEmpty())
            return fail("set-up");
        setUp = ready.value(QLatin1String("load_s")).toDouble();
        const auto referencePass = [&] {
            node.write("pass\n");
            return referenceLine(node, 600).value(QLatin1String("seconds")).toDouble(-1);
        };
        for (int i = 0; i < kWarmPasses; ++i) {
            ourPass();
            settle();
            if (referencePass() < 0)
                return fail("warm-up");
            settle();
        }
        for (int round = 0; round < kRounds; ++round) {
            double mine = 0, theirs = 0;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) == (round % 2 == 0))
                    mine = ourPass();
                else if ((theirs = referencePass()) < 0)
                    return fail("pass");
                settle();
            }
            ours.push_back(mine);
            passes.push_back(theirs);
            ratios.push_back(mine / theirs);
        }
        node.closeWriteChannel();
        node.waitForFinished(60 * 1000);
    }
    if (passes.empty()) {
        state.SkipWithError("the reference runtime printed nothing");
        return;
    }
    const double fastest = *std::min_element(passes.begin(), passes.end()), middle = median(passes);
    const double oursFastest = *std::min_element(ours.begin(), ours.end());
    state.counters["min_s"] = fastest;
    state.counters["median_s"] = middle;
    state.counters["setup_s"] = setUp;
    state.counters["ours_min_s"] = oursFastest;
    state.counters["ours_median_s"] = median(ours);
    state.counters["ours/reference_min"] = oursFastest / fastest;
    state.counters["ours/reference_median"] = median(ours) / middle;
    // Each round's two passes set against each other, then the worst round.
    state.counters["ours/reference_pairs"] = median(ratios);
    state.counters["ours/reference_worst_pair"] = *std::max_element(ratios.begin(), ratios.end());
}

} // namespace

BENCHMARK(BM_FmaPeak)->Arg(1)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameProduct)
    ->Args({0, 1, 0})->Args({1, 1, 0})->Args({2, 1, 0})->Args({2, 4, 0})->Args({2, 8, 0})
    ->Args({2, 1, 1})->Args({2, 4, 1})->Args({2, 8, 1})
    ->Args({-1, 1, 0})->Args({-1, 4, 0})->Args({-1, 8, 0})->Args({-1, 1, 1})->Args({-1, 4, 1})->Args({-1, 8, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Encoder)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ReferenceEncoder)->Arg(1)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShortEncoder)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Decoding)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WholeUtterance)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
