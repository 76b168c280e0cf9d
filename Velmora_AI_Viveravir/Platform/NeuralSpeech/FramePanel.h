#pragma once

#include "Platform/LanguageModel/MatrixKernels.h"

#include <cstddef>

// The register kernels behind multiplyFrames. A panel holds `rows` weight
// rows column-major (panel[k * rows + i] = row i, input k), so each input
// step loads whole vectors of rows and meets a broadcast frame value. The
// frames lie packed in groups of `frames`, each group column-major too
// (x[k * frames + n] = frame n, input k), so a step's broadcasts read one
// short run of memory instead of `frames` rows a page apart.
struct FramePanelKernel
{
    int rows = 0;
    int frames = 0;
    // y[t * ldy + i] = (y[...] if accumulate, else 0) + sum over k < depth of
    // panel[k * rows + i] * frame t's input k, for t < tokens and i < valid;
    // frame t lies in group t / frames at x + (t / frames) * groupStride.
    void (*multiply)(const float *panel, int depth, const float *x, size_t groupStride, int tokens, float *y,
                     int ldy, int valid, bool accumulate) = nullptr;
};

// 8 rows of cols floats (row-major, cols a multiple of 8) into columns
// [0, 8) of a panel `stride` rows wide.
using FramePanelPack = void (*)(const float *rows, int cols, float *panel, int stride);

// Rows [first, first + count) of w (count <= 8; the other columns zero)
// expanded into columns [0, 8) of a panel `stride` rows wide, exactly as
// the row expansion makes them; false for a format it does not take.
using FramePanelExpand = bool (*)(const WeightMatrix &w, int first, int count, float *panel, int stride);

// out[e] = sum over j < n of weights[j] * rows[j * stride + e] for e < width,
// summed from zero in the order of j, each term one fused multiply-add: what
// n calls of the AVX2 kernels' addScaled make of zeros, with the sums kept
// in registers instead of memory.
using FrameWeightedSum = void (*)(float *out, const float *weights, int n, const float *rows, size_t stride,
                                  int width);

// Each is null when not built for, or not run on, a processor with the
// instructions it needs.
const FramePanelKernel *avx2FramePanelIfBuilt();
const FramePanelKernel *avx512FramePanelIfBuilt();
FramePanelPack avx2FramePanelPackIfBuilt();
FramePanelExpand avx2FramePanelExpandIfBuilt();
FrameWeightedSum avx2FrameWeightedSumIfBuilt();
