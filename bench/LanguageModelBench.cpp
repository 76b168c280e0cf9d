// Prefill and decode speed of the language-model runtime on a generated model
// with the dimensions of the catalog's summary model (a 1.5-billion-parameter
// Qwen2 with tied embeddings, 4-bit weights in groups of 64, random values),
// on one thread, four, eight and every core: prefill of 256- and 7,000-token prompts
// (7,000 is the length of a 60-minute meeting's summary prompt), decode
// against the memory-bandwidth limit (the bytes of weights one decode step
// reads divided by the bandwidth of a plain read of as many bytes, taken
// right before each token on the same threads), and one whole summary; with
// the resident memory after a prefill.
//
// Beside each of ours runs the reference runtime on a model file of the same
// dimensions and random 4-bit weights (blocks of 32 with one scale), written
// here too, with the same prompt: bench/reference-runtime/install puts it in
// a folder named by VELMORA_REFERENCE_RUNTIME_DIR (else these are skipped).
#include "Platform/LanguageModel/LargePageBuffer.h"
#include "Platform/LanguageModel/TransformerModel.h"
#include "Summaries/SummaryPrompt.h"
#include "support/ProcessMemory.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <optional>
#include <atomic>
#include <random>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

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
            {QStringLiteral("architectures"), QJsonArray{QStringLiteral("Qwen2ForCausalLM")}}, {QStringLiteral("hidden_size"), kHidden}, {QStringLiteral("intermediate_size"), kIntermediate},
            {QStringLiteral("num_hidden_layers"), kLayers}, {QStringLiteral("num_attention_heads"), kHeads}, {QStringLiteral("num_key_value_heads"), kKvHeads},
            {QStringLiteral("vocab_size"), kVocab}, {QStringLiteral("max_position_embeddings"), 32768}, {QStringLiteral("rms_norm_eps"), 1e-6}, {QStringLiteral("rope_theta"), 1000000.0},
            {QStringLiteral("tie_word_embeddings"), true}, {QStringLiteral("quantization"), QJsonObject{{QStringLiteral("group_size"), kGroup}, {QStringLiteral("bits"), 4}}}};
        QFile c(QDir(path).filePath(QStringLiteral("config.json")));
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
                {QStringLiteral("dtype"), QString::fromStdString(t.dtype)}, {QStringLiteral("shape"), shape},
                {QStringLiteral("data_offsets"), QJsonArray{double(offset), double(offset + t.bytes)}}};
            offset += t.bytes;
        }
        QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
        while (json.size() % 8)
            json += ' ';
        QFile f(QDir(path).filePath(QStringLiteral("model.safetensors")));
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


// The reference runtime's model file: the same dimensions, 4-bit weights in
// blocks of 32 with a half-precision scale (level - 8 times the scale).
class ReferenceModelWriter
{
public:
    explicit ReferenceModelWriter(QFile &file)
        : m_file(file)
    {
    }

    void u32(uint32_t v) { raw(&v, 4); }
    void u64(uint64_t v) { raw(&v, 8); }
    void f32(float v) { raw(&v, 4); }
    void string(const std::string &v)
    {
        u64(v.size());
        raw(v.data(), v.size());
    }
    void raw(const void *p, size_t n) { m_file.write(static_cast<const char *>(p), qint64(n)); }

    enum Type : uint32_t { U32 = 4, I32 = 5, F32 = 6, String = 8, Array = 9 };
    void key(const std::string &name, Type type)
    {
        string(name);
        u32(type);
    }

private:
    QFile &m_file;
};

