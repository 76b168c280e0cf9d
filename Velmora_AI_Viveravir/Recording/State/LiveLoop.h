#pragma once

#include "Recording/State/RecordingServices.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <variant>

class MainThreadGate;
class SideTranscriber;
class VoiceActivityDetector;

// The live transcript of a recording: loads both sides' recognisers and the
// shared pause detector, then every 250 ms while recording reads both
// sides, commits what they finished and flushes a side that paused or stood
// still. A generation number stands for the running loop: stopping moves it
// on, and every step of an older generation ends.
class LiveLoop : public QObject
{
    Q_OBJECT

public:
    static constexpr int tickMs = 250;

    using DetectorFactory = std::function<std::variant<std::shared_ptr<VoiceActivityDetector>, QString>()>;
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
    void stop() { ++m_generation; }
    // A tick is reading or flushing; a stop's closing waits for its end.
    bool tickInFlight() const { return m_tickInFlight; }

signals:
    void modelsLoaded(bool recognizersLoaded, bool pauseDetectorLoaded, const QString &failure);
    void tickFinished();

private:
    void loadDetectorAndTick(int generation, bool recognizersLoaded, QStringList failures);
    void schedule(int generation, int inMs = tickMs);
    void tick(int generation);
    void endTick(int generation);

    SideTranscriber &m_me;
    SideTranscriber &m_them;
    Hooks m_hooks;
    DetectorFactory m_makeDetector;
    RecordingClock &m_clock;
    RecordingTelemetry &m_telemetry;
    int m_generation = 0;
    bool m_tickInFlight = false;
    QDateTime m_tickStartedAt;
    std::shared_ptr<MainThreadGate> m_gate;
};
