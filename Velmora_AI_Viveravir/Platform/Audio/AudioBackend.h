#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The sound server as capture and playback see it: a list of sources, the
// server's defaults, record streams and playback streams. The real backend
// talks to PulseAudio (and so to PipeWire through its PulseAudio server);
// FakeAudioBackend stands in for it in unit tests.

// One source of the server: a microphone, a virtual input, or the monitor of
// an output (what that output plays).
struct AudioSource
{
    std::uint32_t index = 0;
    QString name;          // stable across restarts; what preferences store
    QString description;   // for people; may be empty
    bool isMonitor = false;
    bool isBuiltIn = false; // an internal device on the computer's own bus
    std::uint32_t sampleRate = 0;
    int channels = 0;

    friend bool operator==(const AudioSource &, const AudioSource &) = default;
};

struct AudioServerInfo
{
    QString defaultSourceName;
    QString defaultSinkName;
    QString defaultSinkMonitorName; // the source that records what the default sink plays
    std::uint32_t defaultSinkRate = 0;
};

struct AudioBackendError
{
    int code = -1;          // the server's error code, or -1
    QString description;
};

struct CaptureFormat
{
    std::uint32_t sampleRate = 0;
    int channels = 1;
};

// One block of captured frames, interleaved 32-bit float. Valid only during
// the callback.
struct CaptureBuffer
{
    const float *samples = nullptr;
    std::size_t frames = 0;
    CaptureFormat format;
    // When the first frame was captured, on the steady clock, in microseconds.
    std::int64_t captureTimeUs = 0;
    // True when these frames are silence standing in for a hole in the stream
    // (dropped data, or the time it took to follow a new output device).
    bool isFill = false;

    // The frames as one channel: the samples themselves when there is one
    // channel, else the channels' mean written into `scratch`.
    const float *mono(std::vector<float> &scratch) const
    {
        const int channels = format.channels > 1 ? format.channels : 1;
        if (channels == 1)
            return samples;
        scratch.resize(frames);
        for (std::size_t f = 0; f < frames; ++f) {
            float sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += samples[f * std::size_t(channels) + std::size_t(c)];
            scratch[f] = sum / float(channels);
        }
        return scratch.data();
    }
};

struct CaptureRequest
{
    QString streamName;
    // The source to record; empty for the server's default source (and to
    // follow it when the default changes).
    QString device;
    // Record the monitor of the default output and move to the new one when
    // the default output changes; `device` is ignored.
    bool followDefaultSinkMonitor = false;
    // Rate 0 takes the device's own rate. The server converts to what is asked.
    CaptureFormat format;
    // How long opening may wait for the stream to run.
    std::chrono::milliseconds readyTimeout{2000};
    // Called on the capture thread for every block.
    std::function<void(const CaptureBuffer &)> onBuffer;
    // Called on the capture thread when the stream moved to another device.
    std::function<void(const QString &device, CaptureFormat format)> onRouteChange;
};

class CaptureStream
{
public:
    // Disconnects; once it returns, no callback of the stream runs any more.
    virtual ~CaptureStream() = default;
    virtual CaptureFormat format() const = 0;
    virtual QString deviceName() const = 0;
};

struct [[nodiscard]] CaptureOpenResult
{
    std::unique_ptr<CaptureStream> stream;
    std::optional<AudioBackendError> error;
    // The stream exists but was not running when the timeout passed; it
    // starts when the server gets to it.
    bool timedOut = false;
};

class PlaybackStream
{
public:
    virtual ~PlaybackStream() = default;
    // Drops whatever is still queued and plays `samples` (mono float at the
    // stream's rate) from the start at `volume` (0...1).
    virtual void play(const std::vector<float> &samples, float volume) = 0;
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Every source in the server's order; empty when the server cannot be reached.
    virtual std::vector<AudioSource> sources() = 0;
    virtual std::optional<AudioServerInfo> serverInfo() = 0;
    virtual CaptureOpenResult openCapture(CaptureRequest request) = 0;
    virtual std::unique_ptr<PlaybackStream> openPlayback(const QString &name, std::uint32_t sampleRate) = 0;

    // The process's connection to the desktop's sound server, made on first use.
    static AudioBackend &system();
};
