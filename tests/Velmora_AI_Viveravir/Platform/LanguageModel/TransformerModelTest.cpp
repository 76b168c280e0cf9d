// The forward pass against a NumPy reference of the same architecture, for
// every supported architecture and weight format, with both kernel sets.
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "ReferenceProcess.h"
#include "TinyModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <gtest/gtest.h>

namespace {

using TinyModel::Format;

struct ModelCase
{
    const char *name;
    TinyModel::Spec spec;
};

// Test names carry the case's name; gtest would otherwise print the raw bytes.
[[maybe_unused]] void PrintTo(const ModelCase &c, std::ostream *os) { *os << c.name; }


TinyModel::Spec spec(const char *architecture, Format format, std::function<void(TinyModel::Spec &)> adjust = {})
{
    TinyModel::Spec s;
    s.architecture = QString::fromLatin1(architecture);
    s.format = format;
    if (adjust)
        adjust(s);
    return s;
}

const std::vector<int> kPrompt = {257, 72, 101, 108, 259, 10, 33, 200, 31};
constexpr int kGreedyTokens = 6;

struct Reference
{
    std::vector<std::vector<double>> logits;
    std::vector<int> greedy;
    int nearTies = 0; // quantised inputs so close to a rounding tie that float rounding may flip them
};

std::optional<Reference> runReference(const QString &folder, bool int8Activations, QString &errors)
{
    QStringList args{ReferenceProcess::scriptPath("reference_model.py"), folder};
    for (int t : kPrompt)
        args << QString::number(t);
    args << QStringLiteral("--generate") << QString::number(kGreedyTokens);
    if (int8Activations)
        args << QStringLiteral("--int8-activations");
    const auto output = ReferenceProcess::run(ReferenceProcess::python(), args, {}, &errors);
    if (!output)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(*output).object();
    Reference r;
    for (const QJsonValue &row : o.value(QLatin1String("logits")).toArray()) {
        std::vector<double> values;
        for (const QJsonValue &v : row.toArray())
            values.push_back(v.toDouble());
        r.logits.push_back(std::move(values));
    }
    for (const QJsonValue &v : o.value(QLatin1String("greedy")).toArray())
        r.greedy.push_back(v.toInt());
    r.nearTies = o.value(QLatin1String("near_ties")).toInt();
    return r;
}

class TransformerReferenceTest : public ::testing::TestWithParam<ModelCase>
{
protected:
    void SetUp() override
    {
        if (!ReferenceProcess::pythonHas("numpy"))
            GTEST_SKIP() << "python3-numpy is not installed";
    }
};

TEST_P(TransformerReferenceTest, LogitsAndGreedyTokensMatchTheNumPyReference)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("model"));
    ASSERT_TRUE(TinyModel::writeFolder(folder, GetParam().spec));
    // The integer products are held to a reference that quantises their
    // inputs the same way; every other set to the plain one.
    std::optional<Reference> references[2];
    for (bool int8 : {false, true}) {
        QString errors;
        references[int8] = runReference(folder, int8, errors);
        ASSERT_TRUE(references[int8]) << errors.toStdString();
        ASSERT_EQ(references[int8]->logits.size(), kPrompt.size());
    }

    LocalLanguageModelRuntime runtime(LocalLanguageModelRuntime::Options{3, {}});
    auto loaded = runtime.loadLocal(folder);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LocalLanguageModelContainer>>(loaded))
        << std::get<LanguageModelError>(loaded).description.toStdString();
    auto container = std::get<std::shared_ptr<LocalLanguageModelContainer>>(loaded);

    const std::vector<const MatrixKernels *> kernelSets = MatrixKernels::available();
    for (const MatrixKernels *kernels : kernelSets) {
        SCOPED_TRACE(kernels->name);
        const std::optional<Reference> &reference = references[kernels->quantisesActivations];
        container->model().setKernels(*kernels);
        // Prefill in uneven steps so the cache is extended across calls.
        auto session = container->model().newSession();
        std::vector<std::vector<float>> logits;
        for (size_t offset = 0; offset < kPrompt.size(); offset += 4) {
            const int n = int(std::min<size_t>(4, kPrompt.size() - offset));
            std::vector<float> step;
            ASSERT_FALSE(container->model().forward(*session, kPrompt.data() + offset, n, step, true));
            const int vocab = container->model().outputSize();
            for (int t = 0; t < n; ++t)
                logits.emplace_back(step.begin() + t * vocab, step.begin() + (t + 1) * vocab);
        }
        double worst = 0, scale = 1;
        for (size_t p = 0; p < kPrompt.size(); ++p) {
            ASSERT_EQ(logits[p].size(), reference->logits[p].size());
            for (size_t i = 0; i < logits[p].size(); ++i) {
                worst = std::max(worst, std::abs(logits[p][i] - reference->logits[p][i]));
                scale = std::max(scale, std::abs(reference->logits[p][i]));
            }
        }
        // An input that float rounding puts on the other side of a rounding
        // tie moves by one level; that, and nothing more, is allowed then.
        const double allowed = reference->nearTies ? 5e-3 : 1e-4;
        EXPECT_LT(worst, allowed * scale) << "largest logit difference " << worst << " (logits up to " << scale << ")";
        std::cout << GetParam().name << " " << kernels->name << ": largest logit difference " << worst / scale
                  << " of the largest logit (allowed " << allowed << ", inputs near a rounding tie "
                  << reference->nearTies << ")" << std::endl;

        GenerationParameters greedy;
        greedy.temperature = 0;
        greedy.maxNewTokens = kGreedyTokens;
        greedy.prefillStepSize = 5;
        auto reply = container->generate(kPrompt, greedy);
        ASSERT_TRUE(std::holds_alternative<std::vector<int>>(reply));
        const std::vector<int> &tokens = std::get<std::vector<int>>(reply);
        // The reference does not stop; ours stops early only at a stop token.
        ASSERT_LE(tokens.size(), reference->greedy.size());
        EXPECT_EQ(tokens, std::vector<int>(reference->greedy.begin(), reference->greedy.begin() + tokens.size()));
        if (tokens.size() < reference->greedy.size()) {
            EXPECT_TRUE(container->stopTokens().count(reference->greedy[tokens.size()]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Architectures, TransformerReferenceTest,
    ::testing::Values(
        ModelCase{"llama_f32", spec("LlamaForCausalLM", Format::F32)},
        ModelCase{"llama_bf16_llama3_rope", spec("LlamaForCausalLM", Format::BF16, [](auto &s) { s.llama3Rope = true; s.ropeTheta = 500000; })},
        ModelCase{"qwen2_f16_biases", spec("Qwen2ForCausalLM", Format::F16, [](auto &s) { s.biases = true; s.ropeTheta = 1e6; })},
        ModelCase{"qwen2_q4_tied", spec("Qwen2ForCausalLM", Format::Q4, [](auto &s) { s.biases = true; s.tied = true; })},
        ModelCase{"qwen3_q8_head_dim", spec("Qwen3ForCausalLM", Format::Q8, [](auto &s) { s.qkNorms = true; s.tied = true; s.headDim = 32; s.groupSize = 64; })},
        ModelCase{"qwen3_q4_bf16_scales", spec("Qwen3ForCausalLM", Format::Q4, [](auto &s) { s.qkNorms = true; s.bf16Scales = true; s.groupSize = 64; s.kvHeads = 1; })}),
    [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

// A fixed English text of about 3,000 characters.
QString fixedText()
{
    QString text;
    for (int i = 0; text.size() < 3000; ++i)
        text += QStringLiteral("Meeting %1. We went through the plan for the quarter, the numbers and who takes the next step. "
                               "Ana will send the draft on Friday; the team reviews it on Monday and signs off by the end "
                               "of the month, unless the budget moves again. ")
                    .arg(i + 1);
    return text;
}

struct Agreement
{
    int positions = 0, sameGreedy = 0;
    double perplexity = 0, plainPerplexity = 0;
    double widestFlip = 0; // the widest top-two margin of the float logits where the greedy token changed
};

// Both sets over the same tokens, each position fed the text's own token:
// how often the most likely next token is the same, and the perplexities.
Agreement compareOnText(TransformerModel &model, const MatrixKernels &plain, const MatrixKernels &integer,
                        const std::vector<int> &tokens)
{
    const int positions = int(tokens.size()) - 1;
    const int vocab = model.outputSize();
    auto run = [&](const MatrixKernels &kernels) {
        model.setKernels(kernels);
        auto session = model.newSession();
        std::vector<float> logits;
        EXPECT_FALSE(model.forward(*session, tokens.data(), positions, logits, true));
        return logits;
    };
    auto perplexity = [&](const std::vector<float> &logits) {
        double loss = 0;
        for (int p = 0; p < positions; ++p) {
            const float *row = logits.data() + size_t(p) * vocab;
            const double top = *std::max_element(row, row + vocab);
            double sum = 0;
            for (int i = 0; i < vocab; ++i)
                sum += std::exp(row[i] - top);
            loss += std::log(sum) + top - row[tokens[size_t(p) + 1]];
        }
        return std::exp(loss / positions);
    };
    const std::vector<float> reference = run(plain), logits = run(integer);
    Agreement a;
    a.positions = positions;
    for (int p = 0; p < positions; ++p) {
        const auto first = reference.begin() + ptrdiff_t(p) * vocab;
        if (std::max_element(first, first + vocab) - first
            == std::max_element(logits.begin() + ptrdiff_t(p) * vocab, logits.begin() + ptrdiff_t(p + 1) * vocab)
                   - (logits.begin() + ptrdiff_t(p) * vocab)) {
            ++a.sameGreedy;
            continue;
        }
        std::vector<float> row(first, first + vocab);
        std::partial_sort(row.begin(), row.begin() + 2, row.end(), std::greater<float>());
        a.widestFlip = std::max(a.widestFlip, double(row[0] - row[1]));
    }
    a.perplexity = perplexity(logits);
    a.plainPerplexity = perplexity(reference);
    std::cout << integer.name << " against " << plain.name << ": greedy tokens equal at " << a.sameGreedy << " of "
              << positions << " (widest top-two margin that changed " << a.widestFlip << "), perplexity "
              << a.perplexity << " against " << a.plainPerplexity << std::endl;
    return a;
}

const MatrixKernels &plainSet()
{
    return MatrixKernels::avx2() ? *MatrixKernels::avx2() : MatrixKernels::portable();
}

// A tiny model written to a folder of its own and loaded on `threads`
// threads; model() is null when either step failed.
class LoadedTinyModel
{
public:
    LoadedTinyModel(const TinyModel::Spec &s, int threads)
        : m_runtime(LocalLanguageModelRuntime::Options{threads, {}})
    {
        const QString folder = m_dir.filePath(QStringLiteral("model"));
        if (!TinyModel::writeFolder(folder, s))
            return;
        auto loaded = m_runtime.loadLocal(folder);
        if (auto *container = std::get_if<std::shared_ptr<LocalLanguageModelContainer>>(&loaded))
            m_container = *container;
    }
    TransformerModel *model() const { return m_container ? &m_container->model() : nullptr; }

private:
    QTemporaryDir m_dir;
    LocalLanguageModelRuntime m_runtime;
    std::shared_ptr<LocalLanguageModelContainer> m_container;
};

// The integer products against the float ones of the same model over the
// fixed text: the perplexity stays within 1 % and the greedy token agrees at
// nearly every position. Random weights leave many next tokens nearly tied
// (a trained model's 99 % is checked by RealModelTest), so 96 % here.
TEST(IntegerProducts, AgreeWithTheFloatProductsOnAFixedText)
{
    const LoadedTinyModel tiny(spec("Qwen2ForCausalLM", Format::Q4, [](auto &s) {
        s.hidden = 256;
        s.intermediate = 512;
        s.layers = 2;
        s.heads = 8;
        s.groupSize = 64;
        s.biases = true;
        s.maxPositions = 1024;
    }), 4);
    ASSERT_TRUE(tiny.model());
    TransformerModel &model = *tiny.model();
    const QByteArray bytes = fixedText().toUtf8();
    const std::vector<int> tokens(bytes.begin(), bytes.begin() + 513); // byte tokens
    for (const MatrixKernels *kernels : MatrixKernels::available()) {
        if (!kernels->quantisesActivations)
            continue;
        const Agreement a = compareOnText(model, plainSet(), *kernels, tokens);
        EXPECT_GE(a.sameGreedy, 492) << kernels->name;
        EXPECT_NEAR(a.perplexity / a.plainPerplexity, 1.0, 0.01) << kernels->name;
    }
}

// Decoding gives the same logits to the bit on one thread and on four, step
// after step: each row of every product and each head of attention is
// worked out the same way whichever thread takes it and however the work
// is shared out (twelve heads over two key heads, as the summary model has).
TEST(Decode, LogitsAreTheSameOnOneThreadAndOnFour)
{
    const auto s = spec("Qwen2ForCausalLM", Format::Q4, [](auto &s) {
        s.hidden = 384;
        s.intermediate = 1408;
        s.layers = 2;
        s.heads = 12;
        s.kvHeads = 2;
        s.groupSize = 64;
        s.bf16Scales = true;
        s.biases = true;
        s.vocab = 1000;
        s.maxPositions = 512;
    });
    const LoadedTinyModel one(s, 1), four(s, 4);
    ASSERT_TRUE(one.model());
    ASSERT_TRUE(four.model());
    auto a = one.model()->newSession(), b = four.model()->newSession();
    const QByteArray bytes = fixedText().toUtf8();
    const std::vector<int> prompt(bytes.begin(), bytes.begin() + 40);
    std::vector<float> logitsA, logitsB;
    ASSERT_FALSE(one.model()->forward(*a, prompt.data(), int(prompt.size()), logitsA));
    ASSERT_FALSE(four.model()->forward(*b, prompt.data(), int(prompt.size()), logitsB));
    int token = 7;
    for (int step = 0; step < 96; ++step) {
        ASSERT_FALSE(one.model()->forward(*a, &token, 1, logitsA));
        ASSERT_FALSE(four.model()->forward(*b, &token, 1, logitsB));
        ASSERT_EQ(logitsA, logitsB) << "step " << step;
        // The greedy token, moved along so that the steps see many tokens.
        token = int((std::max_element(logitsA.begin(), logitsA.end()) - logitsA.begin()) + 13 * step) % 1000;
    }
}

// A prompt longer than several blocks of queries and of keys, prefilled in
// one call, gives each position the logits that feeding it a token at a time
// gives: every query sees exactly the keys up to its own, whatever block
// either falls in. The prompt is longer than a session's first cache of 256
// positions, so a token at a time the cache grows on the way and must keep
// every layer's keys and values where the next steps look for them.
TEST(LongPrompt, OneCallAgreesWithATokenAtATime)
{
    // Two heads a key head, and six (a token's heads are attended in pieces).
    for (const auto &[heads, kvHeads] : {std::pair{4, 2}, std::pair{6, 1}}) {
        const LoadedTinyModel tiny(spec("Qwen2ForCausalLM", Format::Q4, [heads = heads, kvHeads = kvHeads](auto &s) {
            s.hidden = 32 * heads;
            s.intermediate = 256;
            s.layers = 2;
            s.heads = heads;
            s.kvHeads = kvHeads;
            s.groupSize = 64;
            s.maxPositions = 512;
        }), 3);
        ASSERT_TRUE(tiny.model());
        TransformerModel &model = *tiny.model();
        const QByteArray bytes = fixedText().toUtf8();
        const std::vector<int> tokens(bytes.begin(), bytes.begin() + 300);
        const int vocab = model.outputSize();
        for (const MatrixKernels *kernels : MatrixKernels::available()) {
            SCOPED_TRACE(std::string(kernels->name) + " heads " + std::to_string(heads));
            model.setKernels(*kernels);
            auto whole = model.newSession();
            std::vector<float> together;
            ASSERT_FALSE(model.forward(*whole, tokens.data(), int(tokens.size()), together, true));
            auto single = model.newSession();
            double worst = 0, scale = 1;
            for (size_t t = 0; t < tokens.size(); ++t) {
                std::vector<float> step;
                ASSERT_FALSE(model.forward(*single, &tokens[t], 1, step, true));
                for (int i = 0; i < vocab; ++i) {
                    worst = std::max(worst, double(std::abs(step[size_t(i)] - together[t * size_t(vocab) + size_t(i)])));
                    scale = std::max(scale, double(std::abs(step[size_t(i)])));
                }
            }
            EXPECT_LT(worst, 1e-3 * scale) << "largest logit difference " << worst << " (logits up to " << scale << ")";
        }
    }
}

class LanguageModelTurnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TinyModel::writeFolder(m_dir.filePath(QStringLiteral("model")), spec("Qwen2ForCausalLM", Format::Q4)));
        auto loaded = m_runtime.load(m_dir.filePath(QStringLiteral("model")));
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LanguageModelContainer>>(loaded))
            << std::get<LanguageModelError>(loaded).description.toStdString();
        m_container = std::get<std::shared_ptr<LanguageModelContainer>>(loaded);
    }

    QTemporaryDir m_dir;
    LocalLanguageModelRuntime m_runtime{LocalLanguageModelRuntime::Options{2, {}}};
    std::shared_ptr<LanguageModelContainer> m_container;
};

TEST_F(LanguageModelTurnTest, ATurnIsTheDecodedReplyToTheRenderedPrompt)
{
    auto *local = static_cast<LocalLanguageModelContainer *>(m_container.get());
    const QList<ChatMessage> messages{{ChatMessage::Role::User, QStringLiteral("Write the summary.")}};
    EXPECT_EQ(local->renderPrompt(messages), QStringLiteral("<|im_start|>user\nWrite the summary.<|im_end|>\n<|im_start|>assistant\n"));
    GenerationParameters p;
    p.maxNewTokens = 12;
    p.seed = 7;
    const auto first = m_container->respond(messages, p);
    const auto second = m_container->respond(messages, p);
    ASSERT_TRUE(std::holds_alternative<QString>(first));
    ASSERT_TRUE(std::holds_alternative<QString>(second));
    EXPECT_EQ(std::get<QString>(first), std::get<QString>(second)) << "a fixed seed gives the same reply";
    const auto tokens = local->generate(local->tokenizer().encode(local->renderPrompt(messages)), p);
    ASSERT_TRUE(std::holds_alternative<std::vector<int>>(tokens));
    EXPECT_LE(std::get<std::vector<int>>(tokens).size(), 12u);
    EXPECT_EQ(std::get<QString>(first), local->tokenizer().decode(std::get<std::vector<int>>(tokens), true));
    m_runtime.releaseCachedMemory();
}

TEST_F(LanguageModelTurnTest, CancellationAndLimitsAreTypedErrors)
{
    const QList<ChatMessage> messages{{ChatMessage::Role::User, QStringLiteral("Hello there")}};
    CancellationToken cancelled;
    cancelled.cancel();
    GenerationParameters p;
    auto reply = m_container->respond(messages, p, &cancelled);
    ASSERT_TRUE(std::holds_alternative<LanguageModelError>(reply));
    EXPECT_EQ(std::get<LanguageModelError>(reply).kind, LanguageModelError::Kind::Cancelled);

    p.maxKVSize = 4; // shorter than the prompt
    reply = m_container->respond(messages, p);
    ASSERT_TRUE(std::holds_alternative<LanguageModelError>(reply));
    EXPECT_EQ(std::get<LanguageModelError>(reply).kind, LanguageModelError::Kind::GenerationFailed);

    // A long prefill step stops between layers.
    auto *local = static_cast<LocalLanguageModelContainer *>(m_container.get());
    auto session = local->model().newSession();
    std::vector<float> logits;
    const std::vector<int> prompt(40, 65);
    const auto stopped = local->model().forward(*session, prompt.data(), int(prompt.size()), logits, false, [] { return true; });
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->kind, LanguageModelError::Kind::Cancelled);
    EXPECT_EQ(session->position(), 0);

    reply = m_container->respond({}, GenerationParameters{});
    ASSERT_TRUE(std::holds_alternative<LanguageModelError>(reply));
    EXPECT_EQ(std::get<LanguageModelError>(reply).kind, LanguageModelError::Kind::GenerationFailed);
}

} // namespace

