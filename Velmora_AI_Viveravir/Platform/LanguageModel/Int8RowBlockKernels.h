// Integer products over row blocks (interleaveRowBlocks) and quantised inputs
// (quantizeActivations). Included only by the vector kernel files, each built
// for its own instruction set; Dot says how 4 byte pairs become a 32-bit sum.
#pragma once

#include "MatrixKernels.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

namespace int8rows {

inline __m256 loadScales(ScaleFormat format, const uint8_t *p)
{
    switch (format) {
    case ScaleFormat::F32:
        return _mm256_loadu_ps(reinterpret_cast<const float *>(p));
    case ScaleFormat::F16:
        return _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    case ScaleFormat::BF16:
        break;
    }
    return _mm256_castsi256_ps(
        _mm256_slli_epi32(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))), 16));
}

inline __m256i broadcast4(const int8_t *p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm256_set1_epi32(v);
}

constexpr int kPrefetchDistance = 2048;

inline size_t rowBlockBytes(const WeightMatrix &w)
{
    const size_t scaleSize = w.scaleFormat == ScaleFormat::F32 ? 4 : 2;
    return size_t(w.cols / w.groupSize) * (2 * kRowBlock * scaleSize + size_t(w.groupSize) * kRowBlock / 2);
}

// kRowBlock rows against Tokens inputs (each stride bytes after the one
// before): out[t * ldy + 0..8) = the rows' products. Levels (0..15) times
// inputs (-127..127) in pairs stay far inside 16 bits even summed over the 16
// pairs of a block, so a block is summed before it is widened. The loops over
// the tokens and steps are unrolled so every sum stays in a register.
template <class Dot, int Tokens>
__attribute__((noinline)) void rowBlock(const uint8_t *p, const WeightMatrix &w, const uint8_t *input, size_t stride, float *out, size_t ldy)
{
    const size_t scaleSize = w.scaleFormat == ScaleFormat::F32 ? 4 : 2;
    const int groups = w.cols / w.groupSize, blocksPerGroup = w.groupSize / kActivationBlock;
    const auto *q = reinterpret_cast<const int8_t *>(input);
    const auto *d = reinterpret_cast<const float *>(input + w.cols);
    const float *biasSums = d + w.cols / kActivationBlock;
    __m256 acc[Tokens];
#pragma GCC unroll 8
    for (int t = 0; t < Tokens; ++t)
        acc[t] = _mm256_setzero_ps();
    const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
    int block = 0;
    for (int g = 0; g < groups; ++g) {
        const __m256 scales = loadScales(w.scaleFormat, p);
        const __m256 biases = loadScales(w.scaleFormat, p + kRowBlock * scaleSize);
        p += 2 * kRowBlock * scaleSize;
#pragma GCC unroll 8
        for (int t = 0; t < Tokens; ++t) {
            const float *sums = reinterpret_cast<const float *>(reinterpret_cast<const uint8_t *>(biasSums) + size_t(t) * stride);
            acc[t] = _mm256_fmadd_ps(biases, _mm256_set1_ps(sums[g]), acc[t]);
        }
        for (int b = 0; b < blocksPerGroup; ++b, ++block, p += 4 * 32) {
            if (Tokens == 1) { // one input: the weights stream from memory, both lines of a block
                _mm_prefetch(reinterpret_cast<const char *>(p) + kPrefetchDistance, _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char *>(p) + kPrefetchDistance + 64, _MM_HINT_T0);
            }
            __m256i sums[Tokens];
#pragma GCC unroll 8
            for (int t = 0; t < Tokens; ++t)
                sums[t] = _mm256_setzero_si256();
            const int8_t *qb = q + block * kActivationBlock;
#pragma GCC unroll 4
            for (int step = 0; step < 4; ++step) {
                const __m256i packed = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32 * step));
                const __m256i low = _mm256_and_si256(packed, lowNibbles);
                const __m256i high = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
#pragma GCC unroll 8
                for (int t = 0; t < Tokens; ++t) {
                    const int8_t *qt = qb + size_t(t) * stride + 8 * step;
                    sums[t] = Dot::add(sums[t], low, broadcast4(qt));
                    sums[t] = Dot::add(sums[t], high, broadcast4(qt + 4));
                }
            }
#pragma GCC unroll 8
            for (int t = 0; t < Tokens; ++t) {
                const float dt = *reinterpret_cast<const float *>(reinterpret_cast<const uint8_t *>(d + block) + size_t(t) * stride);
                acc[t] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(Dot::widen(sums[t])), _mm256_mul_ps(scales, _mm256_set1_ps(dt)),
                                         acc[t]);
            }
        }
    }