QString referenceModelPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("model.gguf"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        ReferenceModelWriter w(f);
        enum GgmlType : uint32_t { F32 = 0, Q4_0 = 2 };
        struct Tensor
        {
            std::string name;
            std::vector<uint64_t> shape; // fastest dimension first
            GgmlType type;
            uint64_t bytes() const
            {
                uint64_t n = 1;
                for (uint64_t d : shape)
                    n *= d;
                return type == F32 ? n * 4 : n / 32 * 18;
            }
        };
        std::vector<Tensor> tensors{{"token_embd.weight", {kHidden, kVocab}, Q4_0}, {"output_norm.weight", {kHidden}, F32}};
        for (int l = 0; l < kLayers; ++l) {
            const std::string p = "blk." + std::to_string(l) + ".";
            tensors.push_back({p + "attn_norm.weight", {kHidden}, F32});
            tensors.push_back({p + "attn_q.weight", {kHidden, kHeads * kHeadDim}, Q4_0});
            tensors.push_back({p + "attn_q.bias", {kHeads * kHeadDim}, F32});
            tensors.push_back({p + "attn_k.weight", {kHidden, kKvHeads * kHeadDim}, Q4_0});
            tensors.push_back({p + "attn_k.bias", {kKvHeads * kHeadDim}, F32});
            tensors.push_back({p + "attn_v.weight", {kHidden, kKvHeads * kHeadDim}, Q4_0});
            tensors.push_back({p + "attn_v.bias", {kKvHeads * kHeadDim}, F32});
            tensors.push_back({p + "attn_output.weight", {kHeads * kHeadDim, kHidden}, Q4_0});
            tensors.push_back({p + "ffn_norm.weight", {kHidden}, F32});
            tensors.push_back({p + "ffn_gate.weight", {kHidden, kIntermediate}, Q4_0});
            tensors.push_back({p + "ffn_up.weight", {kHidden, kIntermediate}, Q4_0});
            tensors.push_back({p + "ffn_down.weight", {kIntermediate, kHidden}, Q4_0});
        }
        constexpr uint32_t kAlignment = 32;
        w.raw("GGUF", 4);
        w.u32(3);
        w.u64(tensors.size());
        w.u64(17);
        auto u32Key = [&](const std::string &k, uint32_t v) {
            w.key(k, ReferenceModelWriter::U32);
            w.u32(v);
        };
        auto f32Key = [&](const std::string &k, float v) {
            w.key(k, ReferenceModelWriter::F32);
            w.f32(v);
        };
        auto stringKey = [&](const std::string &k, const std::string &v) {
            w.key(k, ReferenceModelWriter::String);
            w.string(v);
        };
        stringKey("general.architecture", "qwen2");
        stringKey("general.name", "random");
        u32Key("general.alignment", kAlignment);
        u32Key("general.file_type", 2);
        u32Key("qwen2.context_length", 32768);
        u32Key("qwen2.embedding_length", kHidden);
        u32Key("qwen2.block_count", kLayers);
        u32Key("qwen2.feed_forward_length", kIntermediate);
        u32Key("qwen2.attention.head_count", kHeads);
        u32Key("qwen2.attention.head_count_kv", kKvHeads);
        f32Key("qwen2.rope.freq_base", 1e6f);
        f32Key("qwen2.attention.layer_norm_rms_epsilon", 1e-6f);
        stringKey("tokenizer.ggml.model", "gpt2");
        stringKey("tokenizer.ggml.pre", "qwen2");
        // Byte-level tokens first (each byte as its printable stand-in), then
        // numbered ones; no merges: only ids are fed.
        std::vector<std::string> tokens;
        for (int b = 0, extra = 0; b < 256; ++b) {
            const bool printable = (b >= 33 && b <= 126) || (b >= 161 && b <= 172) || b >= 174;
            const uint32_t code = printable ? uint32_t(b) : uint32_t(256 + extra++);
            std::string utf8;
            if (code < 0x80)
                utf8 += char(code);
            else {
                utf8 += char(0xC0 | (code >> 6));
                utf8 += char(0x80 | (code & 0x3F));
            }
            tokens.push_back(utf8);
        }
        while (int(tokens.size()) < kVocab)
            tokens.push_back("<t" + std::to_string(tokens.size()) + ">");
        w.key("tokenizer.ggml.tokens", ReferenceModelWriter::Array);
        w.u32(ReferenceModelWriter::String);
        w.u64(tokens.size());
        for (const std::string &t : tokens)
            w.string(t);
        w.key("tokenizer.ggml.token_type", ReferenceModelWriter::Array);
        w.u32(ReferenceModelWriter::I32);
        w.u64(tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i)
            w.u32(1);
        w.key("tokenizer.ggml.merges", ReferenceModelWriter::Array);
        w.u32(ReferenceModelWriter::String);
        w.u64(0);
        uint64_t offset = 0;
        for (const Tensor &t : tensors) {
            w.string(t.name);
            w.u32(uint32_t(t.shape.size()));
            for (uint64_t d : t.shape)
                w.u64(d);
            w.u32(t.type);
            w.u64(offset);
            offset += (t.bytes() + kAlignment - 1) / kAlignment * kAlignment;
        }
        auto pad = [&] {
            static const char zeros[kAlignment] = {};
            if (const qint64 over = f.pos() % kAlignment)
                f.write(zeros, kAlignment - over);
        };
        pad();
        std::mt19937 random(2);
        std::vector<uint8_t> chunk;
        for (const Tensor &t : tensors) {
            chunk.assign(size_t(t.bytes()), 0);
            if (t.type == F32) {
                const float one = t.name.find("norm") != std::string::npos ? 1.0f : 0.0f;
                for (size_t i = 0; i < chunk.size(); i += 4)
                    std::memcpy(&chunk[i], &one, 4);
            } else {
                // Levels uniform in 0..15, so weights uniform in [-8d, 7d]:
                // 8d = sqrt(3 / inputs) keeps activations of unit size.
                const uint16_t d = floatToHalf(std::sqrt(3.0f / float(t.shape[0])) / 8);
                for (size_t b = 0; b < chunk.size(); b += 18) {
                    std::memcpy(&chunk[b], &d, 2);
                    for (size_t i = 2; i < 18; i += 4) {
                        const uint32_t bits = random();
                        std::memcpy(&chunk[b + i], &bits, std::min<size_t>(4, 18 - i));
                    }
                }
            }
            f.write(reinterpret_cast<const char *>(chunk.data()), qint64(chunk.size()));
            pad();
        }
        return file;
    }();
    return path;
}

