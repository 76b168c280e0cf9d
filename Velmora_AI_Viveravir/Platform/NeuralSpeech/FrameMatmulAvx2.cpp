#include "FramePanel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__AVX2__) && defined(__FMA__)

#include <immintrin.h>

namespace {

constexpr int kFrames = 6;
constexpr int kRows = 16;

// A block's sums into its frames' rows (added to them when accumulating),
// the first `valid` of the 16.
template <int N>
__attribute__((always_inline)) inline void storeBlock(__m256 (&lo)[N], __m256 (&hi)[N], float *y, int ldy, int valid,
                                                      bool accumulate)
{
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        float *out = y + size_t(n) * size_t(ldy);
        if (valid == kRows) {
            if (accumulate) {
                lo[n] = _mm256_add_ps(lo[n], _mm256_loadu_ps(out));
                hi[n] = _mm256_add_ps(hi[n], _mm256_loadu_ps(out + 8));
            }
            _mm256_storeu_ps(out, lo[n]);
            _mm256_storeu_ps(out + 8, hi[n]);
        } else {
            alignas(32) float tmp[kRows];
            _mm256_store_ps(tmp, lo[n]);
            _mm256_store_ps(tmp + 8, hi[n]);
            for (int i = 0; i < valid; ++i)
                out[i] = accumulate ? out[i] + tmp[i] : tmp[i];
        }
    }
}

// One input's two panel vectors into the sums of N frames (their values of
// it at xk[n]).
template <int N>
__attribute__((always_inline)) inline void addFrames(__m256 (&lo)[N], __m256 (&hi)[N], __m256 a, __m256 b,
                                                     const float *xk)
{
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        const __m256 v = _mm256_broadcast_ss(xk + n);
        lo[n] = _mm256_fmadd_ps(a, v, lo[n]);
        hi[n] = _mm256_fmadd_ps(b, v, hi[n]);
    }
}

// N frames against a 16-row panel: 2N accumulators, each input's two panel
// vectors shared by the N frames. The next group's inputs (from address
// `next`, which may lie past the frames: a hint reads nothing) are asked for
// on the way: most were packed by other threads, and lie in those cores'
// caches, which the prefetchers do not reach ahead of the loads.
template <int N>
void block(const float *panel, int depth, const float *x, uintptr_t next, float *y, int ldy, int valid,
           bool accumulate)
{
    // Unrolled whole so the accumulators stay in registers.
    __m256 lo[N], hi[N];
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n)
        lo[n] = hi[n] = _mm256_setzero_ps();
    // Two inputs a turn: one turn alone leaves the FMA units idle at the
    // loop's branch and address steps.
#pragma GCC unroll 2
    for (int k = 0; k < depth; ++k) {
        __builtin_prefetch(reinterpret_cast<const void *>(next + size_t(k) * kFrames * sizeof(float)), 0, 3);
        const __m256 a = _mm256_loadu_ps(panel + size_t(k) * kRows);
        const __m256 b = _mm256_loadu_ps(panel + size_t(k) * kRows + 8);
        addFrames<N>(lo, hi, a, b, x + size_t(k) * kFrames);
    }
    storeBlock<N>(lo, hi, y, ldy, valid, accumulate);
}

constexpr size_t kLevelsAhead = 2048;