#pragma GCC unroll 8
    for (int t = 0; t < Tokens; ++t)
        _mm256_storeu_ps(out + size_t(t) * ldy, acc[t]);
}

// The integer sum of one activation block against a row block's levels (any
// order gives the same sum; see rowBlockPairsAhead).
template <class Dot>
inline __m256i blockSum(const uint8_t *p, const int8_t *qb, __m256i lowNibbles)
{
    __m256i steps[4];
#pragma GCC unroll 4
    for (int step = 0; step < 4; ++step) {
        const __m256i packed = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32 * step));
        const __m256i low = _mm256_and_si256(packed, lowNibbles);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
        steps[step] = Dot::combine(Dot::product(low, broadcast4(qb + 8 * step)),
                                   Dot::product(high, broadcast4(qb + 8 * step + 4)));
    }
    return Dot::widen(Dot::combine(Dot::combine(steps[0], steps[1]), Dot::combine(steps[2], steps[3])));
}

// One input against Runs row blocks of kRowBlock rows each (blocks[i], its
// products to out[i]), in groups of two activation blocks (the usual group of
// 64), the same sums as rowBlock<Dot, 1> to the bit: a block's integer sum is
// exact in any order, so its eight products are added as a tree rather than
// one after another, and the float steps are rowBlock's, in its order. The
// blocks are walked side by side a group at a time, each group's lines
// (scales, biases, levels) fetched ahead together: a single core reading one
// run of memory keeps too few lines in flight to reach the bandwidth it gets
// from several runs at once. For short runs, such as the pieces a product is
// shared out in over threads; long ones go to rowBlockPairsLong.
template <class Dot, int Runs>
__attribute__((noinline)) void rowBlockPairsAhead(const uint8_t *const *blocks, const WeightMatrix &w,
                                                  const uint8_t *input, float *const *out)
{
    const size_t scaleSize = w.scaleFormat == ScaleFormat::F32 ? 4 : 2;
    const size_t groupBytes = 2 * kRowBlock * scaleSize + 2 * 4 * 32;
    const int groups = w.cols / w.groupSize;
    const auto *q = reinterpret_cast<const int8_t *>(input);
    const auto *d = reinterpret_cast<const float *>(input + w.cols);
    const float *biasSums = d + w.cols / kActivationBlock;
    const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
    const uint8_t *p[Runs];
    __m256 acc[Runs];
#pragma GCC unroll 4
    for (int i = 0; i < Runs; ++i) {
        p[i] = blocks[i];
        acc[i] = _mm256_setzero_ps();
    }
    for (int g = 0; g < groups; ++g) {
#pragma GCC unroll 4
        for (int i = 0; i < Runs; ++i) {
            for (size_t line = 0; line < groupBytes; line += 64)
                _mm_prefetch(reinterpret_cast<const char *>(p[i]) + kPrefetchDistance + line, _MM_HINT_T0);
            const __m256 scales = loadScales(w.scaleFormat, p[i]);
            const __m256 biases = loadScales(w.scaleFormat, p[i] + kRowBlock * scaleSize);
            const uint8_t *levels = p[i] + 2 * kRowBlock * scaleSize;
            const __m256i first = blockSum<Dot>(levels, q + 2 * g * kActivationBlock, lowNibbles);
            const __m256i second = blockSum<Dot>(levels + 4 * 32, q + (2 * g + 1) * kActivationBlock, lowNibbles);
            acc[i] = _mm256_fmadd_ps(biases, _mm256_set1_ps(biasSums[g]), acc[i]);
            acc[i] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(first), _mm256_mul_ps(scales, _mm256_set1_ps(d[2 * g])), acc[i]);
            acc[i] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(second), _mm256_mul_ps(scales, _mm256_set1_ps(d[2 * g + 1])), acc[i]);
            p[i] += groupBytes;
        }
    }
#pragma GCC unroll 4
    for (int i = 0; i < Runs; ++i)
        _mm256_storeu_ps(out[i], acc[i]);
}

