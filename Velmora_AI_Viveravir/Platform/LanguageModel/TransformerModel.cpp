#include "TransformerModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

LanguageModelError invalid(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::InvalidModel, what);
}

// Every tensor of the model by name, over one or more mapped files.
class WeightIndex
{
public:
    std::map<std::string, std::shared_ptr<SafetensorsFile>> byName;
    std::vector<std::shared_ptr<SafetensorsFile>> files;

    const TensorView *find(const std::string &name)
    {
        const auto cached = m_views.find(name);
        if (cached != m_views.end())
            return &cached->second;
        const auto it = byName.find(name);
        if (it == byName.end() || !it->second->contains(name))
            return nullptr;
        return &m_views.emplace(name, it->second->tensor(name)).first->second;
    }

private:
    std::map<std::string, TensorView> m_views;
};

QString shapeText(const std::vector<int64_t> &shape)
{
    QStringList parts;
    for (int64_t d : shape)
        parts << QString::number(d);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

class Loader
{
public:
    Loader(WeightIndex &index, const TransformerConfig &config)
        : m_index(index)
        , m_config(config)
    {
    }

    std::optional<LanguageModelError> error;

    bool has(const std::string &name) { return m_index.find(name) != nullptr; }

    std::vector<float> vector(const std::string &name, int size)
    {
        std::vector<float> out;
        if (error)
            return out;
        const TensorView *t = m_index.find(name);
        if (!t) {
            fail(QStringLiteral("The weights lack the tensor %1.").arg(QString::fromStdString(name)));
            return out;
        }
        if (t->shape.size() != 1 || t->shape[0] != size) {
            fail(QStringLiteral("The tensor %1 has the shape %2, not [%3].")
                     .arg(QString::fromStdString(name), shapeText(t->shape))
                     .arg(size));
            return out;
        }
        out.resize(size_t(size));
        for (int i = 0; i < size; ++i) {
            uint16_t h;
            switch (t->type) {
            case TensorType::F32:
                std::memcpy(&out[i], t->data + 4 * i, 4);
                break;
            case TensorType::F16:
                std::memcpy(&h, t->data + 2 * i, 2);
                out[i] = halfToFloat(h);
                break;
            case TensorType::BF16:
                std::memcpy(&h, t->data + 2 * i, 2);
                out[i] = bfloat16ToFloat(h);
                break;
            default:
                unsupportedType(name, *t);
                return {};
            }
        }
        return out;
    }

    WeightMatrix matrix(const std::string &module, int rows, int cols)
    {
        WeightMatrix w;
        if (error)
            return w;
        const std::string weightName = module + ".weight";
        const TensorView *t = m_index.find(weightName);
        if (!t) {
            fail(QStringLiteral("The weights lack the tensor %1.").arg(QString::fromStdString(weightName)));
            return w;
        }
        w.rows = rows;
        w.cols = cols;
        w.data = t->data;
        const TensorView *scales = m_index.find(module + ".scales");
        if (scales) {
            const TensorView *biases = m_index.find(module + ".biases");
            if (!biases) {
                fail(QStringLiteral("The quantised tensor %1 has scales but no biases.").arg(QString::fromStdString(module)));
                return w;
            }
            if (t->type != TensorType::U32 || t->shape.size() != 2 || t->shape[0] != rows || t->shape[1] <= 0) {
                fail(QStringLiteral("The quantised tensor %1 has the shape %2.").arg(QString::fromStdString(weightName), shapeText(t->shape)));
                return w;
            }
            const int64_t packed = t->shape[1];
            const auto spec = m_config.quantizationFor(module);
            int bits = spec ? spec->bits : int(packed * 32 / cols);
            if (packed * 32 != int64_t(cols) * bits) {
                fail(QStringLiteral("The quantised tensor %1 has the shape %2, which does not hold %3-bit weights for %4 inputs.")
                         .arg(QString::fromStdString(weightName), shapeText(t->shape))
                         .arg(bits)
                         .arg(cols));
                return w;
            }
            if (bits != 4 && bits != 8) {
                unsupported(QStringLiteral("The quantised tensor %1 does not hold 4- or 8-bit weights for %2 inputs.")
                                .arg(QString::fromStdString(weightName))
                                .arg(cols));
                return w;
            }
            if (scales->shape.size() != 2 || scales->shape[0] != rows || scales->shape[1] <= 0
                || scales->shape != biases->shape || scales->type != biases->type) {
                fail(QStringLiteral("The scales of %1 do not match its weights.").arg(QString::fromStdString(module)));
                return w;
            }
            const int64_t groups = scales->shape[1];
            const int groupSize = spec ? spec->groupSize : int(cols / groups);
            if (groupSize <= 0 || int64_t(groupSize) * groups != cols) {
                fail(QStringLiteral("The scales of %1 do not match its group size.").arg(QString::fromStdString(module)));
                return w;
            }
            if (groupSize % 32 != 0) {
                unsupported(QStringLiteral("The group size %1 of %2 is not a multiple of 32.")
                                .arg(groupSize)
                                .arg(QString::fromStdString(module)));
                return w;
            }
            switch (scales->type) {
            case TensorType::F32:
                w.scaleFormat = ScaleFormat::F32;
                break;
            case TensorType::F16:
                w.scaleFormat = ScaleFormat::F16;
                break;
            case TensorType::BF16:
                w.scaleFormat = ScaleFormat::BF16;
                break;
            default:
                unsupportedType(module + ".scales", *scales);
                return w;
            }
            w.format = bits == 4 ? WeightFormat::Affine4 : WeightFormat::Affine8;
            w.groupSize = groupSize;
            w.scales = scales->data;
            w.biases = biases->data;
            return w;
        }
        if (t->shape.size() != 2 || t->shape[0] != rows || t->shape[1] != cols) {
            fail(QStringLiteral("The tensor %1 has the shape %2, not [%3, %4].")
                     .arg(QString::fromStdString(weightName), shapeText(t->shape))
                     .arg(rows)
                     .arg(cols));
            return w;
        }
        switch (t->type) {
        case TensorType::F32:
            w.format = WeightFormat::F32;
            break;
        case TensorType::F16:
            w.format = WeightFormat::F16;
            break;
        case TensorType::BF16:
            w.format = WeightFormat::BF16;
            break;
        default:
            unsupportedType(weightName, *t);
        }
        return w;
    }

    TransformerModel::Linear linear(const std::string &module, int rows, int cols)
    {
        TransformerModel::Linear l;
        l.weight = matrix(module, rows, cols);
        if (has(module + ".bias"))
            l.bias = vector(module + ".bias", rows);
        return l;
    }

private:
    void fail(const QString &what)
    {
        if (!error)
            error = invalid(what);
    }
    void unsupported(const QString &what)
    {
        if (!error)
            error = languageModelError(LanguageModelError::Kind::UnsupportedModel, what);
    }
    void unsupportedType(const std::string &name, const TensorView &t)
    {
        unsupported(QStringLiteral("The tensor %1 has the unsupported type %2.")
                        .arg(QString::fromStdString(name), QLatin1String(tensorTypeName(t.type))));
    }

    WeightIndex &m_index;
    const TransformerConfig &m_config;
};

void rmsNorm(const float *x, const float *weight, int size, float eps, float *out)
{
    double sum = 0;
    for (int i = 0; i < size; ++i)
        sum += double(x[i]) * x[i];
    const float scale = float(1.0 / std::sqrt(sum / size + eps));
    for (int i = 0; i < size; ++i)
        out[i] = x[i] * scale * weight[i];
}

void addBias(std::vector<float> &y, int tokens, const std::vector<float> &bias)
{
    if (bias.empty())
        return;
    const size_t n = bias.size();
    for (int t = 0; t < tokens; ++t)
        for (size_t i = 0; i < n; ++i)
            y[size_t(t) * n + i] += bias[i];
}

} // namespace

