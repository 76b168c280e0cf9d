/*
 * Turns a Spec into a small model folder: config.json, two tokenizer files and a safetensors file
 * of seeded random weights. writeFolder drives the work, passing the tensor map from weights on to
 * safetensorsBytes for serialising. The same Spec feeds config and the Writer behind weights, so
 * the sizes announced in the JSON agree with the tensor shapes. Token ids are shared by hand
 * between config and tokenizerJson. A single random engine supplies the weights in call order, so
 * adding, removing or reordering a tensor changes the values of those built after it.
 */
#include "TinyModel.h"

#include "Platform/LanguageModel/MatrixKernels.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>
#include <random>

namespace TinyModel {

namespace {

// The argument's static type sets how many bytes are written, in the machine's own byte order. A
// header length, for instance, has to be passed as quint64 to fill its eight bytes.
template <typename T>
void append(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// The dtype string is both recorded and used to pick the encoding. Whatever is neither "F32" nor
// "F16" is encoded as bfloat16, so callers may pass only those two or "BF16", or the label and the
// bytes would disagree.
Tensor floats(const std::vector<float> &values, std::vector<int64_t> shape, const std::string &dtype)
{
    Tensor t;
    t.dtype = dtype;
    t.shape = std::move(shape);
    for (float v : values) {
        if (dtype == "F32")
            append(t.bytes, v);
        else if (dtype == "F16")
            append(t.bytes, floatToHalf(v));
        else
            append(t.bytes, floatToBfloat16(v));
    }
    return t;
}

// Q4 and Q8 would fall through to F32 here, but callers ask only for the float formats, as
// quantised matrices take their own path.
std::string floatType(Format format)
{
    switch (format) {
    case Format::F16:
        return "F16";
    case Format::BF16:
        return "BF16";
    default:
        return "F32";
    }
}

// Collects the tensors by name while drawing from one random engine. An instance serves for one
// build, because build moves the map out.
class Writer
{
public:
    explicit Writer(const Spec &spec)
        : m_spec(spec)
        , m_random(spec.seed)
    {
    }

    // The distribution is new on each call, so m_random is the only state carried from one tensor
    // to the next.
    std::vector<float> random(size_t count, float scale)
    {
        std::normal_distribution<float> normal(0.0f, scale);
        std::vector<float> v(count);
        for (float &x : v)
            x = normal(m_random);
        return v;
    }

    // A norm weight near one.
    void norm(const std::string &name, int size)
    {
        std::vector<float> v = random(size_t(size), 0.1f);
        for (float &x : v)
            x += 1.0f;
        // Norms are never quantised: F32 and F16 models keep their own type, while BF16, Q4 and Q8
        // models all store them as bfloat16.
        m_tensors[name] = floats(v, {size}, m_spec.format == Format::F32 ? "F32" : floatType(m_spec.format == Format::F16 ? Format::F16 : Format::BF16));
    }

    // Takes the module name without a suffix, unlike norm and bias, because a quantised matrix
    // becomes three tensors: .weight, .scales and .biases. Values are laid out row by row.
    void matrix(const std::string &module, int rows, int cols, float scale)
    {
        // The draw comes before the format is looked at, so one seed gives the same underlying
        // values in every format, and only their encoding differs.
        const std::vector<float> w = random(size_t(rows) * cols, scale);
        if (m_spec.format != Format::Q4 && m_spec.format != Format::Q8) {
            m_tensors[module + ".weight"] = floats(w, {rows, cols}, floatType(m_spec.format));
            return;
        }
        // Affine group quantisation as model repositories store it.
        const int bits = m_spec.format == Format::Q4 ? 4 : 8;
        // The highest code: 15 for 4 bits, 255 for 8 bits.
        const int levels = (1 << bits) - 1;
        // cols must be a multiple of groupSize, as the loops below visit whole groups only. With
        // 64 columns and groups of 32 there are 2 groups in a row.
        const int groups = cols / m_spec.groupSize;
        std::vector<float> scales, biases;
        // Starts at zero because the codes are OR-ed in. A row of 64 columns takes 8 words at 4
        // bits and 16 words at 8 bits.
        std::vector<uint32_t> packed(size_t(rows) * cols * bits / 32, 0);
        for (int r = 0; r < rows; ++r)
            for (int g = 0; g < groups; ++g) {
                const float *group = w.data() + size_t(r) * cols + size_t(g) * m_spec.groupSize;
                const float lo = *std::min_element(group, group + m_spec.groupSize);
                const float hi = *std::max_element(group, group + m_spec.groupSize);
                // The floor of 1e-6 keeps the step above zero when all weights of a group are
                // equal, which would otherwise divide by zero below; such a group gets code 0
                // throughout. A Q4 group from -1.5 to 1.5 has the step 3.0 / 15 = 0.2.
                const float s = std::max(hi - lo, 1e-6f) / levels;
                scales.push_back(s);
                biases.push_back(lo);
                for (int j = 0; j < m_spec.groupSize; ++j) {
                    // The lowest weight maps to 0 and the highest to levels; the clamp catches
                    // float rounding at the ends. With lo = -1.5 and s = 0.2, the weight 0.1
                    // becomes code 8, and 8 * 0.2 - 1.5 gives 0.1 back.
                    const int q = std::clamp(int(std::lround((group[j] - lo) / s)), 0, levels);
                    const size_t element = size_t(r) * cols + size_t(g) * m_spec.groupSize + j;
                    // Earlier elements sit in the lower bits of a word. At 4 bits, element 9
                    // starts at bit 36, so it goes into word 1 shifted by 4. No code crosses a
                    // word boundary, since 4 and 8 both divide 32.
                    packed[element * bits / 32] |= uint32_t(q) << ((element * bits) % 32);
                }
            }
        Tensor weight;
        weight.dtype = "U32";
        // The second dimension counts 32-bit words, not weights, so a reader needs the bit width
        // from config.json to recover the column count.
        weight.shape = {rows, cols * bits / 32};
        for (uint32_t p : packed)
            append(weight.bytes, p);
        m_tensors[module + ".weight"] = weight;
        // Scales and biases are rounded to 16 bits only here, after the codes were chosen at full
        // float precision.
        const std::string scaleType = m_spec.bf16Scales ? "BF16" : "F16";
        m_tensors[module + ".scales"] = floats(scales, {rows, groups}, scaleType);
        m_tensors[module + ".biases"] = floats(biases, {rows, groups}, scaleType);
    }

    void bias(const std::string &name, int size)
    {
        // Full names are expected here. Only an F16 model stores these as F16; every other format,
        // BF16 and the quantised ones included, uses F32.
        m_tensors[name] = floats(random(size_t(size), 0.1f), {size}, m_spec.format == Format::F16 ? "F16" : "F32");
    }

    std::map<std::string, Tensor> build()
    {
        const Spec &s = m_spec;
        // A headDim of 0 means an even split, so 64 / 4 = 16. With 2 key/value heads the query
        // matrix then has 64 rows, and the key and value matrices have 32 each.
        const int headDim = s.headDim ? s.headDim : s.hidden / s.heads;
        matrix("model.embed_tokens", s.vocab, s.hidden, 1.0f);
        // A tied model has no lm_head tensor. Skipping it also skips its random draws, so tied and
        // untied models of one seed differ in all later weights.
        if (!s.tied)
            matrix("lm_head", s.vocab, s.hidden, 0.2f);
        norm("model.norm.weight", s.hidden);
        // One over the square root of the input width keeps the size of a product near that of its
        // input: 0.125 for a hidden size of 64.
        const float in = 1.0f / std::sqrt(float(s.hidden));
        for (int l = 0; l < s.layers; ++l) {
            const std::string p = "model.layers." + std::to_string(l) + ".";
            norm(p + "input_layernorm.weight", s.hidden);
            norm(p + "post_attention_layernorm.weight", s.hidden);
            matrix(p + "self_attn.q_proj", s.heads * headDim, s.hidden, in * 2);
            matrix(p + "self_attn.k_proj", s.kvHeads * headDim, s.hidden, in * 2);
            matrix(p + "self_attn.v_proj", s.kvHeads * headDim, s.hidden, in);
            // The input width here is heads * headDim, which need not equal hidden once headDim is
            // set, so the scale is worked out afresh.
            matrix(p + "self_attn.o_proj", s.hidden, s.heads * headDim, 1.0f / std::sqrt(float(s.heads * headDim)));
            if (s.biases) {
                bias(p + "self_attn.q_proj.bias", s.heads * headDim);
                bias(p + "self_attn.k_proj.bias", s.kvHeads * headDim);
                bias(p + "self_attn.v_proj.bias", s.kvHeads * headDim);
            }
            if (s.qkNorms) {
                // Sized for one head, not for the whole projection, as the same norm applies to
                // every head.
                norm(p + "self_attn.q_norm.weight", headDim);
                norm(p + "self_attn.k_norm.weight", headDim);
            }
            matrix(p + "mlp.gate_proj", s.intermediate, s.hidden, in);
            matrix(p + "mlp.up_proj", s.intermediate, s.hidden, in);
            matrix(p + "mlp.down_proj", s.hidden, s.intermediate, 1.0f / std::sqrt(float(s.intermediate)));
        }
        // A member is not moved by a plain return, so the explicit move avoids copying all tensor
        // bytes.
        return std::move(m_tensors);
    }

private:
    // Held by reference, so the Spec has to outlive the Writer.
    const Spec &m_spec;
    std::mt19937_64 m_random;
    std::map<std::string, Tensor> m_tensors;
};

// The byte-level stand-ins for the 256 byte values.
QString byteToken(int b)
{
    // Counts the bytes that have no direct form so far, which is why the loop must start at 0 for
    // every lookup.
    int next = 0;
    for (int k = 0; k < 256; ++k) {
        // Printable ASCII and most of upper Latin-1 stand for themselves; 0xAD, the invisible soft
        // hyphen, is left out.
        const bool direct = (k >= '!' && k <= '~') || (k >= 0xA1 && k <= 0xAC) || (k >= 0xAE && k <= 0xFF);
        // The remaining bytes take code points from 256 upwards in byte order. Space is byte 32
        // and all 32 bytes before it are remapped too, so it becomes 256 + 32 = U+0120.
        const int code = direct ? k : 256 + next++;
        if (k == b)
            return QString(QChar(code));
    }
    // Reached only for a value outside 0 to 255.
    return {};
}

} // namespace

// Lays out an 8-byte header length, the JSON header, then the tensor bytes back to back in the
// map's name order.
QByteArray safetensorsBytes(const std::map<std::string, Tensor> &tensors)
{
    QJsonObject header;
    QByteArray data;
    for (const auto &[name, t] : tensors) {
        QJsonArray shape;
        for (int64_t d : t.shape)
            shape.append(double(d));
        // Offsets count from the start of the data section, not of the file, and the end is
        // exclusive. A first tensor of 64 F32 values gets 0 and 256, and the next begins at 256.
        const qint64 begin = data.size();
        data += t.bytes;
        header[QString::fromStdString(name)] = QJsonObject{
            {QStringLiteral("dtype"), QString::fromStdString(t.dtype)},
            {QStringLiteral("shape"), shape},
            {QStringLiteral("data_offsets"), QJsonArray{double(begin), double(data.size())}}};
    }
    header[QStringLiteral("__metadata__")] = QJsonObject{{QStringLiteral("format"), QStringLiteral("mlx")}};
    QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
    // Padding makes the tensor data start at a multiple of 8, and trailing spaces are still valid
    // JSON. It must come before the length is written, because the length includes it.
    while (json.size() % 8 != 0)
        json += ' ';
    QByteArray out;
    append(out, quint64(json.size()));
    return out + json + data;
}

std::map<std::string, Tensor> weights(const Spec &spec)
{
    return Writer(spec).build();
}

QJsonObject config(const Spec &spec)
{
    // The end-of-sequence id 258 is the one tokenizerJson gives to <|im_end|>; change both
    // together.
    QJsonObject c{
        {QStringLiteral("architectures"), QJsonArray{spec.architecture}},
        {QStringLiteral("hidden_size"), spec.hidden},
        {QStringLiteral("intermediate_size"), spec.intermediate},
        {QStringLiteral("num_hidden_layers"), spec.layers},
        {QStringLiteral("num_attention_heads"), spec.heads},
        {QStringLiteral("num_key_value_heads"), spec.kvHeads},
        {QStringLiteral("vocab_size"), spec.vocab},
        {QStringLiteral("max_position_embeddings"), spec.maxPositions},
        {QStringLiteral("rms_norm_eps"), 1e-6},
        {QStringLiteral("rope_theta"), spec.ropeTheta},
        {QStringLiteral("tie_word_embeddings"), spec.tied},
        {QStringLiteral("eos_token_id"), 258},
    };
    // Left out when 0, so a reader has to fall back to hidden / heads, the same rule build uses.
    if (spec.headDim)
        c[QStringLiteral("head_dim")] = spec.headDim;
    if (spec.llama3Rope)
        c[QStringLiteral("rope_scaling")] = QJsonObject{{QStringLiteral("rope_type"), QStringLiteral("llama3")},
                                                       {QStringLiteral("factor"), 8.0},
                                                       {QStringLiteral("low_freq_factor"), 1.0},
                                                       {QStringLiteral("high_freq_factor"), 4.0},
                                                       {QStringLiteral("original_max_position_embeddings"), 64}};
    // Present exactly for the formats in which matrix writes scales and biases, with the same bit
    // widths.
    if (spec.format == Format::Q4 || spec.format == Format::Q8)
        c[QStringLiteral("quantization")] = QJsonObject{{QStringLiteral("group_size"), spec.groupSize},
                                                       {QStringLiteral("bits"), spec.format == Format::Q4 ? 4 : 8}};
    return c;
}

QByteArray tokenizerJson(const QString &splitPattern)
{
    QJsonObject vocab;
    // Each byte token's id is the byte's own value, so ids 0 to 255 need no table.
    for (int b = 0; b < 256; ++b)
        vocab[byteToken(b)] = b;
    const QString space = byteToken(' ');
    // The order is the merge priority, and later pairs build on earlier ones: the third joins a
    // space plus "t" with "he", which exist only through the first two.
    const QList<QPair<QString, QString>> merges = {
        {space, QStringLiteral("t")}, {QStringLiteral("h"), QStringLiteral("e")},
        {space + QStringLiteral("t"), QStringLiteral("he")}, {QStringLiteral("i"), QStringLiteral("n")},
        {space, QStringLiteral("a")}, {QStringLiteral("e"), QStringLiteral("r")}};
    QJsonArray mergeList;
    // Ids 256 to 258 belong to the added tokens below, so the six merges take 259 to 264. A Spec's
    // vocab has to be larger than that.
    int next = 259;
    for (const auto &[left, right] : merges) {
        vocab[left + right] = next++;
        mergeList.append(QJsonArray{left, right});
    }
    const QJsonArray added{
        QJsonObject{{QStringLiteral("id"), 256}, {QStringLiteral("content"), QStringLiteral("<|endoftext|>")}, {QStringLiteral("special"), true}},
        QJsonObject{{QStringLiteral("id"), 257}, {QStringLiteral("content"), QStringLiteral("<|im_start|>")}, {QStringLiteral("special"), true}},
        QJsonObject{{QStringLiteral("id"), 258}, {QStringLiteral("content"), QStringLiteral("<|im_end|>")}, {QStringLiteral("special"), true}}};
    const QString pattern = !splitPattern.isEmpty() ? splitPattern : QStringLiteral(
        R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)");
    // The Split step already cuts the text, so the byte-level step must not apply its own regex as
    // well.
    const QJsonObject byteLevel{{QStringLiteral("type"), QStringLiteral("ByteLevel")},
                                {QStringLiteral("add_prefix_space"), false},
                                {QStringLiteral("trim_offsets"), false},
                                {QStringLiteral("use_regex"), false}};
    const QJsonObject root{
        {QStringLiteral("version"), QStringLiteral("1.0")},
        {QStringLiteral("added_tokens"), added},
        {QStringLiteral("normalizer"), QJsonObject{{QStringLiteral("type"), QStringLiteral("NFC")}}},
        {QStringLiteral("pre_tokenizer"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("Sequence")},
                     {QStringLiteral("pretokenizers"),
                      QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("Split")},
                                             {QStringLiteral("pattern"), QJsonObject{{QStringLiteral("Regex"), pattern}}},
                                             {QStringLiteral("behavior"), QStringLiteral("Isolated")},
                                             {QStringLiteral("invert"), false}},
                                 byteLevel}}}},
        {QStringLiteral("post_processor"), byteLevel},
        {QStringLiteral("decoder"), byteLevel},
        {QStringLiteral("model"), QJsonObject{{QStringLiteral("type"), QStringLiteral("BPE")},
                                             {QStringLiteral("vocab"), vocab},
                                             {QStringLiteral("merges"), mergeList}}},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray chatMLTokenizerConfig()
{
    // The doubled backslash leaves a backslash and an n in the template text, which Jinja itself
    // turns into a line break inside its string literals.
    const QString chatTemplate = QStringLiteral(
        "{% for message in messages %}{{'<|im_start|>' + message['role'] + '\\n' + message['content'] + '<|im_end|>' + '\\n'}}"
        "{% endfor %}{% if add_generation_prompt %}{{ '<|im_start|>assistant\\n' }}{% endif %}");
    const QJsonObject c{{QStringLiteral("chat_template"), chatTemplate},
                        {QStringLiteral("eos_token"), QStringLiteral("<|im_end|>")},
                        {QStringLiteral("bos_token"), QJsonValue::Null}};
    return QJsonDocument(c).toJson();
}

bool writeFolder(const QString &folder, const Spec &spec)
{
    // A folder that can't be created shows up as a failed open in the first write below.
    QDir().mkpath(folder);
    const QDir dir(folder);
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // The chain stops at the first failure, leaving earlier files in place. The weights come last,
    // so they are generated only once the small files are written.
    return write(QStringLiteral("config.json"), QJsonDocument(config(spec)).toJson())
           && write(QStringLiteral("tokenizer.json"), tokenizerJson())
           && write(QStringLiteral("tokenizer_config.json"), chatMLTokenizerConfig())
           && write(QStringLiteral("model.safetensors"), safetensorsBytes(weights(spec)));
}

} // namespace TinyModel
