/*
 * Turns the bytes of a config.json into a TdtModelConfig, or into an error that names the first
 * setting it cannot accept. The sections are read in a fixed order, because later checks lean on
 * values already accepted: the sample rate sizes the window and hop, the mel count bounds the
 * encoder's input, and the vocabulary and durations settle the output counts the joint must state.
 * Whole numbers go through one range-checking reader, while the front end's fixed settings are
 * compared with the single value supported. The configuration is returned only after the last
 * check, so a caller gets a complete one or none.
 */
#include "TdtModelConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Bounds of what this recogniser runs: far above the published models and
// low enough that width x width and frames x width stay inside an int.
constexpr int kMaxWidth = 16384;
constexpr int kMaxLayers = 256;
constexpr int kMaxVocabulary = 1 << 18;

// The result converts into the SpeechResult that fromJson returns, so a failed check can return it
// directly.
SpeechRecognizerError invalid(const QString &what)
{
    return speechError(QStringLiteral("The speech model's configuration is not usable: %1").arg(what));
}

// A whole number in [low, high] at json[key], or fallback when absent and a fallback is given.
bool readInt(const QJsonObject &json, const char *key, int low, int high, int &out, std::optional<int> fallback = {})
{
    // A missing key reads as undefined and a written null as null; both take the fallback, and
    // without one both make the key required. On failure out keeps its former value.
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        if (!fallback)
            return false;
        out = *fallback;
        return true;
    }
    // A number written as a string, such as "512", is refused even when a fallback exists.
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The range is tested before the conversion below, so the cast to int cannot overflow. 8.0
    // passes as 8, while 8.5 differs from its floor and fails.
    if (!(d >= low && d <= high) || std::floor(d) != d)
        return false;
    out = int(d);
    return true;
}

// For "encoder" and "n_heads" this gives "encoder.n_heads is missing or out of range.", which
// invalid() then puts after its own prefix.
QString field(const char *section, const char *key)
{
    return QStringLiteral("%1.%2 is missing or out of range.").arg(QLatin1String(section), QLatin1String(key));
}

// The filterbank settings the front end computes, each as the training
// framework reads it when the key is absent: a Hann window, pre-emphasis by
// 0.97, the power spectrum, Slaney-normalised mel filters from 0 Hz to the
// Nyquist frequency, and the logarithm guarded by adding 2^-24; one frame at
// a time. Dither and padding to a multiple of frames change nothing a
// trained model hears. Anything else is named, not computed otherwise.
std::optional<QString> unsupportedFrontEndSetting(const QJsonObject &pre, int sampleRate)
{
    // An absent key never differs, but a written null does, unlike in readInt. Numbers match
    // within 1e-9, scaled up for expected values above 1: 8000 allows 8e-6. For 2^-24, about
    // 5.96e-8, the tolerance is still fine enough to refuse 0 or 1e-7.
    const auto differs = [&pre](const char *key, const QJsonValue &expected) {
        const QJsonValue value = pre.value(QLatin1String(key));
        if (value.isUndefined())
            return false;
        if (expected.isDouble())
            return !value.isDouble() || std::abs(value.toDouble() - expected.toDouble()) > 1e-9 * std::max(1.0, std::abs(expected.toDouble()));
        return value != expected;
    };
    const auto refused = [](const char *key, const char *supported) {
        return QStringLiteral("preprocessor.%1 is not supported (only %2).").arg(QLatin1String(key), QLatin1String(supported));
    };
    if (differs("window", QStringLiteral("hann")))
        return refused("window", "hann");
    if (differs("preemph", 0.97))
        return refused("preemph", "0.97");
    if (differs("mag_power", 2.0))
        return refused("mag_power", "2.0");
    if (differs("log", true))
        return refused("log", "true");
    if (differs("log_zero_guard_type", QStringLiteral("add")))
        return refused("log_zero_guard_type", "add");
    if (differs("log_zero_guard_value", std::ldexp(1.0, -24)))
        return refused("log_zero_guard_value", "2^-24");
    if (differs("mel_norm", QStringLiteral("slaney")))
        return refused("mel_norm", "slaney");
    if (differs("frame_splicing", 1.0))
        return refused("frame_splicing", "1");
    if (differs("lowfreq", 0.0))
        return refused("lowfreq", "0");
    // Null is let through here first, since differs() would refuse it; it means the same as an
    // absent key. At 16000 Hz the only number accepted is 8000.
    if (const QJsonValue high = pre.value(QLatin1String("highfreq")); !high.isUndefined() && !high.isNull() && differs("highfreq", sampleRate / 2.0))
        return refused("highfreq", "the Nyquist frequency");
    return std::nullopt;
}

} // namespace

int TdtModelConfig::subsampledFeatures() const
{
    // Each of the three halvings rounds up, as a stride-2 convolution with kernel 3 and padding 1
    // does: 128 gives 64, 32, 16, and 65 gives 33, 17, 9. With at least one feature the result
    // never falls below 1.
    int f = featuresIn;
    for (int i = 0; i < 3; ++i)
        f = (f - 1) / 2 + 1;
    return f;
}

