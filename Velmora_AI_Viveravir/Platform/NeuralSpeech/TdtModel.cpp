/*
 * Loads a speech model from its folder: reads the configuration, checks the tensors against it and
 * fills the weights. Most tensors are copied out as floats, while the encoder's large matrices
 * point into the source file until they are switched, on request, to an 8-bit copy read from the
 * folder or built here. The loader writes straight into the TdtModel, which must keep the files
 * and buffers that its matrices point to. Reading helpers note their first error in a shared
 * field, and run() looks at it once the weights are read.
 */
#include "TdtModel.h"

#include "FramePanel.h"
#include "Foundation/RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// 64 MiB, the limit for config.json and also for the header of the quantised copy.
constexpr qint64 kMaxConfigBytes = 64 << 20;
// The quantised copy's layout: 8 bits in groups of 64, the levels laid out
// for the encoder's panels.
constexpr const char *kQuantizedFormat = "q8g64p16";

// For error messages: the sizes 640 and 1024 give "[640, 1024]", and no sizes give "[]".
QString shapeText(const std::vector<int64_t> &shape)
{
    QStringList parts;
    for (int64_t d : shape)
        parts.append(QString::number(d));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// checkLayout() lets just these types through, which is what allows weightFormatOf() and element()
// to handle no others.
bool isFloatType(TensorType type)
{
    return type == TensorType::F32 || type == TensorType::F16 || type == TensorType::BF16;
}

WeightFormat weightFormatOf(TensorType type)
{
    switch (type) {
    case TensorType::F16:
        return WeightFormat::F16;
    case TensorType::BF16:
        return WeightFormat::BF16;
    default:
        return WeightFormat::F32;
    }
}

// Reads value i as a float: i = 3 starts at byte 12 for F32 and at byte 6 for the two 16-bit
// types. memcpy is used because the data need not be aligned for its type. A type other than F32
// and F16 is taken as BF16, so the type must have been checked first.
inline float element(TensorType type, const uint8_t *data, size_t i)
{
    if (type == TensorType::F32) {
        float f;
        std::memcpy(&f, data + 4 * i, 4);
        return f;
    }
    uint16_t h;
    std::memcpy(&h, data + 2 * i, 2);
    return type == TensorType::F16 ? halfToFloat(h) : bfloat16ToFloat(h);
}

// Identity of the source file that a quantised copy was made from: its size
// and time, and a hash of its header (every tensor's name, type, shape and
// place), so another model of the same size copied in with its time kept
// is not taken for it.
QString sourceIdentity(const SafetensorsFile &source)
{
    // The three parts are joined by colons. A source that is merely touched gets a new time and so
    // a new identity, which makes the loader build the copy again.
    const QFileInfo info(source.path());
    const QByteArray header = QCryptographicHash::hash(source.headerBytes(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("%1:%2:%3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(QString::fromLatin1(header));
}

// Reads just the JSON header of a safetensors file, so a stale copy can be turned down before the
// file is opened as a whole. A header without metadata gives an empty object, which then fails the
// caller's comparison; an unreadable file gives nullopt.
std::optional<QJsonObject> readSafetensorsMetadata(const QString &path)
{
    const RegularFile::Opened opened = RegularFile::open(path);
    if (opened.refusal)
        return std::nullopt;
    QFile file;
    // From here on the QFile closes the descriptor. When the open fails it has not taken it over,
    // so it is closed by hand below.
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return std::nullopt;
    }
    const QByteArray prefix = file.read(8);
    if (prefix.size() != 8)
        return std::nullopt;
    uint64_t length = 0;
    std::memcpy(&length, prefix.constData(), 8);
    // Eight bytes have been read by now, so the subtraction cannot wrap below zero. The check
    // comes before the read so that a wild length does not lead to a huge allocation.
    if (length > uint64_t(kMaxConfigBytes) || length > uint64_t(file.size()) - 8)
        return std::nullopt;
    const QJsonDocument header = QJsonDocument::fromJson(file.read(qint64(length)));
    if (!header.isObject())
        return std::nullopt;
    return header.object().value(QLatin1String("__metadata__")).toObject();
}

} // namespace

// Fills one TdtModel through a reference, so the model must outlive the loader. The order is that
// of run(): configuration, layout check, weights, then the optional quantisation. Several helpers
// index tensors by name and size without checking, and rely on the layout check having passed.
class TdtModelLoader
{
public:
    TdtModelLoader(TdtModel &model, const QString &folder, const TdtLoadOptions &options)
        : m(model), m_folder(folder), m_options(options)
    {
    }

    std::optional<SpeechRecognizerError> run();

private:
    // An encoder matrix: quantised, or used as stored.
    struct EncoderMatrix
    {
        // The tensor's name without its ending: ".weight" names it in the source, ".levels",
        // ".scales" and ".biases" in the quantised copy.
        std::string stem;
        TdtLinear *target;
    };

    std::optional<SpeechRecognizerError> checkHeader() const;
    std::vector<float> floats(const std::string &name);
    WeightMatrix sourceMatrix(const std::string &name);
    WeightMatrix ownedMatrix(const std::string &name);
    WeightMatrix halfMatrix(const std::string &name);
    TdtLinear encoderLinear(const std::string &stem, bool bias);
    // half: the matrix in half precision where its values allow.
    TdtLinear ownedLinear(const std::string &stem, bool half = false);
    void readWeights();
    std::optional<SpeechRecognizerError> quantizeEncoder();
    // Where one matrix lies in the quantised copy: per matrix the packed
    // levels, then the scales and biases of its groups (data-section offsets).
    struct PlannedMatrix
    {
        // Points into m_encoderMatrices, so that list must not grow or shrink while a plan is in
        // use.
        const EncoderMatrix *matrix;
        uint64_t levels, scales, biases;
    };
    // Quantises one matrix into the copy's data section; false when one of
    // its values is not a finite number.
    bool quantizeInto(const PlannedMatrix &p, uint8_t *data) const;
    // Runs the encoder from a copy that could not be written.
    void useQuantizedInMemory(std::vector<uint8_t> bytes, uint64_t dataStart, const std::vector<PlannedMatrix> &planned);
    bool useQuantizedFile(const QString &path, const QString &identity);
    std::optional<SpeechRecognizerError> checkFinite(const EncoderMatrix &matrix) const;

    SpeechRecognizerError nonFinite(const std::string &name) const
    {
        return speechError(QStringLiteral("The speech model's tensor %1 holds a value that is not a finite number.")
                               .arg(QString::fromStdString(name)));
    }

    TdtModel &m;
    QString m_folder;
    TdtLoadOptions m_options;
    // The first error met while reading. Later ones do not replace it, and reading goes on so that
    // the vectors keep their full size.
    std::optional<SpeechRecognizerError> m_error;
    // The targets point into the model's layers and subsampling weights; resizing m_layers after
    // this list is filled would leave them dangling.
    std::vector<EncoderMatrix> m_encoderMatrices;
};

namespace {

struct Expected
{
    std::string name;
    std::vector<int64_t> shape;
};

// Lists the tensors that the configuration calls for, with their exact shapes, outputs first.
// readWeights() takes its tensors by the same names, so a tensor added there must be added here
// too, or it would be read without having been checked.
std::vector<Expected> expectedTensors(const TdtModelConfig &c)
{
    const int64_t d = c.modelWidth, ch = c.subsamplingChannels, ff = c.feedForwardWidth;
    std::vector<Expected> e;
    const std::string pre = "encoder.pre_encode.";
    for (const char *conv : {"conv.0", "conv.2", "conv.5"}) {
        e.push_back({pre + conv + ".weight", {ch, 3, 3, 1}});
        e.push_back({pre + conv + ".bias", {ch}});
    }
    for (const char *conv : {"conv.3", "conv.6"}) {
        e.push_back({pre + conv + ".weight", {ch, 1, 1, ch}});
        e.push_back({pre + conv + ".bias", {ch}});
    }
    // The input width is the channels times the features left after subsampling: 256 channels with
    // 16 features need 4096 columns.
    e.push_back({pre + "out.weight", {d, ch * c.subsampledFeatures()}});
    e.push_back({pre + "out.bias", {d}});
    for (int i = 0; i < c.layerCount; ++i) {
        const std::string p = "encoder.layers." + std::to_string(i) + ".";
        for (const char *norm : {"norm_feed_forward1", "norm_self_att", "norm_conv", "norm_feed_forward2", "norm_out"}) {
            e.push_back({p + norm + ".weight", {d}});
            e.push_back({p + norm + ".bias", {d}});
        }
        const std::vector<std::pair<std::string, std::vector<int64_t>>> linears = {
            {"feed_forward1.linear1", {ff, d}}, {"feed_forward1.linear2", {d, ff}},
            {"feed_forward2.linear1", {ff, d}}, {"feed_forward2.linear2", {d, ff}},
            {"self_attn.linear_q", {d, d}},     {"self_attn.linear_k", {d, d}},
            {"self_attn.linear_v", {d, d}},     {"self_attn.linear_out", {d, d}}};
        // Sizes are outputs by inputs, so the bias has the length of the first: {ff, d} goes with
        // a bias of ff values.
        for (const auto &[name, shape] : linears) {
            e.push_back({p + name + ".weight", shape});
            if (c.useBias)
                e.push_back({p + name + ".bias", {shape[0]}});
        }
        // The position projection has no bias, whatever useBias says; readWeights() asks for none
        // either.
        e.push_back({p + "self_attn.linear_pos.weight", {d, d}});
        e.push_back({p + "self_attn.pos_bias_u", {c.headCount, c.headWidth()}});
        e.push_back({p + "self_attn.pos_bias_v", {c.headCount, c.headWidth()}});
        e.push_back({p + "conv.pointwise_conv1.weight", {2 * d, 1, d}});
        e.push_back({p + "conv.depthwise_conv.weight", {d, c.convKernel, 1}});
        e.push_back({p + "conv.pointwise_conv2.weight", {d, 1, d}});
        if (c.useBias) {
            e.push_back({p + "conv.pointwise_conv1.bias", {2 * d}});
            e.push_back({p + "conv.depthwise_conv.bias", {d}});
            e.push_back({p + "conv.pointwise_conv2.bias", {d}});
        }
        // The batch norm's four vectors are needed with or without useBias, since they are folded
        // into one scale and one shift per channel.
        for (const char *bn : {"weight", "bias", "running_mean", "running_var"})
            e.push_back({p + "conv.batch_norm." + bn, {d}});
    }
    const int64_t P = c.predictionWidth, J = c.jointWidth, outputs = c.tokenOutputs();
    // One row per token with the blank's row last; readWeights() clears that last row.
    e.push_back({"decoder.prediction.embed.weight", {outputs, P}});
    for (int l = 0; l < c.predictionLayers; ++l) {
        const std::string p = "decoder.prediction.dec_rnn.lstm." + std::to_string(l) + ".";
        // Four gates of P rows each are stacked in one matrix, in the order in which
        // TdtPrediction::step() takes them apart. With P = 640 that makes 2560 rows.
        e.push_back({p + "Wx", {4 * P, P}});
        e.push_back({p + "Wh", {4 * P, P}});
        e.push_back({p + "bias", {4 * P}});
    }
    e.push_back({"joint.enc.weight", {J, d}});
    e.push_back({"joint.enc.bias", {J}});
    e.push_back({"joint.pred.weight", {J, P}});
    e.push_back({"joint.pred.bias", {J}});
    e.push_back({"joint.joint_net.2.weight", {c.jointOutputs(), J}});
    e.push_back({"joint.joint_net.2.bias", {c.jointOutputs()}});
    return e;
}

} // namespace

// Needs just a configuration and a table of tensors, no weight data. Stops at the first tensor
// that is absent, is not of a float type or has another shape; tensors beyond the expected ones
// are ignored.
std::optional<SpeechRecognizerError> TdtModel::checkLayout(const TdtModelConfig &config,
                                                           const std::map<std::string, SafetensorsEntry> &tensors)
{
    for (const Expected &e : expectedTensors(config)) {
        const QString name = QString::fromStdString(e.name);
        const auto it = tensors.find(e.name);
        if (it == tensors.end())
            return speechError(QStringLiteral("The speech model lacks the tensor %1.").arg(name));
        if (!isFloatType(it->second.type))
            return speechError(QStringLiteral("The speech model's tensor %1 is stored as %2; F32, F16 or BF16 is needed.")
                                   .arg(name, QLatin1String(tensorTypeName(it->second.type))));
        if (it->second.shape != e.shape)
            return speechError(QStringLiteral("The speech model's tensor %1 has the shape %2 where its configuration needs %3.")
                                   .arg(name, shapeText(it->second.shape), shapeText(e.shape)));
    }
    return std::nullopt;
}

std::optional<SpeechRecognizerError> TdtModelLoader::checkHeader() const
{
    return TdtModel::checkLayout(m.m_config, m.m_source->header().tensors);
}

// Copies a tensor out as single precision, whatever float type it is stored in: 4096 bytes of F16
// become 2048 floats. A value that is not finite sets m_error but stays in the result, so the
// caller must have m_error checked before the weights are used.
std::vector<float> TdtModelLoader::floats(const std::string &name)
{
    const TensorView view = m.m_source->tensor(name);
    const size_t count = view.byteCount / size_t(tensorTypeSize(view.type));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        out[i] = element(view.type, view.data, i);
        if (!std::isfinite(out[i]) && !m_error)
            m_error = nonFinite(name);
    }
    return out;
}

// Makes a view without copying: the data pointer leads into the source file, which must stay open
// as long as the matrix is used. Taking the first and last sizes turns a convolution of kernel
// size 1 into a plain matrix: {2048, 1, 1024} becomes 2048 rows by 1024 columns.
WeightMatrix TdtModelLoader::sourceMatrix(const std::string &name)
{
    const TensorView view = m.m_source->tensor(name);
    WeightMatrix w;
    w.format = weightFormatOf(view.type);
    w.rows = int(view.shape.front());
    w.cols = int(view.shape.back());
    w.data = view.data;
    return w;
}

// Copies the values into the model and points the matrix at the copy, so it no longer depends on
// the source. The pointer leads to the inner vector's buffer, which stays in place when m_owned
// grows and moves its vectors.
WeightMatrix TdtModelLoader::ownedMatrix(const std::string &name)
{
    WeightMatrix w = sourceMatrix(name);
    m.m_owned.push_back(floats(name));
    w.format = WeightFormat::F32;
    w.data = reinterpret_cast<const uint8_t *>(m.m_owned.back().data());
    return w;
}

WeightMatrix TdtModelLoader::halfMatrix(const std::string &name)
{
    WeightMatrix w = ownedMatrix(name);
    // This reference ends with the pop_back() below, so the values must be converted before it.
    const std::vector<float> &values = m.m_owned.back();
    // The largest finite half is 65504; a value that would round past it
    // keeps the whole matrix in single precision.
    if (std::any_of(values.begin(), values.end(), [](float v) { return !(std::fabs(v) < 65520.0f); }))
        return w;
    // 65520 lies halfway between 65504 and 65536, so a value of 65519 still rounds down to a
    // finite half. The negated comparison also catches NaN, which leaves such a matrix in single
    // precision.
    std::vector<uint16_t> half(values.size());
    std::transform(values.begin(), values.end(), half.begin(), floatToHalf);
    m.m_owned.pop_back();
    m.m_ownedHalf.push_back(std::move(half));
    w.format = WeightFormat::F16;
    w.data = reinterpret_cast<const uint8_t *>(m.m_ownedHalf.back().data());
    return w;
}

// The weight stays in the source file and has not been tested for finite values yet; checkFinite()
// or quantizeInto() does that later. The bias is copied and tested at once.
TdtLinear TdtModelLoader::encoderLinear(const std::string &stem, bool bias)
{
    TdtLinear linear;
    linear.weight = sourceMatrix(stem + ".weight");
    if (bias)
        linear.bias = floats(stem + ".bias");
    return linear;
}

// Both parts are copied into the model, so layers read this way do not keep the source file open.
// The bias is read without a condition, as expectedTensors() demands it for these layers.
TdtLinear TdtModelLoader::ownedLinear(const std::string &stem, bool half)
{
    TdtLinear linear;
    linear.weight = half ? halfMatrix(stem + ".weight") : ownedMatrix(stem + ".weight");
    linear.bias = floats(stem + ".bias");
    return linear;
}

// Runs after the layout check and fills the model's weights, listing the encoder matrices for
// quantisation on the way. Errors go to m_error, so the caller must look at it before using the
// result.
void TdtModelLoader::readWeights()
{
    const TdtModelConfig &c = m.m_config;
    const std::string pre = "encoder.pre_encode.";
    TdtSubsamplingWeights &s = m.m_subsampling;
    s.conv0 = floats(pre + "conv.0.weight");
    s.conv0Bias = floats(pre + "conv.0.bias");
    s.depthwise1 = floats(pre + "conv.2.weight");
    s.depthwise1Bias = floats(pre + "conv.2.bias");
    // The kernel is 1 by 1 here, so the convolution is a matrix product over the channels and is
    // kept as a linear layer.
    s.pointwise1 = ownedLinear(pre + "conv.3");
    s.depthwise2 = floats(pre + "conv.5.weight");
    s.depthwise2Bias = floats(pre + "conv.5.bias");
    s.pointwise2 = ownedLinear(pre + "conv.6");
    s.out = encoderLinear(pre + "out", true);

    // Sized once before the loop, because the list of encoder matrices takes addresses inside
    // these layers.
    m.m_layers.resize(size_t(c.layerCount));
    for (int i = 0; i < c.layerCount; ++i) {
        const std::string p = "encoder.layers." + std::to_string(i) + ".";
        TdtConformerLayer &l = m.m_layers[size_t(i)];
        l.ff1NormWeight = floats(p + "norm_feed_forward1.weight");
        l.ff1NormBias = floats(p + "norm_feed_forward1.bias");
        l.attentionNormWeight = floats(p + "norm_self_att.weight");
        l.attentionNormBias = floats(p + "norm_self_att.bias");
        l.convNormWeight = floats(p + "norm_conv.weight");
        l.convNormBias = floats(p + "norm_conv.bias");
        l.ff2NormWeight = floats(p + "norm_feed_forward2.weight");
        l.ff2NormBias = floats(p + "norm_feed_forward2.bias");
        l.outNormWeight = floats(p + "norm_out.weight");
        l.outNormBias = floats(p + "norm_out.bias");
        l.ff1Up = encoderLinear(p + "feed_forward1.linear1", c.useBias);
        l.ff1Down = encoderLinear(p + "feed_forward1.linear2", c.useBias);
        l.ff2Up = encoderLinear(p + "feed_forward2.linear1", c.useBias);
        l.ff2Down = encoderLinear(p + "feed_forward2.linear2", c.useBias);
        l.query = encoderLinear(p + "self_attn.linear_q", c.useBias);
        l.key = encoderLinear(p + "self_attn.linear_k", c.useBias);
        l.value = encoderLinear(p + "self_attn.linear_v", c.useBias);
        l.output = encoderLinear(p + "self_attn.linear_out", c.useBias);
        l.position = encoderLinear(p + "self_attn.linear_pos", false);
        l.biasU = floats(p + "self_attn.pos_bias_u");
        l.biasV = floats(p + "self_attn.pos_bias_v");
        l.pointwise1 = encoderLinear(p + "conv.pointwise_conv1", c.useBias);
        l.pointwise2 = encoderLinear(p + "conv.pointwise_conv2", c.useBias);
        l.depthwise = floats(p + "conv.depthwise_conv.weight");
        // Without a stored bias zeros stand in, so the folding below needs no second form.
        const std::vector<float> depthwiseBias =
            c.useBias ? floats(p + "conv.depthwise_conv.bias") : std::vector<float>(size_t(c.modelWidth), 0.0f);
        const std::vector<float> w = floats(p + "conv.batch_norm.weight"), b = floats(p + "conv.batch_norm.bias");
        const std::vector<float> mean = floats(p + "conv.batch_norm.running_mean");
        const std::vector<float> var = floats(p + "conv.batch_norm.running_var");
        // The batch norm uses its stored mean and variance, so it is a fixed scale and shift per
        // channel. The depthwise bias is folded in as well, and so is not stored on its own.
        l.convScale.resize(size_t(c.modelWidth));
        l.convShift.resize(size_t(c.modelWidth));
        for (size_t k = 0; k < size_t(c.modelWidth); ++k) {
            // Written as a negation so that a NaN variance is caught along with a negative one.
            if (!(var[k] >= 0) && !m_error)
                m_error = speechError(QStringLiteral("The speech model's tensor %1 holds a negative variance.")
                                          .arg(QString::fromStdString(p + "conv.batch_norm.running_var")));
            // The small constant keeps the divisor above zero when the variance is 0. With w = 2
            // and a variance of 4 the scale is about 1; with b = 1, a depthwise bias of 0.5 and a
            // mean of 0.25 the shift is then about 1.25.
            const double scale = double(w[k]) / std::sqrt(std::max(0.0, double(var[k])) + 1e-5);
            l.convScale[k] = float(scale);
            l.convShift[k] = float(double(b[k]) + (double(depthwiseBias[k]) - double(mean[k])) * scale);
        }
        // Each stem must go with the layer read from it above: quantizeInto() finds the values by
        // stem but writes the result to the target.
        for (auto &[stem, linear] : std::initializer_list<std::pair<const char *, TdtLinear *>>{
                 {"feed_forward1.linear1", &l.ff1Up}, {"feed_forward1.linear2", &l.ff1Down},
                 {"feed_forward2.linear1", &l.ff2Up}, {"feed_forward2.linear2", &l.ff2Down},
                 {"self_attn.linear_q", &l.query},    {"self_attn.linear_k", &l.key},
                 {"self_attn.linear_v", &l.value},    {"self_attn.linear_out", &l.output},
                 {"self_attn.linear_pos", &l.position}, {"conv.pointwise_conv1", &l.pointwise1},
                 {"conv.pointwise_conv2", &l.pointwise2}})
            m_encoderMatrices.push_back({p + stem, linear});
    }
    // Done after the loop, and before a plan takes pointers to the entries, since inserting at the
    // front moves them.
    m_encoderMatrices.insert(m_encoderMatrices.begin(), EncoderMatrix{pre + "out", &s.out});

    TdtPredictionWeights &pr = m.m_prediction;
    pr.embedding = floats("decoder.prediction.embed.weight");
    // The blank is the padding entry: it embeds as zeros whatever is stored.
    std::fill(pr.embedding.end() - c.predictionWidth, pr.embedding.end(), 0.0f);
    pr.layers.resize(size_t(c.predictionLayers));
    for (int l = 0; l < c.predictionLayers; ++l) {
        const std::string p = "decoder.prediction.dec_rnn.lstm." + std::to_string(l) + ".";
        // These matrices are used again for each token fed to the prediction network, so they are
        // kept small where half precision allows it.
        pr.layers[size_t(l)].input.weight = halfMatrix(p + "Wx");
        pr.layers[size_t(l)].input.bias = floats(p + "bias");
        pr.layers[size_t(l)].hidden = halfMatrix(p + "Wh");
    }
    // The encoder's projection runs once over all frames; it keeps its precision.
    m.m_joint.encoder = ownedLinear("joint.enc");
    m.m_joint.prediction = ownedLinear("joint.pred", true);
    m.m_joint.output = ownedLinear("joint.joint_net.2", true);
}

// Tests an encoder matrix that will be used as stored, reading it straight from the source in
// blocks of rows shared out over the pool.
std::optional<SpeechRecognizerError> TdtModelLoader::checkFinite(const EncoderMatrix &matrix) const
{
    const TensorView view = m.m_source->tensor(matrix.stem + ".weight");
    const int rows = int(view.shape.front());
    const size_t cols = size_t(view.shape.back());
    std::atomic<bool> bad{false};
    m.m_pool->parallelFor(rows, 16, [&](int r0, int r1) {
        // The flag is a hint here to stop the other workers early, so a relaxed read is enough; a
        // worker that sees it late merely tests another row.
        for (int r = r0; r < r1 && !bad.load(std::memory_order_relaxed); ++r)
            for (size_t j = 0; j < cols; ++j)
                if (!std::isfinite(element(view.type, view.data, size_t(r) * cols + j))) {
                    bad = true;
                    break;
                }
    });
    if (bad)
        return nonFinite(matrix.stem + ".weight");
    return std::nullopt;
}

// Switches the encoder to an existing copy, or returns false and leaves the matrices as they were.
// New matrices are gathered in a list first and put in place once the whole copy has passed, so a
// copy that fails halfway does not leave a mix of two sources.
bool TdtModelLoader::useQuantizedFile(const QString &path, const QString &identity)
{
    // Checks identity and layout name first. If the layout changes, kQuantizedFormat must change
    // with it, or an old copy would be read with its levels in the wrong places.
    const auto metadata = readSafetensorsMetadata(path);
    if (!metadata || metadata->value(QLatin1String("source")).toString() != identity
        || metadata->value(QLatin1String("format")).toString() != QLatin1String(kQuantizedFormat))
        return false;
    auto opened = SafetensorsFile::open(path);
    if (errorOf(opened))
        return false;
    auto file = std::get<std::shared_ptr<SafetensorsFile>>(opened);
    std::vector<TdtLinear> matrices;
    for (const EncoderMatrix &matrix : m_encoderMatrices) {
        const WeightMatrix &w = matrix.target->weight;
        // Groups must fill a row exactly. With groups of 64, 1024 columns make 16 groups, while
        // 1000 columns do not divide and the matrix stays as stored. quantizeEncoder() applies the
        // same test, so both agree on which matrices the copy holds.
        if (w.cols % TdtModel::kQuantizationGroup != 0) {
            matrices.push_back(*matrix.target);
            continue;
        }
        const int groups = w.cols / TdtModel::kQuantizationGroup;
        const std::string names[3] = {matrix.stem + ".levels", matrix.stem + ".scales", matrix.stem + ".biases"};
        // Rounds up, so a last tile that is partly filled still counts: with 16 rows to a tile, 33
        // rows need 3 tiles.
        const int64_t tiles = (w.rows + kPanelLevelRows - 1) / kPanelLevelRows;
        const std::vector<int64_t> shapes[3] = {{tiles, w.cols, kPanelLevelRows}, {w.rows, groups}, {w.rows, groups}};
        const TensorType types[3] = {TensorType::U8, TensorType::F32, TensorType::F32};
        for (int k = 0; k < 3; ++k) {
            if (!file->contains(names[k]))
                return false;
            const TensorView v = file->tensor(names[k]);
            // The pointers taken below carry no length, so type and shape must match exactly or
            // later reads could run past the tensor.
            if (v.type != types[k] || v.shape != shapes[k])
                return false;
        }
        WeightMatrix q;
        q.format = WeightFormat::Affine8;
        q.rows = w.rows;
        q.cols = w.cols;
        q.groupSize = TdtModel::kQuantizationGroup;
        q.scaleFormat = ScaleFormat::F32;
        // The levels are laid out in tiles rather than row by row, so they go into
        // TdtLinear::levels and the usual data pointer stays null.
        q.data = nullptr;
        q.scales = file->tensor(names[1]).data;
        q.biases = file->tensor(names[2]).data;
        // A byte level is finite whatever its value, so testing the scales and biases is enough to
        // keep NaN and infinity out of the encoder.
        for (const uint8_t *p : {q.scales, q.biases})
            for (size_t i = 0; i < size_t(q.rows) * size_t(groups); ++i) {
                float f;
                std::memcpy(&f, p + 4 * i, 4);
                if (!std::isfinite(f))
                    return false;
            }
        TdtLinear laidOut = *matrix.target;
        laidOut.weight = q;
        laidOut.levels = file->tensor(names[0]).data;
        matrices.push_back(std::move(laidOut));
    }
    for (size_t i = 0; i < m_encoderMatrices.size(); ++i) {
        m_encoderMatrices[i].target->weight = matrices[i].weight;
        m_encoderMatrices[i].target->levels = matrices[i].levels;
    }
    // Holding the file in the model keeps the pointers set above valid.
    m.m_quantized = file;
    m.m_quantizedPath = path;
    return true;
}

// Tries the copy in the folder first and builds a new one when that is absent, stale or does not
// fit. A new copy is built in memory, written out and then opened again from disk; if the writing
// or the opening fails, the encoder runs from the memory instead, so a folder that cannot be
// written does not stop the load. An error comes back just for weights that are not finite.
std::optional<SpeechRecognizerError> TdtModelLoader::quantizeEncoder()
{
    const QString path = QDir(m_folder).filePath(TdtModel::quantizedFileName());
    const QString identity = sourceIdentity(*m.m_source);
    // The copy is the folder's own plain file: a link there (even a dangling
    // one) would carry the read, and the write below, out of the folder.
    const QFileInfo copyInfo(path);
    const QString canonicalFolder = QFileInfo(m_folder).canonicalFilePath();
    // Three things must hold: the path is no link, the folder resolves to a real place, and a copy
    // that exists resolves to a file directly in that folder. An absent copy passes, as there is
    // nothing to resolve yet.
    const bool confined = !copyInfo.isSymLink() && !canonicalFolder.isEmpty()
                          && (!copyInfo.exists() || QFileInfo(copyInfo.canonicalFilePath()).absolutePath() == canonicalFolder);
    if (!confined)
        QFile::remove(path); // the link alone, never what it points to
    else if (copyInfo.exists() && useQuantizedFile(path, identity))
        return std::nullopt;

    // Lay the copy out as a safetensors file.
    std::vector<PlannedMatrix> planned;
    QJsonObject header;
    uint64_t offset = 0;
    // Adds one tensor to the header right after the previous one and returns where it begins,
    // counted from the start of the data section. Calls of 100 and 40 bytes return 0 and 100 and
    // leave offset at 140.
    auto add = [&](const std::string &name, const char *dtype, std::vector<int64_t> shape, uint64_t bytes) {
        QJsonArray dims;
        for (int64_t d : shape)
            dims.append(double(d));
        header[QString::fromStdString(name)] = QJsonObject{
            {QStringLiteral("dtype"), QLatin1String(dtype)},
            {QStringLiteral("shape"), dims},
            {QStringLiteral("data_offsets"), QJsonArray{double(offset), double(offset + bytes)}}};
        const uint64_t begin = offset;
        offset += bytes;
        return begin;
    };
    for (const EncoderMatrix &matrix : m_encoderMatrices) {
        const WeightMatrix &w = matrix.target->weight;
        if (w.cols % TdtModel::kQuantizationGroup != 0) {
            // quantizeInto() will not see this matrix, so its values are tested here.
            if (auto error = checkFinite(matrix))
                return error;
            continue; // stays as stored
        }
        const int groups = w.cols / TdtModel::kQuantizationGroup;
        PlannedMatrix p{&matrix, 0, 0, 0};
        const int64_t tiles = (w.rows + kPanelLevelRows - 1) / kPanelLevelRows;
        // The shape counts whole tiles, and its product is the number of level bytes. Rows missing
        // from the last tile are left as the zeros that the buffer starts with.
        p.levels = add(matrix.stem + ".levels", "U8", {tiles, w.cols, kPanelLevelRows}, panelLevelBytes(w.rows, w.cols));
        // One float per row and group: 1024 rows with 16 groups take 65536 bytes, and the biases
        // below take the same.
        p.scales = add(matrix.stem + ".scales", "F32", {w.rows, groups}, uint64_t(w.rows) * uint64_t(groups) * 4);
        p.biases = add(matrix.stem + ".biases", "F32", {w.rows, groups}, uint64_t(w.rows) * uint64_t(groups) * 4);
        planned.push_back(p);
    }
    header[QStringLiteral("__metadata__")] =
        QJsonObject{{QStringLiteral("format"), QLatin1String(kQuantizedFormat)}, {QStringLiteral("source"), identity}};
    // JSON allows trailing spaces, so they pad the header to a multiple of 8. A text of 1001 bytes
    // grows to 1008 and the data starts at byte 1016, which keeps the section aligned for the
    // floats written into it.
    QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
    while (json.size() % 8 != 0)
        json += ' ';
    const uint64_t dataStart = 8 + uint64_t(json.size());
    // Header and data share one buffer, so the same bytes serve for the file and for running from
    // memory.
    std::vector<uint8_t> bytes(size_t(dataStart + offset));
    const uint64_t length = uint64_t(json.size());
    std::memcpy(bytes.data(), &length, 8);
    std::memcpy(bytes.data() + 8, json.constData(), size_t(json.size()));

    // Runs before the file is opened for writing, so a model with bad values leaves no copy
    // behind.
    for (const PlannedMatrix &p : planned)
        if (!quantizeInto(p, bytes.data() + dataStart))
            return nonFinite(p.matrix->stem + ".weight");

    // QSaveFile writes to a temporary file and renames it on commit(). A write that is cut short
    // therefore does not leave a partial copy under this name.
    QSaveFile out(path);
    // Unbuffered, so a full disk fails the write: commit() would not see a
    // failed flush and would put a short copy in place.
    const bool written = !QFileInfo(path).isSymLink() && out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && out.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size())
        && out.commit();
    // A copy in the layout of earlier versions is of no further use.
    if (written)
        QFile::remove(QDir(m_folder).filePath(QStringLiteral("encoder-q8g64.safetensors")));
    // Reading the copy back lets the large buffer be freed on return, and puts the new file
    // through the same checks as one found at the start.
    if (written && useQuantizedFile(path, identity))
        return std::nullopt;
    useQuantizedInMemory(std::move(bytes), dataStart, planned);
    return std::nullopt;
}

