#pragma once

#include "Platform/Audio/AudioBackend.h"
#include "Recording/Audio/RecordingFileWriter.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace SpeexAEC { class Resampler; }

// Records what the computer itself plays (the "them" side): the monitor of
// the default output, followed to the new output when the default changes.
// Every block goes to them.wav at the output's own rate, is measured for one
// level, and is converted to 16 kHz mono for live recognition. Create, start
// and stop belong to the main thread; the callbacks run on the capture thread.
class SystemAudioCapture
{
public:
    // A failed step: a status (the sound server's error code, or -1) and a
    // short tag of the step.
    struct HALError
    {
        std::int32_t status = 0;
        QString context;
        QString localizedDescription() const
        {
            return QStringLiteral("The operation couldn’t be completed. (audio error %1.)").arg(status);
        }
    };

    // Start fails with a HALError or with the WAV file's own error.
    struct StartError
    {
        std::optional<HALError> hal;
        std::optional<WAVFileError> file;
        QString localizedDescription() const { return file ? file->localizedDescription() : hal ? hal->localizedDescription() : QString(); }
    };

    static constexpr std::uint32_t vadRate = 16000;

    explicit SystemAudioCapture(AudioBackend &backend = AudioBackend::system());
    ~SystemAudioCapture();
    SystemAudioCapture(const SystemAudioCapture &) = delete;
    SystemAudioCapture &operator=(const SystemAudioCapture &) = delete;

    // Set by the owner once create and start have both succeeded.
    bool isRunning = false;
    std::atomic<bool> isPaused{false};
    // Set by the owner before start; called on the capture thread. The time
    // stamp is the capture time of the first sample (steady clock, µs).
    std::function<void(float level)> onLevel;
    std::function<void(std::vector<float> samples, std::int64_t captureTimeUs)> onSamples16k;
    // Called on the capture or the file's writer thread when them.wav stops
    // taking audio; what reached the file before stays in it.
    std::function<void(const QString &description)> onFileError;
    // Between the file's writer and them.wav; set before start (tests).
    RecordingFileWriter::TargetWrap wrapFile;
    // How much audio waits for the disk before blocks are turned away.
    std::chrono::seconds fileBacklog{20};

    // Finds the default output and the format to record it in.
    std::optional<HALError> createTapAndAggregateDevice();
    std::optional<StartError> start(const QString &themWavPath);
    void stop();
    void destroyTapAndDevice();

    // The output's monitor being recorded, and its format ("the tap's").
    QString tapDevice() const { return m_tapDevice; }
    std::optional<CaptureFormat> tapStreamDescription() const { return m_tapFormat; }

    void recordHALError(std::int32_t status, const QString &context);

private:
    void processIOBuffer(const CaptureBuffer &buffer);
    void deliverSamples16k(const float *samples, std::size_t count, std::uint32_t rate, std::int64_t captureTimeUs);
    void handleRouteChange(const QString &device, CaptureFormat format);
    void fileFailed(const RecordingFileWriter::Failure &failure);

    AudioBackend &m_backend;
    std::optional<CaptureFormat> m_tapFormat;
    QString m_tapDevice;
    std::unique_ptr<CaptureStream> m_stream;
    std::unique_ptr<RecordingFileWriter> m_writer;
    std::atomic<bool> m_hasReportedWriteError{false};
    std::unique_ptr<SpeexAEC::Resampler> m_vadConverter; // made on the capture thread when first needed
    std::vector<float> m_mono;
    std::vector<float> m_out16k;
};
