#include "FramePanel.h"

#include <algorithm>
#include <cstddef>

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VNNI__)

#include <immintrin.h>

namespace {

constexpr int kFrames = 12;
constexpr int kRows = 32;

// N frames against a 32-row panel: 2N accumulators of 16 lanes (24 of the
// 32 registers at N = 12), each input's two panel vectors shared by N frames.
template <int N>
void block(const float *panel, int depth, const float *x, float *y, int ldy, __mmask16 low, __mmask16 high,
           bool accumulate)
{
    __m512 lo[N], hi[N];
#pragma GCC unroll 12
    for (int n = 0; n < N; ++n)
        lo[n] = hi[n] = _mm512_setzero_ps();
    for (int k = 0; k < depth; ++k) {
        const __m512 a = _mm512_loadu_ps(panel + size_t(k) * kRows);
        const __m512 b = _mm512_loadu_ps(panel + size_t(k) * kRows + 16);
#pragma GCC unroll 12
        for (int n = 0; n < N; ++n) {
            const __m512 v = _mm512_set1_ps(x[size_t(k) * kFrames + size_t(n)]);
            lo[n] = _mm512_fmadd_ps(a, v, lo[n]);
            hi[n] = _mm512_fmadd_ps(b, v, hi[n]);
        }
    }
#pragma GCC unroll 12
    for (int n = 0; n < N; ++n) {
        float *out = y + size_t(n) * size_t(ldy);
        if (accumulate) {
            lo[n] = _mm512_add_ps(lo[n], _mm512_maskz_loadu_ps(low, out));
            hi[n] = _mm512_add_ps(hi[n], _mm512_maskz_loadu_ps(high, out + 16));
        }
        _mm512_mask_storeu_ps(out, low, lo[n]);
        _mm512_mask_storeu_ps(out + 16, high, hi[n]);
    }
}

void multiply(const float *panel, int depth, const float *x, size_t groupStride, int tokens, float *y, int ldy,
              int valid, bool accumulate)
{
    const auto mask = [](int n) { return n >= 16 ? __mmask16(0xFFFF) : n <= 0 ? __mmask16(0) : __mmask16((1u << n) - 1); };
    const __mmask16 low = mask(valid), high = mask(valid - 16);
    for (int t = 0; t < tokens; t += kFrames) {
        const float *xg = x + size_t(t / kFrames) * groupStride;
        float *yg = y + size_t(t) * size_t(ldy);
        // The last group's frames in fewer, smaller blocks.
        for (int n = std::min(kFrames, tokens - t), done = 0; done < n;) {
            const float *xb = xg + done;
            float *yb = yg + size_t(done) * size_t(ldy);
            if (n - done >= 12) {
                block<12>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 12;
            } else if (n - done >= 4) {
                block<4>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 4;
            } else {
                block<1>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 1;
            }
        }
    }
}

bool supported()
{
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f");
    }();
    return yes;
}

const FramePanelKernel kKernel{kRows, kFrames, 1, multiply};

// The 16-bit kernel: two tiles of 16 rows against a group of up to 8
// frames. Each frame's pair of inputs is broadcast once for both tiles'
// fused multiply-adds (a broadcast inside each would double the loads,
// which then hold the multipliers back); 2N integer sums in registers for
// one group of weight inputs, folded into float sums in scratch at the
// group's end as the AVX2 kernel folds them.
constexpr int kQuantPanelRows = 32;
constexpr int kQuantGroupFrames = 8;

