/*
 * Turns a parsed config.json into a checked TransformerConfig, or into an error that says what was
 * refused. The reading order matters: the architecture comes first, then the dimensions, some of
 * which default to values derived from earlier ones, then the limits, and after them the rotary
 * frequencies, which are built plain and rescaled in place. Quantization comes last, the
 * model-wide setting before the modules that inherit from it. The helpers write straight into the
 * config being built, and the first error drops it, so a caller gets no half-read config. Later,
 * quantizationFor answers for one module from what was stored here.
 */
#include "TransformerConfig.h"

#include <QJsonArray>
#include <cmath>

namespace {

LanguageModelError invalid(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::InvalidModel, QStringLiteral("config.json: ") + what);
}

LanguageModelError unsupported(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::UnsupportedModel, QStringLiteral("config.json: ") + what);
}

// A positive whole number, or fallback when absent (0: required).
bool readCount(const QJsonObject &json, const char *key, int fallback, int &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        // An absent key and an explicit null count the same. out is written even when a fallback
        // of 0 makes the call fail.
        out = fallback;
        return fallback > 0;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The negated comparison also refuses NaN, and the upper bound keeps the cast to int in range.
    // 4096 passes; 0, -1 and 2.5 do not.
    if (!(d >= 1) || d > 1e9 || std::floor(d) != d)
        return false;
    out = static_cast<int>(d);
    return true;
}

// Keys that q lacks are inherited from base, or from the defaults of QuantizationSpec when there
// is no base. With a model-wide group size of 64 and 4 bits, a module that states only 8 bits gets
// 64 and 8. ok is overwritten by each call, and the result counts only when it is true.
std::optional<QuantizationSpec> readQuantization(const QJsonObject &q, const std::optional<QuantizationSpec> &base, bool &ok)
{
    QuantizationSpec spec = base.value_or(QuantizationSpec{});
    int groupSize = spec.groupSize, bits = spec.bits;
    ok = readCount(q, "group_size", spec.groupSize, groupSize) && readCount(q, "bits", spec.bits, bits);
    spec.groupSize = groupSize;
    spec.bits = bits;
    return spec;
}

// The rotary frequencies scaled as the config's rope_scaling says (none
// when it is absent or "default").
std::optional<LanguageModelError> applyRopeScaling(const QJsonObject &scaling, TransformerConfig &config)
{
    // The caller converts with toObject(), which is empty for an absent, null or non-object value,
    // so all of these mean no scaling.
    if (scaling.isEmpty())
        return std::nullopt;
    // The type is looked up under two keys, rope_type first. If neither holds a string, type stays
    // empty and ends in the unsupported error below.
    QString type = scaling.value(QLatin1String("rope_type")).toString();
    if (type.isEmpty())
        type = scaling.value(QLatin1String("type")).toString();
    const double factor = scaling.value(QLatin1String("factor")).toDouble(1.0);
    if (!(factor > 0) || !std::isfinite(factor))
        return invalid(QStringLiteral("the rope scaling factor must be positive and finite."));
    if (type == QLatin1String("default")) {
    } else if (type == QLatin1String("linear")) {
        // Dividing a frequency by factor has the same effect as dividing the position: with factor
        // 2, position 200 gets the angle that position 100 had.
        for (double &f : config.ropeInverseFrequencies)
            f /= factor;
    } else if (type == QLatin1String("llama3")) {
        const double low = scaling.value(QLatin1String("low_freq_factor")).toDouble(1.0);
        const double high = scaling.value(QLatin1String("high_freq_factor")).toDouble(4.0);
        const double original = scaling.value(QLatin1String("original_max_position_embeddings")).toDouble(8192);
        if (!(high > low) || !(original > 0) || !std::isfinite(high) || !std::isfinite(low) || !std::isfinite(original))
            return invalid(QStringLiteral("the llama3 rope scaling is inconsistent."));
        // A wavelength is the number of positions a frequency needs for one full turn. With low 1,
        // high 4 and original 8192 the bounds are 8192 and 2048: pairs that turn faster than once
        // in 2048 positions stay as they are, those slower than once in 8192 are divided by
        // factor, and those between are blended.
        const double lowWavelength = original / low, highWavelength = original / high;
        for (double &f : config.ropeInverseFrequencies) {
            const double wavelength = 2 * M_PI / f;
            if (wavelength < highWavelength)
                continue;
            if (wavelength > lowWavelength) {
                f /= factor;
            } else {
                // smooth runs from 1 at the short bound to 0 at the long one, so the scaling has
                // no jump at either end. With the bounds above, a wavelength of 4096 gives (2 - 1)
                // / 3 = 1/3; at factor 8 the frequency becomes f * (2/3 / 8 + 1/3), about 0.417 f.
                const double smooth = (original / wavelength - low) / (high - low);
                f = (1 - smooth) * f / factor + smooth * f;
            }
        }
    } else {
        return unsupported(QStringLiteral("the rope scaling \"%1\" is not supported.").arg(type));
    }
    return std::nullopt;
}

