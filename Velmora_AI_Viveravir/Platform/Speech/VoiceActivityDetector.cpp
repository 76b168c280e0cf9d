/*
 * Turns per-chunk speech probabilities into start and end events. The probability stream and the
 * position in speech live in the caller's VadStreamState, which must come from initialState(), and
 * process() advances it one chunk at a time. Two thresholds and a minimum silence keep a brief dip
 * from ending speech.
 */
#include "Platform/Speech/VoiceActivityDetector.h"

#include "Platform/Speech/WebRtcSpeechProbability.h"

VoiceActivityDetector::VoiceActivityDetector(std::shared_ptr<const SpeechProbabilityModel> model)
    : m_model(std::move(model))
{
}

std::variant<std::shared_ptr<VoiceActivityDetector>, VoiceActivityError> VoiceActivityDetector::createDefault()
{
    auto model = WebRtcSpeechProbability::create();
    if (auto *error = std::get_if<VoiceActivityError>(&model))
        return *error;
    return std::make_shared<VoiceActivityDetector>(std::get<std::shared_ptr<const SpeechProbabilityModel>>(std::move(model)));
}

VadStreamState VoiceActivityDetector::initialState() const
{
    VadStreamState state;
    state.m_stream = m_model->makeStream();
    return state;
}

std::variant<VadStepResult, VoiceActivityError> VoiceActivityDetector::process(std::span<const float> chunk, VadStreamState &state,
                                                                              const VadSegmentationConfig &config) const
{
    if (chunk.size() != size_t(chunkSamples))
        return VoiceActivityError{QStringLiteral("the detector takes chunks of %1 samples, not %2").arg(chunkSamples).arg(chunk.size())};
    if (!state.m_stream)
        return VoiceActivityError{QStringLiteral("the detector's stream state was not created by it")};
    auto probability = state.m_stream->probability(chunk);
    if (auto *error = std::get_if<VoiceActivityError>(&probability))
        return *error;

    VadStepResult result;
    result.probability = std::get<float>(probability);
    result.frames = state.m_stream->lastFrames();
    // Advanced before the checks below, so a quiet stretch is measured from the end of its first
    // quiet chunk.
    state.m_processed += chunkSamples;
    if (!state.m_inSpeech) {
        if (result.probability >= config.activationThreshold) {
            state.m_inSpeech = true;
            state.m_possibleEndAt.reset();
            result.event = VadEvent::speechStart;
        }
    } else if (result.probability >= config.activationThreshold) {
        // One loud chunk cancels the wait, and the next quiet one starts it afresh. A probability
        // between the two thresholds (0.70 to 0.85 by default) does neither, but its samples still
        // count towards the silence.
        state.m_possibleEndAt.reset();
    } else if (result.probability < config.deactivationThreshold()) {
        if (!state.m_possibleEndAt) {
            // With the default 12000 samples, the chunks after this one bring 4096, 8192, then
            // 12288, so speech ends at the fourth quiet chunk in a row.
            state.m_possibleEndAt = state.m_processed;
        } else if (state.m_processed - *state.m_possibleEndAt >= config.minSilenceSamples) {
            state.m_inSpeech = false;
            state.m_possibleEndAt.reset();
            result.event = VadEvent::speechEnd;
        }
    }
    return result;
}

void VoiceActivityDetector::endSpeech(VadStreamState &state) const
{
    state.m_inSpeech = false;
    state.m_possibleEndAt.reset();
}