// Each group of inputs in a row gets its own scale and bias, and a level stands for level * scale
// + bias. Rows are shared out over the pool; rows of one tile lie interleaved, but each writes to
// its own bytes, so the workers do not collide.
bool TdtModelLoader::quantizeInto(const PlannedMatrix &p, uint8_t *data) const
{
    const WeightMatrix &w = p.matrix->target->weight;
    const TensorView view = m.m_source->tensor(p.matrix->stem + ".weight");
    const int groups = w.cols / TdtModel::kQuantizationGroup;
    uint8_t *q = data + p.levels;
    float *scales = reinterpret_cast<float *>(data + p.scales);
    float *biases = reinterpret_cast<float *>(data + p.biases);
    std::atomic<bool> bad{false};
    m.m_pool->parallelFor(w.rows, 8, [&](int r0, int r1) {
        float values[TdtModel::kQuantizationGroup];
        for (int r = r0; r < r1; ++r)
            for (int g = 0; g < groups; ++g) {
                const size_t base = size_t(r) * size_t(w.cols) + size_t(g) * TdtModel::kQuantizationGroup;
                float low = INFINITY, high = -INFINITY;
                for (int j = 0; j < TdtModel::kQuantizationGroup; ++j) {
                    values[j] = element(view.type, view.data, base + size_t(j));
                    // The loop goes on after a bad value; the false result makes the caller drop
                    // the whole buffer.
                    if (!std::isfinite(values[j]))
                        bad = true;
                    low = std::min(low, values[j]);
                    high = std::max(high, values[j]);
                }
                // A group from -1.0 to 1.55 has scale 0.01, so 0.27 becomes level 127 and reads
                // back as 0.27. When the values of a group are equal, scale and levels are 0 and
                // the bias alone carries the value, which also avoids dividing by zero.
                const float scale = high > low ? (high - low) / 255.0f : 0.0f;
                const float inverse = scale > 0 ? 1.0f / scale : 0.0f;
                // Row r's level of input k at byte (tile * cols + k) * tile rows + r % tile rows.
                uint8_t *levels = q + size_t(r / kPanelLevelRows) * size_t(w.cols) * kPanelLevelRows
                                  + size_t(g) * TdtModel::kQuantizationGroup * kPanelLevelRows
                                  + size_t(r % kPanelLevelRows);
                // Neighbouring inputs of a row lie one tile's rows apart, hence the stride. The
                // clamp keeps a result that rounding pushed past an end from wrapping round in the
                // byte.
                for (int j = 0; j < TdtModel::kQuantizationGroup; ++j)
                    levels[size_t(j) * kPanelLevelRows] =
                        uint8_t(std::clamp(std::lround((values[j] - low) * inverse), 0L, 255L));
                scales[size_t(r) * size_t(groups) + size_t(g)] = scale;
                biases[size_t(r) * size_t(groups) + size_t(g)] = low;
            }
    });
    return !bad;
}

