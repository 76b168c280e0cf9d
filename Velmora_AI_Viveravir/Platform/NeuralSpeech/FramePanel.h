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
    // A block of fewer frames takes as long as one of this many (each
    // accumulator waits for its last multiply-add), so the frames are
    // grouped to leave none so short where the count allows.
    int fewestFrames = 1;
    // y[t * ldy + i] = (y[...] if accumulate, else 0) + sum over k < depth of
    // panel[k * rows + i] * frame t's input k, for t < tokens and i < valid;
    // frame t lies in group t / frames at x + (t / frames) * groupStride.
    void (*multiply)(const float *panel, int depth, const float *x, size_t groupStride, int tokens, float *y,
                     int ldy, int valid, bool accumulate) = nullptr;
    // As multiply for one group (tokens <= frames) of a panel of
    // kPanelLevelRows rows that is made as it is met: its inputs [0, depth)
    // expanded from panel-laid levels (input k's at levels + k *
    // kPanelLevelRows) and stored at panel + k * rows for the groups after,
    // so that the expansion fills the gaps of this group's multiply-adds.
    // scaleBias holds, per group of groupSize inputs, the rows' scales then
    // their biases. Null when the kernel has none.
    void (*multiplyExpanding)(const uint8_t *levels, const float *scaleBias, int groupSize, float *panel, int depth,
                              const float *x, int tokens, float *y, int ldy, int valid, bool accumulate) = nullptr;
};

// 8 rows of cols floats (row-major, cols a multiple of 8) into columns
// [0, 8) of a panel `stride` rows wide.
using FramePanelPack = void (*)(const float *rows, int cols, float *panel, int stride);

// 8-bit levels laid out for the panels: the rows in tiles of
// kPanelLevelRows, tile after tile, each tile input by input (byte
// (tile * cols + k) * kPanelLevelRows + i is row tile * kPanelLevelRows + i,
// input k; rows past the matrix zero). A tile then expands into panel
// columns with no transposes, reading one stream of memory.
constexpr int kPanelLevelRows = 16;
inline size_t panelLevelBytes(int rows, int cols)
{
    return size_t((rows + kPanelLevelRows - 1) / kPanelLevelRows) * size_t(kPanelLevelRows) * size_t(cols);
}

// Inputs [k0, k1) of tile `tile` of the levels of w (8-bit, float scales
// and biases as in w) into columns [0, kPanelLevelRows) of a panel `stride`
// rows wide, input k at panel + (k - k0) * stride, each value as the row
// expansion computes it (rows past the matrix zero). k0 and k1 are whole
// groups of w's inputs.
using FramePanelExpandLevels = void (*)(const WeightMatrix &w, const uint8_t *levels, int tile, int k0, int k1,
                                        float *panel, int stride);

// The scales, then the biases, of rows [first, first + count) of w (count
// <= kPanelLevelRows, float scales; rows past count zero) for each group of
// groupSize inputs: out[g * 2 * kPanelLevelRows + i] is row first + i's
// scale of group g, kPanelLevelRows further its bias. multiplyExpanding
// reads them so. False for a shape it does not take (a partial tile, groups
// not a multiple of 8).
using FramePanelScaleBias = bool (*)(const WeightMatrix &w, int first, int count, float *out);

// A group of `frames` frames (rows of cols floats, cols a multiple of 8,
// laid one after the other at rows) into the packed layout the kernels
// read: out[k * frames + n] = frame n's input k. Nothing past the group's
// frames * cols values is written.
using FrameGroupPack = void (*)(const float *rows, int cols, float *out);

// Rows [first, first + count) of w (count <= 8; the other columns zero)
// expanded into columns [0, 8) of a panel `stride` rows wide, exactly as
// the row expansion makes them; false for a format it does not take.
using FramePanelExpand = bool (*)(const WeightMatrix &w, int first, int count, float *panel, int stride);

