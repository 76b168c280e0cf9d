/*
 * Declares the adapters through which the recording code drives the capture classes and the echo
 * canceller. Each adapter is the sole owner of its wrapped object and forwards calls to it. The
 * wrapped types are only forward-declared, which keeps their headers away from whoever includes
 * this one.
 */
#pragma once

#include "Recording/State/RecordingServices.h"

#include <memory>

class AudioBackend;
class AudioRecorder;
class SystemAudioCapture;
class EchoCanceller;
class UserDefaults;

// The recording state's view of the real capture classes.

class RecorderMicrophone final : public MicrophoneCapture
{
public:
    RecorderMicrophone(AudioBackend &backend, UserDefaults *defaults);
    // Defined in the source file, because unique_ptr can only destroy a complete type.
    ~RecorderMicrophone() override;

    // The callbacks set on this object reach the recorder at each start.
    void start(const std::optional<QString> &meWavPath) override;
    void stop() override;
    bool isRunning() const override;
    void setPaused(bool paused) override;
    std::optional<QString> lastError() const override;

    // Valid only while this adapter lives; callbacks set directly on the recorder are overwritten
    // by the next start().
    AudioRecorder &recorder() { return *m_recorder; }

private:
    std::unique_ptr<AudioRecorder> m_recorder;
};

class CaptureSystemAudio final : public SystemAudioSource
{
public:
    explicit CaptureSystemAudio(AudioBackend &backend);
    ~CaptureSystemAudio() override;

    std::optional<QString> createTapAndAggregateDevice() override;
    std::optional<QString> start(const QString &themWavPath) override;
    void stop() override;
    bool isRunning() const override;
    // Sets the flag that isRunning() reads; it neither starts nor stops the capture.
    void setRunning(bool running) override;
    void setPaused(bool paused) override;

private:
    std::unique_ptr<SystemAudioCapture> m_capture;
};

class SpeexEchoCancellation final : public EchoCancellation
{
public:
    // Null when speexdsp cannot make its states.
    static std::unique_ptr<EchoCancellation> make();
    ~SpeexEchoCancellation() override;

    void feedFar(const std::vector<float> &samples, std::int64_t captureTimeUs) override;
    std::vector<float> process(const std::vector<float> &samples, std::int64_t captureTimeUs) override;
    void reset() override;
    std::vector<float> processReady() override;
    std::vector<EchoFrame> lastFrames() const override;

private:
    explicit SpeexEchoCancellation(std::unique_ptr<EchoCanceller> canceller);
    std::unique_ptr<EchoCanceller> m_canceller;
};
