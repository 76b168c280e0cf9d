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
               FramePanelExpand expand, std::vector<float> &expanded, float *panel)
{
    const size_t cols = size_t(w.cols);
    if (expand && rows > 0 && expand(w, base, std::min(8, rows), panel, width)) {
        for (int group = 8; group < width; group += 8)
            if (group < rows) {
                expand(w, base + group, std::min(8, rows - group), panel + group, width);
            } else {
                for (size_t k = 0; k < cols; ++k)
                    std::fill_n(panel + k * size_t(width) + size_t(group), 8, 0.0f);
            }
        return;
    }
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
    const FrameProduct product{&w, y};
    multiplyFrames(kernels, std::span<const FrameProduct>(&product, 1), x, tokens, w.cols, nullptr, pool);
}

void multiplyFrames(const MatrixKernels &kernels, std::span<const FrameProduct> products, const float *x, int tokens,
                    int cols, const FrameRowTransform &transform, ThreadPool &pool)
{
    if (products.empty() || tokens <= 0)
        return;
    const FramePanelKernel *panelKernel = panelKernelFor(kernels);
    if (!panelKernel || tokens < 4) {
        std::vector<float> transformed;
        if (transform) {
            transformed.resize(size_t(tokens) * size_t(cols));
            pool.parallelFor(tokens, 1, [&](int t0, int t1) {
                for (int t = t0; t < t1; ++t)
                    transform(x + size_t(t) * size_t(cols), transformed.data() + size_t(t) * size_t(cols));
            });
            x = transformed.data();
        }
        for (const FrameProduct &p : products)
            multiplyMatrix(kernels, *p.weight, x, tokens, p.y, pool);
        return;
    }
    const int width = panelKernel->rows;
    // Work items: each product's tiles, in order, each split over frames
    // when there are fewer panels than a few per thread; each split
    // expands its panel again, so the splits stay large.
    struct Part
    {
        int firstItem, tiles, splits, framesPerSplit;
    };
    const int group = panelKernel->frames;
    std::vector<Part> parts;
    parts.reserve(products.size());
    int items = 0, tilesInAll = 0;
    for (const FrameProduct &p : products)
        tilesInAll += (p.weight->rows + width - 1) / width;
    const int wanted = pool.size() * 4;
    for (const FrameProduct &p : products) {
        const int tiles = (p.weight->rows + width - 1) / width;
        const int splits =
            tilesInAll >= wanted ? 1 : std::clamp(tokens / kMinFramesPerItem, 1, (wanted + tilesInAll - 1) / tilesInAll);
        const int framesPerSplit = ((tokens + splits - 1) / splits + group - 1) / group * group;
        parts.push_back({items, tiles, splits, framesPerSplit});
        items += tiles * splits;
    }
    const int groups = (tokens + group - 1) / group;
    const size_t groupStride = size_t(cols) * size_t(group);
    // The caller's buffer: the workers below see it through the pointer.
    thread_local std::vector<float> packedFrames;
    float *const packed = atLeast(packedFrames, size_t(groups) * groupStride);
    pool.parallelFor(groups, 1, [&](int g0, int g1) {
        thread_local std::vector<float> rows;
        float *const in = atLeast(rows, groupStride);
        for (int g = g0; g < g1; ++g) {
            for (int n = 0; n < group; ++n) {
                const int t = g * group + n;
                float *row = in + size_t(n) * size_t(cols);
                if (t >= tokens)
                    std::fill(row, row + cols, 0.0f);
                else if (transform)
                    transform(x + size_t(t) * size_t(cols), row);
                else
                    std::copy(x + size_t(t) * size_t(cols), x + size_t(t + 1) * size_t(cols), row);
            }
            float *out = packed + size_t(g) * groupStride;
            for (int k = 0; k < cols; ++k)
                for (int n = 0; n < group; ++n)
                    out[size_t(k) * size_t(group) + size_t(n)] = in[size_t(n) * size_t(cols) + size_t(k)];
        }
    });
    const FramePanelPack pack = cols % 8 == 0 ? avx2FramePanelPackIfBuilt() : nullptr;
    const FramePanelExpand expand = avx2FramePanelExpandIfBuilt();
    pool.parallelFor(items, 1, [&](int i0, int i1) {
        thread_local std::vector<float> expanded, panel;
        atLeast(panel, size_t(cols) * size_t(width));
        const WeightMatrix *filledWeight = nullptr;
        int filled = -1;
        for (int item = i0; item < i1; ++item) {
            size_t which = parts.size() - 1;
            while (parts[which].firstItem > item)
                --which;
            const Part &part = parts[which];
            const WeightMatrix &w = *products[which].weight;
            const int local = item - part.firstItem;
            const int tile = local / part.splits, split = local % part.splits;
            const int base = tile * width, rows = std::min(width, w.rows - base);
            // The next tile's quantised rows are asked for while this one is
            // multiplied: they come from memory, and expanding them would
            // otherwise wait for each line.
            if (w.format == WeightFormat::Affine8 && base + width < w.rows) {
                const size_t rowBytes = w.rowBytes();
                const int next = std::min(width, w.rows - base - width);
                for (int r = 0; r < next; ++r) {
                    const uint8_t *row = w.data + rowBytes * size_t(base + width + r);
                    for (size_t b = 0; b < rowBytes; b += 64)
                        __builtin_prefetch(row + b, 0, 2);
                }
            }
            if (tile != filled || &w != filledWeight) {
                fillPanel(kernels, w, base, rows, width, pack, expand, expanded, panel.data());
                filled = tile;
                filledWeight = &w;
            }
            const int t0 = split * part.framesPerSplit, t1 = std::min(tokens, t0 + part.framesPerSplit);
            if (t0 >= t1)
                continue;
            for (int k0 = 0; k0 < cols; k0 += kDepthBlock) {
                const int depth = std::min(kDepthBlock, cols - k0);
                panelKernel->multiply(panel.data() + size_t(k0) * size_t(width), depth,
                                      packed + size_t(t0 / group) * groupStride + size_t(k0) * size_t(group),
                                      groupStride, t1 - t0,
                                      products[which].y + size_t(t0) * size_t(w.rows) + size_t(base), w.rows, rows,
                                      k0 > 0);
            }
        }
    });
}