// The sums of pairs [0, count) (> 0) of N frames (4 or 8) against the two
// tiles, from zero, in assembly: GCC copies each sum to another register
// around every fused multiply-add. The broadcasts alternate between two
// registers, so that the next frame's is loaded while this one's products
// are made.
template <int N>
inline void quantPairs(const int16_t *panel, const int16_t *x, int count, __m512i (&lo)[N], __m512i (&hi)[N])
{
    static_assert(N == 4 || N == 8, "4 or 8 frames");
#define VELMORA_QUANT_FRAME(N, B)                                                                                  \
    "vpbroadcastd " #N "*4(%[x]), %%zmm" B "\n\t"                                                                  \
    "vpdpwssd %%zmm" B ", %%zmm30, %[l" #N "]\n\t"                                                                 \
    "vpdpwssd %%zmm" B ", %%zmm31, %[h" #N "]\n\t"
#define VELMORA_QUANT_ZERO(N)                                                                                      \
    "vpxord %[l" #N "], %[l" #N "], %[l" #N "]\n\t"                                                                  \
    "vpxord %[h" #N "], %[h" #N "], %[h" #N "]\n\t"
#define VELMORA_QUANT_HEAD                                                                                         \
    "1:\n\t"                                                                                                       \
    "vmovdqu64 (%[panel]), %%zmm30\n\t"                                                                            \
    "vmovdqu64 64(%[panel]), %%zmm31\n\t"
#define VELMORA_QUANT_TAIL                                                                                         \
    "add $128, %[panel]\n\t"                                                                                       \
    "add $32, %[x]\n\t"                                                                                            \
    "dec %[left]\n\t"                                                                                              \
    "jnz 1b\n\t"
    long left = count;
    if constexpr (N == 8) {
        asm(VELMORA_QUANT_ZERO(0) VELMORA_QUANT_ZERO(1) VELMORA_QUANT_ZERO(2) VELMORA_QUANT_ZERO(3)
                VELMORA_QUANT_ZERO(4) VELMORA_QUANT_ZERO(5) VELMORA_QUANT_ZERO(6) VELMORA_QUANT_ZERO(7)
                    VELMORA_QUANT_HEAD VELMORA_QUANT_FRAME(0, "28") VELMORA_QUANT_FRAME(1, "29")
                        VELMORA_QUANT_FRAME(2, "28") VELMORA_QUANT_FRAME(3, "29") VELMORA_QUANT_FRAME(4, "28")
                            VELMORA_QUANT_FRAME(5, "29") VELMORA_QUANT_FRAME(6, "28") VELMORA_QUANT_FRAME(7, "29")
                                VELMORA_QUANT_TAIL
            : [l0] "=&v"(lo[0]), [l1] "=&v"(lo[1]), [l2] "=&v"(lo[2]), [l3] "=&v"(lo[3]), [l4] "=&v"(lo[4]),
              [l5] "=&v"(lo[5]), [l6] "=&v"(lo[6]), [l7] "=&v"(lo[7]), [h0] "=&v"(hi[0]), [h1] "=&v"(hi[1]),
              [h2] "=&v"(hi[2]), [h3] "=&v"(hi[3]), [h4] "=&v"(hi[4]), [h5] "=&v"(hi[5]), [h6] "=&v"(hi[6]),
              [h7] "=&v"(hi[7]), [panel] "+r"(panel), [x] "+r"(x), [left] "+r"(left)
            :
            : "xmm28", "xmm29", "xmm30", "xmm31", "cc", "memory");
    } else {
        asm(VELMORA_QUANT_ZERO(0) VELMORA_QUANT_ZERO(1) VELMORA_QUANT_ZERO(2) VELMORA_QUANT_ZERO(3) VELMORA_QUANT_HEAD
                VELMORA_QUANT_FRAME(0, "28") VELMORA_QUANT_FRAME(1, "29") VELMORA_QUANT_FRAME(2, "28")
                    VELMORA_QUANT_FRAME(3, "29") VELMORA_QUANT_TAIL
            : [l0] "=&v"(lo[0]), [l1] "=&v"(lo[1]), [l2] "=&v"(lo[2]), [l3] "=&v"(lo[3]), [h0] "=&v"(hi[0]),
              [h1] "=&v"(hi[1]), [h2] "=&v"(hi[2]), [h3] "=&v"(hi[3]), [panel] "+r"(panel), [x] "+r"(x),
              [left] "+r"(left)
            :
            : "xmm28", "xmm29", "xmm30", "xmm31", "cc", "memory");
    }
#undef VELMORA_QUANT_TAIL
#undef VELMORA_QUANT_HEAD
#undef VELMORA_QUANT_ZERO
#undef VELMORA_QUANT_FRAME
}

