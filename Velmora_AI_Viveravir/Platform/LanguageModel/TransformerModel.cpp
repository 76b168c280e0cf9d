/*
 * Loads a transformer from mapped safetensors files and runs tokens through it to logits. load
 * opens the weights, lets Loader check tensors against the config and bind matrices to the mapped
 * bytes, then has layOutRowBlocks copy 4-bit matrices into the layout the integer products read.
 * The model is not changed by a forward step; the key and value cache and the position belong to a
 * Session, which reserve enlarges. In each layer forward writes the new keys and values to the
 * cache before the attention that reads them. The position moves on only at the end, so a step
 * that fails or is cancelled leaves the session where it was.
 */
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
    // Many names share one file. When the names come from a shard index, an entry is only what the
    // index says, and find checks it against the file.
    std::map<std::string, std::shared_ptr<SafetensorsFile>> byName;
    // Holds each opened file once, for the model to keep mapped.
    std::vector<std::shared_ptr<SafetensorsFile>> files;

    // Returns null for a tensor that does not exist. The views are kept in a std::map, whose
    // elements stay in place as others are added, so a returned pointer outlives later look-ups.
    // matrix relies on this when it holds the weight, scales and biases at the same time.
    const TensorView *find(const std::string &name)
    {
        const auto cached = m_views.find(name);
        if (cached != m_views.end())
            return &cached->second;
        const auto it = byName.find(name);
        // A shard index can name a tensor its shard does not contain; it counts as missing and
        // tensor() is not called for it.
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

// Reads and checks tensors with an error that sticks: the first failure is kept, and after it
// vector and matrix return empty results at once. load can therefore ask for a whole layer and
// test error afterwards, without a check behind every call.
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

    // Copies a one-dimensional tensor of exactly size entries into floats of its own, whatever its
    // stored type, unlike matrix, which leaves the data in the file.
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
                // Copying the bytes puts no demand on the alignment of the tensor within the file,
                // which reading through a float pointer would.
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

    // Describes the weight of a module with rows outputs and cols inputs, without copying it: the
    // pointers lead into the mapped file, which must outlive the result. Whether the matrix is
    // quantised is decided by the presence of a .scales tensor, not by the config, which only
    // supplies bits and group size when it has them.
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
        // These are filled in before the remaining checks, so a matrix returned after a failure
        // may be half set. error tells whether it can be used.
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
            // The number of 32-bit words that hold one row.
            const int64_t packed = t->shape[1];
            const auto spec = m_config.quantizationFor(module);
            // Without a setting, the width follows from the shape: 4096 inputs in 512 words give
            // 512 * 32 / 4096 = 4 bits, and in 1024 words 8 bits.
            int bits = spec ? spec->bits : int(packed * 32 / cols);
            // Also catches a derived width that was rounded down: 600 words for 4096 inputs give
            // 4, but 600 * 32 = 19200 is not 4096 * 4 = 16384.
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
            // Scales and biases hold one value for each row and group, so their shapes must agree.
            // Their types must as well, because one scaleFormat describes both.
            if (scales->shape.size() != 2 || scales->shape[0] != rows || scales->shape[1] <= 0
                || scales->shape != biases->shape || scales->type != biases->type) {
                fail(QStringLiteral("The scales of %1 do not match its weights.").arg(QString::fromStdString(module)));
                return w;
            }
            const int64_t groups = scales->shape[1];
            // Without a setting, the group size follows from the scales: 4096 inputs with 64
            // scales a row make groups of 64. The product check below refuses a division that left
            // a remainder.
            const int groupSize = spec ? spec->groupSize : int(cols / groups);
            if (groupSize <= 0 || int64_t(groupSize) * groups != cols) {
                fail(QStringLiteral("The scales of %1 do not match its group size.").arg(QString::fromStdString(module)));
                return w;
            }
            // Reported as unsupported rather than invalid, because at this point the tensors agree
            // with one another.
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
        // Without scales the tensor must have one element for each weight, in the exact shape
        // asked for.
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

    // The bias is optional and found by its presence. An empty vector stands for none, and forward
    // goes by that when it adds biases and when it picks the path for the gated product.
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

// Divides x by its root mean square and multiplies by the learned weights. For {3, 4} the mean
// square is 12.5, so the values become about 0.85 and 1.13 before the weights. eps keeps an
// all-zero input from dividing by zero. out may be x itself, since the sum is complete before the
// first write; forward uses this to normalise heads in place.
void rmsNorm(const float *x, const float *weight, int size, float eps, float *out)
{
    double sum = 0;
    for (int i = 0; i < size; ++i)
        sum += double(x[i]) * x[i];
    const float scale = float(1.0 / std::sqrt(sum / size + eps));
    for (int i = 0; i < size; ++i)
        out[i] = x[i] * scale * weight[i];
}

// The model's weights: model.safetensors, or the shards its index names,
// each of them inside the model folder once links are resolved.
LanguageModelResult<WeightIndex> openWeights(const QString &folder)
{
    const QDir dir(folder);
    WeightIndex index;
    // A weights file must lie inside the model folder once links are resolved.
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    // canonicalFilePath() is empty for a path that does not exist, so a missing file counts as not
    // inside. For a missing folder root is a lone slash, which the size test refuses. The slash at
    // the end of root keeps a folder named models2 from passing as models.
    auto insideFolder = [&](const QString &path) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        return !resolved.isEmpty() && root.size() > 1 && resolved.startsWith(root);
    };
    const QString indexPath = dir.filePath(QStringLiteral("model.safetensors.index.json"));
    // The shard index wins over a single model.safetensors when both exist.
    if (QFileInfo::exists(indexPath)) {
        QFile file(indexPath);
        if (!file.open(QIODevice::ReadOnly))
            return invalid(QStringLiteral("model.safetensors.index.json cannot be read."));
        // A document that failed to parse yields an empty object, so the test below covers bad
        // JSON, a missing map and an empty one.
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        const QJsonObject map = document.object().value(QLatin1String("weight_map")).toObject();
        if (!document.isObject() || map.isEmpty())
            return invalid(QStringLiteral("model.safetensors.index.json has no weight map."));
        // Opened files by shard name, so that a shard is mapped once however many tensors it
        // holds.
        std::map<QString, std::shared_ptr<SafetensorsFile>> shards;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QString shard = it.value().toString();
            // Shards are plain file names inside the model folder.
            if (shard.isEmpty() || shard.contains(QLatin1Char('/')) || shard.contains(QLatin1Char('\\'))
                || shard == QLatin1String("..") || shard == QLatin1String("."))
                return invalid(QStringLiteral("model.safetensors.index.json names a shard outside the model folder."));
            // Creates an empty slot on first sight of the name and finds the opened file after
            // that.
            auto &opened = shards[shard];
            if (!opened) {
                const QString path = dir.filePath(shard);
                // insideFolder is false for a missing file too. Testing for existence first leaves
                // that case to open, instead of blaming a link.
                if (QFileInfo::exists(path) && !insideFolder(path))
                    return invalid(QStringLiteral("The shard %1 links to a file outside the model folder.").arg(shard));
                auto file = SafetensorsFile::open(path);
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
        if (!insideFolder(path))
            return invalid(QStringLiteral("model.safetensors links to a file outside the model folder."));
        auto file = SafetensorsFile::open(path);
        if (auto *error = errorOf(file))
            return *error;
        const auto opened = std::get<std::shared_ptr<SafetensorsFile>>(file);
        index.files.push_back(opened);
        // With a single file its own header serves as the index.
        for (const auto &[name, entry] : opened->header().tensors)
            index.byName[name] = opened;
    }
    return index;
}

} // namespace

