#pragma once

#include "Platform/Audio/AudioBackend.h"
#include "Recording/Audio/RecordingFileWriter.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class UserDefaults;
namespace SpeexAEC { class Resampler; }

// Captures the microphone (the "me" side). From every captured block it makes
// 24 band levels for the live waveform, a 16 kHz mono float stream for live
// recognition, and 16 kHz 16-bit samples for me.wav. Start and stop belong to
// the main thread; the callbacks run on the capture thread.
class AudioRecorder
{
public:
    static constexpr int bandCount = 24;
    static constexpr std::uint32_t outputRate = 16000;

    // `defaults` holds the microphone choice; without it the default input is used.
    explicit AudioRecorder(AudioBackend &backend = AudioBackend::system(), UserDefaults *defaults = nullptr);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder &) = delete;
    AudioRecorder &operator=(const AudioRecorder &) = delete;

    // Set by the owner before start. Called on the capture thread; the
    // receiver owns the arrays. The time stamp is the capture time of the
    // first sample on the steady clock, in microseconds.
    std::function<void(std::vector<float> levels)> onLevels;
    std::function<void(std::vector<float> samples, std::int64_t captureTimeUs)> onSamples16k;
    // Called on the capture or the file's writer thread when me.wav stops
    // taking audio (a failed write, or a disk too slow for the recording);
    // what reached the file before stays in it.
    std::function<void(const QString &description)> onFileError;
    // While true, captured blocks are dropped. Set by the owner while running.
    std::atomic<bool> isPaused{false};
    // Between the file's writer and me.wav; set before start (tests).
    RecordingFileWriter::TargetWrap wrapFile;
    // How much audio waits for the disk before blocks are turned away.
    std::chrono::seconds fileBacklog{20};

    // Never fails; a failure lands in lastError(). No path: levels and
    // samples only (dictation).
    void start(const std::optional<QString> &meWavPath = std::nullopt);
    void stop();

    bool isRunning() const { return m_running; }
    std::optional<QString> lastError() const;
    // The source being recorded; empty for the server's default.
    QString boundDevice() const { return m_device; }

    // The source to record: the stored choice when it is connected,
    // otherwise the server's default (empty), which the stream then follows.
    QString bindInputDevice();

    static std::vector<float> bandLevels(const float *samples, std::size_t frames, int count);

    // Whether the microphone can be opened at all; the desktop has no
    // permission prompt, so this is what "granted" means here.
    struct Access
    {
        bool granted = false;
        QString error;
    };
    static Access checkAccess(AudioBackend &backend);

private:
    void handleTapBuffer(const CaptureBuffer &buffer);
    void deliverSamples16k(const std::vector<float> &samples16k, std::int64_t captureTimeUs);
    void writeToFile(const std::vector<float> &samples16k);
    void fileFailed(const RecordingFileWriter::Failure &failure);
    void handleConfigurationChange(const QString &device, CaptureFormat format);
    void setLastError(std::optional<QString> error);

    AudioBackend &m_backend;
    UserDefaults *m_defaults;
    bool m_running = false;
    QString m_device;
    std::unique_ptr<CaptureStream> m_stream;
    std::unique_ptr<RecordingFileWriter> m_writer;
    std::unique_ptr<SpeexAEC::Resampler> m_resampler;
    std::vector<float> m_mono;
    std::vector<float> m_out16k;
    std::atomic<bool> m_hasReportedWriteError{false};
    mutable std::mutex m_errorLock;
    std::optional<QString> m_lastError;
};
