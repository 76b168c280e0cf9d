// Built with AVX-512 (F, BW, DQ, VL, VNNI); only called after the processor
// has been asked (MatrixKernels::avx512()).
//
// Affine weights are multiplied in single precision. Many tokens: a tile of
// 32 rows x 512 inputs is expanded once (scale and bias applied) and every
// group of up to eight tokens runs over it, 32 rows side by side in two
// registers, so each expanded weight is loaded once per eight products. One
// token: 64 weights a step straight from their nibbles, the input reordered
// once so each lane meets its own value, the bias against per-group sums.
// (Rounding the input to 16-bit integers for integer products was tried: it
// costs a relative error near 1e-5 a product, which the reference tests'
// tolerance does not allow after a few layers.)
//
// The integer set multiplies 4-bit row blocks against int8 inputs with
// VNNI: many tokens sixteen rows (two row blocks) a register, eight tokens a
// pass; one token two steps of a row block a register.
#include "MatrixKernels.h"
#include "Int8RowBlockKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <immintrin.h>
#include <vector>

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512DQ__) && defined(__AVX512VL__) \
    && defined(__AVX512VNNI__)

const MatrixKernels *avx2KernelsIfBuilt();

namespace {

const MatrixKernels &avx2Set()
{
    return *avx2KernelsIfBuilt();
}

bool isAffine(const WeightMatrix &w)
{
    return w.format == WeightFormat::Affine4 || w.format == WeightFormat::Affine8;
}

// The one-token path reads whole 32-input blocks.
bool vectorPath(const WeightMatrix &w, int tokens)
{
    return tokens == 1 && isAffine(w) && w.groupSize % 32 == 0;
}

bool matrixPath(const WeightMatrix &w, int tokens)
{
    return tokens > 1 && isAffine(w) && w.groupSize % 32 == 0;
}

inline float loadScale(ScaleFormat format, const uint8_t *base, size_t index)
{
    uint16_t h;
    switch (format) {
    case ScaleFormat::F32: {
        float f;
        std::memcpy(&f, base + index * 4, 4);
        return f;
    }
    case ScaleFormat::F16:
        std::memcpy(&h, base + index * 2, 2);
        return _cvtsh_ss(h);
    case ScaleFormat::BF16:
        std::memcpy(&h, base + index * 2, 2);
        return bfloat16ToFloat(h);
    }
    return 0;
}

// The prepared input of one token: the inputs reordered per block of 32 so
// that a lane of unpacked levels meets its own input, then the sums per group.
size_t vectorBytes(const WeightMatrix &w)
{
    return (size_t(w.cols) + size_t(w.cols / w.groupSize)) * sizeof(float);
}

size_t preparedBytes(const WeightMatrix &w, int tokens)
{
    if (vectorPath(w, tokens))
        return vectorBytes(w);
    if (matrixPath(w, tokens))
        return 0;
    return avx2Set().preparedBytes(w, tokens);
}

void prepare(const WeightMatrix &w, const float *x, int tokens, int t0, int t1, uint8_t *prepared)
{
    if (!vectorPath(w, tokens)) {
        avx2Set().prepare(w, x, tokens, t0, t1, prepared);
        return;
    }
    auto *permuted = reinterpret_cast<float *>(prepared);
    // Each step widens 16 lanes of two inputs each (a byte of two nibbles,
    // or two bytes): lane l holds inputs 2l and 2l + 1 of the block. The
    // even inputs come first, then the odd ones.
    for (int b = 0; b < w.cols; b += 32)
        for (int i = 0; i < 32; ++i)
            permuted[b + i] = x[b + (i < 16 ? 2 * i : 2 * (i - 16) + 1)];
    float *groupSums = permuted + w.cols;
    for (int g = 0; g < w.cols / w.groupSize; ++g) {
        float s = 0;
        for (int j = g * w.groupSize; j < (g + 1) * w.groupSize; ++j)
            s += x[j];
        groupSums[g] = s;
    }
}

// One token against affine rows, 32 weights a step.
void multiplyVector(const WeightMatrix &w, const uint8_t *prepared, float *y, int r0, int r1)
{
    const auto *permuted = reinterpret_cast<const float *>(prepared);
    const float *groupSums = permuted + w.cols;
    const bool four = w.format == WeightFormat::Affine4;
    const int groups = w.cols / w.groupSize, steps = w.groupSize / 32;
    const size_t rowBytes = w.rowBytes();
    const __m512i low = _mm512_set1_epi32(0x0F);
    for (int r = r0; r < r1; ++r) {
        const uint8_t *p = w.data + rowBytes * size_t(r);
        const float *x = permuted;
        __m512 total0 = _mm512_setzero_ps(), total1 = _mm512_setzero_ps();
        float biasTotal = 0;
        const size_t first = size_t(r) * size_t(groups);
        for (int g = 0; g < groups; ++g) {
            __m512 acc0 = _mm512_setzero_ps(), acc1 = _mm512_setzero_ps();
            for (int s = 0; s < steps; ++s) {
                if (four) {
                    const __m512i bytes = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
                    p += 16;
                    acc0 = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_and_si512(bytes, low)), _mm512_loadu_ps(x), acc0);
                    acc1 = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_srli_epi32(bytes, 4)), _mm512_loadu_ps(x + 16), acc1);
                } else {
                    // Two bytes a 16-bit lane: the low byte is input 2l, the high one 2l + 1.
                    const __m512i words = _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)));
                    p += 32;
                    acc0 = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_and_si512(words, _mm512_set1_epi32(0xFF))), _mm512_loadu_ps(x), acc0);
                    acc1 = _mm512_fmadd_ps(_mm512_cvtepi32_ps(_mm512_srli_epi32(words, 8)), _mm512_loadu_ps(x + 16), acc1);
                }
                x += 32;
            }
            const __m512 scale = _mm512_set1_ps(loadScale(w.scaleFormat, w.scales, first + size_t(g)));
            if (g % 2)
                total1 = _mm512_fmadd_ps(_mm512_add_ps(acc0, acc1), scale, total1);
            else
                total0 = _mm512_fmadd_ps(_mm512_add_ps(acc0, acc1), scale, total0);
            biasTotal += loadScale(w.scaleFormat, w.biases, first + size_t(g)) * groupSums[g];
        }
        y[r] = _mm512_reduce_add_ps(_mm512_add_ps(total0, total1)) + biasTotal;
    }
}

