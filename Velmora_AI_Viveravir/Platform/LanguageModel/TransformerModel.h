#pragma once

#include "LanguageModelErrors.h"
#include "LargePageBuffer.h"
#include "MatrixKernels.h"
#include "SafetensorsFile.h"
#include "ThreadPool.h"
#include "TransformerConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A decoder-only transformer of the Llama family over memory-mapped weights:
// RMSNorm, rotary embeddings, grouped-query attention with a KV cache,
// SwiGLU, and tied or separate output embeddings.
class TransformerModel
{
public:
    struct Linear
    {
        WeightMatrix weight;
        std::vector<float> bias; // empty when the layer has none
    };
    struct Layer
    {
        std::vector<float> inputNorm, postAttentionNorm, qNorm, kNorm;
        Linear q, k, v, o, gate, up, down;
    };

    // The running state of one sequence: its KV cache and scratch space.
    class Session
    {
    public:
        int position() const { return m_position; }

    private:
        friend class TransformerModel;
        int m_position = 0;
        int m_capacity = 0;
        size_t m_stride = 0; // floats a position takes: kvHeads x headDim
        // Per layer its keys, then its values, m_capacity positions each.
        // Values: position x kvHeads x headDim; keys: blocks of positions
        // with each head's dimensions transposed inside a block.
        LargePageBuffer m_cache;
        float *keys(size_t layer) const
        {
            return reinterpret_cast<float *>(m_cache.data()) + layer * 2 * size_t(m_capacity) * m_stride;
        }
        float *values(size_t layer) const { return keys(layer) + size_t(m_capacity) * m_stride; }
    };

    // How long the model's threads poll for the next loop before they sleep:
    // a decode step runs a few loops a layer back to back, and waking a
    // sleeping thread for each costs more than the gaps between them.
    static constexpr long kPoolSpinMicroseconds = 200;
    // A pool for the model's steps; threads <= 0: one per core.
    static std::shared_ptr<ThreadPool> makePool(int threads);

    // Opens model.safetensors or the shards that model.safetensors.index.json names.
    static LanguageModelResult<std::shared_ptr<TransformerModel>> load(const QString &folder,
                                                                       const TransformerConfig &config,
                                                                       std::shared_ptr<ThreadPool> pool);

    const TransformerConfig &config() const { return m_config; }
    int outputSize() const { return m_output.rows; }
    void setKernels(const MatrixKernels &kernels) { m_kernels = &kernels; }
    const MatrixKernels &kernels() const { return *m_kernels; }
    size_t weightBytesPerToken() const; // bytes of weights one decode step reads

    std::unique_ptr<Session> newSession() const;

    // Feeds tokens at the session's position, extending its cache. logits gets
    // outputSize() values for the last token, or for every token when
    // allLogits is set. Tokens must lie inside the embedding table. stop is
    // asked between layers; when it says so the step ends as Cancelled.
    std::optional<LanguageModelError> forward(Session &session, const int *tokens, int count,
                                              std::vector<float> &logits, bool allLogits = false,
                                              const std::function<bool()> &stop = {}) const;

private:
    TransformerModel() = default;
    void layOutRowBlocks();
    void reserve(Session &session, int positions) const;

    TransformerConfig m_config;
    std::vector<std::shared_ptr<SafetensorsFile>> m_files; // keep the mappings alive
    std::shared_ptr<ThreadPool> m_pool;
    const MatrixKernels *m_kernels = &MatrixKernels::best();
    WeightMatrix m_embedding;
    WeightMatrix m_output;
    std::vector<float> m_finalNorm;
    std::vector<Layer> m_layers;
    LargePageBuffer m_rowBlocks; // the 4-bit matrices laid out for the integer products
};
