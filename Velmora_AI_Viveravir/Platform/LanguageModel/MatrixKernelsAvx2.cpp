// Built with -mavx2 -mfma -mf16c; only called after the processor has been
// asked (MatrixKernels::avx2()).
#include "MatrixKernels.h"
#include "Int8RowBlockKernels.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <vector>

#if defined(__AVX2__) && defined(__FMA__) && defined(__F16C__)

namespace {

// Computes matrix products and the inner loops of attention with AVX2, FMA and F16C, and hands
// them out as two tables of function pointers, one for float products and one for integer products
// over row blocks. A single token goes through kernels that read the stored weights row by row,
// while several tokens go through multiplyMany, which first expands tiles of rows to floats. For
// one token against affine weights the input is reordered beforehand, and multiply must find
// exactly that layout in prepared. Scratch buffers are thread-local and results are stored by
// absolute row number, so threads can work on separate row ranges at once. When the build lacks
// the instruction sets, both accessors return null.
inline float horizontalSum(__m256 v)
{
    const __m128 low = _mm256_castps256_ps128(v);
    const __m128 high = _mm256_extractf128_ps(v, 1);
    // Halves the width at each step: eight lanes to four, four to two, two to one. The order of
    // additions is therefore fixed, lane 0 meeting lane 4 first, and differs from a left-to-right
    // sum in its rounding.
    __m128 s = _mm_add_ps(low, high);
    s = _mm_add_ps(s, _mm_movehl_ps(s, s));
    s = _mm_add_ss(s, _mm_shuffle_ps(s, s, 0x55));
    return _mm_cvtss_f32(s);
}

// Reads one scale or bias as a float. The index counts entries, not bytes, and memcpy is used
// because base is a plain byte pointer with no promise of alignment.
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
    // Reached only when format holds none of the listed values.
    return 0;
}

// Loads eight consecutive float-format weights as floats, so the caller must have eight left in
// the row: 16 bytes are read for the half-width formats and 32 for F32. Affine formats would fall
// into the F32 case, and both callers rule them out first.
inline __m256 load8(WeightFormat format, const uint8_t *p)
{
    switch (format) {
    case WeightFormat::F16:
        return _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    case WeightFormat::BF16:
        // A bfloat16 is the upper half of a float, so widening to 32 bits and shifting left by 16
        // converts it exactly.
        return _mm256_castsi256_ps(
            _mm256_slli_epi32(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))), 16));
    default:
        return _mm256_loadu_ps(reinterpret_cast<const float *>(p));
    }
}

// Converts a single weight just as load8 does, for the row ends that do not fill a vector.
inline float loadOne(WeightFormat format, const uint8_t *p)
{
    uint16_t h;
    switch (format) {
    case WeightFormat::F16:
        std::memcpy(&h, p, 2);
        return _cvtsh_ss(h);
    case WeightFormat::BF16:
        std::memcpy(&h, p, 2);
        return bfloat16ToFloat(h);
    default: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    }
}

// Meaningful for the float formats only; affine weights have no whole-byte size in general and are
// handled before this is asked.
int elementSize(WeightFormat format)
{
    return format == WeightFormat::F32 ? 4 : 2;
}

// Writes w.cols floats to out. Affine rows are decoded group by group with that group's scale and
// bias, float rows eight at a time with a scalar tail. multiplyMany fills its tile through this,
// so every format reaches its inner loop as plain floats.
void expandRow(const WeightMatrix &w, int row, float *out)
{
    const uint8_t *p = w.data + w.rowBytes() * size_t(row);
    if (w.format == WeightFormat::Affine4 || w.format == WeightFormat::Affine8) {
        // Eight weights a step never straddle two groups; narrower groups
        // (the speech model's smallest) are expanded one weight at a time.
        if (w.groupSize % 8 != 0) {
            MatrixKernels::portable().expandRow(w, row, out);
            return;
        }
        const int groups = w.cols / w.groupSize;
        const __m256i mask4 = _mm256_set1_epi32(0xF);
        const __m256i shifts4 = _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28);
        for (int g = 0; g < groups; ++g) {
            // Scales and biases lie row after row, one entry per group: with cols 128 and
            // groupSize 64 there are 2 groups, so row 3, group 1 is entry 7.
            const size_t index = size_t(row) * size_t(groups) + size_t(g);
            const __m256 scale = _mm256_set1_ps(loadScale(w.scaleFormat, w.scales, index));
            const __m256 bias = _mm256_set1_ps(loadScale(w.scaleFormat, w.biases, index));
            for (int j = g * w.groupSize; j < (g + 1) * w.groupSize; j += 8) {
                __m256i q;
                if (w.format == WeightFormat::Affine4) {
                    uint32_t word;
                    // Eight 4-bit weights fill one 32-bit word, so weight j starts at byte j / 2.
                    // The word is copied to all lanes and lane i shifts it by 4 * i bits, which
                    // brings weight j + i to the bottom for the mask.
                    std::memcpy(&word, p + size_t(j) / 2, 4);
                    q = _mm256_and_si256(_mm256_srlv_epi32(_mm256_set1_epi32(int(word)), shifts4), mask4);
                } else {
                    q = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + j)));
                }
                _mm256_storeu_ps(out + j, _mm256_fmadd_ps(_mm256_cvtepi32_ps(q), scale, bias));
            }
        }
        return;
    }
    const int size = elementSize(w.format);
    int j = 0;
    for (; j + 8 <= w.cols; j += 8)
        _mm256_storeu_ps(out + j, load8(w.format, p + size_t(j) * size));
    for (; j < w.cols; ++j)
        out[j] = loadOne(w.format, p + size_t(j) * size);
}

