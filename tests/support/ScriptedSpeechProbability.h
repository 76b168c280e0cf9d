#pragma once

#include "Platform/Speech/VoiceActivityDetector.h"

#include <cmath>
#include <deque>
#include <vector>

// Speech probabilities for tests of the detector's callers: each stream
// gives the scripted values chunk by chunk (then 0) and fails at the call
// numbered `failAtCall` (counting from 0; negative: never). With
// `measuresFrames`, the streams also measure the frames of the audio they
// are given, as a real model does.
class ScriptedSpeechProbability final : public SpeechProbabilityModel
{
public:
    explicit ScriptedSpeechProbability(std::vector<float> script, int failAtCall = -1, bool measuresFrames = false)
        : m_script(std::move(script)), m_failAt(failAtCall), m_measuresFrames(measuresFrames) {}

    std::unique_ptr<SpeechProbabilityStream> makeStream() const override
    {
        auto stream = std::make_unique<Stream>();
        stream->script.assign(m_script.begin(), m_script.end());
        stream->failAt = m_failAt;
        stream->measuresFrames = m_measuresFrames;
        return stream;
    }

private:
    struct Stream final : SpeechProbabilityStream
    {
        std::deque<float> script;
        int failAt = -1;
        int calls = 0;
        bool measuresFrames = false;
        std::vector<float> carry;
        std::vector<SoundFrame> frames;

        std::vector<SoundFrame> lastFrames() const override { return frames; }

        std::variant<float, VoiceActivityError> probability(std::span<const float> chunk) override
        {
            if (calls++ == failAt)
                return VoiceActivityError{QStringLiteral("scripted failure")};
            frames.clear();
            if (measuresFrames) {
                carry.insert(carry.end(), chunk.begin(), chunk.end());
                std::size_t at = 0;
                for (; at + SoundFrame::samples <= carry.size(); at += SoundFrame::samples) {
                    double energy = 0;
                    for (std::size_t i = at; i < at + SoundFrame::samples; ++i)
                        energy += double(carry[i] * 32767.0f) * double(carry[i] * 32767.0f);
                    frames.push_back({float(10.0 * std::log10(energy / SoundFrame::samples + 1.0)), energy == 0.0});
                }
                carry.erase(carry.begin(), carry.begin() + std::ptrdiff_t(at));
            }
            if (script.empty())
                return 0.0f;
            const float p = script.front();
            script.pop_front();
            return p;
        }
    };

    std::vector<float> m_script;
    int m_failAt;
    bool m_measuresFrames;
};
