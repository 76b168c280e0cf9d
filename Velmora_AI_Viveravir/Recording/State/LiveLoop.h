#pragma once

#include "Recording/State/RecordingServices.h"
#include "Recording/Transcription/TranscriptionError.h"

#include <QFuture>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <variant>

class MainThreadGate;
class SideTranscriber;
class VoiceActivityDetector;

// The live transcript of a recording: loads both sides' recognisers and the
// shared pause detector, then every 250 ms while recording reads both
// sides, commits what they finished and flushes a side that stood still (a
// side's pauses finish its lines as they are heard, see SideTranscriber). Loading and the ticks run on a thread of the loop's own, so a busy window
// never holds transcription back; what they decide reaches the main thread
// as queued calls in the order it was decided, a tick's end last. A
// generation number stands for the running loop: stopping moves it on, and
// every step of an older generation ends.
class LiveLoop : public QObject
{
    Q_OBJECT

public:
    static constexpr int tickMs = 250;

    using DetectorFactory = std::function<std::variant<std::shared_ptr<VoiceActivityDetector>, QString>()>;
    // Both are called on the loop's thread, so both must be safe there.
    struct Hooks
    {
        std::function<bool()> isRecording;
        // Milliseconds since the recording began: the time of what a tick commits.
        std::function<int()> elapsedMs;
    };

    // No detector factory: the platform's detector.
    LiveLoop(SideTranscriber &me, SideTranscriber &them, Hooks hooks, DetectorFactory makeDetector, RecordingClock &clock,
             RecordingTelemetry &telemetry, QObject *parent = nullptr);
    ~LiveLoop() override;

    void start(const QString &modelFolder);
    void stop();
    // A tick is due to run, running, or its results are still on their way
    // to the main thread; a stop's closing waits for the last one's end.
    bool tickInFlight() const { return m_ticksInFlight.load() > 0; }

signals:
    void modelsLoaded(bool recognizersLoaded, bool pauseDetectorLoaded, const QString &failure);
    // On the main thread, after everything the tick decided.
    void tickFinished();

private:
    bool isCurrent(int generation);
    // On the loop's thread, once both loads (queued at the start) are done: the first tick.
    using LoadFuture = QFuture<std::optional<TranscriptionError>>;
    void loaded(int generation, LoadFuture meLoad, LoadFuture themLoad, bool detectorLoaded, const QString &detectorFailure);
    // From any thread: the clock's timer hands the tick to the loop's thread.
    void schedule(int generation, int inMs = tickMs);
    void handOver(int generation);
    // On the loop's thread; `t`: the session's time the tick fell due at.
    void tick(int generation, const QDateTime &startedAt, int t);
    void endTick(int generation, const QDateTime &startedAt);

    SideTranscriber &m_me;
    SideTranscriber &m_them;
    Hooks m_hooks;
    DetectorFactory m_makeDetector;
    RecordingClock &m_clock;
    RecordingTelemetry &m_telemetry;
    std::mutex m_lock; // orders a stop against a tick being handed over
    int m_generation = 0;
    std::atomic<int> m_ticksInFlight{0};
    std::shared_ptr<MainThreadGate> m_gate;
    // The ticks' thread, the object its timers are bound to, and the hand-off to it.
    QThread m_thread;
    std::unique_ptr<QObject> m_tickContext;
    std::shared_ptr<MainThreadGate> m_tickGate;
};