// One input against affine rows. The input is reordered once per block of 32
// so that each unpacked lane meets its own input with plain vector loads.
void prepareAffineVector(const WeightMatrix &w, const float *x, std::vector<float> &prepared)
{
    // The two affine formats need different orders because their kernels unpack a block
    // differently, so a prepared input fits only the format and group size it was made for.
    const bool four = w.format == WeightFormat::Affine4;
    const int groups = w.cols / w.groupSize;
    // The buffer holds the reordered input followed by one sum per group, the layout
    // multiplyAffineVector reads back.
    prepared.resize(size_t(w.cols) + size_t(groups));
    float *permuted = prepared.data();
    for (int b = 0; b < w.cols; b += 32)
        for (int k = 0; k < 4; ++k)
            for (int l = 0; l < 8; ++l) {
                // Gives the input that vector k, lane l of the unpacked weights belongs to. For 4
                // bits, k = 1 and l = 5 give 1 * 8 + 2 + 1 = 11: lane 5 holds word 1 shifted by
                // 12, its nibble 3, which is weight 11. For 8 bits the same lane holds byte 1 of
                // word 5, weight 21. A change to the shifts in multiplyAffineVector must be
                // matched here.
                const int element = four ? (l % 4) * 8 + 2 * k + l / 4 : l * 4 + k;
                permuted[b + k * 8 + l] = x[b + element];
            }
    float *groupSums = permuted + w.cols;
    for (int g = 0; g < groups; ++g) {
        float s = 0;
        // A bias is shared by its whole group, so its part of the product is bias * (sum of the
        // inputs). With inputs 1 and 2, levels 3 and 4, scale 0.5 and bias -1, the result is 0.5 *
        // 11 - 1 * 3 = 2.5, the same as weights 0.5 and 1 give directly.
        for (int j = g * w.groupSize; j < (g + 1) * w.groupSize; ++j)
            s += x[j];
        groupSums[g] = s;
    }
}

bool isAffine(const WeightMatrix &w)
{
    return w.format == WeightFormat::Affine4 || w.format == WeightFormat::Affine8;
}

// Only one token against affine weights has shared work; multiplyMany reads the raw input, so the
// answer is 0 for more tokens. With cols 128 and groupSize 64 it is (128 + 2) * 4 = 520 bytes,
// which must agree with what prepare copies.
size_t preparedBytes(const WeightMatrix &w, int tokens)
{
    return tokens == 1 && isAffine(w) ? (size_t(w.cols) + size_t(w.cols / w.groupSize)) * sizeof(float) : 0;
}

// The token arguments go unused because preparedBytes asks for a buffer only when there is a
// single token, which leaves nothing to share out.
void prepare(const WeightMatrix &w, const float *x, int, int, int, uint8_t *prepared)
{
    // Thread-local so that the vector keeps its capacity from call to call instead of allocating
    // for each product.
    thread_local std::vector<float> local;
    prepareAffineVector(w, x, local);
    std::memcpy(prepared, local.data(), local.size() * sizeof(float));
}