// Many tokens: a tile of 32 rows x kChunk inputs expanded to floats, for each
// input the 32 rows side by side.
constexpr int kTileRows = 32;
constexpr int kChunk = 512;
constexpr int kTokenGroup = 8;

void expandTile(const WeightMatrix &w, int r0, int rows, int c0, int cols, float *tile)
{
    std::memset(tile, 0, size_t(cols) * kTileRows * sizeof(float));
    const size_t rowBytes = w.rowBytes();
    const int groups = w.cols / w.groupSize;
    const bool four = w.format == WeightFormat::Affine4;
    alignas(64) float row[kChunk];
    for (int i = 0; i < rows; ++i) {
        const uint8_t *p = w.data + rowBytes * size_t(r0 + i);
        const size_t first = size_t(r0 + i) * size_t(groups);
        for (int j = 0; j < cols; j += 16) {
            const int column = c0 + j;
            __m512i q;
            if (four) {
                uint64_t packed;
                std::memcpy(&packed, p + column / 2, 8);
                const __m512i bytes = _mm512_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(packed)));
                // Byte k holds inputs 2k and 2k + 1: interleave the nibbles.
                const __m512i lowNibbles = _mm512_and_si512(bytes, _mm512_set1_epi32(0x0F));
                const __m512i highNibbles = _mm512_srli_epi32(bytes, 4);
                const __m512i order = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
                q = _mm512_permutex2var_epi32(lowNibbles, order, highNibbles);
            } else {
                q = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + column)));
            }
            const size_t g = first + size_t(column / w.groupSize);
            _mm512_store_ps(row + j, _mm512_fmadd_ps(_mm512_cvtepi32_ps(q), _mm512_set1_ps(loadScale(w.scaleFormat, w.scales, g)),
                                                     _mm512_set1_ps(loadScale(w.scaleFormat, w.biases, g))));
        }
        for (int j = 0; j < cols; ++j)
            tile[size_t(j) * kTileRows + i] = row[j];
    }
}