std::shared_ptr<ThreadPool> TransformerModel::makePool(int threads)
{
    return std::make_shared<ThreadPool>(threads, std::chrono::microseconds(kPoolSpinMicroseconds));
}

// Returns a model ready for forward, or the first error, in which case the half-built model is
// dropped. A null pool makes the model create its own; a given one is shared with its other
// holders.
LanguageModelResult<std::shared_ptr<TransformerModel>> TransformerModel::load(const QString &folder,
                                                                              const TransformerConfig &config,
                                                                              std::shared_ptr<ThreadPool> pool)
{
    auto opened = openWeights(folder);
    if (auto *error = errorOf(opened))
        return *error;
    WeightIndex &index = std::get<WeightIndex>(opened);

    // Products of dimensions in 64 bits: a config that slipped past its own
    // checks must not wrap around here.
    const int64_t qSize64 = int64_t(config.headCount) * config.headDim;
    const int64_t kvSize64 = int64_t(config.kvHeadCount) * config.headDim;
    // TransformerConfig is a plain struct that a caller can fill without fromJson, so the limits
    // that sizes depend on are tested again. The count of rotary frequencies must match because
    // forward reads headDim / 2 of them without a check.
    if (config.hiddenSize <= 0 || config.intermediateSize <= 0 || config.headDim <= 0 || config.kvHeadCount <= 0
        || config.headCount % config.kvHeadCount != 0 || qSize64 > TransformerLimits::width
        || kvSize64 > TransformerLimits::width || config.hiddenSize > TransformerLimits::width
        || config.intermediateSize > TransformerLimits::width || config.vocabSize > TransformerLimits::vocabulary
        || int64_t(config.ropeInverseFrequencies.size()) != config.headDim / 2)
        return languageModelError(LanguageModelError::Kind::UnsupportedModel,
                                  QStringLiteral("The model's dimensions are larger than this runtime supports."));

    std::shared_ptr<TransformerModel> model(new TransformerModel);
    model->m_config = config;
    model->m_pool = pool ? std::move(pool) : makePool(0);
    // The matrices point into these mappings, so the model has to hold the files for as long as it
    // lives.
    model->m_files = index.files;
    Loader loader(index, config);
    const int hidden = config.hiddenSize;
    const int qSize = int(qSize64);
    const int kvSize = int(kvSize64);
    model->m_embedding = loader.matrix("model.embed_tokens", config.vocabSize, hidden);
    // A tied model, or one without an lm_head, turns hidden states into logits with the embedding
    // matrix. m_output is then a second description of the same bytes, and only that one is given
    // row blocks later; m_embedding keeps reading single rows from the file.
    if (!config.tieWordEmbeddings && loader.has("lm_head.weight"))
        model->m_output = loader.matrix("lm_head", config.vocabSize, hidden);
    else
        model->m_output = model->m_embedding;
    model->m_finalNorm = loader.vector("model.norm.weight", hidden);
    // Stops at the layer where the first error occurred; the test after the loop reports it.
    for (int l = 0; l < config.layerCount && !loader.error; ++l) {
        const std::string p = "model.layers." + std::to_string(l) + ".";
        Layer layer;
        layer.inputNorm = loader.vector(p + "input_layernorm.weight", hidden);
        layer.postAttentionNorm = loader.vector(p + "post_attention_layernorm.weight", hidden);
        // The query width is heads times headDim, which need not equal the hidden size. With 32
        // heads, 8 key heads and headDim 128, q has 4096 rows while k and v have 1024, and o leads
        // from 4096 back to hidden.
        layer.q = loader.linear(p + "self_attn.q_proj", qSize, hidden);
        layer.k = loader.linear(p + "self_attn.k_proj", kvSize, hidden);
        layer.v = loader.linear(p + "self_attn.v_proj", kvSize, hidden);
        layer.o = loader.linear(p + "self_attn.o_proj", hidden, qSize);
        // One vector of headDim weights serves all heads of the layer. For the other architectures
        // both stay empty, which makes forward skip this step.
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
    // Runs after the last layer is added, as it walks over m_layers and sizes one buffer for all
    // of them.
    model->layOutRowBlocks();
    return model;
}

// The integer products read 4-bit rows in blocks, built once at load on
// every core.
void TransformerModel::layOutRowBlocks()
{
    // The pointers lead into m_output and m_layers, neither of which is resized here. m_embedding
    // is left out because it is read a row at a time.
    std::vector<WeightMatrix *> quantised;
    if (m_output.format == WeightFormat::Affine4)
        quantised.push_back(&m_output);
    for (Layer &layer : m_layers)
        for (Linear *linear : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            if (linear->weight.format == WeightFormat::Affine4)
                quantised.push_back(&linear->weight);
    // Every matrix's blocks in one mapping of large pages: a decode step
    // streams through all of them, and with 4 KB pages it would take an
    // address-translation miss every 4 KB.
    std::vector<size_t> offsets(quantised.size() + 1, 0);
    // Running sums: matrix i occupies offsets[i] up to offsets[i + 1], and the last entry is the
    // total. Sizes are rounded up to 64 bytes, so 100 bytes take 128, and a size of 0 stays 0,
    // which marks a matrix without blocks.
    for (size_t i = 0; i < quantised.size(); ++i)
        offsets[i + 1] = offsets[i] + (interleavedBytes(*quantised[i]) + 63) / 64 * 64;
    m_rowBlocks = LargePageBuffer(offsets.back());
    // Once a matrix's blocks are laid out, the products read only them, so
    // its pages in the mapped file need not stay resident as well: they are
    // let go matrix by matrix, which keeps the peak near one copy (the float
    // kernels and the embedding look-up read them back from the file).
    m_pool->parallelFor(int(quantised.size()), 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const WeightMatrix &w = *quantised[size_t(i)];
            // Equal offsets mean this matrix gets no blocks. The bytes in the file are then all it
            // has, so its pages are not released either.
            if (offsets[size_t(i) + 1] == offsets[size_t(i)])
                continue;
            // Has to finish before the pages are released below, since it reads the weights from
            // them. The target ranges do not overlap, so threads can fill them side by side.
            interleaveRowBlocks(w, m_rowBlocks.data() + offsets[size_t(i)]);
            // One scale for each row and group: 4096 rows of 4096 inputs in groups of 64 have
            // 262144 scales, or 512 KB in a 2-byte format. The biases take the same room.
            const size_t groups = size_t(w.rows) * size_t(w.cols / w.groupSize);
            const size_t scaleBytes = groups * (w.scaleFormat == ScaleFormat::F32 ? 4 : 2);
            // Nothing here records which file a pointer belongs to, and the scales may lie in
            // another shard than the weights, so every file is offered all three ranges.
            for (const auto &file : m_files) {
                file->releasePages(w.data, w.rowBytes() * size_t(w.rows));
                file->releasePages(w.scales, scaleBytes);
                file->releasePages(w.biases, scaleBytes);
            }
        }
    });
    // The pointers are handed out after the blocks are written, and a matrix without blocks is
    // left as it was.
    for (size_t i = 0; i < quantised.size(); ++i)
        if (offsets[i + 1] != offsets[i])
            quantised[i]->rowBlocks = m_rowBlocks.data() + offsets[i];
}

