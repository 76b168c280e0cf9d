#include "Recording/State/LiveLoop.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <algorithm>
#include <optional>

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

// The future's value once it is done; none for one cancelled on its way.
template <typename T>
std::optional<T> valueOf(QFuture<T> future)
{
    future.waitForFinished();
    if (future.isCanceled() || future.resultCount() == 0)
        return std::nullopt;
    return future.result();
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
    , m_tickContext(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("live transcript"));
    m_tickContext->moveToThread(&m_thread);
    m_thread.start();
}

LiveLoop::~LiveLoop()
{
    m_gate->close();
    stop();
    // A tick under way finishes first: the sides it works on outlive the loop.
    m_thread.quit();
    m_thread.wait();
    m_tickContext.reset();
}

void LiveLoop::stop()
{
    std::lock_guard guard(m_lock);
    ++m_generation;
}

void LiveLoop::start(const QString &modelFolder)
{
    int generation = 0;
    {
        std::lock_guard guard(m_lock);
        generation = ++m_generation;
    }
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
    {
        std::lock_guard guard(m_lock);
        if (generation != m_generation)
            return;
    }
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
    m_clock.singleShot(inMs, m_tickContext.get(), [this, generation] { handOver(generation); });
}

void LiveLoop::handOver(int generation)
{
    {
        std::lock_guard guard(m_lock);
        if (generation != m_generation)
            return;
        if (m_hooks.isRecording()) {
            // Counted before a stop can look: the stop's closing then waits for this tick.
            ++m_ticksInFlight;
            // Dated as it falls due, however long the hand-over takes.
            QMetaObject::invokeMethod(
                m_tickContext.get(), [this, generation, at = m_clock.now(), t = m_hooks.elapsedMs()] { tick(generation, at, t); },
                Qt::QueuedConnection);
            return;
        }
    }
    schedule(generation); // paused: the loop idles on
}

void LiveLoop::tick(int generation, const QDateTime &startedAt, int t)
{
    const auto current = [this, generation] {
        std::lock_guard guard(m_lock);
        return generation == m_generation;
    };
    // Both sides read at once, each on its own recogniser's worker.
    QFuture<QString> meRead = m_me.engine().processAndReadText();
    QFuture<QString> themRead = m_them.engine().processAndReadText();
    const std::optional<QString> meText = valueOf(meRead);
    const std::optional<QString> themText = valueOf(themRead);
    // Stopped meanwhile: the closing flush reads these texts again.
    if (meText && themText && current()) {
        const bool meGrew = m_me.ingest(*meText, t);
        const bool themGrew = m_them.ingest(*themText, t);
        const bool flushMe = m_me.flushDue(meGrew);
        const bool flushThem = m_them.flushDue(themGrew);
        // Both sides flush at once too.
        QFuture<void> meFlush = flushMe ? m_me.flush(t) : QFuture<void>();
        QFuture<void> themFlush = flushThem ? m_them.flush(t) : QFuture<void>();
        if (flushMe)
            meFlush.waitForFinished();
        if (flushThem)
            themFlush.waitForFinished();
    }
    endTick(generation, startedAt);
}

void LiveLoop::endTick(int generation, const QDateTime &startedAt)
{
    // Ticks keep their pace: a slow one (a loaded machine, a long flush)
    // does not push every later line back by its own length.
    const qint64 took = startedAt.msecsTo(m_clock.now());
    bool current = false;
    {
        std::lock_guard guard(m_lock);
        current = generation == m_generation;
    }
    // Before the end is handed over: whoever waits for it finds the next one due.
    if (current)
        schedule(generation, int(std::clamp<qint64>(tickMs - took, 0, tickMs)));
    // Behind every line and partial text this tick handed over.
    m_gate->post([this] {
        --m_ticksInFlight;
        emit tickFinished();
    });
}