namespace {

// A real downloaded model, when one is named: VELMORA_LM_MODEL_DIR=<model folder>.
TEST(RealModelTest, AnswersAShortPrompt)
{
    const QString folder = qEnvironmentVariable("VELMORA_LM_MODEL_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no real model named (set VELMORA_LM_MODEL_DIR to a model folder to run this)";
    LocalLanguageModelRuntime runtime;
    auto loaded = runtime.load(folder);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LanguageModelContainer>>(loaded))
        << std::get<LanguageModelError>(loaded).description.toStdString();
    GenerationParameters p;
    p.temperature = 0;
    p.maxNewTokens = 16;
    const auto reply = std::get<std::shared_ptr<LanguageModelContainer>>(loaded)->respond(
        {{ChatMessage::Role::User, QStringLiteral("Reply with one word: what colour is the sky on a clear day?")}}, p);
    ASSERT_TRUE(std::holds_alternative<QString>(reply)) << std::get<LanguageModelError>(reply).description.toStdString();
    EXPECT_FALSE(std::get<QString>(reply).trimmed().isEmpty());
    std::cout << "reply: " << std::get<QString>(reply).toStdString() << std::endl;

    // The integer products against the float ones on the fixed text: 99 % of
    // 512 greedy tokens the same, the perplexity within 1 %.
    auto *local = static_cast<LocalLanguageModelContainer *>(std::get<std::shared_ptr<LanguageModelContainer>>(loaded).get());
    std::vector<int> tokens = local->tokenizer().encode(fixedText());
    ASSERT_GE(tokens.size(), 513u);
    tokens.resize(513);
    for (const MatrixKernels *kernels : MatrixKernels::available()) {
        if (!kernels->quantisesActivations)
            continue;
        const Agreement a = compareOnText(local->model(), plainSet(), *kernels, tokens);
        EXPECT_GE(a.sameGreedy, 507) << kernels->name;
        EXPECT_NEAR(a.perplexity / a.plainPerplexity, 1.0, 0.01) << kernels->name;
    }
}

} // namespace
