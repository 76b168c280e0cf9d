#pragma once

#include "Platform/RealtimeKit.h"
#include "Platform/Speech/SerialWorker.h"
#include "Recording/State/RecordingServices.h"

#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class AudioMeter;
class EchoEvidence;
class MainThreadGate;
class SideTranscriber;
struct Session;

// The two capture sources of a recording and where their data goes. The
// buffers of both sources go, in delivery order, to a worker of the feed's
// own, which runs the echo canceller (microphone audio on its way to the
// "me" side, system audio as its far end and to the "them" side) and hands
// the audio on to both sides' recognisers and pause detectors; a busy main
// thread never holds audio back. Only the levels, which drive the meter,
// become queued calls on the main thread.
class CaptureFeed : public QObject
{
    Q_OBJECT

public:
    struct Sources
    {
        std::shared_ptr<MicrophoneCapture> microphone;
        std::shared_ptr<SystemAudioSource> system;
        EchoCancellationFactory makeEchoCanceller;
        // Where the canceller's view of each microphone frame goes, if anywhere.
        std::shared_ptr<EchoEvidence> echoEvidence;
    };

    CaptureFeed(Sources sources, SideTranscriber &me, SideTranscriber &them, AudioMeter &meter, RecordingTelemetry &telemetry,
                QObject *parent = nullptr);
    ~CaptureFeed() override;

    // Binds the sources to this feed with a fresh echo canceller, then
    // starts them: the microphone always (into "me.wav" when there is a
    // session folder), the system audio only with a session folder.
    void start(const std::optional<Session> &session);
    // Pausing silences the meter; resuming starts the canceller afresh, so
    // nothing from before the pause pairs with audio after it.
    void setPaused(bool paused);
    // Stops the sources and returns once every buffer they delivered has
    // been handed to the sides, so a closing flush that follows hears all of it.
    void stop();
    // Returns once every buffer delivered so far has been handed to the sides.
    void waitForHandOff();

    QList<float> micLevels() const { return m_micLevels; }
    float systemLevel() const { return m_systemLevel; }

    // The 24 weights that spread the system level over the meter's bands.
    static const std::array<float, 24> &systemLevelWeights();
    // Band by band the louder of the microphone and the weighted system level.
    static QList<float> mixedBands(const QList<float> &micLevels, float systemLevel);

signals:
    // A side's file stopped taking audio; on the main thread.
    void fileFailed(const QString &fileName, const QString &description);

private:
    void bindSources();
    void updateMeter(const std::optional<QList<float>> &micLevels, std::optional<float> systemLevel);
    void silenceMeter();
    // On the worker.
    void micSamples(const std::vector<float> &samples, std::int64_t captureTimeUs);
    void systemSamples(const std::vector<float> &samples, std::int64_t captureTimeUs);
    // Cleaned microphone audio, with the canceller's view of its frames, to the "me" side.
    void handOnMic(const std::vector<float> &cleaned, const std::vector<EchoFrame> &frames);

    // Hands work to the worker until closed, so a capture thread that
    // delivers while the feed is going reaches nothing.
    class WorkerDoor
    {
    public:
        explicit WorkerDoor(SerialWorker *worker) : m_worker(worker) {}
        template <typename Work>
        void post(Work work)
        {
            std::lock_guard guard(m_lock);
            if (m_worker)
                (void)m_worker->run(std::move(work));
        }
        void close()
        {
            std::lock_guard guard(m_lock);
            m_worker = nullptr;
        }

    private:
        std::mutex m_lock;
        SerialWorker *m_worker;
    };

    Sources m_sources;
    SideTranscriber &m_me;
    SideTranscriber &m_them;
    AudioMeter &m_meter;
    RecordingTelemetry &m_telemetry;
    std::unique_ptr<EchoCancellation> m_echoCanceller; // touched on the worker only
    bool m_userTalking = false; // by the canceller's last frame; on the worker only
    QList<float> m_micLevels;
    float m_systemLevel = 0;
    std::shared_ptr<MainThreadGate> m_gate;
    // After the fields its work uses: finishes that work before they go. It
    // keeps pace with the capture, so it asks to run ahead of other programs.
    SerialWorker m_worker{&RealtimeKit::raiseLiveAudioThread};
    std::shared_ptr<WorkerDoor> m_door;
};