template <int N>
void quantBlock(const int16_t *panel, const float *scaleBias, int groupSize, int depth, const int16_t *x,
                const float *sums, const float *scales, int tokens, float *y, int ldy, int valid, bool accumulate,
                float *scratch)
{
    constexpr int R = kQuantPanelRows, F = kQuantGroupFrames, T = kPanelLevelRows;
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        _mm512_storeu_ps(scratch + n * R, _mm512_setzero_ps());
        _mm512_storeu_ps(scratch + n * R + T, _mm512_setzero_ps());
    }
    const int pairs = groupSize / 2;
    for (int k0 = 0, g = 0; k0 < depth; k0 += groupSize, ++g) {
        __m512i lo[N], hi[N];
        quantPairs<N>(panel + size_t(k0 / 2) * 2 * R, x + size_t(k0 / 2) * 2 * F, pairs, lo, hi);
        const float *sb = scaleBias + size_t(g) * 2 * R;
        const __m512 sLo = _mm512_loadu_ps(sb), bLo = _mm512_loadu_ps(sb + T);
        const __m512 sHi = _mm512_loadu_ps(sb + 2 * T), bHi = _mm512_loadu_ps(sb + 3 * T);
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n) {
            const __m512 sum = _mm512_set1_ps(sums[size_t(g) * F + size_t(n)]);
            const __m512 scale = _mm512_set1_ps(scales[size_t(g) * F + size_t(n)]);
            float *acc = scratch + n * R;
            _mm512_storeu_ps(acc, _mm512_fmadd_ps(_mm512_cvtepi32_ps(lo[n]), _mm512_mul_ps(sLo, scale),
                                                  _mm512_fmadd_ps(bLo, sum, _mm512_loadu_ps(acc))));
            _mm512_storeu_ps(acc + T, _mm512_fmadd_ps(_mm512_cvtepi32_ps(hi[n]), _mm512_mul_ps(sHi, scale),
                                                      _mm512_fmadd_ps(bHi, sum, _mm512_loadu_ps(acc + T))));
        }
    }
    const auto mask = [](int n) { return n >= 16 ? __mmask16(0xFFFF) : n <= 0 ? __mmask16(0) : __mmask16((1u << n) - 1); };
    const __mmask16 low = mask(valid), high = mask(valid - T);
    for (int n = 0; n < tokens; ++n) {
        float *out = y + size_t(n) * size_t(ldy);
        __m512 a = _mm512_loadu_ps(scratch + n * R), b = _mm512_loadu_ps(scratch + n * R + T);
        if (accumulate) {
            a = _mm512_add_ps(a, _mm512_maskz_loadu_ps(low, out));
            b = _mm512_add_ps(b, _mm512_maskz_loadu_ps(high, out + T));
        }
        _mm512_mask_storeu_ps(out, low, a);
        _mm512_mask_storeu_ps(out + T, high, b);
    }
}

// A group's frames past `tokens` are zeros, so a short group takes the
// 8-frame block all the same unless half of it is enough.
void quantMultiply(const int16_t *panel, const float *scaleBias, int groupSize, int depth, const int16_t *x,
                   const float *sums, const float *scales, int tokens, float *y, int ldy, int valid, bool accumulate,
                   float *scratch)
{
    if (tokens > 4)
        quantBlock<8>(panel, scaleBias, groupSize, depth, x, sums, scales, tokens, y, ldy, valid, accumulate, scratch);
    else
        quantBlock<4>(panel, scaleBias, groupSize, depth, x, sums, scales, tokens, y, ldy, valid, accumulate, scratch);
}

// Each pair of inputs' two runs of 16 row levels of a tile interleaved, row
// by row, centred (the top bit flipped: as a signed byte, level - 128) and
// widened to 16 bits; a tile past `tiles` zero.
void quantExpandLevels(const uint8_t *tile, size_t tileStride, int tiles, int cols, int16_t *panel)
{
    constexpr int R = kQuantPanelRows, T = kPanelLevelRows;
    const __m256i top = _mm256_set1_epi8(char(0x80));
    // After the pair's two runs are split into halves (rows 0-7 of both
    // inputs, then rows 8-15), each half's bytes taken row by row.
    const __m256i interleave = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2,
                                                10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    for (int k = 0; k < cols; k += 2)
        for (int j = 0; j < R / T; ++j) {
            int16_t *out = panel + size_t(k) * R + size_t(j) * 2 * T;
            if (j >= tiles) {
                _mm512_storeu_si512(out, _mm512_setzero_si512());
                continue;
            }
            const __m256i runs = _mm256_xor_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(tile + size_t(j) * tileStride + size_t(k) * T)),
                top);
            const __m256i pairs = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(runs, 0xD8), interleave);
            _mm512_storeu_si512(out, _mm512_cvtepi8_epi16(pairs));
        }
}