struct ReferenceRun
{
    std::vector<double> prefill, decode; // tokens/s per repetition
    std::vector<double> decoded;         // tokens each decode made
    QString error;
};

// One run of the reference runtime (model load, then the repetitions).
ReferenceRun runReference(int threads, int promptTokens, int decodeTokens, int repetitions)
{
    ReferenceRun run;
    const QString folder = qEnvironmentVariable("VELMORA_REFERENCE_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists(QStringLiteral("node_modules/node-llama-cpp"))) {
        run.error = QStringLiteral("the reference runtime is not installed (bench/reference-runtime/install FOLDER, "
                                   "then VELMORA_REFERENCE_RUNTIME_DIR=FOLDER)");
        return run;
    }
    // The script is found from the runtime's folder, where node resolves the package.
    const QString script = QDir(folder).filePath(QStringLiteral("measure.mjs"));
    QFile::remove(script);
    QFile::copy(QStringLiteral(VELMORA_REFERENCE_SCRIPT), script);
    QProcess node;
    node.setWorkingDirectory(folder);
    node.start(QStringLiteral("node"), {script, referenceModelPath(), QString::number(threads), QString::number(promptTokens),
                                        QString::number(decodeTokens), QString::number(repetitions)});
    if (!node.waitForFinished(3600 * 1000) || node.exitCode() != 0) {
        run.error = QStringLiteral("the reference runtime failed: ") + QString::fromUtf8(node.readAllStandardError()).right(400);
        return run;
    }
    const QJsonObject o = QJsonDocument::fromJson(node.readAllStandardOutput().trimmed().split('\n').last()).object();
    for (const QJsonValue &v : o.value(QLatin1String("prefill")).toArray())
        run.prefill.push_back(v.toDouble());
    for (const QJsonValue &v : o.value(QLatin1String("decode")).toArray())
        run.decode.push_back(v.toDouble());
    for (const QJsonValue &v : o.value(QLatin1String("decoded")).toArray())
        run.decoded.push_back(v.toDouble());
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::shared_ptr<TransformerModel> model(int threads)
{
    auto config = TransformerConfig::fromJson(QJsonDocument::fromJson([] {
                                                  QFile f(QDir(modelFolder()).filePath(QStringLiteral("config.json")));
                                                  f.open(QIODevice::ReadOnly);
                                                  return f.readAll();
                                              }())
                                                  .object());
    auto loaded = TransformerModel::load(modelFolder(), std::get<TransformerConfig>(config), TransformerModel::makePool(threads));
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

// The read-bandwidth limit: a plain sum over a buffer as large as what is
// measured against it (far more than the caches), on large pages as the
// weights are, shared out over as many threads as the work runs on, each
// summing its own part with whole-register loads (a scalar sum is bound by
// its additions on one core and would understate the limit). One pass at a
// time, so that a pass can be taken right beside the work it measures: on a
// shared machine the bandwidth moves from one second to the next, and a limit
// taken once per run says little about a decode run a minute later.
//
// A pass reads each thread's part either as one sequential run or split into
// 2 or 4 runs walked side by side, with or without reading ahead. Which of
// these is fastest depends on the machine and on its load at the moment (on
// several threads, runs side by side keep more lines in flight and have read
// up to a third faster than one run each), so the limit is the best of them,
// chosen afresh before each repetition: a limit taken from one way of reading
// alone would understate what the memory gives and inflate the work's share.
class PlainRead
{
public:
    // One way of reading a pass.
    struct Way
    {
        int streams = 1;       // runs each thread walks side by side
        bool prefetch = false; // reading ahead, as the products do
    };

    explicit PlainRead(size_t bytes)
        : m_buffer(bytes)
    {
        std::memset(m_buffer.data(), 1, bytes);
    }

    size_t bytes() const { return m_buffer.size(); }

    // Bytes a second of one pass over the buffer. The clock runs from when
    // every thread is ready.
    double pass(int threads, Way way)
    {
        constexpr size_t kStep = 128; // bytes a stream reads a turn of the loop
        const size_t streams = size_t(std::max(1, way.streams));
        const size_t run = m_buffer.size() / size_t(threads) / streams / kStep * kStep;
        const size_t part = run * streams;
        // How far ahead each stream reads (less when several share the line fill buffers).
        const size_t ahead = streams == 1 ? 2048 : 1024;
        std::vector<uint64_t> sums(size_t(threads) * 8, 0); // a cache line per thread
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                const auto *p = m_buffer.data() + part * size_t(t);
                ready.fetch_add(1);
                while (!go.load(std::memory_order_acquire)) {
                }
#if defined(__SSE2__)
                __m128i a[8];
                for (__m128i &v : a)
                    v = _mm_setzero_si128();
                for (size_t i = 0; i < run; i += kStep) {
                    for (size_t s = 0; s < streams; ++s) {
                        const auto *q = p + s * run + i;
                        if (way.prefetch) {
                            _mm_prefetch(reinterpret_cast<const char *>(q + ahead), _MM_HINT_T0);
                            _mm_prefetch(reinterpret_cast<const char *>(q + ahead + 64), _MM_HINT_T0);
                        }
                        for (int k = 0; k < 8; ++k)
                            a[k] = _mm_add_epi64(a[k], _mm_load_si128(reinterpret_cast<const __m128i *>(q + 16 * size_t(k))));
                    }
                }
                for (int k = 1; k < 8; ++k)
                    a[0] = _mm_add_epi64(a[0], a[k]);
                sums[size_t(t) * 8] = uint64_t(_mm_cvtsi128_si64(a[0]));
#else
                uint64_t a[4] = {0, 0, 0, 0};
                for (size_t i = 0; i < run / 8; i += 4) {
                    for (size_t s = 0; s < streams; ++s) {
                        const auto *q = reinterpret_cast<const uint64_t *>(p + s * run) + i;
                        for (int k = 0; k < 4; ++k)
                            a[k] += q[k];
                    }
                }
                sums[size_t(t) * 8] = a[0] + a[1] + a[2] + a[3];
#endif
            });
        while (ready.load() < threads)
            std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        go.store(true, std::memory_order_release);
        for (auto &w : workers)
            w.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(sums.data());
        return double(part * size_t(threads)) / seconds;
    }

    // The fastest way of reading on this machine now (the best of two passes each).
    Way fastestWay(int threads)
    {
        Way fastest;
        double rate = 0;
        for (const Way &way : ways()) {
            const double r = std::max(pass(threads, way), pass(threads, way));
            if (r > rate) {
                rate = r;
                fastest = way;
            }
        }
        return fastest;
    }

    // The best of two passes of every way.
    double best(int threads)
    {
        double rate = 0;
        for (int round = 0; round < 2; ++round)
            for (const Way &way : ways())
                rate = std::max(rate, pass(threads, way));
        return rate;
    }

private:
    static std::array<Way, 6> ways()
    {
        return {Way{1, false}, Way{1, true}, Way{2, false}, Way{2, true}, Way{4, false}, Way{4, true}};
    }

    LargePageBuffer m_buffer;
};