// Counts the weights that one decode step reads: the output matrix and the matrices of the layers
// in full, but a single row of the embedding. max keeps an empty embedding from dividing by zero.
// Norms and biases are not counted.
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
    return std::make_unique<Session>();
}

// Makes room for at least the given number of positions and keeps what is cached. The cache only
// grows, and growing moves it, so pointers from keys() or values() taken earlier no longer hold;
// forward calls this before it takes them.
void TransformerModel::reserve(Session &session, int positions) const
{
    if (positions <= session.m_capacity)
        return;
    // Doubling keeps a reply that grows token by token from copying the cache at every step. Given
    // a large enough context, a new session that needs 10 positions gets 256, and one of 256 that
    // needs 300 gets 512. maxPositions caps the doubling but not the request itself.
    int capacity = std::max(positions, std::min(m_config.maxPositions, std::max(256, session.m_capacity * 2)));
    // Keys are laid out in whole blocks, so a partly filled last block needs its full room. This
    // can take the capacity a little past maxPositions.
    capacity = (capacity + kAttentionBlock - 1) / kAttentionBlock * kAttentionBlock;
    const size_t stride = size_t(m_config.kvHeadCount) * size_t(m_config.headDim);
    // Every layer's keys, then its values, in one mapping of large pages:
    // a decode step reads all of them once, and on 4 KB pages it would miss
    // the address translation every few rows.
    LargePageBuffer cache(m_layers.size() * 2 * size_t(capacity) * stride * sizeof(float));
    const size_t kept = size_t(session.m_capacity) * stride;
    // There are two parts to a layer. In both layouts the position, or block of positions, is the
    // outermost index, so the old content of a part is simply the beginning of the new one and can
    // be copied in one piece.
    for (size_t l = 0; l < 2 * m_layers.size(); ++l)
        std::copy_n(reinterpret_cast<const float *>(session.m_cache.data()) + l * kept, kept,
                    reinterpret_cast<float *>(cache.data()) + l * size_t(capacity) * stride);
    session.m_cache = std::move(cache);
    session.m_capacity = capacity;
    session.m_stride = stride;
}

