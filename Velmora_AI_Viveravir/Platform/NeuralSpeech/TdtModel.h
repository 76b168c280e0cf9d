#pragma once

#include "Platform/LanguageModel/MatrixKernels.h"
#include "Platform/LanguageModel/SafetensorsFile.h"
#include "Platform/LanguageModel/ThreadPool.h"
#include "FrameMatrix.h"
#include "TdtModelConfig.h"

#include <QString>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// A linear layer: y = W x (+ bias when the layer has one).
struct TdtLinear
{
    WeightMatrix weight;
    std::vector<float> bias; // empty: none
    // The weight's 8-bit levels laid out for the encoder's panels
    // (FramePanel.h), when it lies so: its data is then null.
    const uint8_t *levels = nullptr;
};

struct TdtSubsamplingWeights
{
    std::vector<float> conv0, conv0Bias;           // channels x 3 x 3, the one input channel
    std::vector<float> depthwise1, depthwise1Bias; // channels x 3 x 3
    std::vector<float> depthwise2, depthwise2Bias;
    TdtLinear pointwise1, pointwise2;              // channels -> channels
    TdtLinear out;                                 // channels x frequencies -> width
};

struct TdtConformerLayer
{
    std::vector<float> ff1NormWeight, ff1NormBias, attentionNormWeight, attentionNormBias, convNormWeight,
        convNormBias, ff2NormWeight, ff2NormBias, outNormWeight, outNormBias;
    TdtLinear ff1Up, ff1Down, ff2Up, ff2Down;
    TdtLinear query, key, value, output, position; // position has no bias
    std::vector<float> biasU, biasV;               // heads x head width
    TdtLinear pointwise1, pointwise2;              // width -> 2 width (GLU), width -> width
    std::vector<float> depthwise;                  // width x kernel
    // Batch norm with its running statistics (and the depthwise bias) folded
    // into one scale and shift per channel.
    std::vector<float> convScale, convShift;
};

struct TdtPredictionWeights
{
    std::vector<float> embedding; // (vocabulary + blank) x width; the blank embeds as zeros
    // Each token's step reads every matrix of the layers and of the joint's
    // prediction and output layers, so they are kept in half precision
    // (values too large for it keep their precision): half the memory
    // traffic, and they stay in the processor's cache between tokens.
    struct Layer
    {
        TdtLinear input; // gates i, f, g, o from the input, with the summed biases
        WeightMatrix hidden;
    };
    std::vector<Layer> layers;
};

struct TdtJointWeights
{
    TdtLinear encoder, prediction, output;
};

// Every block's projection of the relative-position encodings of a pass of
// `frames` frames. They depend on the length alone, and row k holds the
// distance frames - 1 - k, so a shorter pass of n frames finds its own
// 2n - 1 rows in the middle, from row frames - n.
struct TdtProjectedPositions
{
    int frames = 0;
    std::vector<FrameMatrix> layers; // (2 frames - 1) x width each
};

struct TdtLoadOptions
{
    // Quantise the encoder's matrices to 8 bits in groups of 64 and keep that
    // copy beside the model; off, they are used as stored.
    bool quantizeEncoder = true;
};

// A FastConformer-TDT model loaded from a folder laid out like the hub's:
// config.json and model.safetensors. Every tensor's name, type and shape is
// checked against the configuration before use, and every value must be a
// finite number.
class TdtModel
{
public:
    static constexpr int kQuantizationGroup = 64;
    static QString quantizedFileName() { return QStringLiteral("encoder-q8g64p16.safetensors"); }

    // How long the model's threads poll for the next loop before they sleep:
    // a pass runs hundreds of short loops back to back, and waking a
    // sleeping thread for each costs more than the gaps between them.
    static constexpr long kPoolSpinMicroseconds = 200;
    // A pool for the model's passes; threads <= 0: one per core.
    static std::shared_ptr<ThreadPool> makePool(int threads);

    static SpeechResult<std::shared_ptr<TdtModel>> load(const QString &folder, std::shared_ptr<ThreadPool> pool,
                                                        const TdtLoadOptions &options = {});
    // Whether a file's tensors are every one the configuration needs, of a
    // float type and the shape it needs (others are ignored).
    static std::optional<SpeechRecognizerError> checkLayout(const TdtModelConfig &config,
                                                            const std::map<std::string, SafetensorsEntry> &tensors);

    const TdtModelConfig &config() const { return m_config; }
    ThreadPool &pool() const { return *m_pool; }
    const MatrixKernels &kernels() const { return *m_kernels; }
    // Also drops the projected encodings kept, which the old kernels made.
    void setKernels(const MatrixKernels &kernels);

    const TdtSubsamplingWeights &subsampling() const { return m_subsampling; }
    const std::vector<TdtConformerLayer> &layers() const { return m_layers; }
    const TdtPredictionWeights &prediction() const { return m_prediction; }
    const TdtJointWeights &joint() const { return m_joint; }

    // Where the quantised copy lives; empty when the encoder runs unquantised
    // or the copy could not be written (it is then held in memory).
    QString quantizedPath() const { return m_quantizedPath; }

    // The projected encodings kept from the longest pass so far, shared by
    // every encoder over the model (null: none yet), and the keeping of a
    // pass's own when they are longer.
    std::shared_ptr<const TdtProjectedPositions> projectedPositions() const;
    void keepProjectedPositions(std::shared_ptr<const TdtProjectedPositions> positions) const;

private:
    friend class TdtModelLoader;
    TdtModel() = default;

    TdtModelConfig m_config;
    std::shared_ptr<ThreadPool> m_pool;
    const MatrixKernels *m_kernels = &MatrixKernels::best();
    std::shared_ptr<SafetensorsFile> m_source;    // kept only while matrices point into it
    std::shared_ptr<SafetensorsFile> m_quantized; // the mapped quantised copy
    std::vector<uint8_t> m_quantizedInMemory;     // when it could not be written
    std::deque<std::vector<float>> m_owned;       // converted matrices
    std::deque<std::vector<uint16_t>> m_ownedHalf; // the decoder's matrices in half precision
    QString m_quantizedPath;
    mutable std::mutex m_positionsMutex;
    mutable std::shared_ptr<const TdtProjectedPositions> m_positions;

    TdtSubsamplingWeights m_subsampling;
    std::vector<TdtConformerLayer> m_layers;
    TdtPredictionWeights m_prediction;
    TdtJointWeights m_joint;
};