// One input against affine rows. The input is reordered once per block of 32
// (prepareAffineVector) so that each unpacked lane meets its own input with
// plain vector loads; the biases meet per-group sums of the input.
void multiplyAffineVector(const WeightMatrix &w, const float *x, const float *prepared, float *y, int r0, int r1)
{
    thread_local std::vector<float> local;
    // Without a prepared input each call reorders it for itself, into a buffer of its own thread.
    // The result is the same, but the work is repeated for every row range.
    if (!prepared) {
        prepareAffineVector(w, x, local);
        prepared = local.data();
    }
    const bool four = w.format == WeightFormat::Affine4;
    const int groups = w.cols / w.groupSize;
    const float *permuted = prepared;
    const float *groupSums = prepared + w.cols;
    const size_t rowBytes = w.rowBytes();
    const __m256i mask = _mm256_set1_epi32(four ? 0xF : 0xFF);
    // The row is walked in whole blocks of 32 inputs, so groups must be multiples of 32 here: a
    // group of 64 takes 2 blocks.
    const int blocksPerGroup = w.groupSize / 32;
    for (int r = r0; r < r1; ++r) {
        const uint8_t *p = w.data + rowBytes * size_t(r);
        __m256 total = _mm256_setzero_ps();
        float biasTotal = 0;
        // Each row reads the same reordered input from its start, while p moves on through that
        // row's packed weights.
        const float *xp = permuted;
        for (int g = 0; g < groups; ++g) {
            // Two accumulators let the multiply-adds overlap instead of each waiting for the one
            // before. They restart for each group because each group has its own scale.
            __m256 acc0 = _mm256_setzero_ps(), acc1 = _mm256_setzero_ps();
            for (int b = 0; b < blocksPerGroup; ++b) {
                if (four) {
                    // The 16 bytes of a block of 32 weights are copied into both halves of the
                    // register. The low half then takes the even nibbles of each word and the high
                    // half the odd ones, which is why the shifts in the two halves differ by 4.
                    const __m256i words = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
                    p += 16;
                    const __m256i q0 = _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_setr_epi32(0, 0, 0, 0, 4, 4, 4, 4)), mask);
                    const __m256i q1 = _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_setr_epi32(8, 8, 8, 8, 12, 12, 12, 12)), mask);
                    const __m256i q2 = _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_setr_epi32(16, 16, 16, 16, 20, 20, 20, 20)), mask);
                    const __m256i q3 = _mm256_and_si256(_mm256_srlv_epi32(words, _mm256_setr_epi32(24, 24, 24, 24, 28, 28, 28, 28)), mask);
                    acc0 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q0), _mm256_loadu_ps(xp), acc0);
                    acc1 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q1), _mm256_loadu_ps(xp + 8), acc1);
                    acc0 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q2), _mm256_loadu_ps(xp + 16), acc0);
                    acc1 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q3), _mm256_loadu_ps(xp + 24), acc1);
                } else {
                    const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
                    p += 32;
                    const __m256i q0 = _mm256_and_si256(words, mask);
                    const __m256i q1 = _mm256_and_si256(_mm256_srli_epi32(words, 8), mask);
                    const __m256i q2 = _mm256_and_si256(_mm256_srli_epi32(words, 16), mask);
                    // No mask is needed: the logical shift by 24 leaves only the top byte of each
                    // word.
                    const __m256i q3 = _mm256_srli_epi32(words, 24);
                    acc0 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q0), _mm256_loadu_ps(xp), acc0);
                    acc1 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q1), _mm256_loadu_ps(xp + 8), acc1);
                    acc0 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q2), _mm256_loadu_ps(xp + 16), acc0);
                    acc1 = _mm256_fmadd_ps(_mm256_cvtepi32_ps(q3), _mm256_loadu_ps(xp + 24), acc1);
                }
                xp += 32;
            }
            const size_t index = size_t(r) * size_t(groups) + size_t(g);
            // The scale is applied once to the group's sum of level * input rather than to each
            // weight. The lanes stay apart until the row is done, so horizontalSum runs once a row
            // and not once a group.
            total = _mm256_fmadd_ps(_mm256_add_ps(acc0, acc1), _mm256_set1_ps(loadScale(w.scaleFormat, w.scales, index)), total);
            biasTotal += loadScale(w.scaleFormat, w.biases, index) * groupSums[g];
        }
        y[r] = horizontalSum(total) + biasTotal;
    }
}

// One input against float-format rows, converted as they are read, so no tile or prepared input is
// needed.
void multiplyFloatVector(const WeightMatrix &w, const float *x, float *y, int r0, int r1)
{
    const int size = elementSize(w.format);
    const size_t rowBytes = w.rowBytes();
    for (int r = r0; r < r1; ++r) {
        const uint8_t *p = w.data + rowBytes * size_t(r);
        __m256 acc0 = _mm256_setzero_ps(), acc1 = _mm256_setzero_ps();
        int j = 0;
        // Takes 16 weights a step into two sums; up to 15 are left for the scalar loop. With cols
        // 20, one step covers 16 and the loop adds the last 4.
        for (; j + 16 <= w.cols; j += 16) {
            acc0 = _mm256_fmadd_ps(load8(w.format, p + size_t(j) * size), _mm256_loadu_ps(x + j), acc0);
            acc1 = _mm256_fmadd_ps(load8(w.format, p + size_t(j + 8) * size), _mm256_loadu_ps(x + j + 8), acc1);
        }
        float sum = horizontalSum(_mm256_add_ps(acc0, acc1));
        for (; j < w.cols; ++j)
            sum += loadOne(w.format, p + size_t(j) * size) * x[j];
        y[r] = sum;
    }
}