// block, its panel made from 8-bit levels on the way (each value as
// expandLevels makes it) and stored.
template <int N>
void blockExpanding(const uint8_t *levels, const float *scaleBias, int groupSize, float *panel, int depth,
                    const float *x, float *y, int ldy, int valid, bool accumulate)
{
    __m256 lo[N], hi[N];
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n)
        lo[n] = hi[n] = _mm256_setzero_ps();
    for (int k0 = 0; k0 < depth; k0 += groupSize) {
        // Held in registers: the stores below could otherwise alias them.
        const float *sb = scaleBias + size_t(k0 / groupSize) * 2 * kRows;
        const __m256 scaleLo = _mm256_loadu_ps(sb), scaleHi = _mm256_loadu_ps(sb + 8);
        const __m256 biasLo = _mm256_loadu_ps(sb + kRows), biasHi = _mm256_loadu_ps(sb + kRows + 8);
        const int k1 = std::min(depth, k0 + groupSize);
#pragma GCC unroll 2
        for (int k = k0; k < k1; ++k) {
            const uint8_t *step = levels + size_t(k) * kRows;
            // The levels come from memory: asked for well ahead (past the
            // end they only touch the next tile's).
            __builtin_prefetch(step + kLevelsAhead, 0, 2);
            const __m256 a = _mm256_fmadd_ps(
                _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(step)))),
                scaleLo, biasLo);
            const __m256 b = _mm256_fmadd_ps(
                _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(step + 8)))),
                scaleHi, biasHi);
            _mm256_storeu_ps(panel + size_t(k) * kRows, a);
            _mm256_storeu_ps(panel + size_t(k) * kRows + 8, b);
            addFrames<N>(lo, hi, a, b, x + size_t(k) * kFrames);
        }
    }
    storeBlock<N>(lo, hi, y, ldy, valid, accumulate);
}

void multiplyExpanding(const uint8_t *levels, const float *scaleBias, int groupSize, float *panel, int depth,
                       const float *x, int tokens, float *y, int ldy, int valid, bool accumulate)
{
    switch (tokens) {
    case 6: blockExpanding<6>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    case 5: blockExpanding<5>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    case 4: blockExpanding<4>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    case 3: blockExpanding<3>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    case 2: blockExpanding<2>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    default: blockExpanding<1>(levels, scaleBias, groupSize, panel, depth, x, y, ldy, valid, accumulate); break;
    }
}

void multiply(const float *panel, int depth, const float *x, size_t groupStride, int tokens, float *y, int ldy,
              int valid, bool accumulate)
{
    for (int t = 0; t < tokens; t += kFrames) {
        const float *xg = x + size_t(t / kFrames) * groupStride;
        const uintptr_t next = reinterpret_cast<uintptr_t>(xg) + groupStride * sizeof(float);
        float *yg = y + size_t(t) * size_t(ldy);
        switch (std::min(kFrames, tokens - t)) {
        case 6: block<6>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        case 5: block<5>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        case 4: block<4>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        case 3: block<3>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        case 2: block<2>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        default: block<1>(panel, depth, xg, next, yg, ldy, valid, accumulate); break;
        }
    }
}

// v[i] = row i of 8 inputs; stores input k's 8 rows at out + k * stride.
inline void transposeInto(__m256 v[8], float *out, size_t stride)
{
    const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]), t1 = _mm256_unpackhi_ps(v[0], v[1]);
    const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]), t3 = _mm256_unpackhi_ps(v[2], v[3]);
    const __m256 t4 = _mm256_unpacklo_ps(v[4], v[5]), t5 = _mm256_unpackhi_ps(v[4], v[5]);
    const __m256 t6 = _mm256_unpacklo_ps(v[6], v[7]), t7 = _mm256_unpackhi_ps(v[6], v[7]);
    const __m256 u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const __m256 u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    const __m256 u4 = _mm256_shuffle_ps(t4, t6, 0x44), u5 = _mm256_shuffle_ps(t4, t6, 0xEE);
    const __m256 u6 = _mm256_shuffle_ps(t5, t7, 0x44), u7 = _mm256_shuffle_ps(t5, t7, 0xEE);
    const size_t s = stride;
    _mm256_storeu_ps(out + 0 * s, _mm256_permute2f128_ps(u0, u4, 0x20));
    _mm256_storeu_ps(out + 1 * s, _mm256_permute2f128_ps(u1, u5, 0x20));
    _mm256_storeu_ps(out + 2 * s, _mm256_permute2f128_ps(u2, u6, 0x20));
    _mm256_storeu_ps(out + 3 * s, _mm256_permute2f128_ps(u3, u7, 0x20));
    _mm256_storeu_ps(out + 4 * s, _mm256_permute2f128_ps(u0, u4, 0x31));
    _mm256_storeu_ps(out + 5 * s, _mm256_permute2f128_ps(u1, u5, 0x31));
    _mm256_storeu_ps(out + 6 * s, _mm256_permute2f128_ps(u2, u6, 0x31));
    _mm256_storeu_ps(out + 7 * s, _mm256_permute2f128_ps(u3, u7, 0x31));
}

