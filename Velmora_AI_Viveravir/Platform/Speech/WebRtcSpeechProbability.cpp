#include "Platform/Speech/WebRtcSpeechProbability.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

namespace {

constexpr int sampleRate = 16000;
constexpr size_t frameSamples = SoundFrame::samples; // 10 ms
constexpr double minimumSpreadDb = 1.5;
constexpr double audibleLevelDb = 20.0; // frame RMS of 10 in 16-bit units, about -70 dBFS

// Standard deviation of the frame levels in dB.
double levelSpread(const std::vector<double> &levels)
{
    if (levels.size() < 2)
        return 0.0;
    double mean = 0;
    for (double level : levels)
        mean += level;
    mean /= double(levels.size());
    double variance = 0;
    for (double level : levels)
        variance += (level - mean) * (level - mean);
    return std::sqrt(variance / double(levels.size()));
}

webrtc::VoiceDetection::Likelihood toWebRtc(WebRtcSpeechProbability::Likelihood likelihood)
{
    switch (likelihood) {
    case WebRtcSpeechProbability::Likelihood::veryLow:
        return webrtc::VoiceDetection::kVeryLowLikelihood;
    case WebRtcSpeechProbability::Likelihood::low:
        return webrtc::VoiceDetection::kLowLikelihood;
    case WebRtcSpeechProbability::Likelihood::moderate:
        return webrtc::VoiceDetection::kModerateLikelihood;
    case WebRtcSpeechProbability::Likelihood::high:
        break;
    }
    return webrtc::VoiceDetection::kHighLikelihood;
}

class WebRtcStream final : public SpeechProbabilityStream
{
public:
    explicit WebRtcStream(webrtc::AudioProcessing *apm) : m_apm(apm) {}

    std::variant<float, VoiceActivityError> probability(std::span<const float> chunk) override
    {
        if (!m_apm)
            return VoiceActivityError{QStringLiteral("the WebRTC voice-activity detector could not be created")};
        // Frames do not divide a chunk evenly: the remainder waits for the next chunk.
        for (float sample : chunk)
            m_carry.push_back(int16_t(std::lrintf(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
        const size_t frames = m_carry.size() / frameSamples;
        m_frames.clear();
        if (frames == 0)
            return 0.0f;
        size_t voiced = 0;
        std::vector<double> levels;
        levels.reserve(frames);
        for (size_t f = 0; f < frames; ++f) {
            m_frame.sample_rate_hz_ = sampleRate;
            m_frame.num_channels_ = 1;
            m_frame.samples_per_channel_ = frameSamples;
            std::copy_n(m_carry.begin() + std::ptrdiff_t(f * frameSamples), frameSamples, m_frame.data_);
            double energy = 0;
            for (size_t i = 0; i < frameSamples; ++i)
                energy += double(m_frame.data_[i]) * m_frame.data_[i];
            const double level = 10.0 * std::log10(energy / frameSamples + 1.0);
            m_frames.push_back({float(level), energy == 0.0});
            const bool audible = level >= audibleLevelDb;
            if (m_apm->ProcessStream(&m_frame) != webrtc::AudioProcessing::kNoError)
                return VoiceActivityError{QStringLiteral("the voice-activity detector refused a frame")};
            // The detector's hangover also marks the silence after a sound as
            // voice; only frames with sound in them count.
            if (audible) {
                levels.push_back(level);
                if (m_apm->voice_detection()->stream_has_voice())
                    ++voiced;
            }
        }
        m_carry.erase(m_carry.begin(), m_carry.begin() + std::ptrdiff_t(frames * frameSamples));
        // WebRTC's detector takes a steady tone, and noise it has not yet
        // learnt, for voice. Speech rises and falls with its syllables, so a
        // chunk whose sounding frames hardly change in level is not speech.
        if (levelSpread(levels) < minimumSpreadDb)
            return 0.0f;
        return float(voiced) / float(frames);
    }

    std::vector<SoundFrame> lastFrames() const override { return m_frames; }

private:
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    std::vector<int16_t> m_carry;
    std::vector<SoundFrame> m_frames;
    webrtc::AudioFrame m_frame;
};

webrtc::AudioProcessing *makeApm(WebRtcSpeechProbability::Likelihood likelihood)
{
    webrtc::AudioProcessing *apm = webrtc::AudioProcessing::Create();
    if (!apm)
        return nullptr;
    // Only the voice decision is wanted; every processing stage stays off.
    if (apm->voice_detection()->Enable(true) != webrtc::AudioProcessing::kNoError
        || apm->voice_detection()->set_likelihood(toWebRtc(likelihood)) != webrtc::AudioProcessing::kNoError
        || apm->voice_detection()->set_frame_size_ms(10) != webrtc::AudioProcessing::kNoError) {
        delete apm;
        return nullptr;
    }
    return apm;
}

} // namespace

WebRtcSpeechProbability::WebRtcSpeechProbability(Likelihood likelihood)
    : m_likelihood(likelihood)
{
}

std::variant<std::shared_ptr<const SpeechProbabilityModel>, VoiceActivityError> WebRtcSpeechProbability::create(Likelihood likelihood)
{
    // Proves the module can be made and configured before anyone relies on it.
    std::unique_ptr<webrtc::AudioProcessing> probe(makeApm(likelihood));
    if (!probe)
        return VoiceActivityError{QStringLiteral("the WebRTC voice-activity detector could not be created")};
    return std::shared_ptr<const SpeechProbabilityModel>(std::make_shared<WebRtcSpeechProbability>(likelihood));
}

std::unique_ptr<SpeechProbabilityStream> WebRtcSpeechProbability::makeStream() const
{
    return std::make_unique<WebRtcStream>(makeApm(m_likelihood));
}
