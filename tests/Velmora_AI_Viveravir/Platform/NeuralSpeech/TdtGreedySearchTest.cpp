// The greedy token-and-duration search driven by scripted joint outputs.
#include "Platform/NeuralSpeech/TdtGreedySearch.h"
#include "SpeechModelFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTokens = 4; // three pieces and the blank
constexpr int kBlank = 3;
const std::vector<int> kDurations = {0, 1, 2, 3, 4};

// Answers each query with the next scripted (token, duration index) and
// records which frame was asked and which tokens reached the prediction
// network. Past the script it answers blank, one frame.
class ScriptedScorer : public TdtScorer
{
public:
    ScriptedScorer(int frames, std::vector<std::pair<int, int>> script) : m_frames(frames), m_script(std::move(script)) {}

    int frameCount() const override { return m_frames; }
    const float *scores(int frame) override
    {
        asked.push_back(frame);
        const auto [token, duration] = m_next < m_script.size() ? m_script[m_next] : std::pair{kBlank, 1};
        ++m_next;
        m_scores.assign(size_t(kTokens) + kDurations.size(), 0.0f);
        m_scores[size_t(token)] = 1.0f;
        m_scores[size_t(kTokens + duration)] = 1.0f;
        return m_scores.data();
    }
    void accept(int token) override { accepted.push_back(token); }

    std::vector<int> asked, accepted;

private:
    int m_frames;
    std::vector<std::pair<int, int>> m_script;
    size_t m_next = 0;
    std::vector<float> m_scores;
};

struct SearchCase
{
    const char *name;
    int frames;
    int maxSymbols;
    std::vector<std::pair<int, int>> script;
    std::vector<TdtStep> steps;
    std::vector<int> asked;
};

[[maybe_unused]] void PrintTo(const SearchCase &c, std::ostream *os) { *os << c.name; }

class TdtGreedySearchTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(TdtGreedySearchTest, FollowsTokensAndDurations)
{
    const SearchCase &c = GetParam();
    ScriptedScorer scorer(c.frames, c.script);
    const auto steps = greedyTdtSearch(scorer, {kTokens, kDurations, c.maxSymbols});
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(scorer.asked, c.asked);
    std::vector<int> emitted;
    for (const TdtStep &s : steps)
        emitted.push_back(s.token);
    EXPECT_EQ(scorer.accepted, emitted) << "every emitted token, and only those, feeds the prediction network";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TdtGreedySearchTest,
    ::testing::Values(
        SearchCase{"blanks_move_on_by_their_duration", 6, 10, {{kBlank, 2}, {kBlank, 1}, {kBlank, 3}}, {}, {0, 2, 3}},
        // A blank predicted to stay would see the same state again: it moves on one frame.
        SearchCase{"a_blank_with_duration_zero_moves_on_one_frame", 3, 10, {{kBlank, 0}, {kBlank, 0}, {kBlank, 0}}, {},
                   {0, 1, 2}},
        SearchCase{"tokens_with_duration_zero_stay_on_the_frame", 2, 10, {{0, 0}, {1, 0}, {kBlank, 1}, {2, 1}},
                   {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}}, {0, 0, 0, 1}},
        SearchCase{"the_symbol_cap_moves_on_one_frame", 2, 3, {{0, 0}, {1, 0}, {2, 0}, {0, 0}, {kBlank, 1}},
                   {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1}},
        SearchCase{"durations_past_one_skip_frames", 9, 10, {{0, 3}, {1, 4}, {kBlank, 2}},
                   {{0, 0, 3}, {1, 3, 4}}, {0, 3, 7}},
        SearchCase{"a_duration_past_the_end_stops", 3, 10, {{2, 4}}, {{2, 0, 4}}, {0}},
        SearchCase{"no_frames_no_questions", 0, 10, {{0, 1}}, {}, {}}),
    [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

TEST(TdtTranscriptTest, JoinsPiecesIntoWordsWithTimes)
{
    const QStringList vocabulary = {QStringLiteral("\u2581hel"), QStringLiteral("lo"), QStringLiteral("\u2581world"),
                                    QStringLiteral("."), QStringLiteral("\u2581")};
    // "▁hel" at frame 2 (duration 1), "lo" at 3 (duration 0: one frame),
    // "▁world" at 5 for 3 frames, "." at 8 for 2, then a lone "▁" at 12.
    const std::vector<TdtStep> steps = {{0, 2, 1}, {1, 3, 0}, {2, 5, 3}, {3, 8, 2}, {4, 12, 1}};
    const SpeechTranscript t = assembleTranscript(steps, vocabulary, 0.08);
    EXPECT_EQ(t.text, QStringLiteral("hello world."));
    ASSERT_EQ(t.words.size(), 2u);
    EXPECT_EQ(t.words[0].text, QStringLiteral("hello"));
    EXPECT_NEAR(t.words[0].start, 0.16, 1e-12);
    EXPECT_NEAR(t.words[0].end, 0.32, 1e-12);
    EXPECT_EQ(t.words[1].text, QStringLiteral("world."));
    EXPECT_NEAR(t.words[1].start, 0.40, 1e-12);
    EXPECT_NEAR(t.words[1].end, 0.80, 1e-12);
}

} // namespace
