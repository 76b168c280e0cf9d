#include "FrameMatmul.h"

#include "FramePanel.h"

#include <algorithm>
#include <vector>

namespace {

// Inputs per pass over a panel: its slice of 16 or 32 rows (16-32 KB) stays
// in the first-level cache while every frame meets it.
constexpr int kDepthBlock = 256;
// Frames a work item takes at least when a product has too few panels to
// keep every thread busy (the subsampling's narrow pointwise layers).
constexpr int kMinFramesPerItem = 96;

// Grows a reused buffer, never shrinks it: products alternate between
// narrow and wide inputs, and each regrowth would clear the added part.
float *atLeast(std::vector<float> &buffer, size_t size)
{
    if (buffer.size() < size)
        buffer.resize(size);
    return buffer.data();
}

const FramePanelKernel *panelKernelFor(const MatrixKernels &kernels)
{
    if (&kernels == &MatrixKernels::portable())
        return nullptr;
    if (&kernels == MatrixKernels::avx512())
        if (const FramePanelKernel *wide = avx512FramePanelIfBuilt())
            return wide;
    return avx2FramePanelIfBuilt();
}

// Rows [base, base + rows) of w into a panel `width` rows wide (the rest zero).
void fillPanel(const MatrixKernels &kernels, const WeightMatrix &w, int base, int rows, int width, FramePanelPack pack,
               std::vector<float> &expanded, float *panel)
{
    const size_t cols = size_t(w.cols);
    atLeast(expanded, 8 * cols);
    for (int group = 0; group < width; group += 8) {
        for (int i = 0; i < 8; ++i) {
            float *row = expanded.data() + size_t(i) * cols;
            if (group + i < rows)
                kernels.expandRow(w, base + group + i, row);
            else
                std::fill(row, row + cols, 0.0f);
        }
        if (pack) {
            pack(expanded.data(), w.cols, panel + group, width);
        } else {
            for (int i = 0; i < 8; ++i)
                for (size_t k = 0; k < cols; ++k)
                    panel[k * size_t(width) + size_t(group + i)] = expanded[size_t(i) * cols + k];
        }
    }
}

} // namespace

void multiplyFrames(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool)
{
    const FramePanelKernel *panelKernel = panelKernelFor(kernels);
    if (!panelKernel || tokens < 4) {
        multiplyMatrix(kernels, w, x, tokens, y, pool);
        return;
    }
    const int width = panelKernel->rows;
    const int tiles = (w.rows + width - 1) / width;
    // Split the frames too when there are fewer panels than a few per thread;
    // each split expands its panel again, so the splits stay large.
    const int wanted = pool.size() * 4;
    const int splits = tiles >= wanted ? 1 : std::clamp(tokens / kMinFramesPerItem, 1, (wanted + tiles - 1) / tiles);
    const int group = panelKernel->frames;
    const int framesPerSplit = ((tokens + splits - 1) / splits + group - 1) / group * group;
    const int groups = (tokens + group - 1) / group;
    const size_t groupStride = size_t(w.cols) * size_t(group);
    // The caller's buffer: the workers below see it through the pointer.
    thread_local std::vector<float> packedFrames;
    float *const packed = atLeast(packedFrames, size_t(groups) * groupStride);
    pool.parallelFor(groups, 1, [&](int g0, int g1) {
        for (int g = g0; g < g1; ++g) {
            float *out = packed + size_t(g) * groupStride;
            for (int n = 0; n < group; ++n) {
                const int t = g * group + n;
                if (t >= tokens) {
                    for (int k = 0; k < w.cols; ++k)
                        out[size_t(k) * size_t(group) + size_t(n)] = 0.0f;
                    continue;
                }
                const float *in = x + size_t(t) * size_t(w.cols);
                for (int k = 0; k < w.cols; ++k)
                    out[size_t(k) * size_t(group) + size_t(n)] = in[k];
            }
        }
    });
    const FramePanelPack pack = w.cols % 8 == 0 ? avx2FramePanelPackIfBuilt() : nullptr;
    pool.parallelFor(tiles * splits, 1, [&](int i0, int i1) {
        thread_local std::vector<float> expanded, panel;
        atLeast(panel, size_t(w.cols) * size_t(width));
        int filled = -1;
        for (int item = i0; item < i1; ++item) {
            const int tile = item / splits, split = item % splits;
            const int base = tile * width, rows = std::min(width, w.rows - base);
            if (tile != filled) {
                fillPanel(kernels, w, base, rows, width, pack, expanded, panel.data());
                filled = tile;
            }
            const int t0 = split * framesPerSplit, t1 = std::min(tokens, t0 + framesPerSplit);
            if (t0 >= t1)
                continue;
            for (int k0 = 0; k0 < w.cols; k0 += kDepthBlock) {
                const int depth = std::min(kDepthBlock, w.cols - k0);
                panelKernel->multiply(panel.data() + size_t(k0) * size_t(width), depth,
                                      packed + size_t(t0 / group) * groupStride + size_t(k0) * size_t(group),
                                      groupStride, t1 - t0,
                                      y + size_t(t0) * size_t(w.rows) + size_t(base), w.rows, rows, k0 > 0);
            }
        }
    });
}