// Finishes a dot product from the index where the vector loop stopped; it returns 0 when nothing
// is left.
inline float dotTail(const float *a, const float *b, int from, int n)
{
    float s = 0;
    for (int j = from; j < n; ++j)
        s += a[j] * b[j];
    return s;
}

// Many inputs: expand a tile of rows, then a 2 x 4 register block of
// rows x inputs so each loaded vector feeds several products.
void multiplyMany(const WeightMatrix &w, const float *x, int tokens, float *y, int ldy, int r0, int r1)
{
    constexpr int kTile = 16;
    thread_local std::vector<float> tile;
    const int cols = w.cols;
    // Room for a full tile of expanded rows, even when the last tile of a range holds fewer. The
    // buffer belongs to the thread, so row ranges running in parallel do not overwrite each
    // other's rows.
    tile.resize(size_t(kTile) * size_t(cols));
    // The end of the part that whole vectors cover: cols 20 gives 16, and dotTail adds columns 16
    // to 19.
    const int vecEnd = cols / 8 * 8;
    for (int base = r0; base < r1; base += kTile) {
        const int rows = std::min(kTile, r1 - base);
        // A row is expanded once and then used for all the tokens, which spreads the cost of
        // decoding it.
        for (int i = 0; i < rows; ++i)
            expandRow(w, base + i, tile.data() + size_t(i) * cols);
        int t = 0;
        for (; t + 4 <= tokens; t += 4) {
            const float *x0 = x + size_t(t) * cols, *x1 = x0 + cols, *x2 = x1 + cols, *x3 = x2 + cols;
            int i = 0;
            for (; i + 2 <= rows; i += 2) {
                const float *a = tile.data() + size_t(i) * cols, *b = a + cols;
                // Eight sums, two row vectors and four input vectors come to 14 registers, within
                // the 16 that AVX2 has. A larger block would have to spill to memory.
                __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0, b0 = a0, b1 = a0, b2 = a0, b3 = a0;
                for (int j = 0; j < vecEnd; j += 8) {
                    const __m256 va = _mm256_loadu_ps(a + j), vb = _mm256_loadu_ps(b + j);
                    const __m256 v0 = _mm256_loadu_ps(x0 + j), v1 = _mm256_loadu_ps(x1 + j);
                    const __m256 v2 = _mm256_loadu_ps(x2 + j), v3 = _mm256_loadu_ps(x3 + j);
                    a0 = _mm256_fmadd_ps(va, v0, a0);
                    a1 = _mm256_fmadd_ps(va, v1, a1);
                    a2 = _mm256_fmadd_ps(va, v2, a2);
                    a3 = _mm256_fmadd_ps(va, v3, a3);
                    b0 = _mm256_fmadd_ps(vb, v0, b0);
                    b1 = _mm256_fmadd_ps(vb, v1, b1);
                    b2 = _mm256_fmadd_ps(vb, v2, b2);
                    b3 = _mm256_fmadd_ps(vb, v3, b3);
                }
                const int r = base + i;
                // Tokens are ldy floats apart in y and rows are counted from the start of the
                // matrix, not of the tile or range. The size_t cast keeps the offset from
                // overflowing int.
                y[size_t(t) * ldy + r] = horizontalSum(a0) + dotTail(a, x0, vecEnd, cols);
                y[size_t(t + 1) * ldy + r] = horizontalSum(a1) + dotTail(a, x1, vecEnd, cols);
                y[size_t(t + 2) * ldy + r] = horizontalSum(a2) + dotTail(a, x2, vecEnd, cols);
                y[size_t(t + 3) * ldy + r] = horizontalSum(a3) + dotTail(a, x3, vecEnd, cols);
                y[size_t(t) * ldy + r + 1] = horizontalSum(b0) + dotTail(b, x0, vecEnd, cols);
                y[size_t(t + 1) * ldy + r + 1] = horizontalSum(b1) + dotTail(b, x1, vecEnd, cols);
                y[size_t(t + 2) * ldy + r + 1] = horizontalSum(b2) + dotTail(b, x2, vecEnd, cols);
                y[size_t(t + 3) * ldy + r + 1] = horizontalSum(b3) + dotTail(b, x3, vecEnd, cols);
            }
            // The odd row left over when the tile holds an odd number of rows, still against the
            // same four inputs.
            for (; i < rows; ++i) {
                const float *a = tile.data() + size_t(i) * cols;
                for (int k = 0; k < 4; ++k) {
                    const float *xk = x + size_t(t + k) * cols;
                    __m256 acc = _mm256_setzero_ps();
                    for (int j = 0; j < vecEnd; j += 8)
                        acc = _mm256_fmadd_ps(_mm256_loadu_ps(a + j), _mm256_loadu_ps(xk + j), acc);
                    y[size_t(t + k) * ldy + base + i] = horizontalSum(acc) + dotTail(a, xk, vecEnd, cols);
                }
            }
        }
        // The last one to three tokens, one at a time: 7 tokens make one group of four and then
        // three single passes over the tile.
        for (; t < tokens; ++t) {
            const float *xt = x + size_t(t) * cols;
            for (int i = 0; i < rows; ++i) {
                const float *a = tile.data() + size_t(i) * cols;
                __m256 acc = _mm256_setzero_ps();
                for (int j = 0; j < vecEnd; j += 8)
                    acc = _mm256_fmadd_ps(_mm256_loadu_ps(a + j), _mm256_loadu_ps(xt + j), acc);
                y[size_t(t) * ldy + base + i] = horizontalSum(acc) + dotTail(a, xt, vecEnd, cols);
            }
        }
    }
}