// For each of `sets` sets of weights (set i at weights + i * weightStride,
// its sums at out + i * outStride): out[e] = sum over j < n of weights[j] *
// rows[j * stride + e] for e < width, summed from zero in the order of j,
// each term one fused multiply-add: what n calls of the AVX2 kernels'
// addScaled make of zeros, with the sums kept in registers instead of
// memory, and each row's values read once for several sets.
using FrameWeightedSum = void (*)(float *out, size_t outStride, const float *weights, size_t weightStride, int sets,
                                  int n, const float *rows, size_t stride, int width);

// The 16-bit product of 8-bit levels with frames quantised to 16 bits,
// one scale for each frame's group of the weights' inputs: the group's
// products sum exactly in 32 bits (pairs of 16-bit products) and only then
// meet the two scales; the rows' biases meet the frame's exact sum of the
// group's inputs. Twice the float kernel's multiply-adds per instruction
// (four times with fused integer multiply-adds), at an error of about 1e-5
// of the group's largest input per input. The levels are centred (level -
// 128, the bias taking 128 scales), which halves the error where a row's
// weights lean to one side.
//
// A panel holds `rows` rows (one or two tiles of kPanelLevelRows), inputs
// in pairs: pair p's 2 * rows values at panel + p * 2 * rows, row i's two
// inputs side by side at 2i. Frames lie in groups of `frames`, frame n's
// pair p at x + (p * frames + n) * 2. The tables of scales and biases hold,
// per group of groupSize inputs, each tile's kPanelLevelRows scales then
// its biases (2 * rows floats a group).
constexpr int kQuantRows = 16;
constexpr int kQuantFrames = 4;
// The most a kernel takes of each.
constexpr int kMostQuantRows = 32;
constexpr int kMostQuantFrames = 8;
// Inputs a weight group may have: its sums of 128 x 32767 stay in 32 bits.
constexpr int kMostQuantGroupInputs = 256;
struct FrameQuantKernel
{
    int rows = kQuantRows;
    int frames = kQuantFrames;
    // Inputs per pass over a panel, so that its block stays in the
    // first-level cache while every group of frames meets it.
    int depthBlock = 512;
    // For t < tokens (<= frames), i < valid:
    // y[t * ldy + i] = (y[...] if accumulate, else 0) + sum over groups g <
    // depth / groupSize of (scale(g, i) * scales[g * frames + t] * sum over
    // the group's inputs k of panel(i, k) * x(t, k) + bias(g, i) * sums[g *
    // frames + t]). depth is whole groups; scratch holds rows * frames
    // floats.
    void (*multiply)(const int16_t *panel, const float *scaleBias, int groupSize, int depth, const int16_t *x,
                     const float *sums, const float *scales, int tokens, float *y, int ldy, int valid,
                     bool accumulate, float *scratch) = nullptr;
    // `count` inputs of `tiles` tiles of panel-laid levels (tile j's first
    // at tile + j * tileStride; the panel's tiles past them zero) into a
    // panel, each level less 128.
    void (*expandLevels)(const uint8_t *tile, size_t tileStride, int tiles, int count, int16_t *panel) = nullptr;
    // Frames rows[n] (n < count <= frames, cols floats; the others zero)
    // quantised into a group, groupSize inputs (a multiple of 8) at a time:
    // the scale of frame n's group g (its largest magnitude / 32767, or 1
    // when it has none) at scales[g * frames + n], its values over that
    // scale rounded at out, their exact sum at sums[g * frames + n].
    void (*packFrames)(const float *const *rows, int count, int cols, int groupSize, int16_t *out, float *sums,
                       float *scales) = nullptr;
};

// Each is null when not built for, or not run on, a processor with the
// instructions it needs.
const FramePanelKernel *avx2FramePanelIfBuilt();
const FramePanelKernel *avx512FramePanelIfBuilt();
FramePanelPack avx2FramePanelPackIfBuilt();
FramePanelExpand avx2FramePanelExpandIfBuilt();
FramePanelExpandLevels avx2FramePanelExpandLevelsIfBuilt();
FramePanelScaleBias avx2FramePanelScaleBiasIfBuilt();
FrameGroupPack avx2FrameGroupPackIfBuilt(int frames);
FrameWeightedSum avx2FrameWeightedSumIfBuilt();
const FrameQuantKernel *avx2FrameQuantIfBuilt();
const FrameQuantKernel *avx512FrameQuantIfBuilt();
