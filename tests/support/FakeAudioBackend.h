#pragma once

#include "Platform/Audio/AudioBackend.h"

#include <mutex>

// An in-memory sound server for unit tests: its sources and defaults are set
// by the test, and `deliver` pushes frames into the open record streams on
// the calling thread, as the capture thread would.
class FakeAudioBackend final : public AudioBackend
{
public:
    std::vector<AudioSource> sourceList;
    std::optional<AudioServerInfo> info = AudioServerInfo{QStringLiteral("mic"), QStringLiteral("speakers"), QStringLiteral("speakers.monitor"), 48000};
    std::optional<AudioBackendError> openError;  // every open fails with this
    bool openTimesOut = false;                    // opens report a timeout

    struct Played
    {
        QString name;
        std::size_t sampleCount = 0;
        float volume = 0;
    };
    std::vector<Played> played;
    int playbackStreamsOpened = 0;

    std::vector<AudioSource> sources() override { return sourceList; }
    std::optional<AudioServerInfo> serverInfo() override { return info; }
    CaptureOpenResult openCapture(CaptureRequest request) override;
    std::unique_ptr<PlaybackStream> openPlayback(const QString &name, std::uint32_t sampleRate) override;

    // Frames (interleaved, at the stream's format) for every open stream on
    // `device` (the default source's name reaches default-following streams).
    void deliver(const QString &device, const std::vector<float> &samples, std::int64_t captureTimeUs = 0, bool isFill = false);
    // Makes `sink` the default output; streams following it move to `monitor`.
    void setDefaultSink(const QString &sink, const QString &monitor);
    int openStreamCount() const;
    // What the last opened stream asked for.
    std::optional<CaptureRequest> lastRequest;

    class Stream;

private:
    friend class Stream;
    mutable std::recursive_mutex m_lock;
    std::vector<Stream *> m_streams;
};