// Chooses the kernel by token count first and weight format second. With one token ldy has no
// effect, and with more than one prepared is ignored, in line with preparedBytes returning 0
// there.
void multiply(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy, int r0, int r1)
{
    if (tokens == 1) {
        if (isAffine(w))
            multiplyAffineVector(w, x, reinterpret_cast<const float *>(prepared), y, r0, r1);
        else
            multiplyFloatVector(w, x, y, r0, r1);
        return;
    }
    multiplyMany(w, x, tokens, y, ldy, r0, r1);
}

// Takes 16, then 8, then single elements: n = 27 runs one step of 16, one of 8 and a tail of 3. An
// n of 0 gives 0.
float dot(const float *a, const float *b, int n)
{
    __m256 acc0 = _mm256_setzero_ps(), acc1 = _mm256_setzero_ps();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        acc0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), acc0);
        acc1 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i + 8), _mm256_loadu_ps(b + i + 8), acc1);
    }
    for (; i + 8 <= n; i += 8)
        acc0 = _mm256_fmadd_ps(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i), acc0);
    return horizontalSum(_mm256_add_ps(acc0, acc1)) + dotTail(a, b, i, n);
}

// Updates y in place, eight elements at a time and then singly; blockAccumulate falls back on it.
void addScaled(float *y, float a, const float *x, int n)
{
    const __m256 va = _mm256_set1_ps(a);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(y + i, _mm256_fmadd_ps(va, _mm256_loadu_ps(x + i), _mm256_loadu_ps(y + i)));
    for (; i < n; ++i)
        y[i] += a * x[i];
}

// exp(x) to within a few units in the last place: 2^n * e^r with
// |r| <= ln 2 / 2 and a degree-7 Taylor polynomial for e^r.
inline __m256 exp8(__m256 x)
{
    // The clamp bounds the result as well as n: very negative inputs come out near 1.18e-38 rather
    // than 0, and large ones near 2.4e38 rather than infinity.
    x = _mm256_max_ps(_mm256_min_ps(x, _mm256_set1_ps(88.3762626647949f)), _mm256_set1_ps(-87.3365447504f));
    // The factor is 1 / ln 2, so n is the nearest whole number of doublings in x.
    const __m256 n = _mm256_round_ps(_mm256_mul_ps(x, _mm256_set1_ps(1.44269504088896341f)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    // ln 2 is taken off in two parts, 0.693359375 - 0.00021219444. The first has few significant
    // bits, so n times it is exact and r keeps its low digits. For x = 1, n is 1 and r is
    // 0.306640625 + 0.00021219444 = 0.3068528; e^r is about 1.35914, and doubling that gives
    // 2.71828.
    __m256 r = _mm256_fnmadd_ps(n, _mm256_set1_ps(0.693359375f), x);
    r = _mm256_fnmadd_ps(n, _mm256_set1_ps(-2.12194440e-4f), r);
    // Horner's scheme from the highest term down: the coefficients are 1/7!, 1/6! and so on to
    // 1/1! and 1/0!.
    __m256 p = _mm256_set1_ps(1.0f / 5040);
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f / 720));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f / 120));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f / 24));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f / 6));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(0.5f));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f));
    p = _mm256_fmadd_ps(p, r, _mm256_set1_ps(1.0f));
    // 2^n for n in [-126, 127]; the clamp above keeps n inside.
    const __m256i e = _mm256_slli_epi32(_mm256_add_epi32(_mm256_cvtps_epi32(n), _mm256_set1_epi32(127)), 23);
    // e holds n + 127 in the exponent field of a float, which is 2^n, so this product scales e^r
    // without another approximation.
    return _mm256_mul_ps(p, _mm256_castsi256_ps(e));
}

// Whole vectors go through exp8 and the last n % 8 elements through std::exp. The two may differ
// in the last bits, and only the vector part clamps, so a value can depend slightly on its
// position.
void expInPlace(float *x, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(x + i, exp8(_mm256_loadu_ps(x + i)));
    for (; i < n; ++i)
        x[i] = std::exp(x[i]);
}

