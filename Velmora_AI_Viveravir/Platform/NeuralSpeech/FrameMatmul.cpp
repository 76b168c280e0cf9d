#include "FrameMatmul.h"

#include "FramePanel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Inputs per pass over a panel: its slice of 16 or 32 rows (16-32 KB) stays
// in the first-level cache while every frame meets it.
constexpr int kDepthBlock = 256;
// Frames a work item takes at least when a product has too few panels to
// keep every thread busy (the subsampling's narrow pointwise layers).
constexpr int kMinFramesPerItem = 96;
// Groups of frames up to which a tile's panel is made as it is first met
// (about the 2.4 s passes of dictation and of live partials).
constexpr int kMostGroupsExpandedAsMet = 5;
// A work item takes a few tiles, which meet each block of frames in turn
// while it is in the first-level cache, so that the frames come from the
// outer caches once per few tiles instead of once per tile. Tiles of
// panel-laid levels are expanded a block of inputs at a time, just before
// the block is multiplied; others are expanded whole, and their panels
// together may take at most this much, to stay in the second-level cache.
constexpr size_t kItemPanelBytes = size_t(256) << 10;
constexpr int kMostTilesPerItem = 4;
// An item's tiles take at most this many inputs in all, so that the items
// that other threads take over stay short; the 4,096-wide down projections'
// take two tiles, so that their frames come from the outer caches once per
// two tiles.
constexpr int kMostInputsPerItem = 16384;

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
    // (Not the integer set's: the AVX2 panels, which expand a tile as its
    // few frames meet it, are the faster for the short passes that the
    // 16-bit kernel leaves to the float panels.)
    if (&kernels == MatrixKernels::avx512())
        if (const FramePanelKernel *wide = avx512FramePanelIfBuilt())
            return wide;
    return avx2FramePanelIfBuilt();
}

// The 16-bit kernel of the set's instructions (the AVX-512 sets' takes
// fused integer multiply-adds); null for the portable sets.
const FrameQuantKernel *quantKernelFor(const MatrixKernels &kernels)
{
    if (&kernels == &MatrixKernels::portable() || &kernels == &MatrixKernels::portableInt8())
        return nullptr;
    if (&kernels == MatrixKernels::avx512() || &kernels == MatrixKernels::avx512Int8())
        if (const FrameQuantKernel *wide = avx512FrameQuantIfBuilt())
            return wide;
    return avx2FrameQuantIfBuilt();
}

// Where each group of packed frames starts, and last the end: groups of
// `frames`, but a short last group is evened out with those before it, so
// that none has fewer than `fewest` frames where the count allows (a frame
// sums in the same order in any group, so the grouping changes no result).
std::vector<int> groupStarts(int tokens, int frames, int fewest)
{
    const int full = tokens / frames, left = tokens % frames;
    int evened = 0; // full groups shared out with the short one
    if (left > 0 && left < fewest && full > 0) {
        evened = 1;
        while (evened < full && (evened * frames + left) / (evened + 1) < fewest)
            ++evened;
    }
    std::vector<int> starts{0};
    for (int g = 0; g < full - evened; ++g)
        starts.push_back(starts.back() + frames);
    if (left > 0) {
        const int rest = evened * frames + left, count = evened + 1;
        for (int g = 0; g < count; ++g)
            starts.push_back(starts.back() + rest / count + (g < rest % count ? 1 : 0));
    }
    return starts;
}

// Inputs [k0, k1) of tile `tile` of panel-laid levels, as expandLevels
// makes them, where the processor has no vector expansion.
void expandLevelsPlainly(const WeightMatrix &w, const uint8_t *levels, int tile, int k0, int k1, float *panel,
                         int stride)
{
    const int groups = w.cols / w.groupSize, first = tile * kPanelLevelRows;
    const float *scales = reinterpret_cast<const float *>(w.scales);
    const float *biases = reinterpret_cast<const float *>(w.biases);
    const uint8_t *q = levels + size_t(tile) * size_t(w.cols) * kPanelLevelRows;
    for (int k = k0; k < k1; ++k)
        for (int i = 0; i < kPanelLevelRows; ++i) {
            const bool inside = first + i < w.rows;
            const size_t index = size_t(first + i) * size_t(groups) + size_t(k / w.groupSize);
            panel[size_t(k - k0) * size_t(stride) + size_t(i)] =
                inside ? std::fma(float(q[size_t(k) * kPanelLevelRows + size_t(i)]), scales[index], biases[index]) : 0.0f;
        }
}

// The table multiplyExpanding reads, where the processor has no vector
// transposes.
void scaleBiasPlainly(const WeightMatrix &w, int first, int count, float *out)
{
    const int groups = w.cols / w.groupSize;
    const float *scales = reinterpret_cast<const float *>(w.scales);
    const float *biases = reinterpret_cast<const float *>(w.biases);
    for (int i = 0; i < kPanelLevelRows; ++i)
        for (int g = 0; g < groups; ++g) {
            const size_t index = size_t(first + i) * size_t(groups) + size_t(g);
            float *sb = out + size_t(g) * 2 * kPanelLevelRows + size_t(i);
            sb[0] = i < count ? scales[index] : 0.0f;
            sb[kPanelLevelRows] = i < count ? biases[index] : 0.0f;
        }
}

