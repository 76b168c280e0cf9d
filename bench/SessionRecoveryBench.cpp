// The recovery of a killed recording: a 3-hour "them.wav" at 48 kHz (written
// here, unfinalized, as a kill leaves it: four seconds of loud noise at a
// syllable beat, then three of near silence, over and over) read, resampled
// and cut at its pauses by the real voice detector, each stretch handed to a
// recogniser that only counts, so what is measured is recovery's own work.
//
// Reported: the wall time of one recovery (goal: 10 s or less), the CPU time
// of all its threads, the peak resident memory during it (goal: 200 MB or
// less), the stretches found.

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/Audio/WAVWriter.h"
#include "Recording/State/SessionRecovery.h"
#include "support/ProcessMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// CPU seconds of every thread of the process so far.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

constexpr int fileRate = 48000;
constexpr int hours = 3;

class CountingRecognizer final : public StreamingSpeechRecognizer
{
public:
    explicit CountingRecognizer(qint64 &stretches) : m_stretches(stretches) {}
    std::optional<SpeechRecognizerError> loadModels(const QString &) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> append(std::span<const float>) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> processBufferedAudio() override { return std::nullopt; }
    QString currentText() override { return {}; }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        ++m_stretches;
        return QStringLiteral("words");
    }
    void reset() override {}

private:
    qint64 &m_stretches;
};

// Written once per run of the program, a block at a time.
struct LongRecording
{
    QTemporaryDir dir;
    QString session;

    LongRecording()
    {
        session = QDir(dir.path()).filePath(QStringLiteral("2026-03-14T09-05-07Z"));
        QDir().mkpath(session);
        WAVWriter writer(QDir(session).filePath(QStringLiteral("them.wav")), fileRate);
        if (writer.open())
            return;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        std::vector<std::int16_t> block(fileRate);
        const qint64 seconds = qint64(hours) * 3600;
        for (qint64 s = 0; s < seconds; ++s) {
            const bool loud = s % 7 < 4;
            for (int i = 0; i < fileRate; ++i) {
                const double beat = 0.5 + 0.5 * std::sin(2 * M_PI * 4.0 * double(i) / fileRate);
                const float level = loud ? float(0.35 * beat) : 0.002f;
                block[std::size_t(i)] = WAVWriter::floatToInt16(level * noise(random));
            }
            if (!writer.appendInt16(block.data(), block.size()))
                return; // a full disk: the benchmark reads what was written
        }
        // No finalize: a killed recording's header says no data.
    }
};

void BM_RecoverThreeHourSide(benchmark::State &state)
{
    static LongRecording recording;
    auto made = VoiceActivityDetector::createDefault();
    if (!std::holds_alternative<std::shared_ptr<VoiceActivityDetector>>(made)) {
        state.SkipWithError("no voice detector");
        return;
    }
    const auto detector = std::get<std::shared_ptr<VoiceActivityDetector>>(made);
    double seconds = 0, cpuSeconds = 0, peakMb = 0, stretchesFound = 0;
    for (auto _ : state) {
        SessionRecovery::forgetProgress(recording.session);
        // The peak from here on only.
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
            clear.write("5");
        const double before = residentMegabytes("VmRSS:");
        qint64 stretches = 0;
        std::atomic<bool> cancelled{false};
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        const auto result = SessionRecovery::transcribe(
            Session{QStringLiteral("2026-03-14T09-05-07Z"), recording.session, {}},
            [&stretches] { return std::make_unique<CountingRecognizer>(stretches); }, QString(),
            [detector]() -> std::variant<std::shared_ptr<VoiceActivityDetector>, QString> { return detector; }, cancelled);
        seconds = double(timer.nsecsElapsed()) / 1e9;
        cpuSeconds = processCpuSeconds() - cpuBefore;
        benchmark::DoNotOptimize(result);
        peakMb = residentMegabytes("VmHWM:");
        state.counters["rss_before_mb"] = before;
        stretchesFound = double(stretches);
        state.SetIterationTime(seconds);
    }
    state.counters["wall_s"] = seconds;
    state.counters["cpu_all_threads_s"] = cpuSeconds;
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["stretches"] = stretchesFound;
}
BENCHMARK(BM_RecoverThreeHourSide)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