// Overwrites gate and leaves up as it was. silu(g) is g / (1 + e^-g), so a gate of 0 gives 0 for a
// finite up.
void swiglu(float *gate, const float *up, int n)
{
    int i = 0;
    const __m256 one = _mm256_set1_ps(1.0f);
    for (; i + 8 <= n; i += 8) {
        const __m256 g = _mm256_loadu_ps(gate + i);
        // exp8 stops near 2.4e38, so the divisor stays finite even for strongly negative gates,
        // whose sigmoid then becomes tiny.
        const __m256 sigmoid = _mm256_div_ps(one, _mm256_add_ps(one, exp8(_mm256_sub_ps(_mm256_setzero_ps(), g))));
        _mm256_storeu_ps(gate + i, _mm256_mul_ps(_mm256_mul_ps(g, sigmoid), _mm256_loadu_ps(up + i)));
    }
    for (; i < n; ++i)
        gate[i] = gate[i] / (1.0f + std::exp(-gate[i])) * up[i];
}

// A block's keys are loaded once for six queries at a time (a decode step's
// heads that share a key head, in one pass), else four (the loads, not the
// products, bound two); each score still sums its dimensions in order.
void blockScores(const float *q, int m, const float *keys, int headDim, float *s)
{
    // The code below writes the block size as 16 and covers it with two vectors of 8 keys; another
    // block size must fail to compile rather than read the wrong keys.
    static_assert(kAttentionBlock == 16);
    int i = 0;
    // Twelve sums, two key vectors and one broadcast input use 15 of the 16 registers. That is why
    // x is reloaded for each query instead of six being held at once.
    for (; i + 6 <= m; i += 6) {
        const float *q0 = q + size_t(i) * headDim;
        __m256 a0 = _mm256_setzero_ps(), a1 = a0, b0 = a0, b1 = a0, c0 = a0, c1 = a0;
        __m256 e0 = a0, e1 = a0, f0 = a0, f1 = a0, g0 = a0, g1 = a0;
        for (int d = 0; d < headDim; ++d) {
            const __m256 k0 = _mm256_loadu_ps(keys + d * 16), k1 = _mm256_loadu_ps(keys + d * 16 + 8);
            __m256 x = _mm256_broadcast_ss(q0 + d);
            a0 = _mm256_fmadd_ps(x, k0, a0);
            a1 = _mm256_fmadd_ps(x, k1, a1);
            x = _mm256_broadcast_ss(q0 + headDim + d);
            b0 = _mm256_fmadd_ps(x, k0, b0);
            b1 = _mm256_fmadd_ps(x, k1, b1);
            x = _mm256_broadcast_ss(q0 + 2 * headDim + d);
            c0 = _mm256_fmadd_ps(x, k0, c0);
            c1 = _mm256_fmadd_ps(x, k1, c1);
            x = _mm256_broadcast_ss(q0 + 3 * headDim + d);
            e0 = _mm256_fmadd_ps(x, k0, e0);
            e1 = _mm256_fmadd_ps(x, k1, e1);
            x = _mm256_broadcast_ss(q0 + 4 * headDim + d);
            f0 = _mm256_fmadd_ps(x, k0, f0);
            f1 = _mm256_fmadd_ps(x, k1, f1);
            x = _mm256_broadcast_ss(q0 + 5 * headDim + d);
            g0 = _mm256_fmadd_ps(x, k0, g0);
            g1 = _mm256_fmadd_ps(x, k1, g1);
        }
        float *out = s + i * 16;
        // The list follows the layout of s, two vectors and so 16 scores a query, and its order
        // must not change. All 16 are written whatever the block holds, so s needs m * 16 floats.
        for (const __m256 &v : {a0, a1, b0, b1, c0, c1, e0, e1, f0, f1, g0, g1}) {
            _mm256_storeu_ps(out, v);
            out += 8;
        }
    }
    // At most five queries remain here, so this runs at most once. With m = 11 the split is 6, 4
    // and 1; with m = 9 it is 6, 2 and 1.
    for (; i + 4 <= m; i += 4) {
        const float *q0 = q + size_t(i) * headDim, *q1 = q0 + headDim, *q2 = q1 + headDim, *q3 = q2 + headDim;
        __m256 a0 = _mm256_setzero_ps(), a1 = a0, b0 = a0, b1 = a0, c0 = a0, c1 = a0, e0 = a0, e1 = a0;
        for (int d = 0; d < headDim; ++d) {
            const __m256 k0 = _mm256_loadu_ps(keys + d * 16), k1 = _mm256_loadu_ps(keys + d * 16 + 8);
            const __m256 x0 = _mm256_broadcast_ss(q0 + d), x1 = _mm256_broadcast_ss(q1 + d);
            a0 = _mm256_fmadd_ps(x0, k0, a0);
            a1 = _mm256_fmadd_ps(x0, k1, a1);
            b0 = _mm256_fmadd_ps(x1, k0, b0);
            b1 = _mm256_fmadd_ps(x1, k1, b1);
            const __m256 x2 = _mm256_broadcast_ss(q2 + d), x3 = _mm256_broadcast_ss(q3 + d);
            c0 = _mm256_fmadd_ps(x2, k0, c0);
            c1 = _mm256_fmadd_ps(x2, k1, c1);
            e0 = _mm256_fmadd_ps(x3, k0, e0);
            e1 = _mm256_fmadd_ps(x3, k1, e1);
        }
        float *out = s + i * 16;
        _mm256_storeu_ps(out, a0);
        _mm256_storeu_ps(out + 8, a1);
        _mm256_storeu_ps(out + 16, b0);
        _mm256_storeu_ps(out + 24, b1);
        _mm256_storeu_ps(out + 32, c0);
        _mm256_storeu_ps(out + 40, c1);
        _mm256_storeu_ps(out + 48, e0);
        _mm256_storeu_ps(out + 56, e1);
    }
    // Two queries (a decode step's heads that share a key head) run four
    // chains, half the wait on each sum of one query.
    for (; i + 2 <= m; i += 2) {
        const float *q0 = q + size_t(i) * headDim, *q1 = q0 + headDim;
        __m256 a0 = _mm256_setzero_ps(), a1 = a0, b0 = a0, b1 = a0;
        for (int d = 0; d < headDim; ++d) {
            const __m256 k0 = _mm256_loadu_ps(keys + d * 16), k1 = _mm256_loadu_ps(keys + d * 16 + 8);
            const __m256 x0 = _mm256_broadcast_ss(q0 + d), x1 = _mm256_broadcast_ss(q1 + d);
            a0 = _mm256_fmadd_ps(x0, k0, a0);
            a1 = _mm256_fmadd_ps(x0, k1, a1);
            b0 = _mm256_fmadd_ps(x1, k0, b0);
            b1 = _mm256_fmadd_ps(x1, k1, b1);
        }
        float *out = s + i * 16;
        _mm256_storeu_ps(out, a0);
        _mm256_storeu_ps(out + 8, a1);
        _mm256_storeu_ps(out + 16, b0);
        _mm256_storeu_ps(out + 24, b1);
    }
    // A last single query, with the same dimension order as the wider paths.
    for (; i < m; ++i) {
        const float *q0 = q + size_t(i) * headDim;
        __m256 a0 = _mm256_setzero_ps(), a1 = a0;
        for (int d = 0; d < headDim; ++d) {
            const __m256 x0 = _mm256_broadcast_ss(q0 + d);
            a0 = _mm256_fmadd_ps(x0, _mm256_loadu_ps(keys + d * 16), a0);
            a1 = _mm256_fmadd_ps(x0, _mm256_loadu_ps(keys + d * 16 + 8), a1);
        }
        _mm256_storeu_ps(s + i * 16, a0);
        _mm256_storeu_ps(s + i * 16 + 8, a1);
    }
}