// The buffer moves into the model first and the pointers are taken from there, so they live as
// long as the model. Rows and columns stay as they were; matrices that are not in the plan still
// point into the source.
void TdtModelLoader::useQuantizedInMemory(std::vector<uint8_t> bytes, uint64_t dataStart,
                                          const std::vector<PlannedMatrix> &planned)
{
    m.m_quantizedInMemory = std::move(bytes);
    const uint8_t *base = m.m_quantizedInMemory.data() + dataStart;
    for (const PlannedMatrix &p : planned) {
        WeightMatrix &w = p.matrix->target->weight;
        w.format = WeightFormat::Affine8;
        w.groupSize = TdtModel::kQuantizationGroup;
        w.scaleFormat = ScaleFormat::F32;
        w.data = nullptr;
        p.matrix->target->levels = base + p.levels;
        w.scales = base + p.scales;
        w.biases = base + p.biases;
    }
}

// Runs the load in the order the steps depend on: the configuration decides the expected layout,
// the layout must hold before tensors are read by name, and the encoder matrices must be listed
// before they are quantised or tested. Returns nullopt on success.
std::optional<SpeechRecognizerError> TdtModelLoader::run()
{
    const RegularFile::Contents configFile = RegularFile::read(QDir(m_folder).filePath(QStringLiteral("config.json")), kMaxConfigBytes);
    if (configFile.refusal == RegularFile::Refusal::tooLarge)
        return speechError(QStringLiteral("The speech model's config.json is too large."));
    if (configFile.refusal == RegularFile::Refusal::notRegular)
        return speechError(QStringLiteral("The speech model's config.json is not a regular file."));
    if (configFile.refusal)
        return speechError(QStringLiteral("The speech model folder has no readable config.json."));
    auto config = TdtModelConfig::fromJson(configFile.bytes);
    if (auto *error = std::get_if<SpeechRecognizerError>(&config))
        return *error;
    m.m_config = std::get<TdtModelConfig>(std::move(config));

    auto source = SafetensorsFile::open(QDir(m_folder).filePath(QStringLiteral("model.safetensors")));
    if (const LanguageModelError *error = errorOf(source))
        return speechError(QStringLiteral("The speech model's weights could not be read: %1").arg(error->description));
    m.m_source = std::get<std::shared_ptr<SafetensorsFile>>(source);
    // A configuration that does not say whether the blocks' layers have
    // biases: the first block's weights tell.
    if (!m.m_config.useBiasStated)
        m.m_config.useBias = m.m_source->contains("encoder.layers.0.feed_forward1.linear1.bias");
    // Comes after useBias is settled, because that decides which bias tensors are expected.
    if (auto error = checkHeader())
        return error;
    readWeights();
    // The reading helpers return values rather than errors, so this is where a bad value found by
    // them ends the load.
    if (m_error)
        return m_error;

    bool sourceNeeded = false;
    if (m_options.quantizeEncoder) {
        if (auto error = quantizeEncoder())
            return error;
        // A matrix whose columns do not fill whole groups still points into the source file; a
        // single one is enough to keep that file open.
        for (const EncoderMatrix &matrix : m_encoderMatrices)
            sourceNeeded = sourceNeeded || matrix.target->weight.format != WeightFormat::Affine8;
    } else {
        // Without quantisation the encoder's matrices have not been tested yet, so each is tested
        // here before the model is handed out.
        for (const EncoderMatrix &matrix : m_encoderMatrices)
            if (auto error = checkFinite(matrix))
                return error;
        sourceNeeded = true;
    }
    // Everything else was copied out: drop the float file's mapping.
    if (!sourceNeeded)
        m.m_source.reset();
    return std::nullopt;
}