void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Spins briefly until `ready` is set by another thread, then gives up the
// core between looks: the thread that sets it may have been held back.
void awaitReady(const std::atomic<bool> &ready)
{
    for (int turn = 0; !ready.load(std::memory_order_acquire); ++turn)
        if (turn < 4096)
            pauseBriefly();
        else
            std::this_thread::yield();
}

// Rows [first, first + count)'s float scales and biases, asked for ahead.
void prefetchScalesAndBiases(const WeightMatrix &w, int first, int count)
{
    const size_t bytes = size_t(w.cols / w.groupSize) * sizeof(float);
    for (const uint8_t *table : {w.scales, w.biases}) {
        const uint8_t *begin = table + size_t(first) * bytes, *end = begin + size_t(count) * bytes;
        for (const uint8_t *line = begin; line < end; line += 64)
            __builtin_prefetch(line, 0, 2);
        __builtin_prefetch(end - 1, 0, 2);
    }
}

// w with its panel-laid levels back in rows, in `rows` (for the runtime's
// products, which read rows).
WeightMatrix withLevelsInRows(const WeightMatrix &w, const uint8_t *levels, std::vector<uint8_t> &rows)
{
    rows.resize(size_t(w.rows) * size_t(w.cols));
    for (int r = 0; r < w.rows; ++r) {
        const uint8_t *tile = levels + size_t(r / kPanelLevelRows) * size_t(w.cols) * kPanelLevelRows;
        uint8_t *row = rows.data() + size_t(r) * size_t(w.cols);
        for (int k = 0; k < w.cols; ++k)
            row[k] = tile[size_t(k) * kPanelLevelRows + size_t(r % kPanelLevelRows)];
    }
    WeightMatrix view = w;
    view.data = rows.data();
    return view;
}

