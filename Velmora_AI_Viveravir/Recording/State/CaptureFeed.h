#pragma once

#include "Recording/State/RecordingServices.h"

#include <QList>
#include <QObject>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AudioMeter;
class MainThreadGate;
class SideTranscriber;
struct Session;

// The two capture sources of a recording and where their data goes: each
// buffer and level the capture threads deliver becomes one queued call on
// the main thread, in delivery order; microphone audio passes the echo
// canceller on its way to the "me" side, system audio feeds the canceller's
// far end and the "them" side; the levels of both drive the meter.
class CaptureFeed : public QObject
{
    Q_OBJECT

public:
    struct Sources
    {
        std::shared_ptr<MicrophoneCapture> microphone;
        std::shared_ptr<SystemAudioSource> system;
        EchoCancellationFactory makeEchoCanceller;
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
    void stop();

    QList<float> micLevels() const { return m_micLevels; }
    float systemLevel() const { return m_systemLevel; }

    // The 24 weights that spread the system level over the meter's bands.
    static const std::array<float, 24> &systemLevelWeights();
    // Band by band the louder of the microphone and the weighted system level.
    static QList<float> mixedBands(const QList<float> &micLevels, float systemLevel);

private:
    void bindSources();
    void updateMeter(const std::optional<QList<float>> &micLevels, std::optional<float> systemLevel);
    void silenceMeter();
    void micSamples(const std::vector<float> &samples, std::int64_t captureTimeUs);
    void systemSamples(const std::vector<float> &samples, std::int64_t captureTimeUs);

    Sources m_sources;
    SideTranscriber &m_me;
    SideTranscriber &m_them;
    AudioMeter &m_meter;
    RecordingTelemetry &m_telemetry;
    std::unique_ptr<EchoCancellation> m_echoCanceller;
    QList<float> m_micLevels;
    float m_systemLevel = 0;
    std::shared_ptr<MainThreadGate> m_gate;
};
