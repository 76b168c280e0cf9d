#pragma once

#include "FrameMatmul.h"
#include "FrameMatrix.h"
#include "TdtModel.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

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
    // -(frames-1): (2 frames - 1) x width; rows shared out over the pool
    // when one is given.
    static FrameMatrix relativePositions(int frames, int width, ThreadPool *pool = nullptr);

private:
    // The intermediate matrices of a block, kept from one block to the next
    // of a pass so that no block allocates (or clears) its own.
    struct Workspace
    {
        FrameMatrix y, hidden, q, k, v, p, context, expanded, gated;
        std::vector<float> keysT, positionsT; // per head, blocks of keys (encodings) transposed
    };

    // The layer's projection of the encodings, when made ahead: 2 frames - 1
    // rows of the width from `first`.
    struct PositionRows
    {
        const float *first = nullptr;
        int rows = 0;
    };
    // unfinished: the block before, when it left its last residual sum
    // (its last module's output in ws.y) and its output normalisation to
    // this one; leaveUnfinished leaves this block's so, for the next.
    void runBlock(int layer, FrameMatrix &x, const FrameMatrix &positions, Workspace &ws,
                  PositionRows projectedPositions, const TdtConformerLayer *unfinished, bool leaveUnfinished) const;
    void linear(const TdtLinear &layer, const FrameMatrix &x, FrameMatrix &y) const;
    // Layers that read the same frames, each row passed through transform.
    void linears(std::span<const std::pair<const TdtLinear *, FrameMatrix *>> layers, const FrameMatrix &x,
                 const FrameRowTransform &transform) const;
    void linears(std::initializer_list<std::pair<const TdtLinear *, FrameMatrix *>> layers, const FrameMatrix &x,
                 const FrameRowTransform &transform) const
    {
        linears(std::span(layers.begin(), layers.size()), x, transform);
    }
    // Each module leaves its output in ws.y, for the caller to add to x;
    // `input` makes the module's first product's rows from x's (the
    // normalisation, after adding the previous module's output to x).
    void feedForward(const TdtLinear &up, const TdtLinear &down, const FrameRowTransform &input, const FrameMatrix &x,
                     Workspace &ws) const;
    // The down projection of ws.hidden, made by up, into ws.y.
    void feedForwardDown(const TdtLinear &up, const TdtLinear &down, Workspace &ws) const;
    void attention(const TdtConformerLayer &layer, const FrameMatrix &x, const FrameRowTransform &input,
                   const FrameMatrix &positions, PositionRows projectedPositions, Workspace &ws) const;
    // taps: the layer's depthwise kernel with the tap outermost.
    void convolution(const TdtConformerLayer &layer, const std::vector<float> &taps, const FrameMatrix &x,
                     const FrameRowTransform &input, Workspace &ws) const;

    std::shared_ptr<const TdtModel> m_model;
    // The 3x3 kernels with the tap outermost, so the channel loop runs over
    // contiguous weights.
    std::vector<float> m_conv0, m_depthwise1, m_depthwise2;
    // Each block's depthwise convolution kernel so too (kernel x width), so
    // that the width loop runs over contiguous weights.
    std::vector<std::vector<float>> m_convTaps;
};