template <int Tokens>
void tileProduct(const float *tile, int cols, const float *x, int ldx, int t, float *y, int ldy, int r0, int rows, bool accumulate)
{
    const __mmask16 m0 = rows >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << rows) - 1);
    const __mmask16 m1 = rows >= 32 ? __mmask16(0xFFFF) : rows <= 16 ? __mmask16(0) : __mmask16((1u << (rows - 16)) - 1);
    __m512 a[Tokens], b[Tokens];
    const float *xt[Tokens];
    for (int j = 0; j < Tokens; ++j) {
        xt[j] = x + size_t(t + j) * size_t(ldx);
        float *out = y + size_t(t + j) * size_t(ldy) + size_t(r0);
        a[j] = accumulate ? _mm512_maskz_loadu_ps(m0, out) : _mm512_setzero_ps();
        b[j] = accumulate ? _mm512_maskz_loadu_ps(m1, out + 16) : _mm512_setzero_ps();
    }
    for (int k = 0; k < cols; ++k) {
        const __m512 w0 = _mm512_load_ps(tile + size_t(k) * kTileRows);
        const __m512 w1 = _mm512_load_ps(tile + size_t(k) * kTileRows + 16);
        for (int j = 0; j < Tokens; ++j) {
            const __m512 v = _mm512_set1_ps(xt[j][k]);
            a[j] = _mm512_fmadd_ps(w0, v, a[j]);
            b[j] = _mm512_fmadd_ps(w1, v, b[j]);
        }
    }
    for (int j = 0; j < Tokens; ++j) {
        float *out = y + size_t(t + j) * size_t(ldy) + size_t(r0);
        _mm512_mask_storeu_ps(out, m0, a[j]);
        _mm512_mask_storeu_ps(out + 16, m1, b[j]);
    }
}

template <int Tokens>
void tileProducts(const float *tile, int cols, const float *x, int ldx, int tokens, float *y, int ldy, int r0, int rows,
                  bool accumulate)
{
    int t = 0;
    for (; t + Tokens <= tokens; t += Tokens)
        tileProduct<Tokens>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate);
    switch (tokens - t) {
    case 7: tileProduct<7>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 6: tileProduct<6>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 5: tileProduct<5>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 4: tileProduct<4>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 3: tileProduct<3>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 2: tileProduct<2>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    case 1: tileProduct<1>(tile, cols, x, ldx, t, y, ldy, r0, rows, accumulate); break;
    default: break;
    }
}

void multiplyTiles(const WeightMatrix &w, const float *x, int tokens, float *y, int ldy, int r0, int r1)
{
    thread_local std::vector<float> storage;
    storage.resize(size_t(kChunk) * kTileRows + 16);
    float *tile = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) / 4 % 16) % 16;
    for (int base = r0; base < r1; base += kTileRows) {
        const int rows = std::min(kTileRows, r1 - base);
        for (int c0 = 0; c0 < w.cols; c0 += kChunk) {
            const int cols = std::min(kChunk, w.cols - c0);
            expandTile(w, base, rows, c0, cols, tile);
            tileProducts<kTokenGroup>(tile, cols, x + c0, w.cols, tokens, y, ldy, base, rows, c0 > 0);
        }
    }
}

void multiply(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy, int r0, int r1)
{
    if (vectorPath(w, tokens))
        multiplyVector(w, prepared, y, r0, r1);
    else if (matrixPath(w, tokens))
        multiplyTiles(w, x, tokens, y, ldy, r0, r1);
    else
        avx2Set().multiply(w, x, prepared, tokens, y, ldy, r0, r1);
}

