/*
 * Chooses the next token id from a model's logits. Penalties for recent tokens are applied first,
 * directly in the caller's vector; then either the best token is returned or one is drawn at
 * random. For a draw, m_order lists token ids and its first keep entries are the candidates, which
 * top-k, top-p and min-p cut down in that order. The logits must not be empty. The random state
 * carries over between calls, so a draw depends on the seed and the draws before it.
 */
#include "TokenSampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

TokenSampler::TokenSampler(const GenerationParameters &parameters, quint64 seed)
    : m_parameters(parameters)
    , m_random(seed)
{
}

int TokenSampler::next(std::vector<float> &logits, const std::vector<int> &history)
{
    const int vocab = int(logits.size());
    // The last size ids of the history: all of them if it is shorter, none if size is zero or
    // negative.
    auto recent = [&](int size) {
        const size_t n = size_t(std::max(0, size));
        return std::vector<int>(history.end() - std::min(history.size(), n), history.end());
    };
    auto valid = [&](int id) { return id >= 0 && id < vocab; };
    if (m_parameters.repetitionPenalty && *m_parameters.repetitionPenalty > 0) {
        const float p = *m_parameters.repetitionPenalty;
        const std::vector<int> window = recent(m_parameters.repetitionContextSize);
        // The set makes a repeated id count once. Dividing positive and multiplying negative
        // logits lowers both when p is above 1: with p = 2, 3 becomes 1.5 and -3 becomes -6.
        for (int id : std::unordered_set<int>(window.begin(), window.end()))
            if (valid(id))
                logits[id] = logits[id] > 0 ? logits[id] / p : logits[id] * p;
    }
    if (m_parameters.presencePenalty) {
        const std::vector<int> window = recent(m_parameters.presenceContextSize);
        for (int id : std::unordered_set<int>(window.begin(), window.end()))
            if (valid(id))
                logits[id] -= *m_parameters.presencePenalty;
    }
    if (m_parameters.frequencyPenalty) {
        std::unordered_map<int, int> counts;
        for (int id : recent(m_parameters.frequencyContextSize))
            ++counts[id];
        // Grows with each occurrence, unlike the presence penalty: 0.5 for a token seen three
        // times takes off 1.5.
        for (const auto &[id, count] : counts)
            if (valid(id))
                logits[id] -= *m_parameters.frequencyPenalty * float(count);
    }

    // Among equal logits the lowest id wins.
    const int best = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
    if (!(m_parameters.temperature > 0))
        return best;

    // Softmax at the temperature, over the candidates that survive the filters.
    const float inverseTemperature = 1.0f / m_parameters.temperature;
    // Subtracting the largest logit gives the best token weight 1 and keeps exp from overflowing.
    // At temperature 0.5 a logit 1 lower weighs exp(-2), about 0.135.
    const float top = logits[best];
    m_probabilities.resize(size_t(vocab));
    for (int i = 0; i < vocab; ++i)
        m_probabilities[i] = std::exp((logits[i] - top) * inverseTemperature);
    m_order.resize(size_t(vocab));
    std::iota(m_order.begin(), m_order.end(), 0);
    int keep = vocab;
    // Breaking ties by id makes the order of equally likely tokens definite.
    auto byProbability = [&](int a, int b) {
        return m_probabilities[a] > m_probabilities[b] || (m_probabilities[a] == m_probabilities[b] && a < b);
    };
    if (m_parameters.topK > 0 && m_parameters.topK < keep) {
        // Only moves the topK likeliest ids to the front, in no particular order; the sort below
        // follows if a later filter needs one.
        std::nth_element(m_order.begin(), m_order.begin() + m_parameters.topK, m_order.end(), byProbability);
        keep = m_parameters.topK;
    }
    const bool topP = m_parameters.topP > 0 && m_parameters.topP < 1;
    if (topP || m_parameters.minP > 0)
        std::sort(m_order.begin(), m_order.begin() + keep, byProbability);
    double total = 0;
    for (int i = 0; i < keep; ++i)
        total += m_probabilities[m_order[i]];
    if (topP) {
        // The smallest set of most likely tokens whose mass reaches top-p.
        double mass = 0;
        int cut = 0;
        while (cut < keep) {
            // The token that crosses the threshold is kept: shares 0.5, 0.3 and 0.2 with top-p 0.7
            // keep two. Shares are relative to what top-k left.
            mass += m_probabilities[m_order[cut++]] / total;
            if (mass >= m_parameters.topP)
                break;
        }
        keep = std::max(1, cut);
    }
    if (m_parameters.minP > 0) {
        // Relative to the most likely token, whose weight here is 1.
        int cut = 1;
        // The candidates are sorted, so the first one below minP ends the search.
        while (cut < keep && m_probabilities[m_order[cut]] >= m_parameters.minP)
            ++cut;
        keep = cut;
    }
    // Summed again because the filters may have removed weight.
    total = 0;
    for (int i = 0; i < keep; ++i)
        total += m_probabilities[m_order[i]];
    double draw = std::uniform_real_distribution<double>(0.0, total)(m_random);
    for (int i = 0; i < keep; ++i) {
        // Walks through the weights until the draw is used up: with weights 1 and 0.5, a draw of
        // 1.2 picks the second.
        draw -= m_probabilities[m_order[i]];
        if (draw <= 0)
            return m_order[i];
    }
    // Reached only if rounding leaves a little of the draw over.
    return m_order[keep - 1];
}
