// Sampling filters: each case names logits, parameters and the only tokens
// the sampler may pick; many draws must stay inside that set and cover it.
#include "Platform/LanguageModel/TokenSampler.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// adjust runs after the temperature is set, so a case can still override it with 0.
GenerationParameters params(std::function<void(GenerationParameters &)> adjust)
{
    GenerationParameters p;
    p.temperature = 1.0f;
    adjust(p);
    return p;
}

TEST(TokenSamplerTest, FiltersLeaveOnlyTheTokensTheyShould)
{
    // Probabilities at temperature 1 are roughly 0.47, 0.26, 0.17, 0.064, 0.035.
    const std::vector<float> logits = {3.0f, 2.4f, 2.0f, 1.0f, 0.4f};
    // The top two add up to 0.73, enough for top-p 0.7. Min-p 0.3 puts the floor at 0.3 * 0.47 =
    // 0.14, between the third and fourth tokens. The repetition penalty takes token 0 from 3.0 to
    // 1.5, below 2.4. Two occurrences at 0.4 lower it to 2.2, also below 2.4, whereas one would
    // leave it ahead at 2.6. A presence window of 1 sees only token 3.
    const struct
    {
        const char *name;
        GenerationParameters parameters;
        std::vector<int> history;
        std::set<int> allowed;
    } cases[] = {
        {"temperature 0 is the most likely token", params([](auto &p) { p.temperature = 0; }), {}, {0}},
        {"no filter can pick any token", params([](auto &) {}), {}, {0, 1, 2, 3, 4}},
        {"top-k 2", params([](auto &p) { p.topK = 2; }), {}, {0, 1}},
        {"top-p 0.7 keeps the two most likely", params([](auto &p) { p.topP = 0.7f; }), {}, {0, 1}},
        {"min-p 0.3 keeps tokens at least 0.3 of the best", params([](auto &p) { p.minP = 0.3f; }), {}, {0, 1, 2}},
        {"repetition penalty demotes the repeated best", params([](auto &p) { p.temperature = 0; p.repetitionPenalty = 2.0f; }), {0}, {1}},
        {"presence penalty outside its window has no effect",
         params([](auto &p) { p.temperature = 0; p.presencePenalty = 5.0f; p.presenceContextSize = 1; }), {0, 3}, {0}},
        {"frequency penalty grows with the count",
         params([](auto &p) { p.temperature = 0; p.frequencyPenalty = 0.4f; }), {0, 0}, {1}},
    };
    for (const auto &c : cases) {
        TokenSampler sampler(c.parameters, 11);
        std::set<int> seen;
        // At 0.035 per draw, the rarest token is missed in 400 draws less than once in a million
        // runs.
        for (int draw = 0; draw < 400; ++draw) {
            // A fresh copy per draw keeps changes made to the logits by one call out of the next.
            std::vector<float> l = logits;
            seen.insert(sampler.next(l, c.history));
        }
        // Equality checks both directions: nothing forbidden was drawn, and nothing allowed was
        // left out.
        EXPECT_EQ(seen, c.allowed) << c.name;
    }
}

TEST(TokenSamplerTest, AFixedSeedRepeatsItsDraws)
{
    const std::vector<float> logits = {1.0f, 1.1f, 0.9f, 1.2f};
    auto draws = [&](quint64 seed) {
        TokenSampler sampler(params([](auto &p) { p.temperature = 0.8f; }), seed);
        std::vector<int> out;
        for (int i = 0; i < 64; ++i) {
            std::vector<float> l = logits;
            // The history is the output so far, so both runs of a seed see the same growing
            // context.
            out.push_back(sampler.next(l, out));
        }
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}

} // namespace