// exp(x) to within a few units in the last place: 2^n * e^r with
// |r| <= ln 2 / 2 and a degree-7 Taylor polynomial for e^r.
inline __m512 exp16(__m512 x)
{
    x = _mm512_max_ps(_mm512_min_ps(x, _mm512_set1_ps(88.0f)), _mm512_set1_ps(-87.3365447504f));
    const __m512 n = _mm512_roundscale_ps(_mm512_mul_ps(x, _mm512_set1_ps(1.44269504088896341f)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m512 r = _mm512_fnmadd_ps(n, _mm512_set1_ps(0.693359375f), x);
    r = _mm512_fnmadd_ps(n, _mm512_set1_ps(-2.12194440e-4f), r);
    __m512 p = _mm512_set1_ps(1.0f / 5040);
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f / 720));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f / 120));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f / 24));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f / 6));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(0.5f));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f));
    p = _mm512_fmadd_ps(p, r, _mm512_set1_ps(1.0f));
    return _mm512_scalef_ps(p, n);
}

void expInPlace(float *x, int n)
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm512_storeu_ps(x + i, exp16(_mm512_loadu_ps(x + i)));
    if (i < n) {
        const __mmask16 m = __mmask16((1u << (n - i)) - 1);
        _mm512_mask_storeu_ps(x + i, m, exp16(_mm512_maskz_loadu_ps(m, x + i)));
    }
}

void swiglu(float *gate, const float *up, int n)
{
    const __m512 one = _mm512_set1_ps(1.0f);
    for (int i = 0; i < n; i += 16) {
        const __mmask16 m = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
        const __m512 g = _mm512_maskz_loadu_ps(m, gate + i);
        const __m512 sigmoid = _mm512_div_ps(one, _mm512_add_ps(one, exp16(_mm512_sub_ps(_mm512_setzero_ps(), g))));
        _mm512_mask_storeu_ps(gate + i, m, _mm512_mul_ps(_mm512_mul_ps(g, sigmoid), _mm512_maskz_loadu_ps(m, up + i)));
    }
}

// Scores of M queries, each over four chains of the dimensions (so the sums
// are not held up by the latency of one accumulator), the chains added the
// same way for every M: a query's scores do not depend on the queries
// scored beside it.
template <int M>
inline void queryScores(const float *q, const float *keys, int headDim, float *s)
{
    __m512 a[M][4];
#pragma GCC unroll 4
    for (int i = 0; i < M; ++i)
        for (int c = 0; c < 4; ++c)
            a[i][c] = _mm512_setzero_ps();
    int d = 0;
    for (; d + 4 <= headDim; d += 4) {
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const __m512 k = _mm512_loadu_ps(keys + (d + c) * 16);
#pragma GCC unroll 4
            for (int i = 0; i < M; ++i)
                a[i][c] = _mm512_fmadd_ps(_mm512_set1_ps(q[size_t(i) * headDim + d + c]), k, a[i][c]);
        }
    }
    for (; d < headDim; ++d) {
        const __m512 k = _mm512_loadu_ps(keys + d * 16);
#pragma GCC unroll 4
        for (int i = 0; i < M; ++i)
            a[i][0] = _mm512_fmadd_ps(_mm512_set1_ps(q[size_t(i) * headDim + d]), k, a[i][0]);
    }
#pragma GCC unroll 4
    for (int i = 0; i < M; ++i)
        _mm512_storeu_ps(s + i * 16, _mm512_add_ps(_mm512_add_ps(a[i][0], a[i][1]), _mm512_add_ps(a[i][2], a[i][3])));
}

void blockScores(const float *q, int m, const float *keys, int headDim, float *s)
{
    static_assert(kAttentionBlock == 16);
    int i = 0;
    for (; i + 4 <= m; i += 4)
        queryScores<4>(q + size_t(i) * headDim, keys, headDim, s + i * 16);
    for (; i < m; ++i)
        queryScores<1>(q + size_t(i) * headDim, keys, headDim, s + i * 16);
}