// Rows [base, base + rows) of w into a panel `width` rows wide (the rest zero).
void fillPanel(const MatrixKernels &kernels, const WeightMatrix &w, const uint8_t *levels, int base, int rows,
               int width, FramePanelPack pack, FramePanelExpand expand, std::vector<float> &expanded, float *panel)
{
    const size_t cols = size_t(w.cols);
    if (levels) {
        static const FramePanelExpandLevels expandLevels = avx2FramePanelExpandLevelsIfBuilt();
        for (int at = 0; at < width; at += kPanelLevelRows)
            if (at < rows) {
                (expandLevels ? expandLevels : expandLevelsPlainly)(w, levels, (base + at) / kPanelLevelRows, 0,
                                                                     w.cols, panel + at, width);
            } else {
                for (size_t k = 0; k < cols; ++k)
                    std::fill_n(panel + k * size_t(width) + size_t(at), kPanelLevelRows, 0.0f);
            }
        return;
    }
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

// As the kernel's packFrames, where the inputs do not come in eights.
void packQuantFramesPlainly(int frames, const float *const *rows, int count, int cols, int groupSize, int16_t *out,
                            float *sums, float *scales)
{
    for (int n = 0; n < frames; ++n)
        for (int k0 = 0, g = 0; k0 < cols; k0 += groupSize, ++g) {
            float largest = 0.0f, sum = 0.0f;
            for (int k = k0; n < count && k < k0 + groupSize; ++k) {
                largest = std::max(largest, std::abs(rows[n][k]));
                sum += rows[n][k];
            }
            scales[size_t(g) * size_t(frames) + size_t(n)] = largest > 0.0f ? largest / 32767.0f : 1.0f;
            sums[size_t(g) * size_t(frames) + size_t(n)] = sum;
            const float factor = largest > 0.0f ? 32767.0f / largest : 0.0f;
            for (int k = k0; k < k0 + groupSize; ++k)
                out[size_t(k / 2) * 2 * size_t(frames) + size_t(n) * 2 + size_t(k % 2)] =
                    n < count ? int16_t(std::nearbyint(rows[n][k] * factor)) : int16_t(0);
        }
}

// Rows [first, first + rows) of an 8-bit matrix in rows (those past its end
// zero) into a 16-bit panel of `rows` rows, as expandLevels makes it.
void expandQuantRows(const WeightMatrix &w, int first, int rows, int16_t *panel)
{
    const size_t rowBytes = w.rowBytes();
    for (int i = 0; i < rows; ++i) {
        const uint8_t *row = first + i < w.rows ? w.data + rowBytes * size_t(first + i) : nullptr;
        int16_t *out = panel + size_t(i) * 2;
        for (int k = 0; k < w.cols; ++k)
            out[size_t(k / 2) * 2 * size_t(rows) + size_t(k % 2)] = row ? int16_t(int(row[k]) - 128) : int16_t(0);
    }
}

// Whether every product can take the 16-bit kernel: 8-bit levels with
// float scales, one group size for all, whole groups a depth block.
bool takesSixteenBits(const FrameQuantKernel &kernel, std::span<const FrameProduct> products, int cols)
{
    const int groupSize = products.front().weight->groupSize;
    if (cols % 2 != 0 || groupSize <= 0 || groupSize % 2 != 0 || groupSize > kMostQuantGroupInputs
        || kernel.depthBlock % groupSize != 0 || cols % groupSize != 0)
        return false;
    return std::all_of(products.begin(), products.end(), [&](const FrameProduct &p) {
        const WeightMatrix &w = *p.weight;
        return w.format == WeightFormat::Affine8 && w.scaleFormat == ScaleFormat::F32 && w.cols == cols
               && w.groupSize == groupSize && (p.levels || w.data);
    });
}

// The products through the 16-bit kernel: the frames are quantised a
// group at a time by whichever threads come first, then each panel of the
// kernel's rows (one or two tiles of 16) is widened to 16 bits once and
// meets every group of frames, a block of inputs at a time.
void multiplyFramesInSixteenBits(const FrameQuantKernel &kernel, std::span<const FrameProduct> products,
                                 const float *x, int tokens, int cols, const FrameRowTransform &transform,
                                 ThreadPool &pool)
{
    const int F = kernel.frames, R = kernel.rows, tilesPerPanel = R / kPanelLevelRows;
    const int groupSize = products.front().weight->groupSize, weightGroups = cols / groupSize;
    const int groups = (tokens + F - 1) / F;
    const size_t groupStride = size_t(cols) * F, sumStride = size_t(weightGroups) * F;
    // The caller's buffers: the workers below see them through the pointers.
    thread_local std::vector<int16_t> packedFrames;
    thread_local std::vector<float> frameSums, frameScales;
    if (packedFrames.size() < size_t(groups) * groupStride)
        packedFrames.resize(size_t(groups) * groupStride);
    int16_t *const packed = packedFrames.data();
    float *const sums = atLeast(frameSums, size_t(groups) * sumStride);
    float *const scales = atLeast(frameScales, size_t(groups) * sumStride);
    const auto packGroup = [&](int g) {
        thread_local std::vector<float> transformed;
        const float *rows[kMostQuantFrames];
        const int count = std::min(F, tokens - g * F);
        if (transform)
            atLeast(transformed, size_t(F) * size_t(cols));
        for (int n = 0; n < count; ++n) {
            const float *in = x + size_t(g * F + n) * size_t(cols);
            if (transform) {
                float *out = transformed.data() + size_t(n) * size_t(cols);
                transform(in, out);
                in = out;
            }
            rows[n] = in;
        }
        int16_t *out = packed + size_t(g) * groupStride;
        float *groupSums = sums + size_t(g) * sumStride, *groupScales = scales + size_t(g) * sumStride;
        if (groupSize % 8 == 0)
            kernel.packFrames(rows, count, cols, groupSize, out, groupSums, groupScales);
        else
            packQuantFramesPlainly(F, rows, count, cols, groupSize, out, groupSums, groupScales);
    };
    // Work items: each product's tiles, each split over groups of frames
    // when there are fewer tiles than a few per thread.
    struct Item
    {
        int product, tile, g0, g1;
    };
    int tilesInAll = 0;
    for (const FrameProduct &p : products)
        tilesInAll += (p.weight->rows + R - 1) / R;
    const int wanted = pool.size() * 4;
    const int splits = tilesInAll >= wanted
                           ? 1
                           : std::clamp(tokens / kMinFramesPerItem, 1, (wanted + tilesInAll - 1) / tilesInAll);
    const int groupsPerSplit = (groups + splits - 1) / splits;
    std::vector<Item> items;
    for (int which = 0; which < int(products.size()); ++which)
        for (int tile = 0; tile * R < products[size_t(which)].weight->rows; ++tile)
            for (int g0 = 0; g0 < groups; g0 += groupsPerSplit)
                items.push_back({which, tile, g0, std::min(groups, g0 + groupsPerSplit)});
    static const FramePanelScaleBias tableScaleBias = avx2FramePanelScaleBiasIfBuilt();
    const std::unique_ptr<std::atomic<bool>[]> groupReady = std::make_unique<std::atomic<bool>[]>(size_t(groups));
    const auto awaitGroup = [&](int g) { awaitReady(groupReady[size_t(g)]); };
    // Each thread works through a run of items of its own, so that the
    // levels it asks for ahead are those of the item it meets next, then
    // takes what is left of the other runs.
    const int runs = std::max(1, std::min(pool.size(), int(items.size())));
    struct alignas(64) Run
    {
        std::atomic<int> next{0};
        int end = 0;
    };
    std::vector<Run> run(static_cast<size_t>(runs));
    for (int r = 0; r < runs; ++r) {
        run[size_t(r)].next.store(int(items.size() * size_t(r) / size_t(runs)), std::memory_order_relaxed);
        run[size_t(r)].end = int(items.size() * size_t(r + 1) / size_t(runs));
    }
    std::atomic<int> nextGroup{0};
    pool.parallelFor(runs, 1, [&](int r0, int r1) {
        for (int g; (g = nextGroup.fetch_add(1, std::memory_order_relaxed)) < groups;) {
            packGroup(g);
            groupReady[size_t(g)].store(true, std::memory_order_release);
        }
        thread_local std::vector<int16_t> panelBuffer;
        thread_local std::vector<float> scaleBias, tileScaleBias, partialSums;
        if (panelBuffer.size() < size_t(cols) * size_t(R))
            panelBuffer.resize(size_t(cols) * size_t(R));
        int16_t *const panel = panelBuffer.data();
        float *const table = atLeast(scaleBias, size_t(weightGroups) * 2 * size_t(R));
        constexpr int T = kPanelLevelRows;
        float *const tileTable = tilesPerPanel > 1 ? atLeast(tileScaleBias, size_t(weightGroups) * 2 * T) : table;
        alignas(64) float scratch[kMostQuantRows * kMostQuantFrames];
        const auto runItem = [&](const Item &item, const Item *following) {
            const FrameProduct &p = products[size_t(item.product)];
            const WeightMatrix &w = *p.weight;
            const int base = item.tile * R, valid = std::min(R, w.rows - base);
            // The following item's levels and table come from memory: asked
            // for while this one is multiplied, its levels a share with each
            // block of inputs, so that the requests do not queue up at once.
            const uint8_t *ahead = nullptr;
            size_t aheadBytes = 0;
            if (following && (following->product != item.product || following->tile != item.tile)) {
                const FrameProduct &q = products[size_t(following->product)];
                const int first = following->tile * R, count = std::min(R, q.weight->rows - first);
                if (q.levels) {
                    ahead = q.levels + size_t(first) * size_t(cols);
                    aheadBytes = size_t((count + T - 1) / T) * T * size_t(cols);
                }
                prefetchScalesAndBiases(*q.weight, first, count);
            }
            // Panel-laid levels are widened a block of inputs at a time,
            // just before the block meets the frames, so that the block
            // stays in the first-level cache; rows are widened whole.
            const uint8_t *const levels = p.levels ? p.levels + size_t(base) * size_t(cols) : nullptr;
            if (!levels)
                expandQuantRows(w, base, R, panel);
            // Each tile's scales and biases, group by group.
            for (int j = 0; j < tilesPerPanel; ++j) {
                const int first = base + j * T, count = std::min(T, w.rows - first);
                if (count <= 0) {
                    for (int g = 0; g < weightGroups; ++g)
                        std::fill_n(table + size_t(g) * 2 * size_t(R) + size_t(j) * 2 * T, 2 * T, 0.0f);
                    continue;
                }
                if (!tableScaleBias || !tableScaleBias(w, first, count, tileTable))
                    scaleBiasPlainly(w, first, count, tileTable);
                if (tileTable != table)
                    for (int g = 0; g < weightGroups; ++g)
                        std::copy_n(tileTable + size_t(g) * 2 * T, 2 * T,
                                    table + size_t(g) * 2 * size_t(R) + size_t(j) * 2 * T);
            }
            // The centred levels' biases (128 times a scale is exact, so
            // this is one rounding, as a fused multiply-add would make it).
            for (int g = 0; g < weightGroups; ++g)
                for (int j = 0; j < tilesPerPanel; ++j) {
                    float *sb = table + size_t(g) * 2 * size_t(R) + size_t(j) * 2 * T;
                    for (int i = 0; i < T; ++i)
                        sb[T + i] += 128.0f * sb[i];
                }
            // The tile's sums build up here, a few kilobytes that stay in
            // the first-level cache, instead of in rows of y a page apart.
            const int t0 = item.g0 * F, t1 = std::min(tokens, item.g1 * F);
            float *const partial = atLeast(partialSums, size_t(item.g1 - item.g0) * F * R);
            for (int k0 = 0; k0 < cols; k0 += kernel.depthBlock) {
                const int depth = std::min(kernel.depthBlock, cols - k0);
                int16_t *const block = levels ? panel : panel + size_t(k0) * size_t(R);
                if (levels)
                    kernel.expandLevels(levels + size_t(k0) * T, size_t(cols) * T, (valid + T - 1) / T, depth, panel);
                if (ahead)
                    for (size_t b = aheadBytes * size_t(k0) / size_t(cols),
                                end = aheadBytes * size_t(k0 + depth) / size_t(cols);
                         b < end; b += 64)
                        __builtin_prefetch(ahead + b, 0, 2);
                for (int g = item.g0; g < item.g1; ++g) {
                    if (k0 == 0)
                        awaitGroup(g);
                    kernel.multiply(block, table + size_t(k0 / groupSize) * 2 * size_t(R), groupSize, depth,
                                    packed + size_t(g) * groupStride + size_t(k0) * F,
                                    sums + size_t(g) * sumStride + size_t(k0 / groupSize) * F,
                                    scales + size_t(g) * sumStride + size_t(k0 / groupSize) * F,
                                    std::min(F, tokens - g * F), partial + size_t(g - item.g0) * F * R, R, R, k0 > 0,
                                    scratch);
                }
            }
            // (A loop, not a copy: a call per 16 values costs more.)
            float bias[kMostQuantRows] = {};
            if (p.bias)
                std::copy(p.bias + base, p.bias + base + valid, bias);
            for (int t = t0; t < t1; ++t) {
                const float *in = partial + size_t(t - t0) * R;
                float *out = p.y + size_t(t) * size_t(w.rows) + size_t(base);
                if (valid == R)
                    for (int i = 0; i < R; ++i)
                        out[i] = in[i] + bias[i];
                else
                    for (int i = 0; i < valid; ++i)
                        out[i] = in[i] + bias[i];
            }
        };
        for (int own = r0; own < r1; ++own)
            for (int r = 0; r < runs; ++r) {
                Run &from = run[size_t((own + r) % runs)];
                for (int at; (at = from.next.fetch_add(1, std::memory_order_relaxed)) < from.end;)
                    runItem(items[size_t(at)], at + 1 < from.end ? &items[size_t(at) + 1] : nullptr);
            }
    });
}

} // namespace