// Seconds of work paired with seconds of a plain read of the same bytes,
// each piece of work right after its read: their ratio is the work's share
// of the read-bandwidth limit while it ran.
struct PairedRead
{
    double workSeconds = 0, readSeconds = 0;
    double share() const { return workSeconds > 0 ? readSeconds / workSeconds : 0; }
};

// Runs the prompt in the steps a summary turn uses.
void prefill(const TransformerModel &m, TransformerModel::Session &session, const std::vector<int> &prompt,
             std::vector<float> &logits)
{
    constexpr int kStep = 512;
    for (size_t offset = 0; offset < prompt.size(); offset += kStep)
        m.forward(session, prompt.data() + offset, int(std::min(prompt.size() - offset, size_t(kStep))), logits);
}

// Repetitions inside one benchmark (each prefill is seconds long), reported
// as medians; the reference's runs come right after ours with the same
// arguments, so both see the same machine load.
constexpr int kRepetitions = 3;
constexpr int kDecodePrompt = 256, kDecodeTokens = 64;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0;
}

// 4-bit matrices laid out in row blocks as the integer products read them,
// over one buffer of large pages as the model's of made-up levels (their values do not change the work;
// the scales are kept ordinary numbers so the float sums stay normal).
class RowBlockMatrices
{
public:
    WeightMatrix add(int rows, int cols)
    {
        WeightMatrix w;
        w.format = WeightFormat::Affine4;
        w.rows = rows;
        w.cols = cols;
        w.groupSize = kGroup;
        w.scaleFormat = ScaleFormat::BF16;
        m_offsets.push_back(m_bytes);
        m_bytes += (w.byteCount() + 63) / 64 * 64;
        m_matrices.push_back(w);
        return w;
    }
    // Call once every matrix is added: the matrices with their blocks.
    std::vector<WeightMatrix> finish()
    {
        m_buffer = LargePageBuffer(m_bytes);
        std::memset(m_buffer.data(), 0x3C, m_bytes);
        for (size_t i = 0; i < m_matrices.size(); ++i)
            m_matrices[i].rowBlocks = m_buffer.data() + m_offsets[i];
        return m_matrices;
    }

private:
    std::vector<WeightMatrix> m_matrices;
    std::vector<size_t> m_offsets;
    size_t m_bytes = 0;
    LargePageBuffer m_buffer; // large pages, as the model's
};