// The largest magnitude and the sum of n floats (a multiple of 8).
inline void largestAndSum(const float *v, int n, float &largest, float &sum)
{
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    __m256 most = _mm256_setzero_ps(), total = _mm256_setzero_ps();
    for (int k = 0; k < n; k += 8) {
        const __m256 x = _mm256_loadu_ps(v + k);
        most = _mm256_max_ps(most, _mm256_and_ps(x, magnitude));
        total = _mm256_add_ps(total, x);
    }
    const __m128 four = _mm_max_ps(_mm256_castps256_ps128(most), _mm256_extractf128_ps(most, 1));
    const __m128 two = _mm_max_ps(four, _mm_movehl_ps(four, four));
    largest = _mm_cvtss_f32(_mm_max_ss(two, _mm_movehdup_ps(two)));
    const __m128 fourSum = _mm_add_ps(_mm256_castps256_ps128(total), _mm256_extractf128_ps(total, 1));
    const __m128 twoSum = _mm_add_ps(fourSum, _mm_movehl_ps(fourSum, fourSum));
    sum = _mm_cvtss_f32(_mm_add_ss(twoSum, _mm_movehdup_ps(twoSum)));
}

// As the AVX2 packing, for groups of 8 frames: eight inputs of each frame
// rounded to 16 bits, then the 8 x 4 pairs turned so that each pair's
// frames lie side by side.
void quantPackFrames(const float *const *rows, int count, int cols, int groupSize, int16_t *out, float *sums,
                     float *scales)
{
    constexpr int F = kQuantGroupFrames;
    for (int k0 = 0, g = 0; k0 < cols; k0 += groupSize, ++g) {
        __m256 factor[F];
        for (int n = 0; n < F; ++n) {
            float largest = 0.0f, sum = 0.0f;
            if (n < count)
                largestAndSum(rows[n] + k0, groupSize, largest, sum);
            // Not > 0 also for NaNs, which then count as zeros.
            scales[size_t(g) * F + size_t(n)] = largest > 0.0f ? largest / 32767.0f : 1.0f;
            factor[n] = _mm256_set1_ps(largest > 0.0f ? 32767.0f / largest : 0.0f);
            sums[size_t(g) * F + size_t(n)] = sum;
        }
        for (int k = k0; k < k0 + groupSize; k += 8) {
            // Frame n's four pairs in 32-bit lanes n (frames 0-3) and n - 4
            // (4-7) of four vectors, one per pair.
            __m256i q[F];
            for (int n = 0; n < F; ++n)
                q[n] = n < count ? _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_loadu_ps(rows[n] + k), factor[n]))
                                 : _mm256_setzero_si256();
            // Frames n and n + 4 in one vector's halves, as 16-bit pairs.
            __m256i f[4];
            for (int n = 0; n < 4; ++n) {
                const __m256i both = _mm256_packs_epi32(q[n], q[n + 4]);
                // packs works per 128-bit half: (n lo, n+4 lo, n hi, n+4 hi)
                f[n] = _mm256_permute4x64_epi64(both, 0xD8);
            }
            // Now f[n] holds frame n's four pairs in its low half and frame
            // n + 4's in its high half: a 4 x 4 transpose of 32-bit lanes in
            // each half puts each pair's frames together.
            const __m256i t0 = _mm256_unpacklo_epi32(f[0], f[1]), t1 = _mm256_unpackhi_epi32(f[0], f[1]);
            const __m256i t2 = _mm256_unpacklo_epi32(f[2], f[3]), t3 = _mm256_unpackhi_epi32(f[2], f[3]);
            const __m256i p0 = _mm256_unpacklo_epi64(t0, t2), p1 = _mm256_unpackhi_epi64(t0, t2);
            const __m256i p2 = _mm256_unpacklo_epi64(t1, t3), p3 = _mm256_unpackhi_epi64(t1, t3);
            // p_j: pair j's frames 0-3 (low half), 4-7 (high half).
            int16_t *to = out + size_t(k) * F;
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to), p0);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + 16), p1);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + 32), p2);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to + 48), p3);
        }
    }
}

bool quantSupported()
{
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
               && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vnni");
    }();
    return yes;
}

// A block of 256 inputs: 16 KB of panel, 4 KB of each group of frames.
const FrameQuantKernel kQuantKernel{kQuantPanelRows, kQuantGroupFrames, 256, quantMultiply, quantExpandLevels,
                                    quantPackFrames};


} // namespace

const FramePanelKernel *avx512FramePanelIfBuilt()
{
    return supported() ? &kKernel : nullptr;
}

const FrameQuantKernel *avx512FrameQuantIfBuilt()
{
    return quantSupported() ? &kQuantKernel : nullptr;
}

#else

const FramePanelKernel *avx512FramePanelIfBuilt()
{
    return nullptr;
}

const FrameQuantKernel *avx512FrameQuantIfBuilt()
{
    return nullptr;
}

#endif