// The weights' quantization: one setting for the model, and single modules
// with their own (or none).
std::optional<LanguageModelError> readQuantizationSettings(const QJsonObject &json, TransformerConfig &config)
{
    // The second key is tried only when the first is absent altogether. An explicit null under the
    // first ends the look-up and leaves the model without a quantization setting.
    QJsonValue quantization = json.value(QLatin1String("quantization"));
    if (quantization.isUndefined())
        quantization = json.value(QLatin1String("quantization_config"));
    if (quantization.isObject()) {
        const QJsonObject q = quantization.toObject();
        // A missing mode counts as affine.
        const QString mode = q.value(QLatin1String("mode")).toString(QStringLiteral("affine"));
        if (mode != QLatin1String("affine"))
            return unsupported(QStringLiteral("the quantization mode \"%1\" is not supported.").arg(mode));
        bool ok = true;
        // This must come before the loop over the modules, which uses it as the base for whatever
        // a module leaves out.
        config.quantization = readQuantization(q, std::nullopt, ok);
        if (!ok)
            return invalid(QStringLiteral("the quantization settings are not positive whole numbers."));
        // Mixed-precision repositories name single modules with their own settings.
        for (auto it = q.begin(); it != q.end(); ++it) {
            // Objects are settings of single modules, and false marks a module that is not
            // quantized. Other values are passed over, which is how the loop skips group_size,
            // bits and mode in the same object.
            if (it.value().isObject()) {
                auto spec = readQuantization(it.value().toObject(), config.quantization, ok);
                if (!ok)
                    return invalid(QStringLiteral("the quantization of %1 is not valid.").arg(it.key()));
                config.quantizationOverrides[it.key().toStdString()] = spec;
            } else if (it.value().isBool() && !it.value().toBool()) {
                // The stored nullopt is not the same as having no entry: it keeps the module from
                // falling back to the model-wide setting.
                config.quantizationOverrides[it.key().toStdString()] = std::nullopt;
            }
        }
        // Checks bits alone. Whether a group size fits can be told only against the tensors, when
        // the weights are loaded.
        for (const auto &[path, spec] : config.quantizationOverrides)
            if (spec && spec->bits != 4 && spec->bits != 8)
                return unsupported(QStringLiteral("%1-bit weights are not supported.").arg(spec->bits));
        if (config.quantization->bits != 4 && config.quantization->bits != 8)
            return unsupported(QStringLiteral("%1-bit weights are not supported.").arg(config.quantization->bits));
    }
    return std::nullopt;
}

} // namespace

std::optional<QuantizationSpec> TransformerConfig::quantizationFor(const std::string &modulePath) const
{
    // A found entry is returned even when it holds nullopt, which means the module is not
    // quantized. Only a path without an entry gets the model-wide setting, itself nullopt for a
    // model that has none.
    const auto it = quantizationOverrides.find(modulePath);
    if (it != quantizationOverrides.end())
        return it->second;
    return quantization;
}

