#pragma once

#include "Platform/Speech/VoiceActivityDetector.h"

// Speech probability of a chunk as the share of its 10 ms frames that
// WebRTC's voice-activity detector (through the audio-processing module's
// voice detection) marks as voiced.
class WebRtcSpeechProbability final : public SpeechProbabilityModel
{
public:
    // WebRTC's likelihood levels, most permissive first.
    enum class Likelihood { veryLow, low, moderate, high };

    explicit WebRtcSpeechProbability(Likelihood likelihood);

    static std::variant<std::shared_ptr<const SpeechProbabilityModel>, VoiceActivityError> create(Likelihood likelihood = defaultLikelihood);
    static constexpr Likelihood defaultLikelihood = Likelihood::low;

    std::unique_ptr<SpeechProbabilityStream> makeStream() const override;

private:
    Likelihood m_likelihood;
};