// A group of 6 frames (rows of cols floats, cols a multiple of 8) into the
// packed layout, out[k * 6 + n] = frame n's input k, in 8 x 8 transposes
// (the two missing frames zero): each input's 8 values are stored whole,
// the two past its 6 overwritten by the next input's; the last block goes
// through a copy, as its last input's two would land in the next group,
// which another thread may be packing.
void packFrames6(const float *rows, int cols, float *out)
{
    constexpr int N = 6;
    for (int k = 0; k < cols; k += 8) {
        __m256 v[8];
        for (int n = 0; n < N; ++n)
            v[n] = _mm256_loadu_ps(rows + size_t(n) * size_t(cols) + size_t(k));
        v[6] = v[7] = _mm256_setzero_ps();
        const bool end = k + 8 >= cols;
        float *to = out + size_t(k) * N;
        if (!end) {
            transposeInto(v, to, N);
            continue;
        }
        // The last block: its first 7 inputs in place, the eighth through a copy.
        alignas(32) float block[8 * N + 2];
        transposeInto(v, block, N);
        std::copy(block, block + 8 * N, to);
    }
}

// 8 rows into panel columns, in 8 x 8 transposes.
void pack(const float *rows, int cols, float *panel, int stride)
{
    for (int k = 0; k < cols; k += 8) {
        __m256 v[8];
        for (int i = 0; i < 8; ++i)
            v[i] = _mm256_loadu_ps(rows + size_t(i) * size_t(cols) + size_t(k));
        transposeInto(v, panel + size_t(k) * size_t(stride), size_t(stride));
    }
}

// 8-bit rows with float scales expanded straight into panel columns, each
// value computed as the row expansion computes it; the row copy the other
// path goes through is larger than the first-level cache for wide layers.
bool packAffine8(const WeightMatrix &w, int first, int count, float *panel, int stride)
{
    if (w.format != WeightFormat::Affine8 || w.scaleFormat != ScaleFormat::F32 || w.groupSize % 8 != 0
        || w.cols % w.groupSize != 0)
        return false;
    const int groups = w.cols / w.groupSize;
    const size_t rowBytes = w.rowBytes();
    const float *scales = reinterpret_cast<const float *>(w.scales);
    const float *biases = reinterpret_cast<const float *>(w.biases);
    for (int g = 0; g < groups; ++g) {
        __m256 scale[8], bias[8];
        for (int i = 0; i < 8; ++i) {
            const size_t index = size_t(first + std::min(i, count - 1)) * size_t(groups) + size_t(g);
            scale[i] = _mm256_set1_ps(scales[index]);
            bias[i] = _mm256_set1_ps(biases[index]);
        }
        for (int k = g * w.groupSize; k < (g + 1) * w.groupSize; k += 8) {
            __m256 v[8];
            for (int i = 0; i < 8; ++i) {
                if (i >= count) {
                    v[i] = _mm256_setzero_ps();
                    continue;
                }
                const uint8_t *q = w.data + rowBytes * size_t(first + i) + size_t(k);
                const __m256i wide = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(q)));
                v[i] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(wide), scale[i], bias[i]);
            }
            transposeInto(v, panel + size_t(k) * size_t(stride), size_t(stride));
        }
    }
    return true;
}