LanguageModelResult<std::shared_ptr<TransformerModel>> TransformerModel::load(const QString &folder,
                                                                              const TransformerConfig &config,
                                                                              std::shared_ptr<ThreadPool> pool)
{
    const QDir dir(folder);
    WeightIndex index;
    const QString indexPath = dir.filePath(QStringLiteral("model.safetensors.index.json"));
    if (QFileInfo::exists(indexPath)) {
        QFile file(indexPath);
        if (!file.open(QIODevice::ReadOnly))
            return invalid(QStringLiteral("model.safetensors.index.json cannot be read."));
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        const QJsonObject map = document.object().value(QLatin1String("weight_map")).toObject();
        if (!document.isObject() || map.isEmpty())
            return invalid(QStringLiteral("model.safetensors.index.json has no weight map."));
        std::map<QString, std::shared_ptr<SafetensorsFile>> shards;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QString shard = it.value().toString();
            // Shards are plain file names inside the model folder.
            if (shard.isEmpty() || shard.contains(QLatin1Char('/')) || shard.contains(QLatin1Char('\\'))
                || shard == QLatin1String("..") || shard == QLatin1String("."))
                return invalid(QStringLiteral("model.safetensors.index.json names a shard outside the model folder."));
            auto &opened = shards[shard];
            if (!opened) {
                auto file = SafetensorsFile::open(dir.filePath(shard));
                if (auto *error = errorOf(file))
                    return *error;
                opened = std::get<std::shared_ptr<SafetensorsFile>>(file);
                index.files.push_back(opened);
            }
            index.byName[it.key().toStdString()] = opened;
        }
    } else {
        const QString path = dir.filePath(QStringLiteral("model.safetensors"));
        if (!QFileInfo::exists(path))
            return languageModelError(LanguageModelError::Kind::MissingFile,
                                      QStringLiteral("The model folder has no model.safetensors."));
        auto file = SafetensorsFile::open(path);
        if (auto *error = errorOf(file))
            return *error;
        const auto opened = std::get<std::shared_ptr<SafetensorsFile>>(file);
        index.files.push_back(opened);
        for (const auto &[name, entry] : opened->header().tensors)
            index.byName[name] = opened;
    }

    std::shared_ptr<TransformerModel> model(new TransformerModel);
    model->m_config = config;
    model->m_pool = pool ? std::move(pool) : std::make_shared<ThreadPool>();
    model->m_files = index.files;
    Loader loader(index, config);
    const int hidden = config.hiddenSize;
    const int qSize = config.headCount * config.headDim;
    const int kvSize = config.kvHeadCount * config.headDim;
    model->m_embedding = loader.matrix("model.embed_tokens", config.vocabSize, hidden);
    if (!config.tieWordEmbeddings && loader.has("lm_head.weight"))
        model->m_output = loader.matrix("lm_head", config.vocabSize, hidden);
    else
        model->m_output = model->m_embedding;
    model->m_finalNorm = loader.vector("model.norm.weight", hidden);
    for (int l = 0; l < config.layerCount && !loader.error; ++l) {
        const std::string p = "model.layers." + std::to_string(l) + ".";
        Layer layer;
        layer.inputNorm = loader.vector(p + "input_layernorm.weight", hidden);
        layer.postAttentionNorm = loader.vector(p + "post_attention_layernorm.weight", hidden);
        layer.q = loader.linear(p + "self_attn.q_proj", qSize, hidden);
        layer.k = loader.linear(p + "self_attn.k_proj", kvSize, hidden);
        layer.v = loader.linear(p + "self_attn.v_proj", kvSize, hidden);
        layer.o = loader.linear(p + "self_attn.o_proj", hidden, qSize);
        if (config.architecture == TransformerArchitecture::Qwen3) {
            layer.qNorm = loader.vector(p + "self_attn.q_norm.weight", config.headDim);
            layer.kNorm = loader.vector(p + "self_attn.k_norm.weight", config.headDim);
        }
        layer.gate = loader.linear(p + "mlp.gate_proj", config.intermediateSize, hidden);
        layer.up = loader.linear(p + "mlp.up_proj", config.intermediateSize, hidden);
        layer.down = loader.linear(p + "mlp.down_proj", hidden, config.intermediateSize);
        model->m_layers.push_back(std::move(layer));
    }
    if (loader.error)
        return *loader.error;
    return model;
}