void blockAccumulate(float *out, int m, const float *p, int n, const float *values, int valueStride, int headDim)
{
    if (headDim % 16 != 0 || headDim > 256) {
        avx2Set().blockAccumulate(out, m, p, n, values, valueStride, headDim);
        return;
    }
    const int vectors = headDim / 16;
    for (int i = 0; i < m; ++i) {
        float *o = out + size_t(i) * headDim;
        __m512 acc[16];
        for (int v = 0; v < vectors; ++v)
            acc[v] = _mm512_loadu_ps(o + v * 16);
        for (int j = 0; j < n; ++j) {
            const __m512 pj = _mm512_set1_ps(p[i * kAttentionBlock + j]);
            const float *vj = values + size_t(j) * valueStride;
            for (int v = 0; v < vectors; ++v)
                acc[v] = _mm512_fmadd_ps(pj, _mm512_loadu_ps(vj + v * 16), acc[v]);
        }
        for (int v = 0; v < vectors; ++v)
            _mm512_storeu_ps(o + v * 16, acc[v]);
    }
}

const MatrixKernels &make()
{
    static const MatrixKernels set{"avx512", preparedBytes, prepare, multiply, avx2Set().expandRow,
                                   avx2Set().dot, avx2Set().addScaled, blockScores, blockAccumulate,
                                   expInPlace, swiglu, kTileRows};
    return set;
}

// One input against Runs row blocks in groups of two activation blocks, as
// int8rows::rowBlockPairsLong does it, two steps of levels a register: the
// upper half of a register meets the inputs of the step after the lower
// half's, and the halves' integer sums are added once a block (exact), so
// the float steps are the same as there, in the same order. With half the
// instructions a line, fetching each group's lines ahead pays here: one
// core's products then keep up with a plain read of the same bytes. Runs of
// any length take it (short ones as well as rowBlockPairsAhead's).
template <int Runs, ScaleFormat Format>
__attribute__((noinline)) void wideRowBlockPairs(const uint8_t *const *blocks, const WeightMatrix &w, const uint8_t *input,
                                                 float *const *out)
{
    constexpr size_t scaleSize = Format == ScaleFormat::F32 ? 4 : 2;
    constexpr size_t levelOffset = 2 * kRowBlock * scaleSize;
    constexpr size_t groupBytes = levelOffset + 2 * 4 * 32;
    const int groups = w.cols / w.groupSize;
    const auto *q = reinterpret_cast<const int8_t *>(input);
    const auto *d = reinterpret_cast<const float *>(input + w.cols);
    const float *biasSums = d + w.cols / kActivationBlock;
    const __m512i lowNibbles = _mm512_set1_epi8(0x0F);
    // Which four inputs each half of a register meets: steps 0 and 1 of a
    // block, low then high nibbles, then steps 2 and 3.
    const __m512i firstLow = _mm512_setr_epi32(0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2);
    const __m512i firstHigh = _mm512_setr_epi32(1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m512i secondLow = _mm512_setr_epi32(4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6);
    const __m512i secondHigh = _mm512_setr_epi32(5, 5, 5, 5, 5, 5, 5, 5, 7, 7, 7, 7, 7, 7, 7, 7);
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
        for (int i = 0; i < Runs; ++i) {
            for (size_t line = 0; line < groupBytes; line += 64)
                _mm_prefetch(reinterpret_cast<const char *>(p[i]) + int8rows::kPrefetchDistance + line, _MM_HINT_T0);
            acc[i] = _mm256_fmadd_ps(int8rows::loadScales(Format, p[i] + kRowBlock * scaleSize), biasSum, acc[i]);
        }
#pragma GCC unroll 2
        for (int b = 0; b < 2; ++b) {
            const __m512i inputs = _mm512_castsi256_si512(
                _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + (2 * g + b) * kActivationBlock)));
            const __m512i inFirstLow = _mm512_permutexvar_epi32(firstLow, inputs);
            const __m512i inFirstHigh = _mm512_permutexvar_epi32(firstHigh, inputs);
            const __m512i inSecondLow = _mm512_permutexvar_epi32(secondLow, inputs);
            const __m512i inSecondHigh = _mm512_permutexvar_epi32(secondHigh, inputs);
            const __m256 dt = _mm256_set1_ps(d[2 * g + b]);
#pragma GCC unroll 4
            for (int i = 0; i < Runs; ++i) {
                const uint8_t *levels = p[i] + levelOffset + size_t(b) * 4 * 32;
                const __m512i first = _mm512_loadu_si512(levels), second = _mm512_loadu_si512(levels + 64);
                __m512i sums = _mm512_dpbusd_epi32(_mm512_setzero_si512(), _mm512_and_si512(first, lowNibbles), inFirstLow);
                sums = _mm512_dpbusd_epi32(sums, _mm512_and_si512(_mm512_srli_epi16(first, 4), lowNibbles), inFirstHigh);
                sums = _mm512_dpbusd_epi32(sums, _mm512_and_si512(second, lowNibbles), inSecondLow);
                sums = _mm512_dpbusd_epi32(sums, _mm512_and_si512(_mm512_srli_epi16(second, 4), lowNibbles), inSecondHigh);
                const __m256i total = _mm256_add_epi32(_mm512_castsi512_si256(sums), _mm512_extracti64x4_epi64(sums, 1));
                acc[i] = _mm256_fmadd_ps(_mm256_cvtepi32_ps(total), _mm256_mul_ps(int8rows::loadScales(Format, p[i]), dt), acc[i]);
            }
        }