// The same as rowBlockPairsAhead, to the bit, for long runs (one thread's
// whole product): there the processor's own read-ahead follows the runs, and
// fetching their lines ahead in software as well made one core's products
// slower, not faster. The integer steps are rowBlock's (Dot::add keeps their
// order, so the sums stay in registers rather than forming a tree), and each
// step's two input broadcasts meet every run's levels before the next step's
// are made, so they stay in registers too instead of going to the stack and
// back once a run; the scales' format is fixed at compile time.
template <class Dot, int Runs, ScaleFormat Format>
__attribute__((noinline)) void rowBlockPairsLong(const uint8_t *const *blocks, const WeightMatrix &w,
                                                 const uint8_t *input, float *const *out)
{
    constexpr size_t scaleSize = Format == ScaleFormat::F32 ? 4 : 2;
    constexpr size_t levelOffset = 2 * kRowBlock * scaleSize;
    constexpr size_t groupBytes = levelOffset + 2 * 4 * 32;
    const int groups = w.cols / w.groupSize;
    const auto *q = reinterpret_cast<const int8_t *>(input);
    const auto *d = reinterpret_cast<const float *>(input + w.cols);
    const float *biasSums = d + w.cols / kActivationBlock;
    const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
    const uint8_t *p[Runs];
    __m256 acc[Runs];
#pragma GCC unroll 4
    for (int i = 0; i < Runs; ++i) {
        p[i] = blocks[i];
        acc[i] = _mm256_setzero_ps();
    }
    for (int g = 0; g < groups; ++g) {
        const __m256 biasSum = _mm256_set1_ps(biasSums[g]);
#pragma GCC unroll 4
        for (int i = 0; i < Runs; ++i)
            acc[i] = _mm256_fmadd_ps(loadScales(Format, p[i] + kRowBlock * scaleSize), biasSum, acc[i]);
#pragma GCC unroll 2
        for (int b = 0; b < 2; ++b) {
            const int8_t *qb = q + (2 * g + b) * kActivationBlock;
            __m256i sums[Runs];
#pragma GCC unroll 4
            for (int i = 0; i < Runs; ++i)
                sums[i] = _mm256_setzero_si256();
#pragma GCC unroll 4
            for (int step = 0; step < 4; ++step) {
                const __m256i lowInputs = broadcast4(qb + 8 * step), highInputs = broadcast4(qb + 8 * step + 4);
#pragma GCC unroll 4
                for (int i = 0; i < Runs; ++i) {
                    const __m256i packed = _mm256_loadu_si256(
                        reinterpret_cast<const __m256i *>(p[i] + levelOffset + size_t(b) * 4 * 32 + 32 * step));
                    const __m256i low = _mm256_and_si256(packed, lowNibbles);
                    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(packed, 4), lowNibbles);
                    sums[i] = Dot::add(Dot::add(sums[i], low, lowInputs), high, highInputs);
                }
            }
            const __m256 dt = _mm256_set1_ps(d[2 * g + b]);
#pragma GCC unroll 4
            for (int i = 0; i < Runs; ++i)
                acc[i] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(Dot::widen(sums[i])), _mm256_mul_ps(loadScales(Format, p[i]), dt),
                                         acc[i]);
        }
#pragma GCC unroll 4
        for (int i = 0; i < Runs; ++i)
            p[i] += groupBytes;
    }
#pragma GCC unroll 4
    for (int i = 0; i < Runs; ++i)
        _mm256_storeu_ps(out[i], acc[i]);
}

