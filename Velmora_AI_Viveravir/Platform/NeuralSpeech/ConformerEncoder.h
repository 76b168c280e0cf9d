#pragma once

#include "FrameMatrix.h"
#include "TdtModel.h"

#include <memory>

// The FastConformer encoder over filterbank frames: 8x depthwise-striding
// subsampling, then macaron conformer blocks (half feed-forward, relative-
// position self-attention, convolution module, half feed-forward).
class ConformerEncoder
{
public:
    explicit ConformerEncoder(std::shared_ptr<const TdtModel> model);

    // mel: frames x mels -> subsampled frames x width.
    FrameMatrix subsample(const FrameMatrix &mel) const;
    // One conformer block in place; positions from relativePositions().
    void runBlock(int layer, FrameMatrix &x, const FrameMatrix &positions) const;
    // The whole encoder; no frames in, none out.
    FrameMatrix encode(const FrameMatrix &mel) const;

    // Sinusoidal encodings of the relative distances frames-1 down to
    // -(frames-1): (2 frames - 1) x width.
    static FrameMatrix relativePositions(int frames, int width);

private:
    // The intermediate matrices of a block, kept from one block to the next
    // of a pass so that no block allocates (or clears) its own.
    struct Workspace
    {
        FrameMatrix normed, y, hidden, q, k, v, p, context, expanded, gated, mixed;
    };

    void runBlock(int layer, FrameMatrix &x, const FrameMatrix &positions, Workspace &ws) const;
    void linear(const TdtLinear &layer, const FrameMatrix &x, FrameMatrix &y) const;
    void layerNorm(const FrameMatrix &x, const std::vector<float> &weight, const std::vector<float> &bias,
                   FrameMatrix &out) const;
    void feedForward(const TdtLinear &up, const TdtLinear &down, FrameMatrix &x, Workspace &ws) const;
    void attention(const TdtConformerLayer &layer, const FrameMatrix &positions, Workspace &ws) const;
    void convolution(const TdtConformerLayer &layer, Workspace &ws) const;

    std::shared_ptr<const TdtModel> m_model;
    // The 3x3 kernels with the tap outermost, so the channel loop runs over
    // contiguous weights.
    std::vector<float> m_conv0, m_depthwise1, m_depthwise2;
};
