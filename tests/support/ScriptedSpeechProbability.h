#pragma once

#include "Platform/Speech/VoiceActivityDetector.h"

#include <deque>
#include <vector>

// Speech probabilities for tests of the detector's callers: each stream
// gives the scripted values chunk by chunk (then 0) and fails at the call
// numbered `failAtCall` (counting from 0; negative: never).
class ScriptedSpeechProbability final : public SpeechProbabilityModel
{
public:
    explicit ScriptedSpeechProbability(std::vector<float> script, int failAtCall = -1)
        : m_script(std::move(script)), m_failAt(failAtCall) {}

    std::unique_ptr<SpeechProbabilityStream> makeStream() const override
    {
        auto stream = std::make_unique<Stream>();
        stream->script.assign(m_script.begin(), m_script.end());
        stream->failAt = m_failAt;
        return stream;
    }

private:
    struct Stream final : SpeechProbabilityStream
    {
        std::deque<float> script;
        int failAt = -1;
        int calls = 0;

        std::variant<float, VoiceActivityError> probability(std::span<const float>) override
        {
            if (calls++ == failAt)
                return VoiceActivityError{QStringLiteral("scripted failure")};
            if (script.empty())
                return 0.0f;
            const float p = script.front();
            script.pop_front();
            return p;
        }
    };

    std::vector<float> m_script;
    int m_failAt;
};