// Runs blocks side by side: long runs by rowBlockPairsLong for the matrix's
// scale format, short ones by rowBlockPairsAhead.
template <class Dot, int Runs>
inline void rowBlockPairs(const uint8_t *const *blocks, const WeightMatrix &w, const uint8_t *input, float *const *out,
                          bool longRuns)
{
    if constexpr (requires { Dot::template runs<Runs, ScaleFormat::F32>; }) {
        // A set with wider registers walks runs its own way (the same sums, to the bit).
        switch (w.scaleFormat) {
        case ScaleFormat::F32:
            Dot::template runs<Runs, ScaleFormat::F32>(blocks, w, input, out);
            return;
        case ScaleFormat::F16:
            Dot::template runs<Runs, ScaleFormat::F16>(blocks, w, input, out);
            return;
        case ScaleFormat::BF16:
            Dot::template runs<Runs, ScaleFormat::BF16>(blocks, w, input, out);
            return;
        }
    }
    if (!longRuns) {
        rowBlockPairsAhead<Dot, Runs>(blocks, w, input, out);
        return;
    }
    switch (w.scaleFormat) {
    case ScaleFormat::F32:
        rowBlockPairsLong<Dot, Runs, ScaleFormat::F32>(blocks, w, input, out);
        return;
    case ScaleFormat::F16:
        rowBlockPairsLong<Dot, Runs, ScaleFormat::F16>(blocks, w, input, out);
        return;
    case ScaleFormat::BF16:
        rowBlockPairsLong<Dot, Runs, ScaleFormat::BF16>(blocks, w, input, out);
        return;
    }
}

// Rows [r0, r1) (whole row blocks) of one input in groups of two activation
// blocks. A long range is walked as kRuns runs side by side (rowBlockPairs),
// the blocks left over when the runs are not all as long one at a time
// after them; a short one (such as the last pieces of a product shared out
// over threads) as one run, since runs that short end before reading ahead
// pays.
template <class Dot>
void multiplyPairs(const WeightMatrix &w, const uint8_t *input, float *y, int r0, int r1)
{
    constexpr int kRuns = 4;
    constexpr size_t kShortestRunBytes = 32 * 1024;
    constexpr size_t kLongRunBytes = 256 * 1024; // where the processor's read-ahead keeps up alone
    const size_t blockBytes = rowBlockBytes(w);
    const int first = r0 / kRowBlock, count = (r1 - r0) / kRowBlock;
    const int run = size_t(count / kRuns) * blockBytes >= kShortestRunBytes ? count / kRuns : 0;
    const bool longRuns = size_t(run) * blockBytes >= kLongRunBytes;
    for (int i = 0; i < run; ++i) {
        const uint8_t *blocks[kRuns];
        float *out[kRuns];
        for (int k = 0; k < kRuns; ++k) {
            blocks[k] = w.rowBlocks + size_t(first + k * run + i) * blockBytes;
            out[k] = y + size_t(first + k * run + i) * kRowBlock;
        }
        rowBlockPairs<Dot, kRuns>(blocks, w, input, out, longRuns);
    }
    for (int b = first + kRuns * run; b < first + count; ++b) {
        const uint8_t *block = w.rowBlocks + size_t(b) * blockBytes;
        float *out = y + size_t(b) * kRowBlock;
        rowBlockPairs<Dot, 1>(&block, w, input, &out, longRuns);
    }
}

// Rows [r0, r1) (whole row blocks) for every token: a slice of rows that
// stays in the second-level cache meets every token, kTokens tokens at a
// time so that their inputs stay in the first.
template <class Dot>
void multiply(const WeightMatrix &w, const uint8_t *prepared, int tokens, float *y, int ldy, int r0, int r1)
{
    const size_t stride = quantizedInputBytes(w.cols, w.groupSize);
    const size_t blockBytes = rowBlockBytes(w);
    constexpr size_t kSliceBytes = 192 * 1024;
    constexpr int kTokens = 4; // more would not fit the registers
    if (tokens == 1 && w.groupSize == 2 * kActivationBlock) {
        multiplyPairs<Dot>(w, prepared, y, r0, r1);
        return;
    }
    const int sliceRows = tokens <= kTokens ? r1 - r0 : int(std::max<size_t>(1, kSliceBytes / blockBytes)) * kRowBlock;
    for (int s0 = r0; s0 < r1; s0 += sliceRows) {
        const int s1 = std::min(r1, s0 + sliceRows);
        for (int t0 = 0; t0 < tokens; t0 += kTokens) {
            const int n = std::min(kTokens, tokens - t0);
            const uint8_t *input = prepared + size_t(t0) * stride;
            for (int r = s0; r < s1; r += kRowBlock) {
                const uint8_t *p = w.rowBlocks + size_t(r / kRowBlock) * blockBytes;
                float *out = y + size_t(t0) * size_t(ldy) + size_t(r);
                switch (n) {
                case 1:
                    rowBlock<Dot, 1>(p, w, input, stride, out, size_t(ldy));
                    break;
                case 2:
                    rowBlock<Dot, 2>(p, w, input, stride, out, size_t(ldy));
                    break;
                case 3:
                    rowBlock<Dot, 3>(p, w, input, stride, out, size_t(ldy));
                    break;
                default:
                    rowBlock<Dot, kTokens>(p, w, input, stride, out, size_t(ldy));
                    break;
                }
            }
        }
    }
}