void expandLevels(const WeightMatrix &w, const uint8_t *levels, int tile, int k0, int k1, float *panel, int stride)
{
    constexpr int R = kPanelLevelRows;
    static_assert(R == 16, "two vectors of rows a step");
    const int groups = w.cols / w.groupSize, first = tile * R, count = std::min(R, w.rows - first);
    const float *scales = reinterpret_cast<const float *>(w.scales);
    const float *biases = reinterpret_cast<const float *>(w.biases);
    const uint8_t *q = levels + size_t(tile) * size_t(w.cols) * R;
    panel -= size_t(k0) * size_t(stride);
    for (int g = k0 / w.groupSize; g < k1 / w.groupSize; ++g) {
        alignas(32) float s[R], b[R];
        for (int i = 0; i < R; ++i) {
            const size_t index = size_t(first + i) * size_t(groups) + size_t(g);
            s[i] = i < count ? scales[index] : 0.0f;
            b[i] = i < count ? biases[index] : 0.0f;
        }
        const __m256 sLo = _mm256_load_ps(s), sHi = _mm256_load_ps(s + 8);
        const __m256 bLo = _mm256_load_ps(b), bHi = _mm256_load_ps(b + 8);
        const int k1 = (g + 1) * w.groupSize;
#pragma GCC unroll 4
        for (int k = g * w.groupSize; k < k1; ++k) {
            const uint8_t *step = q + size_t(k) * R;
            const __m256 lo = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(step))));
            const __m256 hi =
                _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(step + 8))));
            float *out = panel + size_t(k) * size_t(stride);
            _mm256_storeu_ps(out, _mm256_fmadd_ps(lo, sLo, bLo));
            _mm256_storeu_ps(out + 8, _mm256_fmadd_ps(hi, sHi, bHi));
        }
    }
}

// The rows' groups transposed 8 x 8 at a time: each row's scales lie
// together, and each group of the table wants the 16 rows' together.
bool scaleBias(const WeightMatrix &w, int first, int count, float *out)
{
    constexpr int R = kPanelLevelRows;
    static_assert(R == 16, "two blocks of 8 rows");
    const int groups = w.cols / w.groupSize;
    if (count < R || groups % 8 != 0)
        return false;
    const float *tables[2] = {reinterpret_cast<const float *>(w.scales), reinterpret_cast<const float *>(w.biases)};
    for (int which = 0; which < 2; ++which)
        for (int half = 0; half < 2; ++half) {
            const float *rows = tables[which] + size_t(first + half * 8) * size_t(groups);
            for (int g0 = 0; g0 < groups; g0 += 8) {
                __m256 v[8];
                for (int i = 0; i < 8; ++i)
                    v[i] = _mm256_loadu_ps(rows + size_t(i) * size_t(groups) + size_t(g0));
                transposeInto(v, out + size_t(g0) * 2 * R + size_t(which * R + half * 8), 2 * R);
            }
        }
    return true;
}

void weightedSumOfSet(float *out, const float *weights, int n, const float *rows, size_t stride, int width)
{
    int e = 0;
    for (; e + 64 <= width; e += 64) {
        __m256 acc[8];
#pragma GCC unroll 8
        for (int v = 0; v < 8; ++v)
            acc[v] = _mm256_setzero_ps();
        for (int j = 0; j < n; ++j) {
            const __m256 a = _mm256_set1_ps(weights[j]);
            const float *r = rows + size_t(j) * stride + size_t(e);
#pragma GCC unroll 8
            for (int v = 0; v < 8; ++v)
                acc[v] = _mm256_fmadd_ps(a, _mm256_loadu_ps(r + 8 * v), acc[v]);
        }
#pragma GCC unroll 8
        for (int v = 0; v < 8; ++v)
            _mm256_storeu_ps(out + e + 8 * v, acc[v]);
    }
    for (; e + 8 <= width; e += 8) {
        __m256 acc = _mm256_setzero_ps();
        for (int j = 0; j < n; ++j)
            acc = _mm256_fmadd_ps(_mm256_set1_ps(weights[j]), _mm256_loadu_ps(rows + size_t(j) * stride + size_t(e)), acc);
        _mm256_storeu_ps(out + e, acc);
    }
    // Written as addScaled's own tail, so that it contracts (or not) alike.
    for (; e < width; ++e) {
        float y = 0;
        for (int j = 0; j < n; ++j)
            y += weights[j] * rows[size_t(j) * stride + size_t(e)];
        out[e] = y;
    }
}