// Two queries' sums over 32 dimensions stay in registers across the block's
// keys instead of going to memory and back once a key. Every sum takes its
// products in the same order as adding one key at a time, so the result is
// the same to the bit.
void blockAccumulate(float *out, int m, const float *p, int n, const float *values, int valueStride, int headDim)
{
    int i = 0;
    // The register path moves 32 dimensions at a time and has no tail, so other head sizes go
    // entirely to the loop at the end.
    if (headDim % 32 == 0) {
        for (; i + 2 <= m; i += 2) {
            float *o0 = out + size_t(i) * headDim, *o1 = o0 + headDim;
            // Rows of p are always kAttentionBlock apart, even when n is smaller.
            const float *p0 = p + i * kAttentionBlock, *p1 = p0 + kAttentionBlock;
            for (int d = 0; d < headDim; d += 32) {
                // The sums start from what out already holds, since the function adds to it: calls
                // for successive blocks of keys build up one total. With n = 0 the values are
                // stored back unchanged.
                __m256 a0 = _mm256_loadu_ps(o0 + d), a1 = _mm256_loadu_ps(o0 + d + 8);
                __m256 a2 = _mm256_loadu_ps(o0 + d + 16), a3 = _mm256_loadu_ps(o0 + d + 24);
                __m256 b0 = _mm256_loadu_ps(o1 + d), b1 = _mm256_loadu_ps(o1 + d + 8);
                __m256 b2 = _mm256_loadu_ps(o1 + d + 16), b3 = _mm256_loadu_ps(o1 + d + 24);
                const float *v = values + d;
                // Steps from key to key at a fixed d, so v advances by valueStride, which may be
                // larger than headDim.
                for (int j = 0; j < n; ++j, v += valueStride) {
                    const __m256 v0 = _mm256_loadu_ps(v), v1 = _mm256_loadu_ps(v + 8);
                    const __m256 x0 = _mm256_broadcast_ss(p0 + j), x1 = _mm256_broadcast_ss(p1 + j);
                    a0 = _mm256_fmadd_ps(x0, v0, a0);
                    a1 = _mm256_fmadd_ps(x0, v1, a1);
                    b0 = _mm256_fmadd_ps(x1, v0, b0);
                    b1 = _mm256_fmadd_ps(x1, v1, b1);
                    const __m256 v2 = _mm256_loadu_ps(v + 16), v3 = _mm256_loadu_ps(v + 24);
                    a2 = _mm256_fmadd_ps(x0, v2, a2);
                    a3 = _mm256_fmadd_ps(x0, v3, a3);
                    b2 = _mm256_fmadd_ps(x1, v2, b2);
                    b3 = _mm256_fmadd_ps(x1, v3, b3);
                }
                _mm256_storeu_ps(o0 + d, a0);
                _mm256_storeu_ps(o0 + d + 8, a1);
                _mm256_storeu_ps(o0 + d + 16, a2);
                _mm256_storeu_ps(o0 + d + 24, a3);
                _mm256_storeu_ps(o1 + d, b0);
                _mm256_storeu_ps(o1 + d + 8, b1);
                _mm256_storeu_ps(o1 + d + 16, b2);
                _mm256_storeu_ps(o1 + d + 24, b3);
            }
        }
    }
    // Handles the last query of an odd m, or every query when headDim is not a multiple of 32.
    for (; i < m; ++i)
        for (int j = 0; j < n; ++j)
            addScaled(out + size_t(i) * headDim, p[i * kAttentionBlock + j], values + size_t(j) * valueStride, headDim);
}