// The weight products of decode steps alone (no attention, no norms): every
// layer's matrices of the summary model in the order and the loops a step
// runs them, then the output matrix, each step right after a plain read of
// the same bytes on the same threads. Its share of the bandwidth is the
// ceiling of the decode's.
void BM_DecodeProducts(benchmark::State &state)
{
    const int threads = threadsOf(state);
    ThreadPool pool(threads, std::chrono::microseconds(TransformerModel::kPoolSpinMicroseconds));
    const MatrixKernels &kernels = MatrixKernels::best();
    RowBlockMatrices store;
    for (int l = 0; l < kLayers; ++l) {
        store.add(kHeads * kHeadDim, kHidden);
        store.add(kKvHeads * kHeadDim, kHidden);
        store.add(kKvHeads * kHeadDim, kHidden);
        store.add(kHidden, kHeads * kHeadDim);
        store.add(kIntermediate, kHidden);
        store.add(kIntermediate, kHidden);
        store.add(kHidden, kIntermediate);
    }
    store.add(kVocab, kHidden);
    const std::vector<WeightMatrix> w = store.finish();
    size_t bytes = 0;
    for (const WeightMatrix &m : w)
        bytes += m.byteCount();
    std::vector<float> x(kIntermediate, 0.5f), q(kHeads * kHeadDim), k(kKvHeads * kHeadDim), v(kKvHeads * kHeadDim);
    std::vector<float> o(kHidden), gate(kIntermediate), up(kIntermediate), logits(kVocab);
    std::vector<double> rates;
    PlainRead read(bytes);
    PairedRead paired;
    const double load = loadAverage();
    for (auto _ : state) {
        const PlainRead::Way way = read.fastestWay(threads);
        for (int step = 0; step < 24; ++step) {
            paired.readSeconds += double(bytes) / read.pass(threads, way);
            const auto start = std::chrono::steady_clock::now();
            for (int l = 0; l < kLayers; ++l) {
                const WeightMatrix *m = &w[size_t(l) * 7];
                multiplyMatrices(kernels, {{&m[0], q.data()}, {&m[1], k.data()}, {&m[2], v.data()}}, x.data(), 1, pool);
                multiplyMatrix(kernels, m[3], x.data(), 1, o.data(), pool);
                multiplyGated(kernels, m[4], m[5], x.data(), gate.data(), up.data(), pool);
                multiplyMatrix(kernels, m[6], x.data(), 1, o.data(), pool);
            }
            multiplyMatrix(kernels, w.back(), x.data(), 1, logits.data(), pool);
            const double seconds = secondsSince(start);
            paired.workSeconds += seconds;
            rates.push_back(double(bytes) / seconds);
        }
    }
    benchmark::DoNotOptimize(logits.data());
    state.counters["threads"] = threads;
    state.counters["productGB/s"] = median(rates) / 1e9;
    state.counters["bestGB/s"] = *std::max_element(rates.begin(), rates.end()) / 1e9;
    state.counters["readGB/s"] = double(bytes) * double(rates.size()) / paired.readSeconds / 1e9;
    state.counters["of_read"] = paired.share();
    state.counters["load"] = (load + loadAverage()) / 2;
}