// Four sets at a time over 16 values of the rows (eight sums in
// registers, each row's two vectors shared by the four); each sum is made
// as weightedSumOfSet makes it.
void weightedSum(float *out, size_t outStride, const float *weights, size_t weightStride, int sets, int n,
                 const float *rows, size_t stride, int width)
{
    constexpr int S = 4;
    const int whole = width / 16 * 16;
    int s = 0;
    for (; s + S <= sets; s += S) {
        const float *w[S];
        for (int i = 0; i < S; ++i)
            w[i] = weights + size_t(s + i) * weightStride;
        for (int e = 0; e < whole; e += 16) {
            __m256 lo[S], hi[S];
#pragma GCC unroll 4
            for (int i = 0; i < S; ++i)
                lo[i] = hi[i] = _mm256_setzero_ps();
            for (int j = 0; j < n; ++j) {
                const float *r = rows + size_t(j) * stride + size_t(e);
                const __m256 a = _mm256_loadu_ps(r), b = _mm256_loadu_ps(r + 8);
#pragma GCC unroll 4
                for (int i = 0; i < S; ++i) {
                    const __m256 weight = _mm256_set1_ps(w[i][j]);
                    lo[i] = _mm256_fmadd_ps(weight, a, lo[i]);
                    hi[i] = _mm256_fmadd_ps(weight, b, hi[i]);
                }
            }
#pragma GCC unroll 4
            for (int i = 0; i < S; ++i) {
                float *o = out + size_t(s + i) * outStride + size_t(e);
                _mm256_storeu_ps(o, lo[i]);
                _mm256_storeu_ps(o + 8, hi[i]);
            }
        }
        if (whole < width)
            for (int i = 0; i < S; ++i)
                weightedSumOfSet(out + size_t(s + i) * outStride + size_t(whole), w[i], n, rows + whole, stride,
                                 width - whole);
    }
    for (; s < sets; ++s)
        weightedSumOfSet(out + size_t(s) * outStride, weights + size_t(s) * weightStride, n, rows, stride, width);
}