// The entries follow the field order of MatrixKernels, so a new field there must be matched here.
// The row tile of 16 equals kTile in multiplyMany, so ranges cut to it fill whole tiles;
// quantisesActivations keeps its default of false.
const MatrixKernels kAvx2{"avx2", preparedBytes, prepare, multiply, expandRow, dot, addScaled,
                          blockScores, blockAccumulate, expInPlace, swiglu, 16};

// Byte pairs multiplied and added into 16-bit sums, widened once a block.
// The sums never come near the 16-bit range, so a saturating add gives what a
// plain one does; the compiler may not reorder it, and a plain add it turns
// into a tree of all a block's products at once, which spills the registers.
struct PairDot
{
    // With 4-bit levels up to 15 and inputs within 127 either way, one pair adds at most 2 * 15 *
    // 127 = 3810. Eight such pairs reach 30480, below the 32767 where saturation would start to
    // change the sum.
    static __m256i add(__m256i sums, __m256i levels, __m256i inputs)
    {
        // The order of the arguments matters: the instruction reads its first operand as unsigned
        // bytes and its second as signed, so the levels come first and the inputs, which can be
        // negative, second.
        return _mm256_adds_epi16(sums, _mm256_maddubs_epi16(levels, inputs));
    }
    // Multiplying by ones adds neighbouring 16-bit sums into 32-bit lanes: 300 and -50 become 250.
    static __m256i widen(__m256i sums) { return _mm256_madd_epi16(sums, _mm256_set1_epi16(1)); }
    // The parts of one block's sum, added in any order (exact: see above).
    static __m256i product(__m256i levels, __m256i inputs) { return _mm256_maddubs_epi16(levels, inputs); }
    // A plain add is enough for partial sums as long as their total stays within 16 bits.
    static __m256i combine(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
};

// The int8rows templates take the float preparedBytes, prepare and multiply above as parameters,
// and PairDot as their way of summing products; the other functions are shared with kAvx2. The row
// tile of 32 is four blocks of kRowBlock rows, so ranges cut to it do not split a block.
const MatrixKernels kAvx2Int8{"avx2-int8", int8rows::preparedBytes<preparedBytes>, int8rows::prepare<prepare>,
                              int8rows::multiplyOrFloat<PairDot, multiply>, expandRow, dot, addScaled,
                              blockScores, blockAccumulate, expInPlace, swiglu, 32, true};

} // namespace

// Lies outside the unnamed namespace so that other sources can link to it. The table has static
// storage, so the pointer stays valid and is not to be freed. It reports only what was built;
// asking the processor is left to the caller.
const MatrixKernels *avx2KernelsIfBuilt()
{
    return &kAvx2;
}

const MatrixKernels *avx2Int8KernelsIfBuilt()
{
    return &kAvx2Int8;
}

#else

// The same two symbols exist in a build without the instruction sets, so callers link either way
// and must check for null.
const MatrixKernels *avx2KernelsIfBuilt()
{
    return nullptr;
}

const MatrixKernels *avx2Int8KernelsIfBuilt()
{
    return nullptr;
}

#endif
