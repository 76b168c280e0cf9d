// Prefill and decode speed of the language-model runtime on a generated model
// with the dimensions of the catalog's summary model (a 1.5-billion-parameter
// Qwen2 with tied embeddings, 4-bit weights in groups of 64, random values),
// on one thread, four and every core: prefill of a 7,000-token prompt (the
// length of a 60-minute meeting's summary prompt), decode against the
// memory-bandwidth limit (the bytes of weights one decode step reads divided
// by the bandwidth of a plain streaming copy), and one whole summary.
#include "Platform/LanguageModel/TransformerModel.h"
#include "Summaries/SummaryPrompt.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>

namespace {

constexpr int kHidden = 1536, kIntermediate = 8960, kLayers = 28, kHeads = 12, kKvHeads = 2, kHeadDim = 128;
constexpr int kVocab = 151936, kGroup = 64;

struct PlannedTensor
{
    std::string name;
    std::string dtype;
    std::vector<int64_t> shape;
    uint64_t bytes;
    int cols; // inputs of the matrix it belongs to, for the value range
    enum Kind { Words, Scales, Biases, Norm } kind;
};

std::vector<PlannedTensor> plan()
{
    std::vector<PlannedTensor> out;
    auto linear = [&](const std::string &module, int rows, int cols) {
        out.push_back({module + ".weight", "U32", {rows, cols / 8}, uint64_t(rows) * cols / 2, cols, PlannedTensor::Words});
        out.push_back({module + ".scales", "BF16", {rows, cols / kGroup}, uint64_t(rows) * (cols / kGroup) * 2, cols, PlannedTensor::Scales});
        out.push_back({module + ".biases", "BF16", {rows, cols / kGroup}, uint64_t(rows) * (cols / kGroup) * 2, cols, PlannedTensor::Biases});
    };
    auto bias = [&](const std::string &name, int size) { out.push_back({name, "BF16", {size}, uint64_t(size) * 2, 0, PlannedTensor::Norm}); };
    linear("model.embed_tokens", kVocab, kHidden);
    bias("model.norm.weight", kHidden);
    for (int l = 0; l < kLayers; ++l) {
        const std::string p = "model.layers." + std::to_string(l) + ".";
        bias(p + "input_layernorm.weight", kHidden);
        bias(p + "post_attention_layernorm.weight", kHidden);
        linear(p + "self_attn.q_proj", kHeads * kHeadDim, kHidden);
        linear(p + "self_attn.k_proj", kKvHeads * kHeadDim, kHidden);
        linear(p + "self_attn.v_proj", kKvHeads * kHeadDim, kHidden);
        bias(p + "self_attn.q_proj.bias", kHeads * kHeadDim);
        bias(p + "self_attn.k_proj.bias", kKvHeads * kHeadDim);
        bias(p + "self_attn.v_proj.bias", kKvHeads * kHeadDim);
        linear(p + "self_attn.o_proj", kHidden, kHeads * kHeadDim);
        linear(p + "mlp.gate_proj", kIntermediate, kHidden);
        linear(p + "mlp.up_proj", kIntermediate, kHidden);
        linear(p + "mlp.down_proj", kHidden, kIntermediate);
    }
    return out;
}

// Writes the folder once per run, streaming the tensors to disk.
QString modelFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString path = dir.filePath(QStringLiteral("model"));
        QDir().mkpath(path);
        const QJsonObject config{
            {"architectures", QJsonArray{"Qwen2ForCausalLM"}}, {"hidden_size", kHidden}, {"intermediate_size", kIntermediate},
            {"num_hidden_layers", kLayers}, {"num_attention_heads", kHeads}, {"num_key_value_heads", kKvHeads},
            {"vocab_size", kVocab}, {"max_position_embeddings", 32768}, {"rms_norm_eps", 1e-6}, {"rope_theta", 1000000.0},
            {"tie_word_embeddings", true}, {"quantization", QJsonObject{{"group_size", kGroup}, {"bits", 4}}}};
        QFile c(QDir(path).filePath("config.json"));
        c.open(QIODevice::WriteOnly);
        c.write(QJsonDocument(config).toJson());

        const auto tensors = plan();
        QJsonObject header;
        uint64_t offset = 0;
        for (const auto &t : tensors) {
            QJsonArray shape;
            for (int64_t d : t.shape)
                shape.append(double(d));
            header[QString::fromStdString(t.name)] = QJsonObject{
                {"dtype", QString::fromStdString(t.dtype)}, {"shape", shape},
                {"data_offsets", QJsonArray{double(offset), double(offset + t.bytes)}}};
            offset += t.bytes;
        }
        QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
        while (json.size() % 8)
            json += ' ';
        QFile f(QDir(path).filePath("model.safetensors"));
        f.open(QIODevice::WriteOnly);
        const quint64 n = quint64(json.size());
        f.write(reinterpret_cast<const char *>(&n), 8);
        f.write(json);
        std::mt19937 random(1);
        std::vector<uint32_t> chunk;
        auto bf16 = [](float v) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            return uint16_t(bits >> 16);
        };
        for (const auto &t : tensors) {
            chunk.resize(size_t(t.bytes / 4));
            // Uniform weights in [-a, a] with a = sqrt(3 / inputs) keep activations of unit size.
            const float a = t.cols ? std::sqrt(3.0f / float(t.cols)) : 0.0f;
            uint16_t pair[2];
            switch (t.kind) {
            case PlannedTensor::Words:
                for (auto &w : chunk)
                    w = random();
                break;
            case PlannedTensor::Scales:
                pair[0] = pair[1] = bf16(2 * a / 15);
                for (auto &w : chunk)
                    std::memcpy(&w, pair, 4);
                break;
            case PlannedTensor::Biases:
                pair[0] = pair[1] = bf16(-a);
                for (auto &w : chunk)
                    std::memcpy(&w, pair, 4);
                break;
            case PlannedTensor::Norm:
                pair[0] = pair[1] = bf16(1.0f);
                for (auto &w : chunk)
                    std::memcpy(&w, pair, 4);
                break;
            }
            f.write(reinterpret_cast<const char *>(chunk.data()), qint64(t.bytes));
        }
        return path;
    }();
    return folder;
}