const MatrixKernels &widestFrameKernels(const MatrixKernels &kernels)
{
    if (&kernels == MatrixKernels::avx2() && MatrixKernels::avx512())
        return *MatrixKernels::avx512();
    if (&kernels == MatrixKernels::avx2Int8() && MatrixKernels::avx512Int8())
        return *MatrixKernels::avx512Int8();
    return kernels;
}

void multiplyFrames(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool, const uint8_t *levels)
{
    const FrameProduct product{&w, y, levels};
    multiplyFrames(kernels, std::span<const FrameProduct>(&product, 1), x, tokens, w.cols, nullptr, pool);
}

void multiplyFrames(const MatrixKernels &kernels, std::span<const FrameProduct> products, const float *x, int tokens,
                    int cols, const FrameRowTransform &transform, ThreadPool &pool)
{
    if (products.empty() || tokens <= 0)
        return;
    const FramePanelKernel *panelKernel = panelKernelFor(kernels);
    // Panel-laid levels are cheaper to expand than the runtime's products
    // are for few frames.
    const bool laidOut = std::any_of(products.begin(), products.end(), [](const FrameProduct &p) { return p.levels; });
    if (!panelKernel || (tokens < 4 && !laidOut)) {
        std::vector<float> transformed;
        if (transform) {
            transformed.resize(size_t(tokens) * size_t(cols));
            pool.parallelFor(tokens, 1, [&](int t0, int t1) {
                for (int t = t0; t < t1; ++t)
                    transform(x + size_t(t) * size_t(cols), transformed.data() + size_t(t) * size_t(cols));
            });
            x = transformed.data();
        }
        std::vector<uint8_t> rows;
        for (const FrameProduct &p : products) {
            multiplyMatrix(kernels, p.levels ? withLevelsInRows(*p.weight, p.levels, rows) : *p.weight, x, tokens, p.y,
                           pool);
            if (p.bias)
                for (int t = 0; t < tokens; ++t) {
                    float *r = p.y + size_t(t) * size_t(p.weight->rows);
                    for (int j = 0; j < p.weight->rows; ++j)
                        r[j] += p.bias[j];
                }
        }
        return;
    }
    // The 16-bit kernel of the set's instructions, for a group of frames
    // or more: fewer are a short pass (a live partial's last frames) whose
    // sums keep the float panels' precision.
    if (tokens >= kQuantFrames)
        if (const FrameQuantKernel *quant = quantKernelFor(kernels); quant && takesSixteenBits(*quant, products, cols)) {
            multiplyFramesInSixteenBits(*quant, products, x, tokens, cols, transform, pool);
            return;
        }
    const int width = panelKernel->rows;
    // Work items: each product's tiles, in order, each split over frames
    // when there are fewer panels than a few per thread; each split
    // expands its panel again, so the splits stay large.
    struct Part
    {
        int tiles, splits, groupsPerSplit;
        int span; // tiles an item takes
        bool sliced; // its panels expanded a block of inputs at a time
    };
    struct Item
    {
        int part, tile, span, split;
    };
    const int group = panelKernel->frames;
    const std::vector<int> starts = groupStarts(tokens, group, panelKernel->fewestFrames);
    const int groups = int(starts.size()) - 1;
    std::vector<Part> parts;
    parts.reserve(products.size());
    int tilesInAll = 0;
    for (const FrameProduct &p : products)
        tilesInAll += (p.weight->rows + width - 1) / width;
    const int wanted = pool.size() * 4;
    const size_t panelBytes = size_t(cols) * size_t(width) * sizeof(float);
    static const FramePanelExpandLevels vectorExpandLevels = avx2FramePanelExpandLevelsIfBuilt();
    const FramePanelExpandLevels expandLevels = vectorExpandLevels ? vectorExpandLevels : expandLevelsPlainly;
    size_t panelFloats = 0;
    for (const FrameProduct &p : products) {
        const int tiles = (p.weight->rows + width - 1) / width;
        const int splits =
            tilesInAll >= wanted ? 1 : std::clamp(tokens / kMinFramesPerItem, 1, (wanted + tilesInAll - 1) / tilesInAll);
        // Several tiles an item where there are frames enough to reuse and
        // items enough left to share out (about three a thread). (With
        // fewer groups the tiles are made as they are met, one at a time.)
        const bool many = splits == 1 && groups > kMostGroupsExpandedAsMet;
        const bool sliced = many && p.levels && kDepthBlock % p.weight->groupSize == 0;
        int span = 1;
        while (span < kMostTilesPerItem && many && (sliced || panelBytes * size_t(2 * span) <= kItemPanelBytes)
               && 2 * span * cols <= kMostInputsPerItem && (tiles + 2 * span - 1) / (2 * span) >= 3 * pool.size())
            span *= 2;
        panelFloats = std::max(panelFloats, size_t(span) * size_t(sliced ? std::min(cols, kDepthBlock) : cols)
                                                * size_t(width));
        parts.push_back({tiles, splits, (groups + splits - 1) / splits, span, sliced});
    }
    std::vector<Item> items;
    for (int which = 0; which < int(parts.size()); ++which) {
        const Part &part = parts[size_t(which)];
        for (int tile = 0; tile < part.tiles; tile += part.span)
            for (int split = 0; split < part.splits; ++split)
                items.push_back({which, tile, std::min(part.span, part.tiles - tile), split});
    }
    const size_t groupStride = size_t(cols) * size_t(group);
    // The caller's buffer: the workers below see it through the pointer.
    thread_local std::vector<float> packedFrames;
    float *const packed = atLeast(packedFrames, size_t(groups) * groupStride);
    const FramePanelPack pack = cols % 8 == 0 ? avx2FramePanelPackIfBuilt() : nullptr;
    const FramePanelExpand expand = avx2FramePanelExpandIfBuilt();
    static const FramePanelScaleBias tableScaleBias = avx2FramePanelScaleBiasIfBuilt();
    const FrameGroupPack groupPack = cols % 8 == 0 ? avx2FrameGroupPackIfBuilt(group) : nullptr;
    // One group of frames into the packed layout.
    const auto packGroup = [&](int g) {
        float *out = packed + size_t(g) * groupStride;
        // A whole group of untransformed frames lies in x as the packing
        // reads it.
        if (groupPack && !transform && starts[size_t(g) + 1] - starts[size_t(g)] == group) {
            groupPack(x + size_t(starts[size_t(g)]) * size_t(cols), cols, out);
            return;
        }
        thread_local std::vector<float> rows;
        float *const in = atLeast(rows, groupStride);
        for (int n = 0; n < group; ++n) {
            const int t = starts[size_t(g)] + n;
            float *row = in + size_t(n) * size_t(cols);
            if (t >= starts[size_t(g) + 1])
                std::fill(row, row + cols, 0.0f);
            else if (transform)
                transform(x + size_t(t) * size_t(cols), row);
            else
                std::copy(x + size_t(t) * size_t(cols), x + size_t(t + 1) * size_t(cols), row);
        }
        if (groupPack) {
            groupPack(in, cols, out);
            return;
        }
        // In blocks of inputs, so that both sides stay in a few lines.
        constexpr int kBlock = 16;
        for (int k0 = 0; k0 < cols; k0 += kBlock) {
            const int k1 = std::min(cols, k0 + kBlock);
            for (int n = 0; n < group; ++n) {
                const float *row = in + size_t(n) * size_t(cols);
                for (int k = k0; k < k1; ++k)
                    out[size_t(k) * size_t(group) + size_t(n)] = row[k];
            }
        }
    };
    // What one thread keeps from item to item: the panel it made last.
    struct Worker
    {
        std::vector<float> &expanded, &panel, &scaleBias;
        const WeightMatrix *filledWeight = nullptr;
        int filled = -1;
    };
    // Which groups of frames are packed: the items start on the first ones
    // while the threads packing the last finish theirs. The last groups
    // are being packed by threads that hold them: a few microseconds,
    // unless the system holds such a thread back, when the one waiting
    // gives up its core.
    const std::unique_ptr<std::atomic<bool>[]> groupReady = std::make_unique<std::atomic<bool>[]>(size_t(groups));
    const auto awaitGroup = [&](int g) { awaitReady(groupReady[size_t(g)]); };
    const auto runItem = [&](Worker &worker, const Item &item) {
        std::vector<float> &expanded = worker.expanded, &panel = worker.panel, &scaleBias = worker.scaleBias;
        int &filled = worker.filled;
        const WeightMatrix *&filledWeight = worker.filledWeight;
        const size_t which = size_t(item.part);
        const Part &part = parts[which];
        const WeightMatrix &w = *products[which].weight;
        const int tile = item.tile, split = item.split, span = item.span;
        const int base = tile * width, rows = std::min(width, w.rows - base);
        // The tiles after this item's first, when it takes several.
        const int spanEnd = base + span * width;
        // The next tile's quantised rows are asked for while this one is
        // multiplied: they come from memory, and expanding them would
        // otherwise wait for each line.
        const uint8_t *const levels = products[which].levels;
        const int g0 = split * part.groupsPerSplit, g1 = std::min(groups, g0 + part.groupsPerSplit);
        // For a few groups of frames the panel is made as the last
        // (smallest) group meets it, where the expansion is a large part
        // of the work; for many, ahead, from levels asked for while the
        // tile before was multiplied.
        const bool expandAsMet = levels && panelKernel->multiplyExpanding && width == kPanelLevelRows
                                 && part.splits == 1 && span == 1 && kDepthBlock % w.groupSize == 0 && g1 > g0
                                 && g1 - g0 <= kMostGroupsExpandedAsMet;
        // The first tile of the next item.
        if (levels && spanEnd < w.rows) {
            const uint8_t *next = levels + size_t(spanEnd) * size_t(w.cols);
            const size_t bytes = expandAsMet ? 2048 : size_t(std::min(width, w.rows - spanEnd)) * size_t(w.cols);
            for (size_t b = 0; b < bytes; b += 64)
                __builtin_prefetch(next + b, 0, 2);
        }
        // The first block of inputs of this item's later tiles, which the
        // kernel's look-ahead in the tile before does not reach (it runs on
        // into that tile's next block).
        if (levels && part.sliced)
            for (int j = 1; j < span && base + j * width < w.rows; ++j) {
                const uint8_t *head = levels + size_t(base + j * width) * size_t(w.cols);
                for (size_t b = 0; b < size_t(std::min(cols, kDepthBlock)) * kPanelLevelRows; b += 64)
                    __builtin_prefetch(head + b, 0, 2);
            }
        // And its scales and biases, one short run per row: they too
        // come from memory, and the expansion waits for them first.
        if (levels && spanEnd < w.rows)
            prefetchScalesAndBiases(w, spanEnd, std::min(width, w.rows - spanEnd));
        if (!levels && w.format == WeightFormat::Affine8 && spanEnd < w.rows) {
            const size_t rowBytes = w.rowBytes();
            const int next = std::min(width, w.rows - spanEnd);
            for (int r = 0; r < next; ++r) {
                const uint8_t *row = w.data + rowBytes * size_t(spanEnd + r);
                for (size_t b = 0; b < rowBytes; b += 64)
                    __builtin_prefetch(row + b, 0, 2);
            }
        }
        // Floats from one tile's panel to the next's.
        const size_t panelStride = size_t(part.sliced ? std::min(cols, kDepthBlock) : cols) * size_t(width);
        // Sliced, each block of a tile is made as the first group of frames
        // meets it, where the kernel can: the expansion then fills the gaps
        // of that group's multiply-adds.
        const bool fused = part.sliced && panelKernel->multiplyExpanding && width == kPanelLevelRows;
        const size_t tableSize = size_t(w.cols / w.groupSize) * 2 * kPanelLevelRows;
        if (part.sliced) {
            if (fused) {
                scaleBias.resize(size_t(span) * tableSize);
                for (int j = 0; j < span; ++j) {
                    const int first = base + j * width, count = std::min(width, w.rows - first);
                    float *table = scaleBias.data() + size_t(j) * tableSize;
                    if (!tableScaleBias || !tableScaleBias(w, first, count, table))
                        scaleBiasPlainly(w, first, count, table);
                }
            }
            filled = -1;
        } else if (expandAsMet) {
            scaleBias.resize(size_t(w.cols / w.groupSize) * 2 * kPanelLevelRows);
            if (!tableScaleBias || !tableScaleBias(w, base, rows, scaleBias.data()))
                scaleBiasPlainly(w, base, rows, scaleBias.data());
            // Only one block of inputs of the panel is made at a time.
            filled = -1;
        } else if (tile != filled || &w != filledWeight) {
            for (int j = 0; j < span; ++j) {
                const int first = base + j * width;
                fillPanel(kernels, w, levels, first, std::min(width, w.rows - first), width, pack, expand, expanded,
                          panel.data() + size_t(j) * panelStride);
            }
            filled = tile;
            filledWeight = &w;
        }
        for (int k0 = 0; k0 < cols; k0 += kDepthBlock) {
            const int depth = std::min(kDepthBlock, cols - k0);
            // Made as met, the panel's block of inputs is read only by the
            // other groups of this block: one block's room is reused, so
            // that the frames stay in the second-level cache beside it.
            float *const block = panel.data() + (expandAsMet || part.sliced ? 0 : size_t(k0) * size_t(width));
            if (fused) {
                if (k0 == 0)
                    awaitGroup(g0);
                const int t0 = starts[size_t(g0)];
                for (int j = 0; j < span; ++j) {
                    const int first = base + j * width;
                    panelKernel->multiplyExpanding(
                        levels + (size_t(tile + j) * size_t(cols) + size_t(k0)) * kPanelLevelRows,
                        scaleBias.data() + size_t(j) * tableSize + size_t(k0 / w.groupSize) * 2 * kPanelLevelRows,
                        w.groupSize, block + size_t(j) * panelStride, depth,
                        packed + size_t(g0) * groupStride + size_t(k0) * size_t(group), starts[size_t(g0) + 1] - t0,
                        products[which].y + size_t(t0) * size_t(w.rows) + size_t(first), w.rows,
                        std::min(width, w.rows - first), k0 > 0);
                }
            } else if (part.sliced)
                for (int j = 0; j < span; ++j)
                    for (int at = 0; at < width; at += kPanelLevelRows) {
                        float *out = block + size_t(j) * panelStride + size_t(at);
                        if (base + j * width + at < w.rows)
                            expandLevels(w, levels, (base + j * width + at) / kPanelLevelRows, k0, k0 + depth, out,
                                         width);
                        else
                            for (int k = 0; k < depth; ++k)
                                std::fill_n(out + size_t(k) * size_t(width), kPanelLevelRows, 0.0f);
                    }
            if (expandAsMet) {
                if (k0 == 0)
                    awaitGroup(g1 - 1);
                const int t0 = starts[size_t(g1) - 1];
                panelKernel->multiplyExpanding(
                    levels + (size_t(tile) * size_t(cols) + size_t(k0)) * kPanelLevelRows,
                    scaleBias.data() + size_t(k0 / w.groupSize) * 2 * kPanelLevelRows, w.groupSize,
                    block, depth,
                    packed + size_t(g1 - 1) * groupStride + size_t(k0) * size_t(group), starts[size_t(g1)] - t0,
                    products[which].y + size_t(t0) * size_t(w.rows) + size_t(base), w.rows, rows, k0 > 0);
            }
            for (int g = fused ? g0 + 1 : g0; g < (expandAsMet ? g1 - 1 : g1); ++g) {
                if (k0 == 0)
                    awaitGroup(g);
                const int t0 = starts[size_t(g)];
                for (int j = 0; j < span; ++j) {
                    const int first = base + j * width;
                    panelKernel->multiply(block + size_t(j) * panelStride, depth,
                                          packed + size_t(g) * groupStride + size_t(k0) * size_t(group), groupStride,
                                          starts[size_t(g) + 1] - t0,
                                          products[which].y + size_t(t0) * size_t(w.rows) + size_t(first), w.rows,
                                          std::min(width, w.rows - first), k0 > 0);
                }
            }
        }
        if (const float *bias = products[which].bias)
            for (int t = starts[size_t(g0)]; t < starts[size_t(g1)]; ++t) {
                float *out = products[which].y + size_t(t) * size_t(w.rows);
                for (int i = base; i < std::min(spanEnd, w.rows); ++i)
                    out[i] += bias[i];
            }
    };
    // One loop of the pool for both steps. The frames are packed a group at
    // a time by whichever threads come; then each thread works through a
    // run of items of its own (from the groups already packed), so that
    // what it asks for ahead is what it meets next, and takes the rest of
    // other runs once its own is done (a thread the system holds back
    // delays only the item it is in).
    // A run's last item, which the other threads may end up waiting for
    // (its own thread's or a helper's last), takes its tiles one by one.
    const int runs = std::max(1, std::min(pool.size(), int(items.size())));
    struct alignas(64) Run
    {
        std::atomic<int> next{0};
        int end = 0;
    };
    std::vector<Run> run(static_cast<size_t>(runs));
    if (runs > 1) {
        std::vector<Item> shared;
        shared.reserve(items.size() + size_t(runs) * kMostTilesPerItem);
        for (int r = 0; r < runs; ++r) {
            const size_t begin = items.size() * size_t(r) / size_t(runs);
            const size_t end = items.size() * size_t(r + 1) / size_t(runs);
            run[size_t(r)].next.store(int(shared.size()), std::memory_order_relaxed);
            shared.insert(shared.end(), items.begin() + long(begin), items.begin() + long(end) - 1);
            const Item last = items[end - 1];
            for (int j = 0; j < last.span; ++j)
                shared.push_back({last.part, last.tile + j, 1, last.split});
            run[size_t(r)].end = int(shared.size());
        }
        items = std::move(shared);
    } else {
        run[0].end = int(items.size());
    }
    std::atomic<int> nextGroup{0};
    pool.parallelFor(runs, 1, [&](int r0, int r1) {
        for (int g; (g = nextGroup.fetch_add(1, std::memory_order_relaxed)) < groups;) {
            packGroup(g);
            groupReady[size_t(g)].store(true, std::memory_order_release);
        }
        thread_local std::vector<float> expanded, panel, scaleBias;
        atLeast(panel, std::max(panelFloats, size_t(cols) * size_t(width)));
        Worker worker{expanded, panel, scaleBias};
        for (int own = r0; own < r1; ++own)
            for (int r = 0; r < runs; ++r) {
                Run &from = run[size_t((own + r) % runs)];
                for (int item; (item = from.next.fetch_add(1, std::memory_order_relaxed)) < from.end;)
                    runItem(worker, items[size_t(item)]);
            }
    });
}