namespace {

// Queries per block of attention work.
constexpr int kQueryBlock = 64;
// Heads of one token that share a key head per piece of decode attention:
// the scores take four queries a pass.
constexpr int kDecodeHeads = 4;

// Where key dimension d of a head at a position lies in the cache: blocks of
// kAttentionBlock positions, each head's dimensions transposed inside them
// so that a block's scores are whole-vector products.
inline size_t keyIndex(int position, int kvHead, int d, int kvHeads, int headDim)
{
    // Neighbouring positions of one dimension lie side by side. With 2 key heads and headDim 4,
    // the position 3 places into the second block, at head 1 and dimension 2, lies at ((1 * 2 + 1)
    // * 4 + 2) = 14 blocks' worth of floats plus 3.
    return ((size_t(position / kAttentionBlock) * size_t(kvHeads) + size_t(kvHead)) * size_t(headDim) + size_t(d))
               * kAttentionBlock
           + size_t(position % kAttentionBlock);
}

// Causal attention of queries [t0, t0 + m) of one head over every cached
// position up to each query's own, a block of keys at a time with a running
// maximum and sum (the softmax never sees all scores at once). With
// oneToken, the m queries are heads of the same token (the token at t0) that
// share the key head: they see the same keys, and each block of keys is
// read once for all of them.
void attendBlock(const MatrixKernels &kernels, const float *q, int qStride, const float *keys, const float *values,
                 int kvStride, int kvHeads, int kvHead, int headDim, int start, int t0, int m, float scale, float *out,
                 int outStride, bool oneToken = false)
{
    // Scratch space of each thread, kept between calls to save allocations. What must start fresh
    // is set again below.
    thread_local std::vector<float> queries, sums, scores, highest, totals;
    queries.resize(size_t(m) * headDim);
    sums.assign(size_t(m) * headDim, 0.0f);
    scores.resize(size_t(m) * kAttentionBlock);
    // Minus infinity marks a query that has not seen a score yet.
    highest.assign(size_t(m), -INFINITY);
    totals.assign(size_t(m), 0.0f);
    // row tells where query i lies in q and out, position where it stands in the text. For heads
    // of one token the rows are neighbouring heads and the position is the same for all of them.
    const auto row = [&](int i) { return oneToken ? i : t0 + i; };
    const auto position = [&](int i) { return start + t0 + (oneToken ? 0 : i); };
    // Scaling the queries once gives the same scores as scaling each product with a key.
    for (int i = 0; i < m; ++i)
        for (int d = 0; d < headDim; ++d)
            queries[size_t(i) * headDim + d] = q[size_t(row(i)) * qStride + d] * scale;
    // Positions do not decrease with i, so the last query sees the furthest and sets the length
    // for the whole group.
    const int length = position(m - 1) + 1; // keys the last query sees
    const size_t blockStride = size_t(kvHeads) * size_t(headDim) * kAttentionBlock;
    for (int first = 0; first < length; first += kAttentionBlock) {
        // blockScores is not told n and scores a full block. Slots behind the last cached position
        // hold no valid keys, so their scores must be masked below.
        const int n = std::min(kAttentionBlock, length - first);
        kernels.blockScores(queries.data(), m, keys + size_t(first / kAttentionBlock) * blockStride
                                                   + size_t(kvHead) * size_t(headDim) * kAttentionBlock,
                            headDim, scores.data());
        for (int i = 0; i < m; ++i) {
            float *s = scores.data() + size_t(i) * kAttentionBlock;
            // How many keys of this block the query may see. A query at position 5 sees 6 keys of
            // the first block and, by the clamp, none of a block that begins after it.
            const int visible = std::clamp(position(i) + 1 - first, 0, kAttentionBlock);
            float top = highest[size_t(i)];
            for (int j = 0; j < visible; ++j)
                top = std::max(top, s[j]);
            // The sums so far are relative to the old maximum and must be brought to the new one.
            // If one block gives the score 1 and the next 3, the first weight of 1 shrinks to
            // exp(-2) = 0.135 and the new one counts 1; divided by 1.135 that makes 0.12 and 0.88,
            // the softmax of both together. On the first block the sums are still zero, so the
            // factor has no effect.
            const float correction = highest[size_t(i)] == -INFINITY ? 0.0f : std::exp(highest[size_t(i)] - top);
            highest[size_t(i)] = top;
            // With the running maximum taken off, no visible score is above 0, so its exponential
            // cannot overflow.
            for (int j = 0; j < kAttentionBlock; ++j)
                s[j] = j < visible ? s[j] - top : -INFINITY;
            // An unchanged maximum gives exactly 1, and the pass over the sums is saved.
            if (correction != 1.0f) {
                totals[size_t(i)] *= correction;
                float *o = sums.data() + size_t(i) * headDim;
                for (int d = 0; d < headDim; ++d)
                    o[d] *= correction;
            }
        }
        kernels.expInPlace(scores.data(), m * kAttentionBlock);
        for (int i = 0; i < m; ++i) {
            float *s = scores.data() + size_t(i) * kAttentionBlock;
            const int visible = std::clamp(position(i) + 1 - first, 0, kAttentionBlock);
            float total = 0;
            for (int j = 0; j < kAttentionBlock; ++j) {
                // Hidden keys are set to exactly zero, so the total does not depend on what
                // expInPlace makes of minus infinity.
                if (j >= visible)
                    s[j] = 0;
                total += s[j];
            }
            totals[size_t(i)] += total;
        }
        // Values are plain rows by position, unlike the keys, so they are addressed with kvStride
        // and only the n cached positions are read.
        kernels.blockAccumulate(sums.data(), m, scores.data(), n, values + size_t(first) * kvStride + size_t(kvHead) * headDim,
                                kvStride, headDim);
    }
    for (int i = 0; i < m; ++i) {
        float *o = out + size_t(row(i)) * outStride;
        // The best score counts as 1 and each query sees at least its own key, so the total is not
        // zero.
        const float inverse = 1.0f / totals[size_t(i)];
        for (int d = 0; d < headDim; ++d)
            o[d] = sums[size_t(i) * headDim + d] * inverse;
    }
}

} // namespace