std::shared_ptr<TransformerModel> model(int threads)
{
    auto config = TransformerConfig::fromJson(QJsonDocument::fromJson([] {
                                                  QFile f(QDir(modelFolder()).filePath("config.json"));
                                                  f.open(QIODevice::ReadOnly);
                                                  return f.readAll();
                                              }())
                                                  .object());
    auto loaded = TransformerModel::load(modelFolder(), std::get<TransformerConfig>(config), std::make_shared<ThreadPool>(threads));
    return std::get<std::shared_ptr<TransformerModel>>(loaded);
}

int threadsOf(const benchmark::State &state)
{
    return state.range(0) ? int(state.range(0)) : int(std::thread::hardware_concurrency());
}

std::vector<int> promptTokens(int n)
{
    std::vector<int> t(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        t[i] = (i * 7919 + 13) % kVocab;
    return t;
}

// The plain streaming copy, on as many threads as the decode runs on.
double copyBandwidth(int threads)
{
    const size_t bytes = size_t(1) << 30;
    std::vector<char> from(bytes, 1), to(bytes, 0);
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                const size_t part = bytes / threads;
                std::memcpy(to.data() + part * t, from.data() + part * t, part);
            });
        for (auto &w : workers)
            w.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, double(bytes) / seconds); // bytes read per second
    }
    benchmark::DoNotOptimize(to.data());
    return best;
}

// Runs the prompt in the steps a summary turn uses.
void prefill(const TransformerModel &m, TransformerModel::Session &session, const std::vector<int> &prompt,
             std::vector<float> &logits)
{
    constexpr int kStep = 512;
    for (size_t offset = 0; offset < prompt.size(); offset += kStep)
        m.forward(session, prompt.data() + offset, int(std::min(prompt.size() - offset, size_t(kStep))), logits);
}

void BM_Prefill(benchmark::State &state)
{
    const int threads = threadsOf(state);
    auto m = model(threads);
    const std::vector<int> prompt = promptTokens(int(state.range(1)));
    std::vector<float> logits;
    for (auto _ : state) {
        auto session = m->newSession();
        prefill(*m, *session, prompt, logits);
        benchmark::DoNotOptimize(logits.data());
    }
    state.counters["threads"] = threads;
    state.counters["tokens/s"] = benchmark::Counter(double(prompt.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State &state)
{
    const int threads = threadsOf(state);
    auto m = model(threads);
    const std::vector<int> prompt = promptTokens(32);
    std::vector<float> logits;
    auto session = m->newSession();
    m->forward(*session, prompt.data(), int(prompt.size()), logits);
    int token = 1000;
    for (auto _ : state) {
        m->forward(*session, &token, 1, logits);
        token = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
        if (session->position() > 1000) {
            state.PauseTiming();
            session = m->newSession();
            m->forward(*session, prompt.data(), int(prompt.size()), logits);
            state.ResumeTiming();
        }
    }
    const double bandwidth = copyBandwidth(threads);
    const double limit = bandwidth / double(m->weightBytesPerToken());
    state.counters["threads"] = threads;
    state.counters["tokens/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["weightMB/token"] = double(m->weightBytesPerToken()) / 1e6;
    state.counters["copyGB/s"] = bandwidth / 1e9;
    state.counters["limit_tokens/s"] = limit;
}

// The summary prompt of a 60-minute meeting, at the length the prompt's
// character budget allows, in tokens of about four characters each.
int summaryPromptTokens()
{
    QString transcript;
    for (int minute = 0; transcript.size() < 60000; ++minute)
        transcript += QStringLiteral("%1: We went through item %2 of the plan, the numbers for the quarter and who takes the next step on it.\n\n")
                          .arg(minute % 2 ? QStringLiteral("Them") : QStringLiteral("Me"))
                          .arg(minute);
    const QString prompt = buildSummaryPrompt({transcript, QString(), QString(), QStringLiteral("1h 0m")});
    return int(prompt.size() / 4);
}

// One summary end to end: the prompt's prefill and 400 greedy tokens.
void BM_Summary(benchmark::State &state)
{
    const int threads = threadsOf(state);
    auto m = model(threads);
    const std::vector<int> prompt = promptTokens(summaryPromptTokens());
    std::vector<float> logits;
    for (auto _ : state) {
        auto session = m->newSession();
        prefill(*m, *session, prompt, logits);
        for (int i = 0; i < 400; ++i) {
            const int token = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
            m->forward(*session, &token, 1, logits);
        }
        benchmark::DoNotOptimize(logits.data());
    }
    state.counters["threads"] = threads;
    state.counters["prompt_tokens"] = double(prompt.size());
}

} // namespace

// range(0): threads (0 = every core); range(1): prompt tokens. One pass each:
// a 7,000-token prefill takes seconds to minutes.
BENCHMARK(BM_Prefill)->Args({1, 7000})->Args({4, 7000})->Args({0, 7000})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Decode)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Summary)->Arg(1)->Arg(4)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
