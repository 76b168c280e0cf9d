#pragma once

#include "LanguageModelErrors.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class TransformerArchitecture { Llama, Qwen2, Qwen3 };

// Affine group quantisation of one linear layer: w = scale * q + bias per
// group of groupSize consecutive inputs, q packed into uint32 words.
struct QuantizationSpec
{
    int groupSize = 64;
    int bits = 4;
};

// The largest model this runtime runs. A config past them is refused before
// anything is sized by it; within them every product of dimensions that the
// runtime forms fits an int.
struct TransformerLimits
{
    static constexpr int64_t width = 1 << 20;    // hidden, intermediate, heads x head_dim
    static constexpr int64_t headDim = 1024;
    static constexpr int64_t heads = 1024;
    static constexpr int64_t layers = 1024;
    static constexpr int64_t vocabulary = 1 << 22;
    static constexpr int64_t positions = 1 << 24;
};

// What config.json says about a decoder-only transformer of the Llama family.
struct TransformerConfig
{
    TransformerArchitecture architecture = TransformerArchitecture::Llama;
    QString architectureName;
    int hiddenSize = 0;
    int intermediateSize = 0;
    int layerCount = 0;
    int headCount = 0;
    int kvHeadCount = 0;
    int headDim = 0;
    int vocabSize = 0;
    int maxPositions = 0;
    float rmsNormEps = 1e-6f;
    double ropeTheta = 10000.0;
    bool tieWordEmbeddings = false;
    std::vector<double> ropeInverseFrequencies; // headDim / 2 entries, scaling applied
    std::vector<int> eosTokenIds;
    std::optional<int> bosTokenId;
    std::optional<QuantizationSpec> quantization;
    std::map<std::string, std::optional<QuantizationSpec>> quantizationOverrides; // by module path

    // The quantisation of the module at path ("model.layers.0.mlp.down_proj").
    std::optional<QuantizationSpec> quantizationFor(const std::string &modulePath) const;

    static LanguageModelResult<TransformerConfig> fromJson(const QJsonObject &json);
};