// One product, one loop: a matrix far larger than the caches (range(1) = 0)
// streams from memory at the kernel's rate against a plain read of the same
// bytes right before each pass; one that stays in the second-level cache (range(1) = 1) gives the
// kernel's rate with no memory in the way.
void BM_OneProduct(benchmark::State &state)
{
    const int threads = threadsOf(state);
    const bool cached = state.range(1) != 0;
    ThreadPool pool(threads, std::chrono::microseconds(TransformerModel::kPoolSpinMicroseconds));
    const MatrixKernels &kernels = MatrixKernels::best();
    RowBlockMatrices store;
    store.add(cached ? 128 * threads : 128 * 1024, kHidden);
    const WeightMatrix w = store.finish().front();
    std::vector<float> x(kHidden, 0.5f), y(size_t(w.rows));
    std::vector<double> rates;
    const int passes = cached ? 20000 : 12;
    std::optional<PlainRead> read;
    if (!cached)
        read.emplace(w.byteCount());
    PairedRead paired;
    for (auto _ : state) {
        const PlainRead::Way way = read ? read->fastestWay(threads) : PlainRead::Way{};
        for (int pass = 0; pass < passes; ++pass) {
            if (read)
                paired.readSeconds += double(w.byteCount()) / read->pass(threads, way);
            const auto start = std::chrono::steady_clock::now();
            multiplyMatrix(kernels, w, x.data(), 1, y.data(), pool);
            const double seconds = secondsSince(start);
            paired.workSeconds += seconds;
            rates.push_back(double(w.byteCount()) / seconds);
        }
    }
    benchmark::DoNotOptimize(y.data());
    state.counters["threads"] = threads;
    state.counters["productGB/s"] = median(rates) / 1e9;
    state.counters["bestGB/s"] = *std::max_element(rates.begin(), rates.end()) / 1e9;
    if (!cached) {
        state.counters["readGB/s"] = double(w.byteCount()) * double(rates.size()) / paired.readSeconds / 1e9;
        state.counters["of_read"] = paired.share();
    }
    state.counters["load"] = loadAverage();
}