// Pairs [0, count) (even, > 0) of 4 frames against a 16-row panel, in
// assembly: GCC keeps no more than a few of the eight sums in registers
// through the loop (it copies each back and forth, and spills one). Each
// frame's two products are added while the next frame's are made (in the
// other pair of scratch registers): the adds then find the multipliers
// busy less often. The first pair's products start the sums, which need
// no zeros and one add fewer each.
inline void pairSteps4(const int16_t *panel, const int16_t *x, int count, __m256i (&lo)[4], __m256i (&hi)[4])
{
#define VELMORA_PAIR_PRODUCTS(X, A, B)                                                                               \
    "vpbroadcastd " X "(%[x]), %%ymm9\n\t"                                                                           \
    "vpmaddwd %%ymm9, %%ymm12, %%ymm" A "\n\t"                                                                       \
    "vpmaddwd %%ymm9, %%ymm13, %%ymm" B "\n\t"
#define VELMORA_PAIR_SUMS(N, A, B)                                                                                   \
    "vpaddd %%ymm" A ", %[l" N "], %[l" N "]\n\t"                                                                    \
    "vpaddd %%ymm" B ", %[h" N "], %[h" N "]\n\t"
#define VELMORA_PAIR_STEP(P, X)                                                                                      \
    "vmovdqu " #P "(%[panel]), %%ymm12\n\t"                                                                          \
    "vmovdqu " #P "+32(%[panel]), %%ymm13\n\t"                                                                       \
    VELMORA_PAIR_PRODUCTS(#X, "15", "14")                                                                            \
    VELMORA_PAIR_PRODUCTS(#X "+4", "11", "10") VELMORA_PAIR_SUMS("0", "15", "14")                                    \
    VELMORA_PAIR_PRODUCTS(#X "+8", "15", "14") VELMORA_PAIR_SUMS("1", "11", "10")                                    \
    VELMORA_PAIR_PRODUCTS(#X "+12", "11", "10") VELMORA_PAIR_SUMS("2", "15", "14")                                   \
    VELMORA_PAIR_SUMS("3", "11", "10")
#define VELMORA_PAIR_FIRST(X, N)                                                                                     \
    "vpbroadcastd " X "(%[x]), %%ymm9\n\t"                                                                           \
    "vpmaddwd %%ymm9, %%ymm12, %[l" N "]\n\t"                                                                        \
    "vpmaddwd %%ymm9, %%ymm13, %[h" N "]\n\t"
    long left = count - 2;
    asm("vmovdqu (%[panel]), %%ymm12\n\t"
        "vmovdqu 32(%[panel]), %%ymm13\n\t"
        VELMORA_PAIR_FIRST("0", "0") VELMORA_PAIR_FIRST("4", "1") VELMORA_PAIR_FIRST("8", "2")
        VELMORA_PAIR_FIRST("12", "3") VELMORA_PAIR_STEP(64, 16)
        "add $128, %[panel]\n\t"
        "add $32, %[x]\n\t"
        "test %[left], %[left]\n\t"
        "jle 2f\n\t"
        "1:\n\t" VELMORA_PAIR_STEP(0, 0) VELMORA_PAIR_STEP(64, 16)
        "add $128, %[panel]\n\t"
        "add $32, %[x]\n\t"
        "sub $2, %[left]\n\t"
        "jg 1b\n\t"
        "2:\n\t"
        : [l0] "=x"(lo[0]), [l1] "=x"(lo[1]), [l2] "=x"(lo[2]), [l3] "=x"(lo[3]), [h0] "=x"(hi[0]),
          [h1] "=x"(hi[1]), [h2] "=x"(hi[2]), [h3] "=x"(hi[3]), [panel] "+r"(panel), [x] "+r"(x), [left] "+r"(left)
        :
        : "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc", "memory");
#undef VELMORA_PAIR_FIRST
#undef VELMORA_PAIR_STEP
#undef VELMORA_PAIR_SUMS
#undef VELMORA_PAIR_PRODUCTS
}

// The 16-bit kernel: N frames against a 16-row panel, 2N integer sums in
// registers for one group of inputs, folded into float sums (in scratch:
// held in registers too they would leave none for the panel) at the
// group's end.
template <int N>
void quantBlock(const int16_t *panel, const float *scaleBias, int groupSize, int depth, const int16_t *x,
                const float *sums, const float *scales, float *y, int ldy, int valid, bool accumulate,
                float *scratch)
{
    constexpr int R = kQuantRows, F = kQuantFrames;
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        _mm256_storeu_ps(scratch + n * R, _mm256_setzero_ps());
        _mm256_storeu_ps(scratch + n * R + 8, _mm256_setzero_ps());
    }
    const int pairs = groupSize / 2;
    for (int k0 = 0, g = 0; k0 < depth; k0 += groupSize, ++g) {
        __m256i lo[N], hi[N];
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n)
            lo[n] = hi[n] = _mm256_setzero_si256();
        const int16_t *pg = panel + size_t(k0 / 2) * 2 * R;
        const int16_t *xg = x + size_t(k0 / 2) * 2 * F;
        int p = 0;
        if constexpr (N == kQuantFrames)
            if (pairs >= 2) {
                pairSteps4(pg, xg, pairs & ~1, lo, hi);
                p = pairs & ~1;
            }
        for (; p < pairs; ++p) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pg + size_t(p) * 2 * R));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pg + size_t(p) * 2 * R + R));
            const int16_t *xp = xg + size_t(p) * 2 * F;
#pragma GCC unroll 8
            for (int n = 0; n < N; ++n) {
                int32_t pair;
                __builtin_memcpy(&pair, xp + 2 * n, sizeof pair);
                const __m256i v = _mm256_set1_epi32(pair);
                lo[n] = _mm256_add_epi32(lo[n], _mm256_madd_epi16(a, v));
                hi[n] = _mm256_add_epi32(hi[n], _mm256_madd_epi16(b, v));
            }
        }
        const float *sb = scaleBias + size_t(g) * 2 * R;
        const __m256 sLo = _mm256_loadu_ps(sb), sHi = _mm256_loadu_ps(sb + 8);
        const __m256 bLo = _mm256_loadu_ps(sb + R), bHi = _mm256_loadu_ps(sb + R + 8);
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n) {
            const __m256 sum = _mm256_broadcast_ss(sums + size_t(g) * F + size_t(n));
            const __m256 scale = _mm256_broadcast_ss(scales + size_t(g) * F + size_t(n));
            float *acc = scratch + n * R;
            _mm256_storeu_ps(acc, _mm256_fmadd_ps(_mm256_cvtepi32_ps(lo[n]), _mm256_mul_ps(sLo, scale),
                                                  _mm256_fmadd_ps(bLo, sum, _mm256_loadu_ps(acc))));
            _mm256_storeu_ps(acc + 8, _mm256_fmadd_ps(_mm256_cvtepi32_ps(hi[n]), _mm256_mul_ps(sHi, scale),
                                                      _mm256_fmadd_ps(bHi, sum, _mm256_loadu_ps(acc + 8))));
        }
    }
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        __m256 lo[1] = {_mm256_loadu_ps(scratch + n * R)};
        __m256 hi[1] = {_mm256_loadu_ps(scratch + n * R + 8)};
        storeBlock<1>(lo, hi, y + size_t(n) * size_t(ldy), ldy, valid, accumulate);
    }
}

