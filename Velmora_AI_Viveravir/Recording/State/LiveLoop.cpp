#include "Recording/State/LiveLoop.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <algorithm>

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;

std::variant<std::shared_ptr<VoiceActivityDetector>, QString> platformDetector()
{
    auto created = VoiceActivityDetector::createDefault();
    if (auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&created))
        return *detector;
    return std::get<VoiceActivityError>(created).localizedDescription();
}

} // namespace

LiveLoop::LiveLoop(SideTranscriber &me, SideTranscriber &them, Hooks hooks, DetectorFactory makeDetector, RecordingClock &clock,
                   RecordingTelemetry &telemetry, QObject *parent)
    : QObject(parent)
    , m_me(me)
    , m_them(them)
    , m_hooks(std::move(hooks))
    , m_makeDetector(makeDetector ? std::move(makeDetector) : DetectorFactory(&platformDetector))
    , m_clock(clock)
    , m_telemetry(telemetry)
    , m_gate(MainThreadGate::open(this))
{
}

LiveLoop::~LiveLoop()
{
    m_gate->close();
    ++m_generation;
}

void LiveLoop::start(const QString &modelFolder)
{
    const int generation = ++m_generation;
    m_me.beginSession();
    m_them.beginSession();
    // One side after the other: the second loads only once the first could.
    whenReady(m_gate, m_me.load(modelFolder), [this, modelFolder, generation](std::optional<TranscriptionError> meFailure) {
        if (meFailure) {
            const QString why = meFailure->localizedDescription();
            m_telemetry.log(Category::transcription, QStringLiteral("ASR load failed: ") + why, Level::Error);
            loadDetectorAndTick(generation, false, {why});
            return;
        }
        whenReady(m_gate, m_them.load(modelFolder), [this, generation](std::optional<TranscriptionError> themFailure) {
            QStringList failures;
            if (themFailure) {
                failures << themFailure->localizedDescription();
                m_telemetry.log(Category::transcription, QStringLiteral("ASR load failed: ") + failures.last(), Level::Error);
            } else {
                m_telemetry.log(Category::transcription, QStringLiteral("ASR engines loaded"), Level::Info);
            }
            loadDetectorAndTick(generation, !themFailure, failures);
        });
    });
}

void LiveLoop::loadDetectorAndTick(int generation, bool recognizersLoaded, QStringList failures)
{
    if (generation != m_generation)
        return;
    const auto made = m_makeDetector();
    const auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&made);
    const bool detectorLoaded = detector && *detector;
    if (detectorLoaded) {
        m_me.setDetector(*detector);
        m_them.setDetector(*detector);
        m_telemetry.log(Category::transcription, QStringLiteral("VAD pause detector loaded"), Level::Info);
    } else {
        // The sides keep what they had: pauses are then found by idling alone.
        const QString *why = std::get_if<QString>(&made);
        failures << (why ? *why : QStringLiteral("no detector"));
        m_telemetry.log(Category::transcription, QStringLiteral("VAD load failed (no pause splitting): ") + failures.last(), Level::Error);
    }
    schedule(generation);
    emit modelsLoaded(recognizersLoaded, detectorLoaded, failures.join(QStringLiteral("; ")));
}

void LiveLoop::schedule(int generation, int inMs)
{
    m_clock.singleShot(inMs, this, [this, generation] { tick(generation); });
}

void LiveLoop::tick(int generation)
{
    if (generation != m_generation)
        return;
    if (!m_hooks.isRecording()) {
        schedule(generation);
        return;
    }
    const int t = m_hooks.elapsedMs();
    m_tickInFlight = true;
    m_tickStartedAt = m_clock.now();
    QFuture<QString> meRead = m_me.engine().processAndReadText();
    QFuture<QString> themRead = m_them.engine().processAndReadText();
    whenReady(m_gate, meRead, [this, generation, t, themRead](QString meText) {
        whenReady(m_gate, themRead, [this, generation, t, meText](QString themText) {
            if (generation != m_generation) {
                // Stopped meanwhile: the closing flush reads these texts again.
                endTick(generation);
                return;
            }
            const bool meGrew = m_me.ingest(meText, t);
            const bool themGrew = m_them.ingest(themText, t);
            const bool flushMe = m_me.flushDue(meGrew);
            const bool flushThem = m_them.flushDue(themGrew);
            // Both sides flush at once, each on its own recogniser's worker.
            auto flushing = std::make_shared<int>(int(flushMe) + int(flushThem));
            const auto flushed = [this, generation, flushing] {
                if (--*flushing == 0)
                    endTick(generation);
            };
            if (flushMe)
                whenReady(m_gate, m_me.flush(t), flushed);
            if (flushThem)
                whenReady(m_gate, m_them.flush(t), flushed);
            if (*flushing == 0)
                endTick(generation);
        });
    });
}

void LiveLoop::endTick(int generation)
{
    m_tickInFlight = false;
    emit tickFinished();
    // Ticks keep their pace: a slow one (a loaded machine, a long flush)
    // does not push every later line back by its own length.
    const qint64 took = m_tickStartedAt.msecsTo(m_clock.now());
    if (generation == m_generation)
        schedule(generation, int(std::clamp<qint64>(tickMs - took, 0, tickMs)));
}