LanguageModelResult<TransformerConfig> TransformerConfig::fromJson(const QJsonObject &json)
{
    TransformerConfig config;
    // The first architecture listed decides. model_type is used only when the list is absent or
    // empty, which is why both spellings of each name are accepted below.
    const QJsonArray architectures = json.value(QLatin1String("architectures")).toArray();
    config.architectureName = architectures.isEmpty() ? json.value(QLatin1String("model_type")).toString()
                                                      : architectures.first().toString();
    const QString &name = config.architectureName;
    if (name == QLatin1String("LlamaForCausalLM") || name == QLatin1String("llama"))
        config.architecture = TransformerArchitecture::Llama;
    else if (name == QLatin1String("Qwen2ForCausalLM") || name == QLatin1String("qwen2"))
        config.architecture = TransformerArchitecture::Qwen2;
    else if (name == QLatin1String("Qwen3ForCausalLM") || name == QLatin1String("qwen3"))
        config.architecture = TransformerArchitecture::Qwen3;
    else
        return unsupported(QStringLiteral("the architecture \"%1\" is not supported.").arg(name));

    // The fallback of 0 makes these five required. They are read first because the defaults below
    // are computed from them.
    if (!readCount(json, "hidden_size", 0, config.hiddenSize)
        || !readCount(json, "intermediate_size", 0, config.intermediateSize)
        || !readCount(json, "num_hidden_layers", 0, config.layerCount)
        || !readCount(json, "num_attention_heads", 0, config.headCount)
        || !readCount(json, "vocab_size", 0, config.vocabSize))
        return invalid(QStringLiteral("a model dimension is missing or not a positive whole number."));
    // headCount is at least 1 by now, so the division is defined: a hidden size of 4096 with 32
    // heads gives a head_dim of 128. If there are more heads than hidden dimensions the quotient
    // is 0, which makes head_dim required. Without num_key_value_heads, each query head has a key
    // head of its own.
    if (!readCount(json, "num_key_value_heads", config.headCount, config.kvHeadCount)
        || !readCount(json, "head_dim", config.hiddenSize / config.headCount, config.headDim)
        || !readCount(json, "max_position_embeddings", 32768, config.maxPositions))
        return invalid(QStringLiteral("a model dimension is not a positive whole number."));
    // Query heads share key heads in groups of equal size, and the rotation pairs dimension i of a
    // head with i + headDim / 2, so both divisions must leave no remainder.
    if (config.headCount % config.kvHeadCount != 0 || config.headDim % 2 != 0)
        return invalid(QStringLiteral("the attention heads do not divide evenly."));
    using Limits = TransformerLimits;
    // The refusal comes before the frequency loop below, which runs headDim / 2 times.
    if (config.hiddenSize > Limits::width || config.intermediateSize > Limits::width
        || config.headCount > Limits::heads || config.headDim > Limits::headDim
        || int64_t(config.headCount) * config.headDim > Limits::width || config.layerCount > Limits::layers
        || config.vocabSize > Limits::vocabulary || config.maxPositions > Limits::positions)
        return unsupported(QStringLiteral("the model's dimensions are larger than this runtime supports."));

    // A missing or non-numeric value here or for rope_theta leaves the default of the struct in
    // place.
    const QJsonValue eps = json.value(QLatin1String("rms_norm_eps"));
    if (eps.isDouble())
        config.rmsNormEps = static_cast<float>(eps.toDouble());
    const QJsonValue theta = json.value(QLatin1String("rope_theta"));
    if (theta.isDouble())
        config.ropeTheta = theta.toDouble();
    // Also refuses what becomes infinite as a float (1e300).
    if (!(config.ropeTheta > 0) || !(config.rmsNormEps > 0) || !std::isfinite(config.ropeTheta)
        || !std::isfinite(config.rmsNormEps))
        return invalid(QStringLiteral("rope_theta and rms_norm_eps must be positive and finite."));
    const QJsonValue tie = json.value(QLatin1String("tie_word_embeddings"));
    config.tieWordEmbeddings = tie.isBool() ? tie.toBool() : false;

    // The end token may be a single number or a list. toArray() of a number is empty, so the loop
    // below adds nothing after the single case.
    const QJsonValue eos = json.value(QLatin1String("eos_token_id"));
    if (eos.isDouble())
        config.eosTokenIds.push_back(eos.toInt());
    for (const QJsonValue &v : eos.toArray())
        config.eosTokenIds.push_back(v.toInt());
    const QJsonValue bos = json.value(QLatin1String("bos_token_id"));
    if (bos.isDouble())
        config.bosTokenId = bos.toInt();

    // Rotary frequencies, with the scalings these families' configs use.
    const int half = config.headDim / 2;
    // Frequencies fall geometrically from 1. With theta 10000 and headDim 128, entry 0 is 1 and
    // entry 32 is 1 / 10000^0.5 = 0.01.
    for (int i = 0; i < half; ++i)
        config.ropeInverseFrequencies.push_back(1.0 / std::pow(config.ropeTheta, (2.0 * i) / config.headDim));
    // Has to follow the loop, since it rescales the entries in place.
    if (auto error = applyRopeScaling(json.value(QLatin1String("rope_scaling")).toObject(), config))
        return *error;
    if (auto error = readQuantizationSettings(json, config))
        return *error;
    return config;
}