void quantMultiply(const int16_t *panel, const float *scaleBias, int groupSize, int depth, const int16_t *x,
                   const float *sums, const float *scales, int tokens, float *y, int ldy, int valid, bool accumulate,
                   float *scratch)
{
    switch (tokens) {
    case 4: quantBlock<4>(panel, scaleBias, groupSize, depth, x, sums, scales, y, ldy, valid, accumulate, scratch); break;
    case 3: quantBlock<3>(panel, scaleBias, groupSize, depth, x, sums, scales, y, ldy, valid, accumulate, scratch); break;
    case 2: quantBlock<2>(panel, scaleBias, groupSize, depth, x, sums, scales, y, ldy, valid, accumulate, scratch); break;
    default: quantBlock<1>(panel, scaleBias, groupSize, depth, x, sums, scales, y, ldy, valid, accumulate, scratch); break;
    }
}

// Each pair of inputs' two runs of 16 row levels interleaved, row by row,
// centred (the top bit flipped: as a signed byte, level - 128) and
// widened to 16 bits (a panel of one tile).
void quantExpandLevels(const uint8_t *tile, size_t, int, int cols, int16_t *panel)
{
    constexpr int R = kQuantRows;
    static_assert(R == kPanelLevelRows, "a panel is a tile of levels");
    const __m128i top = _mm_set1_epi8(char(0x80));
    for (int k = 0; k < cols; k += 2) {
        const __m128i first =
            _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(tile + size_t(k) * R)), top);
        const __m128i second =
            _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(tile + size_t(k + 1) * R)), top);
        int16_t *out = panel + size_t(k) * R;
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), _mm256_cvtepi8_epi16(_mm_unpacklo_epi8(first, second)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + R),
                            _mm256_cvtepi8_epi16(_mm_unpackhi_epi8(first, second)));
    }
}

inline float horizontalSum(__m256 v)
{
    const __m128 four = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    const __m128 two = _mm_add_ps(four, _mm_movehl_ps(four, four));
    return _mm_cvtss_f32(_mm_add_ss(two, _mm_movehdup_ps(two)));
}

// Eight values of each of four frames (their 16-bit pairs: four 32-bit
// lanes a frame) stored as the kernel reads them, pair by pair.
inline void storePairs(const __m128i (&f)[kQuantFrames], int16_t *out)
{
    const __m128i t0 = _mm_unpacklo_epi32(f[0], f[1]), t1 = _mm_unpackhi_epi32(f[0], f[1]);
    const __m128i t2 = _mm_unpacklo_epi32(f[2], f[3]), t3 = _mm_unpackhi_epi32(f[2], f[3]);
    __m128i *to = reinterpret_cast<__m128i *>(out);
    _mm_storeu_si128(to + 0, _mm_unpacklo_epi64(t0, t2));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi64(t0, t2));
    _mm_storeu_si128(to + 2, _mm_unpacklo_epi64(t1, t3));
    _mm_storeu_si128(to + 3, _mm_unpackhi_epi64(t1, t3));
}

