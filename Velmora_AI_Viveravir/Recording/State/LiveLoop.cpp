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
    , m_tickGate(MainThreadGate::open(m_tickContext.get()))
{
    m_thread.setObjectName(QStringLiteral("live transcript"));
    m_tickContext->moveToThread(&m_thread);
    m_thread.start();
}

LiveLoop::~LiveLoop()
{
    m_gate->close();
    m_tickGate->close();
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
    // Before capture starts: the pause detector hears each side from its
    // first sample, and both recognisers' loads are queued ahead of any
    // audio on their workers, so the first words of the recording wait
    // for the models instead of going unheard ("them" used to start
    // loading only once "me" had, seconds into the recording).
    const auto made = m_makeDetector();
    const auto *detector = std::get_if<std::shared_ptr<VoiceActivityDetector>>(&made);
    const bool detectorLoaded = detector && *detector;
    QString detectorFailure;
    if (detectorLoaded) {
        m_me.setDetector(*detector);
        m_them.setDetector(*detector);
    } else {
        // The sides keep what they had: pauses are then found by idling alone.
        const QString *why = std::get_if<QString>(&made);
        detectorFailure = why ? *why : QStringLiteral("no detector");
    }
    // One side after the other: the second loads only once the first
    // could, its load waiting on its own worker, ahead of its audio.
    LoadFuture meLoad = m_me.load(modelFolder);
    LoadFuture themLoad = m_them.load(modelFolder, [meLoad]() -> std::optional<TranscriptionError> {
        const std::optional<std::optional<TranscriptionError>> failure = valueOf(meLoad);
        if (!failure)
            return TranscriptionError::loadFailed(QStringLiteral("the recogniser stopped while loading"));
        return *failure;
    });
    m_tickGate->post([this, generation, meLoad, themLoad, detectorLoaded, detectorFailure] {
        loaded(generation, meLoad, themLoad, detectorLoaded, detectorFailure);
    });
}

bool LiveLoop::isCurrent(int generation)
{
    std::lock_guard guard(m_lock);
    return generation == m_generation;
}

void LiveLoop::loaded(int generation, LoadFuture meLoad, LoadFuture themLoad, bool detectorLoaded, const QString &detectorFailure)
{
    // A failure of "me" stands for both: it is reported once.
    QStringList failures;
    const auto loadedSide = [&](LoadFuture load) {
        const std::optional<std::optional<TranscriptionError>> failure = valueOf(std::move(load));
        if (failure && !*failure)
            return true;
        const QString why = failure ? (*failure)->localizedDescription() : QStringLiteral("the recogniser stopped while loading");
        if (!failures.contains(why))
            failures << why;
        return false;
    };
    const bool meLoaded = loadedSide(std::move(meLoad));
    const bool recognizersLoaded = loadedSide(std::move(themLoad)) && meLoaded;
    if (!isCurrent(generation))
        return;

    schedule(generation);
    m_gate->post([this, recognizersLoaded, detectorLoaded, failures, detectorFailure] {
        if (recognizersLoaded)
            m_telemetry.log(Category::transcription, QStringLiteral("ASR engines loaded"), Level::Info);
        else
            m_telemetry.log(Category::transcription, QStringLiteral("ASR load failed: ") + failures.last(), Level::Error);
        if (detectorLoaded)
            m_telemetry.log(Category::transcription, QStringLiteral("VAD pause detector loaded"), Level::Info);
        else
            m_telemetry.log(Category::transcription, QStringLiteral("VAD load failed (no pause splitting): ") + detectorFailure,
                            Level::Error);
        QStringList all = failures;
        if (!detectorLoaded)
            all << detectorFailure;
        emit modelsLoaded(recognizersLoaded, detectorLoaded, all.join(QStringLiteral("; ")));
    });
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
            m_tickGate->post([this, generation, at = m_clock.now(), t = m_hooks.elapsedMs()] { tick(generation, at, t); });
            return;
        }
    }
    schedule(generation); // paused: the loop idles on
}

void LiveLoop::tick(int generation, const QDateTime &startedAt, int t)
{
    {
        // Both sides at once, each on its own recogniser's worker, in order
        // with the audio and the pauses heard before the tick; what they
        // hold is let go before the tick's end.
        const SideTranscriber::IfCurrent ifCurrent = [this, generation](const std::function<void()> &work) {
            // A stop waits for these few steps, and once it is made they are not taken.
            std::lock_guard guard(m_lock);
            if (generation != m_generation)
                return false;
            work();
            return true;
        };
        // Both are under way before either is waited for: one side's long
        // finish does not hold the other's reading back.
        QFuture<SideTranscriber::TickResult> meTick = m_me.tick(t, ifCurrent);
        QFuture<SideTranscriber::TickResult> themTick = m_them.tick(t, ifCurrent);
        const std::optional<SideTranscriber::TickResult> me = valueOf(std::move(meTick));
        const std::optional<SideTranscriber::TickResult> them = valueOf(std::move(themTick));
        // Shown in one order: both sides' new sentences, "me" first, then their flushes.
        if (me)
            m_me.publish(me->read);
        if (them)
            m_them.publish(them->read);
        if (me && me->flushed)
            m_me.publish(*me->flushed);
        if (them && them->flushed)
            m_them.publish(*them->flushed);
    }
    endTick(generation, startedAt);
}

void LiveLoop::endTick(int generation, const QDateTime &startedAt)
{
    // Ticks keep their pace: a slow one (a loaded machine, a long flush)
    // does not push every later line back by its own length.
    const qint64 took = startedAt.msecsTo(m_clock.now());
    // Before the end is handed over: whoever waits for it finds the next one due.
    if (isCurrent(generation))
        schedule(generation, int(std::clamp<qint64>(tickMs - took, 0, tickMs)));
    // Behind every line and partial text this tick handed over.
    m_gate->post([this] {
        --m_ticksInFlight;
        emit tickFinished();
    });
}