// Drops the kept positions, so that they are projected again with the new kernels rather than
// mixed with results of the old ones.
void TdtModel::setKernels(const MatrixKernels &kernels)
{
    m_kernels = &kernels;
    std::lock_guard<std::mutex> lock(m_positionsMutex);
    m_positions.reset();
}

// Returns a shared pointer copied under the lock, so the caller's positions stay alive even if a
// longer set replaces them meanwhile. It is null until a set has been kept.
std::shared_ptr<const TdtProjectedPositions> TdtModel::projectedPositions() const
{
    std::lock_guard<std::mutex> lock(m_positionsMutex);
    return m_positions;
}

// Keeps the longest set seen: with 200 frames held, a set of 150 is ignored and one of 300 takes
// its place. A null or equally long set changes nothing. The comparison and the swap share one
// lock, so a shorter set from another thread cannot slip in between.
void TdtModel::keepProjectedPositions(std::shared_ptr<const TdtProjectedPositions> positions) const
{
    std::lock_guard<std::mutex> lock(m_positionsMutex);
    if (positions && (!m_positions || positions->frames > m_positions->frames))
        m_positions = std::move(positions);
}

std::shared_ptr<ThreadPool> TdtModel::makePool(int threads)
{
    return std::make_shared<ThreadPool>(threads, std::chrono::microseconds(kPoolSpinMicroseconds));
}

SpeechResult<std::shared_ptr<TdtModel>> TdtModel::load(const QString &folder, std::shared_ptr<ThreadPool> pool,
                                                       const TdtLoadOptions &options)
{
    std::shared_ptr<TdtModel> model(new TdtModel);
    // The pool must be set before the loader runs, since testing and quantising the matrices use
    // it. A caller that passes none gets a new pool for this model.
    model->m_pool = pool ? std::move(pool) : makePool(0);
    TdtModelLoader loader(*model, folder, options);
    // On failure the partly filled model is released here and the caller gets just the error.
    if (auto error = loader.run())
        return *error;
    return model;
}