#pragma GCC unroll 4
        for (int i = 0; i < Runs; ++i)
            p[i] += groupBytes;
    }
#pragma GCC unroll 4
    for (int i = 0; i < Runs; ++i)
        _mm256_storeu_ps(out[i], acc[i]);
}

// Four byte pairs multiplied and added straight into 32-bit sums.
struct QuadDot
{
    template <int Runs, ScaleFormat Format>
    static void runs(const uint8_t *const *blocks, const WeightMatrix &w, const uint8_t *input, float *const *out)
    {
        wideRowBlockPairs<Runs, Format>(blocks, w, input, out);
    }
    static __m256i add(__m256i sums, __m256i levels, __m256i inputs) { return _mm256_dpbusd_epi32(sums, levels, inputs); }
    static __m256i widen(__m256i sums) { return sums; }
    static __m256i product(__m256i levels, __m256i inputs)
    {
        return _mm256_dpbusd_epi32(_mm256_setzero_si256(), levels, inputs);
    }
    static __m256i combine(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
};

// Integer products of many tokens: two row blocks side by side, sixteen rows
// in one register, so a whole-register step of levels meets each token's four
// inputs in one instruction. Each lane does what rowBlock<QuadDot, n> does for
// its row, in its order, so the products are the same to the bit (and the
// one-token kernels' as well).
template <ScaleFormat Format>
inline __m512 loadScalePair(const uint8_t *a, const uint8_t *b)
{
    if constexpr (Format == ScaleFormat::F32) {
        return _mm512_insertf32x8(_mm512_castps256_ps512(_mm256_loadu_ps(reinterpret_cast<const float *>(a))),
                                  _mm256_loadu_ps(reinterpret_cast<const float *>(b)), 1);
    } else {
        const __m256i halves = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(b)), 1);
        if constexpr (Format == ScaleFormat::F16)
            return _mm512_cvtph_ps(halves);
        else
            return _mm512_castsi512_ps(_mm512_slli_epi32(_mm512_cvtepu16_epi32(halves), 16));
    }
}

inline __m512i broadcastInputs(const int8_t *p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm512_set1_epi32(v);
}