// Our medians by (threads, prompt tokens), for the ratios.
std::map<std::pair<int, int>, double> &oursPrefill()
{
    static std::map<std::pair<int, int>, double> values;
    return values;
}
std::map<int, double> &oursDecode()
{
    static std::map<int, double> values;
    return values;
}

int repetitionsFor(int tokens)
{
    return tokens > 1000 ? 1 : kRepetitions;
}

void BM_Prefill(benchmark::State &state)
{
    const int threads = threadsOf(state);
    auto m = model(threads);
    const std::vector<int> prompt = promptTokens(int(state.range(1)));
    std::vector<float> logits;
    std::vector<double> rates;
    const double load = loadAverage();
    for (auto _ : state) {
        for (int r = 0; r < repetitionsFor(int(prompt.size())); ++r) {
            const auto start = std::chrono::steady_clock::now();
            auto session = m->newSession();
            prefill(*m, *session, prompt, logits);
            benchmark::DoNotOptimize(logits.data());
            rates.push_back(double(prompt.size()) / secondsSince(start));
        }
    }
    oursPrefill()[{threads, int(prompt.size())}] = median(rates);
    state.counters["threads"] = threads;
    state.counters["tokens/s"] = median(rates);
    state.counters["min"] = *std::min_element(rates.begin(), rates.end());
    state.counters["max"] = *std::max_element(rates.begin(), rates.end());
    state.counters["load"] = (load + loadAverage()) / 2;
    state.counters["rss_MB"] = residentMegabytes("VmRSS:");
}

void BM_Decode(benchmark::State &state)
{
    const int threads = threadsOf(state);
    auto m = model(threads);
    const std::vector<int> prompt = promptTokens(kDecodePrompt);
    std::vector<float> logits;
    std::vector<double> rates, limits, shares, streams, ahead;
    const size_t bytes = m->weightBytesPerToken();
    PlainRead read(bytes);
    const double load = loadAverage();
    for (auto _ : state) {
        for (int r = 0; r < kRepetitions; ++r) {
            auto session = m->newSession();
            prefill(*m, *session, prompt, logits);
            const PlainRead::Way way = read.fastestWay(threads);
            streams.push_back(way.streams);
            ahead.push_back(way.prefetch ? 1 : 0);
            // Each token right after a plain read of its weights' bytes.
            PairedRead paired;
            int token = 1000;
            for (int i = 0; i < kDecodeTokens; ++i) {
                paired.readSeconds += double(bytes) / read.pass(threads, way);
                const auto start = std::chrono::steady_clock::now();
                m->forward(*session, &token, 1, logits);
                token = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
                paired.workSeconds += secondsSince(start);
            }
            rates.push_back(kDecodeTokens / paired.workSeconds);
            limits.push_back(kDecodeTokens / paired.readSeconds);
            shares.push_back(paired.share());
        }
    }
    oursDecode()[threads] = median(rates);
    state.counters["threads"] = threads;
    state.counters["tokens/s"] = median(rates);
    state.counters["min"] = *std::min_element(rates.begin(), rates.end());
    state.counters["max"] = *std::max_element(rates.begin(), rates.end());
    state.counters["weightMB/token"] = double(bytes) / 1e6;
    // The limit and the share per repetition, from the reads beside its tokens.
    state.counters["readGB/s"] = median(limits) * double(bytes) / 1e9;
    state.counters["limit_tokens/s"] = median(limits);
    state.counters["of_limit"] = median(shares);
    state.counters["of_limit_min"] = *std::min_element(shares.begin(), shares.end());
    state.counters["of_limit_max"] = *std::max_element(shares.begin(), shares.end());
    // How the fastest read went: runs a thread walked side by side, and the
    // share of repetitions where reading ahead won.
    state.counters["read_streams"] = median(streams);
    state.counters["read_ahead"] = std::accumulate(ahead.begin(), ahead.end(), 0.0) / double(ahead.size());
    state.counters["load"] = (load + loadAverage()) / 2;
}

