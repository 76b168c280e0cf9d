#pragma once

#include "LanguageModelRuntime.h"

#include <random>
#include <vector>

// Picks the next token from the logits as the generation parameters say:
// penalties over the recent tokens, then temperature (0: the most likely
// token), top-k, top-p and min-p, then a draw from what is left.
class TokenSampler
{
public:
    TokenSampler(const GenerationParameters &parameters, quint64 seed);

    // history: every token so far (prompt and reply), oldest first.
    int next(std::vector<float> &logits, const std::vector<int> &history);

private:
    GenerationParameters m_parameters;
    std::mt19937_64 m_random;
    std::vector<int> m_order;
    std::vector<float> m_probabilities;
};