// Rows of the blocks at a and b (the next block's rows after a's) against
// Tokens inputs, each stride bytes after the one before: out[t * ldy + 0..16).
template <int Tokens, ScaleFormat Format>
__attribute__((noinline)) void rowBlockPair(const uint8_t *a, const uint8_t *b, const WeightMatrix &w,
                                            const uint8_t *input, size_t stride, float *out, size_t ldy)
{
    constexpr size_t scaleSize = Format == ScaleFormat::F32 ? 4 : 2;
    const int groups = w.cols / w.groupSize, blocksPerGroup = w.groupSize / kActivationBlock;
    const auto *q = reinterpret_cast<const int8_t *>(input);
    const auto *d = reinterpret_cast<const float *>(input + w.cols);
    const float *biasSums = d + w.cols / kActivationBlock;
    const auto tokenFloat = [&](const float *p, int t) {
        return *reinterpret_cast<const float *>(reinterpret_cast<const uint8_t *>(p) + size_t(t) * stride);
    };
    __m512 acc[Tokens];
#pragma GCC unroll 8
    for (int t = 0; t < Tokens; ++t)
        acc[t] = _mm512_setzero_ps();
    const __m512i lowNibbles = _mm512_set1_epi8(0x0F);
    int block = 0;
    for (int g = 0; g < groups; ++g) {
        const __m512 scales = loadScalePair<Format>(a, b);
        const __m512 biases = loadScalePair<Format>(a + kRowBlock * scaleSize, b + kRowBlock * scaleSize);
        a += 2 * kRowBlock * scaleSize;
        b += 2 * kRowBlock * scaleSize;
#pragma GCC unroll 8
        for (int t = 0; t < Tokens; ++t)
            acc[t] = _mm512_fmadd_ps(biases, _mm512_set1_ps(tokenFloat(biasSums + g, t)), acc[t]);
        for (int k = 0; k < blocksPerGroup; ++k, ++block, a += 4 * 32, b += 4 * 32) {
            __m512i sums[Tokens];
#pragma GCC unroll 8
            for (int t = 0; t < Tokens; ++t)
                sums[t] = _mm512_setzero_si512();
            const int8_t *qb = q + block * kActivationBlock;
#pragma GCC unroll 4
            for (int step = 0; step < 4; ++step) {
                const __m512i packed = _mm512_inserti64x4(
                    _mm512_castsi256_si512(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + 32 * step))),
                    _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + 32 * step)), 1);
                const __m512i low = _mm512_and_si512(packed, lowNibbles);
                const __m512i high = _mm512_and_si512(_mm512_srli_epi16(packed, 4), lowNibbles);
#pragma GCC unroll 8
                for (int t = 0; t < Tokens; ++t) {
                    const int8_t *qt = qb + size_t(t) * stride + 8 * step;
                    sums[t] = _mm512_dpbusd_epi32(sums[t], low, broadcastInputs(qt));
                    sums[t] = _mm512_dpbusd_epi32(sums[t], high, broadcastInputs(qt + 4));
                }
            }
#pragma GCC unroll 8
            for (int t = 0; t < Tokens; ++t)
                acc[t] = _mm512_fmadd_ps(_mm512_cvtepi32_ps(sums[t]), _mm512_mul_ps(scales, _mm512_set1_ps(tokenFloat(d + block, t))),
                                         acc[t]);
        }
    }
#pragma GCC unroll 8
    for (int t = 0; t < Tokens; ++t)
        _mm512_storeu_ps(out + size_t(t) * ldy, acc[t]);
}