SpeechResult<TdtModelConfig> TdtModelConfig::fromJson(const QByteArray &bytes)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return invalid(QStringLiteral("config.json is not a JSON object."));
    const QJsonObject root = document.object();
    // toObject() gives an empty object for a missing section, so its keys all read as absent:
    // optional ones take their defaults and required ones fail with their own message.
    const QJsonObject pre = root.value(QLatin1String("preprocessor")).toObject();
    const QJsonObject enc = root.value(QLatin1String("encoder")).toObject();
    const QJsonObject dec = root.value(QLatin1String("decoder")).toObject();
    const QJsonObject prednet = dec.value(QLatin1String("prednet")).toObject();
    const QJsonObject joint = root.value(QLatin1String("joint")).toObject();
    const QJsonObject jointnet = joint.value(QLatin1String("jointnet")).toObject();
    const QJsonObject decoding = root.value(QLatin1String("decoding")).toObject();

    TdtModelConfig c;
    if (!readInt(pre, "sample_rate", 8000, 48000, c.sampleRate, 16000))
        return invalid(field("preprocessor", "sample_rate"));
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 400 & 399 is
    // 384 and is refused.
    if (!readInt(pre, "n_fft", 16, 8192, c.fftSize, 512) || (c.fftSize & (c.fftSize - 1)) != 0)
        return invalid(field("preprocessor", "n_fft"));
    const double windowSize = pre.value(QLatin1String("window_size")).toDouble(0.025);
    const double windowStride = pre.value(QLatin1String("window_stride")).toDouble(0.01);
    // Seconds become whole samples, rounded to the nearest: at 16000 Hz the defaults give a window
    // of 400 and a hop of 160.
    c.windowLength = int(std::lround(windowSize * c.sampleRate));
    c.hopLength = int(std::lround(windowStride * c.sampleRate));
    // The window must fit in one transform. At 48000 Hz the default window is 1200 samples, so the
    // default size of 512 is refused and n_fft must be at least 2048.
    if (c.windowLength < 2 || c.windowLength > c.fftSize)
        return invalid(field("preprocessor", "window_size"));
    if (c.hopLength < 1 || c.hopLength > c.fftSize)
        return invalid(field("preprocessor", "window_stride"));
    if (!readInt(pre, "features", 1, 1024, c.melCount, 128))
        return invalid(field("preprocessor", "features"));
    const QString normalize = pre.value(QLatin1String("normalize")).toString(QStringLiteral("per_feature"));
    if (normalize != QLatin1String("per_feature"))
        return invalid(QStringLiteral("only per-feature normalisation is supported."));
    if (const std::optional<QString> unsupported = unsupportedFrontEndSetting(pre, c.sampleRate))
        return invalid(*unsupported);

    // The encoder must take exactly the mel bands the front end makes, so a stated value can only
    // confirm melCount.
    if (!readInt(enc, "feat_in", 1, 1024, c.featuresIn, c.melCount) || c.featuresIn != c.melCount)
        return invalid(field("encoder", "feat_in"));
    if (!readInt(enc, "n_layers", 1, kMaxLayers, c.layerCount))
        return invalid(field("encoder", "n_layers"));
    if (!readInt(enc, "d_model", 1, kMaxWidth, c.modelWidth))
        return invalid(field("encoder", "d_model"));
    // readInt has already ensured at least one head when the remainder is taken, so it never
    // divides by zero. Heads must share the width evenly: 1024 over 8 gives 128 each.
    if (!readInt(enc, "n_heads", 1, 1024, c.headCount) || c.modelWidth % c.headCount != 0)
        return invalid(field("encoder", "n_heads"));
    int expansion = 4;
    // The product is at most 16384 x 16 = 262144, so it fits an int before it is compared with the
    // limit of 65536.
    if (!readInt(enc, "ff_expansion_factor", 1, 16, expansion, 4) || c.modelWidth * expansion > kMaxWidth * 4)
        return invalid(field("encoder", "ff_expansion_factor"));
    c.feedForwardWidth = c.modelWidth * expansion;
    if (!readInt(enc, "subsampling_conv_channels", 1, 4096, c.subsamplingChannels))
        return invalid(field("encoder", "subsampling_conv_channels"));
    // This product is the input width of the subsampling's output layer, and needs featuresIn read
    // first. 256 channels with 128 features give 256 x 16 = 4096.
    if (int64_t(c.subsamplingChannels) * c.subsampledFeatures() > kMaxWidth * 4)
        return invalid(field("encoder", "subsampling_conv_channels"));
    // With both bounds at 8, the factor may be absent or 8 and nothing else.
    if (enc.value(QLatin1String("subsampling")).toString(QStringLiteral("dw_striding")) != QLatin1String("dw_striding")
        || !readInt(enc, "subsampling_factor", 8, 8, c.subsamplingFactor, 8))
        return invalid(QStringLiteral("only 8x depthwise-striding subsampling is supported."));
    if (enc.value(QLatin1String("self_attention_model")).toString(QStringLiteral("rel_pos")) != QLatin1String("rel_pos"))
        return invalid(QStringLiteral("only relative-position attention is supported."));
    // Absent, it is on (the training framework's default).
    if (!enc.value(QLatin1String("xscaling")).isBool() || enc.value(QLatin1String("xscaling")).toBool())
        return invalid(QStringLiteral("input scaling (xscaling) is not supported; the configuration must turn it off."));
    if (enc.value(QLatin1String("conv_norm_type")).toString(QStringLiteral("batch_norm")) != QLatin1String("batch_norm"))
        return invalid(QStringLiteral("only batch normalisation in the convolution module is supported."));
    // An odd kernel has a centre frame: 9 reaches four frames to either side.
    if (!readInt(enc, "conv_kernel_size", 1, 255, c.convKernel, 9) || c.convKernel % 2 == 0)
        return invalid(field("encoder", "conv_kernel_size"));
    // An absent use_bias and a false one both leave useBias false; useBiasStated keeps the two
    // apart.
    const QJsonValue useBias = enc.value(QLatin1String("use_bias"));
    c.useBiasStated = useBias.isBool();
    c.useBias = useBias.toBool(false);

    if (!readInt(prednet, "pred_hidden", 1, kMaxWidth, c.predictionWidth))
        return invalid(field("decoder.prednet", "pred_hidden"));
    if (!readInt(prednet, "pred_rnn_layers", 1, 16, c.predictionLayers))
        return invalid(field("decoder.prednet", "pred_rnn_layers"));
    if (!readInt(jointnet, "joint_hidden", 1, kMaxWidth, c.jointWidth))
        return invalid(field("joint.jointnet", "joint_hidden"));
    // The joint repeats the widths of its two inputs. They are read only to be compared with the
    // encoder's and prediction network's, and are not stored.
    int encoderHidden = 0, predHidden = 0;
    if (!readInt(jointnet, "encoder_hidden", 1, kMaxWidth, encoderHidden, c.modelWidth) || encoderHidden != c.modelWidth)
        return invalid(field("joint.jointnet", "encoder_hidden"));
    if (!readInt(jointnet, "pred_hidden", 1, kMaxWidth, predHidden, c.predictionWidth) || predHidden != c.predictionWidth)
        return invalid(field("joint.jointnet", "pred_hidden"));
    const QString activation = jointnet.value(QLatin1String("activation")).toString(QStringLiteral("relu"));
    if (activation != QLatin1String("relu"))
        return invalid(QStringLiteral("only a ReLU joint is supported."));

    const QJsonArray pieces = joint.value(QLatin1String("vocabulary")).toArray();
    if (pieces.isEmpty() || pieces.size() > kMaxVocabulary)
        return invalid(field("joint", "vocabulary"));
    // The pieces keep their order in the file, so a piece's index in the list is its position in
    // joint.vocabulary.
    for (const QJsonValue &p : pieces) {
        if (!p.isString())
            return invalid(QStringLiteral("joint.vocabulary holds an entry that is not a string."));
        c.vocabulary.append(p.toString());
    }
    // The size was bounded above, so its cast to int is exact. The count leaves out the blank, for
    // which the prediction weights add a row of their own.
    int classes = 0;
    if (!readInt(joint, "num_classes", 1, kMaxVocabulary, classes, int(c.vocabulary.size()))
        || classes != c.vocabulary.size())
        return invalid(QStringLiteral("joint.num_classes does not match the vocabulary."));
    int vocabSize = 0;
    if (!readInt(dec, "vocab_size", 1, kMaxVocabulary, vocabSize, int(c.vocabulary.size()))
        || vocabSize != c.vocabulary.size())
        return invalid(QStringLiteral("decoder.vocab_size does not match the vocabulary."));

    // The model's defaults win; the decoding section is consulted only when they are absent or
    // empty.
    QJsonArray durations = root.value(QLatin1String("model_defaults")).toObject().value(QLatin1String("tdt_durations")).toArray();
    if (durations.isEmpty())
        durations = decoding.value(QLatin1String("durations")).toArray();
    if (durations.isEmpty() || durations.size() > 64)
        return invalid(QStringLiteral("the TDT durations are missing."));
    for (const QJsonValue &d : durations) {
        // An entry that is not a number becomes -1 and fails the range check. Zero is allowed, and
        // the order of the list is kept.
        const double v = d.toDouble(-1);
        if (!(v >= 0 && v <= 64) || std::floor(v) != v)
            return invalid(QStringLiteral("a TDT duration is out of range."));
        c.durations.push_back(int(v));
    }
    // The joint has one extra output per duration, so durations 0, 1, 2, 3, 4 need a count of 5
    // when it is stated.
    int extra = 0;
    if (!readInt(joint, "num_extra_outputs", 0, 64, extra, int(c.durations.size())) || extra != int(c.durations.size()))
        return invalid(QStringLiteral("joint.num_extra_outputs does not match the durations."));
    const QJsonObject greedy = decoding.value(QLatin1String("greedy")).toObject();
    if (!readInt(greedy, "max_symbols", 1, 1000, c.maxSymbolsPerFrame, 10))
        return invalid(field("decoding.greedy", "max_symbols"));
    return c;
}