// The machine's read limit on its own. Not 1 GB: its parts for 1, 2 or 4
// threads and runs lie a power of two apart (256 MB for four), where every
// run's reads fall in the same memory banks and one core's four runs read
// at two thirds of what they do a few megabytes further apart, as the
// decode's own buffers are.
void BM_ReadBandwidth(benchmark::State &state)
{
    const int threads = threadsOf(state);
    PlainRead read(size_t(1000) << 20);
    double bandwidth = 0;
    for (auto _ : state)
        bandwidth = read.best(threads);
    state.counters["threads"] = threads;
    state.counters["readGB/s"] = bandwidth / 1e9;
    state.counters["load"] = loadAverage();
}

// The reference on the same prompt: prefill, and for the short prompt the
// decode of kDecodeTokens after it, as ours.
void BM_ReferenceRuntime(benchmark::State &state)
{
    const int threads = threadsOf(state);
    const int tokens = int(state.range(1));
    const bool decode = tokens == kDecodePrompt;
    const double load = loadAverage();
    ReferenceRun run;
    for (auto _ : state)
        run = runReference(threads, tokens, decode ? kDecodeTokens : 0, repetitionsFor(tokens));
    if (!run.error.isEmpty() || run.prefill.empty()) {
        state.SkipWithError(run.error.isEmpty() ? "the reference runtime printed nothing" : run.error.toStdString().c_str());
        return;
    }
    state.counters["threads"] = threads;
    state.counters["prefill_tokens/s"] = median(run.prefill);
    if (const auto ours = oursPrefill().find({threads, tokens}); ours != oursPrefill().end())
        state.counters["prefill_ours/reference"] = ours->second / median(run.prefill);
    if (decode && !run.decode.empty()) {
        state.counters["decode_tokens/s"] = median(run.decode);
        // Fewer than asked means it hit its time cap.
        state.counters["decoded_tokens"] = *std::min_element(run.decoded.begin(), run.decoded.end());
        if (const auto ours = oursDecode().find(threads); ours != oursDecode().end())
            state.counters["decode_ours/reference"] = ours->second / median(run.decode);
    }
    state.counters["load"] = (load + loadAverage()) / 2;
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
    state.counters["load"] = loadAverage();
}

} // namespace

// range(0): threads (0 = every core); range(1): prompt tokens. For each
// thread count: our prefill of 256 tokens, our decode after it, the
// reference on the same; then the 7,000-token prefill of both; then one
// summary of ours.
static const bool registered = [] {
    auto once = [](benchmark::internal::Benchmark *b) { b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime(); };
    for (int threads : {1, 4, 8, 0}) {
        once(benchmark::RegisterBenchmark("BM_Prefill", BM_Prefill)->Args({threads, 256}));
        once(benchmark::RegisterBenchmark("BM_Decode", BM_Decode)->Args({threads, kDecodePrompt}));
        once(benchmark::RegisterBenchmark("BM_ReferenceRuntime", BM_ReferenceRuntime)->Args({threads, 256}));
        once(benchmark::RegisterBenchmark("BM_Prefill", BM_Prefill)->Args({threads, 7000}));
        once(benchmark::RegisterBenchmark("BM_ReferenceRuntime", BM_ReferenceRuntime)->Args({threads, 7000}));
        once(benchmark::RegisterBenchmark("BM_Summary", BM_Summary)->Arg(threads));
        once(benchmark::RegisterBenchmark("BM_ReadBandwidth", BM_ReadBandwidth)->Arg(threads));
        once(benchmark::RegisterBenchmark("BM_DecodeProducts", BM_DecodeProducts)->Arg(threads));
        once(benchmark::RegisterBenchmark("BM_OneProduct", BM_OneProduct)->Args({threads, 0}));
        once(benchmark::RegisterBenchmark("BM_OneProduct", BM_OneProduct)->Args({threads, 1}));
    }
    return true;
}();