size_t TransformerModel::weightBytesPerToken() const
{
    size_t bytes = m_output.byteCount() + m_embedding.byteCount() / size_t(std::max(1, m_embedding.rows));
    for (const Layer &l : m_layers)
        for (const Linear *linear : {&l.q, &l.k, &l.v, &l.o, &l.gate, &l.up, &l.down})
            bytes += linear->weight.byteCount();
    return bytes;
}

std::unique_ptr<TransformerModel::Session> TransformerModel::newSession() const
{
    auto session = std::make_unique<Session>();
    session->m_keys.resize(m_layers.size());
    session->m_values.resize(m_layers.size());
    return session;
}

void TransformerModel::reserve(Session &session, int positions) const
{
    if (positions <= session.m_capacity)
        return;
    const int capacity = std::max(positions, std::min(m_config.maxPositions, std::max(256, session.m_capacity * 2)));
    const size_t stride = size_t(m_config.kvHeadCount) * size_t(m_config.headDim);
    for (size_t l = 0; l < m_layers.size(); ++l) {
        session.m_keys[l].resize(size_t(capacity) * stride);
        session.m_values[l].resize(size_t(capacity) * stride);
    }
    session.m_capacity = capacity;
}

std::optional<LanguageModelError> TransformerModel::forward(Session &session, const int *tokens, int count,
                                                            std::vector<float> &logits, bool allLogits,
                                                            const std::function<bool()> &stop) const
{
    if (count <= 0)
        return languageModelError(LanguageModelError::Kind::GenerationFailed, QStringLiteral("No tokens to run."));
    for (int t = 0; t < count; ++t)
        if (tokens[t] < 0 || tokens[t] >= m_embedding.rows)
            return languageModelError(LanguageModelError::Kind::GenerationFailed,
                                      QStringLiteral("The token %1 is outside the model's vocabulary.").arg(tokens[t]));
    const int start = session.m_position;
    if (start + count > m_config.maxPositions)
        return languageModelError(LanguageModelError::Kind::GenerationFailed,
                                  QStringLiteral("The text is longer than the model's context of %1 tokens.")
                                      .arg(m_config.maxPositions));
    reserve(session, start + count);

    const TransformerConfig &c = m_config;
    const int hidden = c.hiddenSize, headDim = c.headDim, half = headDim / 2;
    const int qSize = c.headCount * headDim, kvSize = c.kvHeadCount * headDim;
    const int groupHeads = c.headCount / c.kvHeadCount;
    ThreadPool &pool = *m_pool;
    const MatrixKernels &kernels = *m_kernels;

    std::vector<float> x(size_t(count) * hidden), normed(size_t(count) * hidden);
    for (int t = 0; t < count; ++t)
        kernels.expandRow(m_embedding, tokens[t], x.data() + size_t(t) * hidden);

    // Rotary angles of the positions in this step.
    std::vector<float> cosines(size_t(count) * half), sines(size_t(count) * half);
    for (int t = 0; t < count; ++t)
        for (int i = 0; i < half; ++i) {
            const double angle = double(start + t) * c.ropeInverseFrequencies[size_t(i)];
            cosines[size_t(t) * half + i] = float(std::cos(angle));
            sines[size_t(t) * half + i] = float(std::sin(angle));
        }
    auto rotate = [&](float *v, int t) {
        const float *cs = cosines.data() + size_t(t) * half, *sn = sines.data() + size_t(t) * half;
        for (int i = 0; i < half; ++i) {
            const float a = v[i], b = v[i + half];
            v[i] = a * cs[i] - b * sn[i];
            v[i + half] = b * cs[i] + a * sn[i];
        }
    };

    std::vector<float> q(size_t(count) * qSize), k(size_t(count) * kvSize), v(size_t(count) * kvSize);
    std::vector<float> attention(size_t(count) * qSize), projected(size_t(count) * hidden);
    std::vector<float> gate(size_t(count) * c.intermediateSize), up(size_t(count) * c.intermediateSize);
    const float attentionScale = 1.0f / std::sqrt(float(headDim));

    for (size_t l = 0; l < m_layers.size(); ++l) {
        // A long prefill step is stopped between layers; the cache entries of
        // this step are abandoned with the position left where it was.
        if (stop && stop())
            return languageModelError(LanguageModelError::Kind::Cancelled, QStringLiteral("The reply was cancelled."));
        const Layer &layer = m_layers[l];
        for (int t = 0; t < count; ++t)
            rmsNorm(x.data() + size_t(t) * hidden, layer.inputNorm.data(), hidden, c.rmsNormEps,
                    normed.data() + size_t(t) * hidden);
        multiplyMatrices(kernels, {{&layer.q.weight, q.data()}, {&layer.k.weight, k.data()}, {&layer.v.weight, v.data()}},
                         normed.data(), count, pool);
        addBias(q, count, layer.q.bias);
        addBias(k, count, layer.k.bias);
        addBias(v, count, layer.v.bias);
        for (int t = 0; t < count; ++t) {
            for (int h = 0; h < c.headCount; ++h) {
                float *head = q.data() + size_t(t) * qSize + size_t(h) * headDim;
                if (!layer.qNorm.empty())
                    rmsNorm(head, layer.qNorm.data(), headDim, c.rmsNormEps, head);
                rotate(head, t);
            }
            for (int h = 0; h < c.kvHeadCount; ++h) {
                float *head = k.data() + size_t(t) * kvSize + size_t(h) * headDim;
                if (!layer.kNorm.empty())
                    rmsNorm(head, layer.kNorm.data(), headDim, c.rmsNormEps, head);
                rotate(head, t);
            }
        }
        float *keys = session.m_keys[l].data();
        float *values = session.m_values[l].data();
        std::copy(k.begin(), k.end(), keys + size_t(start) * kvSize);
        std::copy(v.begin(), v.end(), values + size_t(start) * kvSize);

        // Causal attention of every (token, head) over the cache.
        pool.parallelFor(count * c.headCount, 1, [&](int begin, int end) {
            thread_local std::vector<float> scores;
            for (int item = begin; item < end; ++item) {
                const int t = item / c.headCount, h = item % c.headCount;
                const int kvHead = h / groupHeads;
                const int length = start + t + 1;
                scores.resize(size_t(length));
                const float *qh = q.data() + size_t(t) * qSize + size_t(h) * headDim;
                float highest = -INFINITY;
                for (int p = 0; p < length; ++p) {
                    const float *kp = keys + size_t(p) * kvSize + size_t(kvHead) * headDim;
                    scores[p] = kernels.dot(qh, kp, headDim) * attentionScale;
                    highest = std::max(highest, scores[p]);
                }
                float total = 0;
                for (int p = 0; p < length; ++p) {
                    scores[p] = std::exp(scores[p] - highest);
                    total += scores[p];
                }
                float *out = attention.data() + size_t(t) * qSize + size_t(h) * headDim;
                std::fill(out, out + headDim, 0.0f);
                for (int p = 0; p < length; ++p) {
                    kernels.addScaled(out, scores[p] / total, values + size_t(p) * kvSize + size_t(kvHead) * headDim, headDim);
                }
            }
        });
        multiplyMatrix(kernels, layer.o.weight, attention.data(), count, projected.data(), pool);
        addBias(projected, count, layer.o.bias);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += projected[i];

        for (int t = 0; t < count; ++t)
            rmsNorm(x.data() + size_t(t) * hidden, layer.postAttentionNorm.data(), hidden, c.rmsNormEps,
                    normed.data() + size_t(t) * hidden);
        multiplyMatrices(kernels, {{&layer.gate.weight, gate.data()}, {&layer.up.weight, up.data()}}, normed.data(), count,
                         pool);
        addBias(gate, count, layer.gate.bias);
        addBias(up, count, layer.up.bias);
        for (size_t i = 0; i < gate.size(); ++i)
            gate[i] = gate[i] / (1.0f + std::exp(-gate[i])) * up[i];
        multiplyMatrix(kernels, layer.down.weight, gate.data(), count, projected.data(), pool);
        addBias(projected, count, layer.down.bias);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += projected[i];
    }
    session.m_position = start + count;

    const int first = allLogits ? 0 : count - 1;
    const int rows = count - first;
    for (int t = first; t < count; ++t)
        rmsNorm(x.data() + size_t(t) * hidden, m_finalNorm.data(), hidden, c.rmsNormEps,
                normed.data() + size_t(t - first) * hidden);
    logits.resize(size_t(rows) * m_output.rows);
    multiplyMatrix(kernels, m_output, normed.data(), rows, logits.data(), pool);
    return std::nullopt;
}