// Appends count tokens to the session and fills logits for the last of them, or for all with
// allLogits. An empty result means success. On an error the position is unchanged, though the
// cache may have grown and may hold entries past the position, which the next step overwrites.
std::optional<LanguageModelError> TransformerModel::forward(Session &session, const int *tokens, int count,
                                                            std::vector<float> &logits, bool allLogits,
                                                            const std::function<bool()> &stop) const
{
    if (count <= 0)
        return languageModelError(LanguageModelError::Kind::GenerationFailed, QStringLiteral("No tokens to run."));
    // The token is used as a row number of the embedding, so the whole list is checked before any
    // work begins.
    for (int t = 0; t < count; ++t)
        if (tokens[t] < 0 || tokens[t] >= m_embedding.rows)
            return languageModelError(LanguageModelError::Kind::GenerationFailed,
                                      QStringLiteral("The token %1 is outside the model's vocabulary.").arg(tokens[t]));
    const int start = session.m_position;
    if (start + count > m_config.maxPositions)
        return languageModelError(LanguageModelError::Kind::GenerationFailed,
                                  QStringLiteral("The text is longer than the model's context of %1 tokens.")
                                      .arg(m_config.maxPositions));
    // Has to precede the loop over the layers, which takes pointers into the cache.
    reserve(session, start + count);

    const TransformerConfig &c = m_config;
    const int hidden = c.hiddenSize, headDim = c.headDim, half = headDim / 2;
    const int qSize = c.headCount * headDim, kvSize = c.kvHeadCount * headDim;
    // The number of query heads that share one key head: 32 heads with 8 key heads give 4.
    const int groupHeads = c.headCount / c.kvHeadCount;
    ThreadPool &pool = *m_pool;
    const MatrixKernels &kernels = *m_kernels;
    // Per-token work in chunks big enough to be worth a hand-off.
    auto eachToken = [&](const std::function<void(int)> &body) {
        pool.parallelFor(count, 8, [&](int begin, int end) {
            for (int t = begin; t < end; ++t)
                body(t);
        });
    };

    // x carries the running state that each sub-layer adds to; normed is the normalised copy that
    // the products read.
    std::vector<float> x(size_t(count) * hidden), normed(size_t(count) * hidden);
    for (int t = 0; t < count; ++t)
        kernels.expandRow(m_embedding, tokens[t], x.data() + size_t(t) * hidden);

    // Rotary angles of the positions in this step.
    std::vector<float> cosines(size_t(count) * half), sines(size_t(count) * half);
    for (int t = 0; t < count; ++t)
        for (int i = 0; i < half; ++i) {
            // Positions count from the start of the session, so that new queries match keys cached
            // by earlier steps. The angle is formed in double because a large position would cost
            // a float product its precision. The tables serve all layers.
            const double angle = double(start + t) * c.ropeInverseFrequencies[size_t(i)];
            cosines[size_t(t) * half + i] = float(std::cos(angle));
            sines[size_t(t) * half + i] = float(std::sin(angle));
        }
    // Turns each pair (i, i + half) by its angle: (1, 0) at a quarter turn becomes (0, 1). The
    // partners lie half a head apart, not side by side. Queries and keys are turned, values are
    // not.
    auto rotate = [&](float *v, int t) {
        const float *cs = cosines.data() + size_t(t) * half, *sn = sines.data() + size_t(t) * half;
        for (int i = 0; i < half; ++i) {
            const float a = v[i], b = v[i + half];
            v[i] = a * cs[i] - b * sn[i];
            v[i + half] = b * cs[i] + a * sn[i];
        }
    };
    auto addBiasRow = [](float *y, const std::vector<float> &bias) {
        for (size_t i = 0; i < bias.size(); ++i)
            y[i] += bias[i];
    };

    // Allocated once for the step and overwritten by each layer.
    std::vector<float> q(size_t(count) * qSize), k(size_t(count) * kvSize), v(size_t(count) * kvSize);
    std::vector<float> attention(size_t(count) * qSize), projected(size_t(count) * hidden);
    std::vector<float> gate(size_t(count) * c.intermediateSize), up(size_t(count) * c.intermediateSize);
    // Keeps the spread of the scores independent of the head size; for headDim 64 it is 1/8.
    const float attentionScale = 1.0f / std::sqrt(float(headDim));
    // Rounded up: 130 tokens make three blocks, of 64, 64 and 2.
    const int queryBlocks = (count + kQueryBlock - 1) / kQueryBlock;

    for (size_t l = 0; l < m_layers.size(); ++l) {
        // A long prefill step is stopped between layers; the cache entries of
        // this step are abandoned with the position left where it was.
        if (stop && stop())
            return languageModelError(LanguageModelError::Kind::Cancelled, QStringLiteral("The reply was cancelled."));
        const Layer &layer = m_layers[l];
        eachToken([&](int t) {
            rmsNorm(x.data() + size_t(t) * hidden, layer.inputNorm.data(), hidden, c.rmsNormEps, normed.data() + size_t(t) * hidden);
        });
        // The three projections read the same input, so they are passed together.
        multiplyMatrices(kernels, {{&layer.q.weight, q.data()}, {&layer.k.weight, k.data()}, {&layer.v.weight, v.data()}},
                         normed.data(), count, pool);
        float *keys = session.keys(l);
        float *values = session.values(l);
        // The order is fixed: bias, then norm, then rotation. Keys enter the cache already
        // rotated, so later steps use them as they are. Tokens write to separate slots, so they
        // can be handled in parallel, but all must be stored before the attention below, where a
        // token also reads those ahead of it in the same step.
        eachToken([&](int t) {
            float *qt = q.data() + size_t(t) * qSize, *kt = k.data() + size_t(t) * kvSize, *vt = v.data() + size_t(t) * kvSize;
            addBiasRow(qt, layer.q.bias);
            addBiasRow(kt, layer.k.bias);
            addBiasRow(vt, layer.v.bias);
            for (int h = 0; h < c.headCount; ++h) {
                float *head = qt + size_t(h) * headDim;
                if (!layer.qNorm.empty())
                    rmsNorm(head, layer.qNorm.data(), headDim, c.rmsNormEps, head);
                rotate(head, t);
            }
            const int position = start + t;
            for (int h = 0; h < c.kvHeadCount; ++h) {
                float *head = kt + size_t(h) * headDim;
                if (!layer.kNorm.empty())
                    rmsNorm(head, layer.kNorm.data(), headDim, c.rmsNormEps, head);
                rotate(head, t);
                for (int d = 0; d < headDim; ++d)
                    keys[keyIndex(position, h, d, c.kvHeadCount, headDim)] = head[d];
            }
            std::copy(vt, vt + kvSize, values + size_t(position) * kvSize);
        });

        // Causal attention of every (head, block of queries) over the cache;
        // one token's heads by the key head they share, a few at a time.
        if (count == 1) {
            // Enough pieces for every thread when the key heads alone are
            // too few (a head's result does not depend on the heads beside it).
            // One thread takes a key head's heads at once: its keys and values
            // come from memory once a step, and reading them is most of the
            // work.
            int pieceHeads = groupHeads;
            if (pool.size() > 1) {
                // Pieces for each key head: enough that none exceeds kDecodeHeads, and enough in
                // total to occupy the pool. With 32 heads, 8 key heads and 16 threads, wanted is
                // max(1, 2) = 2, so the groups of 4 are cut into pieces of 2 and give 16 items.
                const int wanted = std::max((groupHeads + kDecodeHeads - 1) / kDecodeHeads,
                                            (pool.size() + c.kvHeadCount - 1) / c.kvHeadCount);
                pieceHeads = (groupHeads + wanted - 1) / wanted;
            }
            const int pieces = (groupHeads + pieceHeads - 1) / pieceHeads;
            pool.parallelFor(c.kvHeadCount * pieces, 1, [&](int begin, int end) {
                for (int item = begin; item < end; ++item) {
                    // With 2 pieces of 2 heads and groups of 4, item 5 belongs to key head 2 and
                    // starts at head 2 * 4 + 1 * 2 = 10.
                    const int kvHead = item / pieces, first = kvHead * groupHeads + item % pieces * pieceHeads;
                    // The last piece of a group may be smaller: a group of 5 in pieces of 2 ends
                    // with a single head.
                    const int heads = std::min(pieceHeads, (kvHead + 1) * groupHeads - first);
                    attendBlock(kernels, q.data() + size_t(first) * headDim, headDim, keys, values, kvSize, c.kvHeadCount,
                                kvHead, headDim, start, 0, heads, attentionScale, attention.data() + size_t(first) * headDim,
                                headDim, true);
                }
            });
        } else {
            pool.parallelFor(c.headCount * queryBlocks, 1, [&](int begin, int end) {
                for (int item = begin; item < end; ++item) {
                    // An item is one head and one block of queries, and each writes its own part
                    // of attention.
                    const int h = item % c.headCount, block = item / c.headCount;
                    const int t0 = block * kQueryBlock, m = std::min(kQueryBlock, count - t0);
                    // The stride is qSize because the queries of one head lie a whole token apart;
                    // in the branch above, neighbouring heads are headDim apart. Head 5 in groups
                    // of 4 reads key head 1.
                    attendBlock(kernels, q.data() + size_t(h) * headDim, qSize, keys, values, kvSize, c.kvHeadCount,
                                h / groupHeads, headDim, start, t0, m, attentionScale,
                                attention.data() + size_t(h) * headDim, qSize);
                }
            });
        }
        // Mixes the results of the heads and brings them back to the hidden size, so that they can
        // be added to x.
        multiplyMatrix(kernels, layer.o.weight, attention.data(), count, projected.data(), pool);
        eachToken([&](int t) {
            float *xt = x.data() + size_t(t) * hidden;
            const float *pt = projected.data() + size_t(t) * hidden;
            addBiasRow(projected.data() + size_t(t) * hidden, layer.o.bias);
            for (int i = 0; i < hidden; ++i)
                xt[i] += pt[i];
            // Follows the addition in the same pass, since the feed-forward part must see the
            // state with the attention included.
            rmsNorm(xt, layer.postAttentionNorm.data(), hidden, c.rmsNormEps, normed.data() + size_t(t) * hidden);
        });
        // multiplyGated takes no biases, so it is kept for layers without them. Both branches must
        // leave the gated product in gate, which the down projection reads.
        if (count == 1 && layer.gate.bias.empty() && layer.up.bias.empty()) {
            multiplyGated(kernels, layer.gate.weight, layer.up.weight, normed.data(), gate.data(), up.data(), pool);
        } else {
            multiplyMatrices(kernels, {{&layer.gate.weight, gate.data()}, {&layer.up.weight, up.data()}}, normed.data(),
                             count, pool);
            eachToken([&](int t) {
                float *gt = gate.data() + size_t(t) * c.intermediateSize;
                float *ut = up.data() + size_t(t) * c.intermediateSize;
                addBiasRow(gt, layer.gate.bias);
                addBiasRow(ut, layer.up.bias);
                // The biases belong to the inputs of the activation and so have to be added first.
                kernels.swiglu(gt, ut, c.intermediateSize);
            });
        }
        multiplyMatrix(kernels, layer.down.weight, gate.data(), count, projected.data(), pool);
        eachToken([&](int t) {
            float *xt = x.data() + size_t(t) * hidden;
            const float *pt = projected.data() + size_t(t) * hidden;
            addBiasRow(projected.data() + size_t(t) * hidden, layer.down.bias);
            for (int i = 0; i < hidden; ++i)
                xt[i] += pt[i];
        });
    }
    // From here on the new cache entries count as part of the session. A step that returned
    // earlier did not reach this line.
    session.m_position = start + count;

    // The output product has a row for each vocabulary entry, so it is run only for the tokens
    // whose logits are wanted.
    const int first = allLogits ? 0 : count - 1;
    const int rows = count - first;
    // The wanted rows are packed from the start of normed, hence t - first, because the product
    // below reads them from there.
    for (int t = first; t < count; ++t)
        rmsNorm(x.data() + size_t(t) * hidden, m_finalNorm.data(), hidden, c.rmsNormEps,
                normed.data() + size_t(t - first) * hidden);
    // One row of vocabulary size for each wanted token, in token order.
    logits.resize(size_t(rows) * m_output.rows);
    multiplyMatrix(kernels, m_output, normed.data(), rows, logits.data(), pool);
    return std::nullopt;
}
