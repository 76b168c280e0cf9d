#pragma once

#include "AudioBackend.h"

#include <memory>

// AudioBackend over the PulseAudio client library with a threaded main loop.
// Its capture callbacks run on that loop's thread.
class PulseAudioBackend final : public AudioBackend
{
public:
    PulseAudioBackend();
    ~PulseAudioBackend() override;

    std::vector<AudioSource> sources() override;
    std::optional<AudioServerInfo> serverInfo() override;
    CaptureOpenResult openCapture(CaptureRequest request) override;
    std::unique_ptr<PlaybackStream> openPlayback(const QString &name, std::uint32_t sampleRate) override;

    struct Impl;

private:
    std::shared_ptr<Impl> d;
};