template <ScaleFormat Format>
void rowBlockPairs(int tokens, const uint8_t *a, const WeightMatrix &w, const uint8_t *input, size_t stride, float *out,
                   size_t ldy)
{
    const uint8_t *b = a + int8rows::rowBlockBytes(w);
    switch (tokens) {
    case 1: rowBlockPair<1, Format>(a, b, w, input, stride, out, ldy); break;
    case 2: rowBlockPair<2, Format>(a, b, w, input, stride, out, ldy); break;
    case 3: rowBlockPair<3, Format>(a, b, w, input, stride, out, ldy); break;
    case 4: rowBlockPair<4, Format>(a, b, w, input, stride, out, ldy); break;
    case 5: rowBlockPair<5, Format>(a, b, w, input, stride, out, ldy); break;
    case 6: rowBlockPair<6, Format>(a, b, w, input, stride, out, ldy); break;
    case 7: rowBlockPair<7, Format>(a, b, w, input, stride, out, ldy); break;
    default: rowBlockPair<8, Format>(a, b, w, input, stride, out, ldy); break;
    }
}

// Rows [r0, r1) (whole row blocks) for every token: a slice of rows that
// stays in the second-level cache meets every token, kPairTokens at a time.
template <ScaleFormat Format>
void multiplyTokens(const WeightMatrix &w, const uint8_t *prepared, int tokens, float *y, int ldy, int r0, int r1)
{
    constexpr int kPairTokens = 8; // sums and totals of more would not fit the registers
    constexpr size_t kSliceBytes = 192 * 1024;
    const size_t stride = quantizedInputBytes(w.cols, w.groupSize);
    const size_t blockBytes = int8rows::rowBlockBytes(w);
    const int sliceRows = int(std::max<size_t>(1, kSliceBytes / (2 * blockBytes))) * 2 * kRowBlock;
    for (int s0 = r0; s0 < r1; s0 += sliceRows) {
        const int s1 = std::min(r1, s0 + sliceRows);
        for (int t0 = 0; t0 < tokens; t0 += kPairTokens) {
            const int n = std::min(kPairTokens, tokens - t0);
            const uint8_t *input = prepared + size_t(t0) * stride;
            int r = s0;
            for (; r + 2 * kRowBlock <= s1; r += 2 * kRowBlock)
                rowBlockPairs<Format>(n, w.rowBlocks + size_t(r / kRowBlock) * blockBytes, w, input, stride,
                                      y + size_t(t0) * size_t(ldy) + size_t(r), size_t(ldy));
            if (r < s1) // an odd row block at the end
                int8rows::multiply<QuadDot>(w, input, n, y + size_t(t0) * size_t(ldy), ldy, r, s1);
        }
    }
}

void multiplyInt8(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy, int r0,
                  int r1)
{
    if (!w.rowBlocks) {
        multiply(w, x, prepared, tokens, y, ldy, r0, r1);
        return;
    }
    if (tokens == 1) {
        int8rows::multiply<QuadDot>(w, prepared, tokens, y, ldy, r0, r1);
        return;
    }
    switch (w.scaleFormat) {
    case ScaleFormat::F32:
        multiplyTokens<ScaleFormat::F32>(w, prepared, tokens, y, ldy, r0, r1);
        return;
    case ScaleFormat::F16:
        multiplyTokens<ScaleFormat::F16>(w, prepared, tokens, y, ldy, r0, r1);
        return;
    case ScaleFormat::BF16:
        multiplyTokens<ScaleFormat::BF16>(w, prepared, tokens, y, ldy, r0, r1);
        return;
    }
}

const MatrixKernels &makeInt8()
{
    static const MatrixKernels set{"avx512-int8", int8rows::preparedBytes<preparedBytes>, int8rows::prepare<prepare>,
                                   multiplyInt8, avx2Set().expandRow,
                                   avx2Set().dot, avx2Set().addScaled, blockScores, blockAccumulate,
                                   expInPlace, swiglu, kTileRows, true};
    return set;
}

} // namespace

const MatrixKernels *avx512KernelsIfBuilt()
{
    return avx2KernelsIfBuilt() ? &make() : nullptr;
}

const MatrixKernels *avx512Int8KernelsIfBuilt()
{
    return avx2KernelsIfBuilt() ? &makeInt8() : nullptr;
}

#else

const MatrixKernels *avx512KernelsIfBuilt()
{
    return nullptr;
}

const MatrixKernels *avx512Int8KernelsIfBuilt()
{
    return nullptr;
}

#endif