void quantPackFrames(const float *const *rows, int count, int cols, int groupSize, int16_t *out, float *sums,
                     float *scales)
{
    constexpr int F = kQuantFrames;
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    for (int k0 = 0, g = 0; k0 < cols; k0 += groupSize, ++g) {
        __m256 factor[F], sum[F];
        for (int n = 0; n < F; ++n) {
            __m256 most = _mm256_setzero_ps();
            sum[n] = _mm256_setzero_ps();
            for (int k = k0; n < count && k < k0 + groupSize; k += 8) {
                const __m256 v = _mm256_loadu_ps(rows[n] + k);
                most = _mm256_max_ps(most, _mm256_and_ps(v, magnitude));
                sum[n] = _mm256_add_ps(sum[n], v);
            }
            const __m128 four = _mm_max_ps(_mm256_castps256_ps128(most), _mm256_extractf128_ps(most, 1));
            const __m128 two = _mm_max_ps(four, _mm_movehl_ps(four, four));
            const float largest = _mm_cvtss_f32(_mm_max_ss(two, _mm_movehdup_ps(two)));
            // Not > 0 also for NaNs, which then count as zeros.
            scales[size_t(g) * F + size_t(n)] = largest > 0.0f ? largest / 32767.0f : 1.0f;
            factor[n] = _mm256_set1_ps(largest > 0.0f ? 32767.0f / largest : 0.0f);
            sums[size_t(g) * F + size_t(n)] = n < count ? horizontalSum(sum[n]) : 0.0f;
        }
        for (int k = k0; k < k0 + groupSize; k += 8) {
            __m128i pairs[F];
            for (int n = 0; n < F; ++n) {
                if (n >= count) {
                    pairs[n] = _mm_setzero_si128();
                    continue;
                }
                // Rounded to nearest; |v| * factor <= 32767 (a rounding of
                // the factor may reach 32767.004, still 32767).
                const __m256i q = _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(rows[n] + k), factor[n]));
                pairs[n] = _mm_packs_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
            }
            storePairs(pairs, out + size_t(k) * F);
        }
    }
}

bool supported()
{
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return yes;
}

// 12 accumulators at 6 frames; 4 frames still keep two multiply-adds in
// flight per cycle for their latency of four.
const FramePanelKernel kKernel{kRows, kFrames, 4, multiply, multiplyExpanding};

const FrameQuantKernel kQuantKernel{kQuantRows, kQuantFrames, 512, quantMultiply, quantExpandLevels, quantPackFrames};

} // namespace

const FrameQuantKernel *avx2FrameQuantIfBuilt()
{
    return supported() ? &kQuantKernel : nullptr;
}

const FramePanelKernel *avx2FramePanelIfBuilt()
{
    return supported() ? &kKernel : nullptr;
}

FramePanelPack avx2FramePanelPackIfBuilt()
{
    return supported() ? pack : nullptr;
}

FramePanelExpand avx2FramePanelExpandIfBuilt()
{
    return supported() ? packAffine8 : nullptr;
}

FramePanelExpandLevels avx2FramePanelExpandLevelsIfBuilt()
{
    return supported() ? expandLevels : nullptr;
}

FrameWeightedSum avx2FrameWeightedSumIfBuilt()
{
    return supported() ? weightedSum : nullptr;
}

FramePanelScaleBias avx2FramePanelScaleBiasIfBuilt()
{
    return supported() ? scaleBias : nullptr;
}

FrameGroupPack avx2FrameGroupPackIfBuilt(int frames)
{
    return supported() && frames == 6 ? packFrames6 : nullptr;
}

#else

const FrameQuantKernel *avx2FrameQuantIfBuilt()
{
    return nullptr;
}

const FramePanelKernel *avx2FramePanelIfBuilt()
{
    return nullptr;
}

FramePanelPack avx2FramePanelPackIfBuilt()
{
    return nullptr;
}

FramePanelExpand avx2FramePanelExpandIfBuilt()
{
    return nullptr;
}

FramePanelExpandLevels avx2FramePanelExpandLevelsIfBuilt()
{
    return nullptr;
}

FrameWeightedSum avx2FrameWeightedSumIfBuilt()
{
    return nullptr;
}

FramePanelScaleBias avx2FramePanelScaleBiasIfBuilt()
{
    return nullptr;
}

FrameGroupPack avx2FrameGroupPackIfBuilt(int)
{
    return nullptr;
}

#endif