// The same levels as quantizeActivations (the same products, rounded to
// nearest even by the conversion), eight inputs at a time.
inline void quantize(const float *x, int cols, int groupSize, uint8_t *out)
{
    auto *q = reinterpret_cast<int8_t *>(out);
    auto *d = reinterpret_cast<float *>(out + cols);
    float *biasSums = d + cols / kActivationBlock;
    const int blocksPerGroup = groupSize / kActivationBlock;
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    for (int b = 0; b < cols / kActivationBlock; ++b) {
        const float *xb = x + b * kActivationBlock;
        __m256 v[4];
        __m256 largest = _mm256_setzero_ps();
        for (int i = 0; i < 4; ++i) {
            v[i] = _mm256_loadu_ps(xb + 8 * i);
            largest = _mm256_max_ps(largest, _mm256_andnot_ps(signBit, v[i]));
        }
        __m128 m = _mm_max_ps(_mm256_castps256_ps128(largest), _mm256_extractf128_ps(largest, 1));
        m = _mm_max_ps(m, _mm_movehl_ps(m, m));
        m = _mm_max_ss(m, _mm_shuffle_ps(m, m, 0x55));
        const float top = _mm_cvtss_f32(m);
        const __m256 inverse = _mm256_set1_ps(top > 0 ? 127.0f / top : 0.0f);
        __m256i levels[4];
        for (int i = 0; i < 4; ++i)
            levels[i] = _mm256_cvtps_epi32(_mm256_mul_ps(v[i], inverse));
        // 32-bit levels to bytes, back in input order.
        const __m256i words = _mm256_packs_epi32(levels[0], levels[1]), words2 = _mm256_packs_epi32(levels[2], levels[3]);
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(words, words2),
                                                          _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(q + b * kActivationBlock), bytes);
        __m256i total = _mm256_add_epi32(_mm256_add_epi32(levels[0], levels[1]), _mm256_add_epi32(levels[2], levels[3]));
        __m128i t = _mm_add_epi32(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
        t = _mm_add_epi32(t, _mm_shuffle_epi32(t, 0x4E));
        t = _mm_add_epi32(t, _mm_shuffle_epi32(t, 0xB1));
        d[b] = top / 127.0f;
        if (b % blocksPerGroup == 0)
            biasSums[b / blocksPerGroup] = 0;
        biasSums[b / blocksPerGroup] += d[b] * float(_mm_cvtsi128_si32(t));
    }
}

// The entries of an integer set: matrices in row blocks get quantised inputs
// and integer products, every other one what the file's float set does.
template <size_t (*FloatBytes)(const WeightMatrix &, int)>
size_t preparedBytes(const WeightMatrix &w, int tokens)
{
    return w.rowBlocks ? size_t(tokens) * quantizedInputBytes(w.cols, w.groupSize) : FloatBytes(w, tokens);
}

template <void (*FloatPrepare)(const WeightMatrix &, const float *, int, int, int, uint8_t *)>
void prepare(const WeightMatrix &w, const float *x, int tokens, int t0, int t1, uint8_t *prepared)
{
    if (!w.rowBlocks) {
        FloatPrepare(w, x, tokens, t0, t1, prepared);
        return;
    }
    const size_t stride = quantizedInputBytes(w.cols, w.groupSize);
    for (int t = t0; t < t1; ++t)
        quantize(x + size_t(t) * size_t(w.cols), w.cols, w.groupSize, prepared + size_t(t) * stride);
}

template <class Dot, void (*FloatMultiply)(const WeightMatrix &, const float *, const uint8_t *, int, float *, int, int, int)>
void multiplyOrFloat(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy, int r0,
                     int r1)
{
    if (!w.rowBlocks) {
        FloatMultiply(w, x, prepared, tokens, y, ldy, r0, r1);
        return;
    }
    multiply<Dot>(w, prepared, tokens, y, ldy, r0, r1);
}

} // namespace int8rows
