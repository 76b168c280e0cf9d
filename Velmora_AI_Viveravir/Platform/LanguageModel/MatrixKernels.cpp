/*
 * Multiplies weight matrices, plain floats or levels quantized in groups, by the vectors of one or
 * more tokens, and spreads the rows over a thread pool. The arithmetic sits behind MatrixKernels,
 * a table of functions with portable sets defined here and vector sets chosen by what the
 * processor supports. A product first has its input prepared, if its kernel asks for that, and
 * then each thread multiplies its own range of rows against the shared prepared bytes. The integer
 * kernels depend on the exact layout that quantizeActivations writes, so the sizing, writing and
 * reading code must change together.
 */
#include "MatrixKernels.h"

#include "ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// Each may return null, which the selectors below pass on as "not available". They are called only
// after the processor check has passed.
const MatrixKernels *avx2KernelsIfBuilt();
const MatrixKernels *avx512KernelsIfBuilt();
const MatrixKernels *avx2Int8KernelsIfBuilt();
const MatrixKernels *avx512Int8KernelsIfBuilt();

// Counts the weights alone, without scales and biases. A 4-bit row packs two columns a byte, so
// 4096 columns take 2048 bytes.
size_t WeightMatrix::rowBytes() const
{
    switch (format) {
    case WeightFormat::F32:
        return size_t(cols) * 4;
    case WeightFormat::F16:
    case WeightFormat::BF16:
        return size_t(cols) * 2;
    case WeightFormat::Affine4:
        return size_t(cols) / 2;
    case WeightFormat::Affine8:
        return size_t(cols);
    }
    return 0;
}

size_t WeightMatrix::byteCount() const
{
    size_t bytes = rowBytes() * size_t(rows);
    if (format == WeightFormat::Affine4 || format == WeightFormat::Affine8) {
        const size_t scaleSize = scaleFormat == ScaleFormat::F32 ? 4 : 2;
        // The factor 2 stands for one scale and one bias per group. For 4096 x 4096 4-bit weights
        // in groups of 64 with 16-bit scales, 8,388,608 bytes of levels gain 4096 * 64 * 4 =
        // 1,048,576 bytes.
        bytes += 2 * scaleSize * size_t(rows) * size_t(cols / groupSize);
    }
    return bytes;
}

// Widening is exact: the exponent is moved from bias 15 to bias 127 and the 10 mantissa bits go to
// the top of the 23. For example 0x3C00 has exponent 15, which becomes 127, giving 0x3F800000 or
// 1.0.
float halfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exponent = (h >> 10) & 0x1F;
    uint32_t mantissa = h & 0x3FF;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else { // subnormal: normalise
            // Starts at the exponent of the smallest normal half and drops by one for each shift.
            // For 0x0001, ten shifts take 113 to 103, and 2^(103 - 127) is 2^-24, the smallest
            // subnormal.
            exponent = 127 - 15 + 1;
            while (!(mantissa & 0x400)) {
                mantissa <<= 1;
                --exponent;
            }
            // The leading one is implicit in a normal float, so it must not stay in the mantissa
            // field.
            mantissa &= 0x3FF;
            bits = sign | (exponent << 23) | (mantissa << 13);
        }
    } else if (exponent == 31) {
        // A zero mantissa stays infinity and any other stays NaN.
        bits = sign | 0x7F800000 | (mantissa << 13);
    } else {
        bits = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Rounds to the nearest half, with ties to even under the default rounding mode that nearbyint
// follows. The sign is taken from the bits, so negative zero keeps it.
uint16_t floatToHalf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
    const float a = std::fabs(f);
    if (std::isnan(f))
        return sign | 0x7E00;
    // 65520 lies midway between 65504, the largest finite half, and 65536. From there on rounding
    // goes to infinity.
    if (a >= 65520.0f)
        return sign | 0x7C00;
    // Below 2^-14 the result is a count of 2^-24 steps with a zero exponent field. If the count
    // rounds up to 1024, its bits are 0x0400, which is the smallest normal half, so the carry
    // needs no special case.
    if (a < 6.103515625e-05f) { // subnormal half
        const int m = int(std::nearbyint(a / 5.9604644775390625e-08f));
        return sign | uint16_t(m);
    }
    int e;
    const float m = std::frexp(a, &e); // a = m * 2^e, m in [0.5, 1)
    // For 1.5, frexp gives 0.75 and e = 1: the mantissa is 0.5 * 1024 = 512 and the exponent 15,
    // which together make 0x3E00.
    int mantissa = int(std::nearbyint((m * 2 - 1) * 1024));
    int exponent = e - 1 + 15;
    // Rounding up to a full 1024 means the next power of two. The exponent cannot reach 31 here,
    // because values from 65520 up have already returned.
    if (mantissa == 1024) {
        mantissa = 0;
        ++exponent;
    }
    return sign | uint16_t(exponent << 10) | uint16_t(mantissa);
}

uint16_t floatToBfloat16(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Adding 0x7FFF plus the lowest kept bit rounds ties to even. 0x3F808000 stays at 0x3F80,
    // whose last bit is 0, while 0x3F818000 goes up to 0x3F82.
    const uint32_t rounding = 0x7FFF + ((bits >> 16) & 1);
    return uint16_t((bits + rounding) >> 16);
}

namespace {

// Copies the bytes, since a pointer into weight data need not be aligned for the wider type.
inline uint16_t load16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline uint32_t load32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The index counts entries and not bytes; the format decides whether an entry takes 4 or 2 bytes.
inline float loadScale(ScaleFormat format, const uint8_t *base, size_t index)
{
    switch (format) {
    case ScaleFormat::F32: {
        float f;
        std::memcpy(&f, base + index * 4, 4);
        return f;
    }
    case ScaleFormat::F16:
        return halfToFloat(load16(base + index * 2));
    case ScaleFormat::BF16:
        return bfloat16ToFloat(load16(base + index * 2));
    }
    return 0;
}

// Writes one row as plain floats, w.cols of them. For the affine formats each weight is scale *
// level + bias, with the scale and bias of its group.
void portableExpandRow(const WeightMatrix &w, int row, float *out)
{
    const uint8_t *p = w.data + w.rowBytes() * size_t(row);
    switch (w.format) {
    case WeightFormat::F32:
        std::memcpy(out, p, size_t(w.cols) * 4);
        return;
    case WeightFormat::F16:
        for (int j = 0; j < w.cols; ++j)
            out[j] = halfToFloat(load16(p + 2 * j));
        return;
    case WeightFormat::BF16:
        for (int j = 0; j < w.cols; ++j)
            out[j] = bfloat16ToFloat(load16(p + 2 * j));
        return;
    case WeightFormat::Affine4:
    case WeightFormat::Affine8: {
        const int bits = w.format == WeightFormat::Affine4 ? 4 : 8;
        const int perWord = 32 / bits;
        const uint32_t mask = (1u << bits) - 1;
        const size_t groups = size_t(w.cols / w.groupSize);
        for (int j = 0; j < w.cols; ++j) {
            const uint32_t word = load32(p + 4 * size_t(j / perWord));
            // The first column is in the lowest bits of the word. With 4-bit levels column 11 is
            // in word 1, shifted by 4 * 3 = 12 bits.
            const float q = float((word >> (bits * (j % perWord))) & mask);
            // Scales and biases run row after row, one entry per group. With 128 columns in groups
            // of 64, column 70 of row 3 uses entry 3 * 2 + 1 = 7.
            const size_t g = size_t(row) * groups + size_t(j / w.groupSize);
            out[j] = loadScale(w.scaleFormat, w.scales, g) * q + loadScale(w.scaleFormat, w.biases, g);
        }
        return;
    }
    }
}

// Writes only rows r0 up to r1 of each token's output, so threads can work on separate ranges of
// one matrix. Token t's result for row r goes to y[t * ldy + r]. The prepared input is ignored, as
// this kernel works from the floats.
void portableMultiply(const WeightMatrix &w, const float *x, const uint8_t *, int tokens, float *y, int ldy, int r0, int r1)
{
    // Kept per thread, so that a call reuses the storage of the one before and threads do not
    // share a scratch row.
    thread_local std::vector<float> row;
    row.resize(size_t(w.cols));
    const bool affine = w.format == WeightFormat::Affine4 || w.format == WeightFormat::Affine8;
    if (tokens == 1 && affine) {
        // One input: fold the bias into a per-group sum of the input.
        const int bits = w.format == WeightFormat::Affine4 ? 4 : 8;
        const int perWord = 32 / bits;
        const uint32_t mask = (1u << bits) - 1;
        const int groups = w.cols / w.groupSize;
        for (int r = r0; r < r1; ++r) {
            const uint8_t *p = w.data + w.rowBytes() * size_t(r);
            float sum = 0;
            for (int g = 0; g < groups; ++g) {
                // The sum of (scale * q + bias) * x over a group equals scale * qx + bias * xs.
                // With scale 0.5, bias -1, levels 2 and 4 and inputs 1 and 3, qx is 14 and xs is
                // 4, so the group adds 7 - 4 = 3.
                float qx = 0, xs = 0;
                // Walks whole 32-bit words, so the group size has to be a multiple of the levels
                // in a word.
                for (int j = g * w.groupSize; j < (g + 1) * w.groupSize; j += perWord) {
                    const uint32_t word = load32(p + 4 * size_t(j / perWord));
                    for (int k = 0; k < perWord; ++k) {
                        qx += float((word >> (bits * k)) & mask) * x[j + k];
                        xs += x[j + k];
                    }
                }
                const size_t index = size_t(r) * size_t(groups) + size_t(g);
                sum += loadScale(w.scaleFormat, w.scales, index) * qx + loadScale(w.scaleFormat, w.biases, index) * xs;
            }
            y[r] = sum;
        }
        return;
    }
    for (int r = r0; r < r1; ++r) {
        // The row is unpacked once and then used for every token, so the cost of unpacking is
        // shared among them.
        portableExpandRow(w, r, row.data());
        for (int t = 0; t < tokens; ++t) {
            const float *xt = x + size_t(t) * size_t(w.cols);
            float sum = 0;
            for (int j = 0; j < w.cols; ++j)
                sum += row[j] * xt[j];
            y[size_t(t) * size_t(ldy) + size_t(r)] = sum;
        }
    }
}

float portableDot(const float *a, const float *b, int n)
{
    float s = 0;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

void portableAddScaled(float *y, float a, const float *x, int n)
{
    for (int i = 0; i < n; ++i)
        y[i] += a * x[i];
}

// Scores m queries against one block of keys. The keys are stored by dimension, with
// kAttentionBlock values of dimension 0 first, so the inner loop runs over neighbouring memory.
void portableBlockScores(const float *q, int m, const float *keys, int headDim, float *s)
{
    for (int i = 0; i < m; ++i) {
        float *row = s + i * kAttentionBlock;
        // The whole block is scored, however many of its keys are in use; portableBlockAccumulate
        // takes the count n and reads only those columns.
        std::fill(row, row + kAttentionBlock, 0.0f);
        for (int d = 0; d < headDim; ++d) {
            const float qd = q[size_t(i) * headDim + d];
            for (int j = 0; j < kAttentionBlock; ++j)
                row[j] += qd * keys[d * kAttentionBlock + j];
        }
    }
}

// Adds to out without clearing it, so results can build up over several blocks and the caller has
// to provide the starting values. The rows of p are kAttentionBlock apart even when n is smaller.
void portableBlockAccumulate(float *out, int m, const float *p, int n, const float *values, int valueStride, int headDim)
{
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            portableAddScaled(out + size_t(i) * headDim, p[i * kAttentionBlock + j], values + size_t(j) * valueStride, headDim);
}

void portableExpInPlace(float *x, int n)
{
    for (int i = 0; i < n; ++i)
        x[i] = std::exp(x[i]);
}

void portableSwiglu(float *gate, const float *up, int n)
{
    // This is gate * sigmoid(gate) * up, written over gate. For a large negative finite gate the
    // exponential overflows to infinity and the quotient becomes zero, as it should.
    for (int i = 0; i < n; ++i)
        gate[i] = gate[i] / (1.0f + std::exp(-gate[i])) * up[i];
}

// Zero bytes makes prepareInput return null without calling prepare, which is why the portable set
// can leave that function null.
size_t noPreparedBytes(const WeightMatrix &, int)
{
    return 0;
}

size_t portableInt8PreparedBytes(const WeightMatrix &w, int tokens)
{
    // The presence of rowBlocks selects the integer path. Without it no input is prepared and
    // portableInt8Multiply falls back to the float product, so both must test the same condition.
    return w.rowBlocks ? size_t(tokens) * quantizedInputBytes(w.cols, w.groupSize) : 0;
}

// Each token has its own stride of output, so different token ranges can be prepared at the same
// time.
void portableInt8Prepare(const WeightMatrix &w, const float *x, int, int t0, int t1, uint8_t *prepared)
{
    const size_t stride = quantizedInputBytes(w.cols, w.groupSize);
    for (int t = t0; t < t1; ++t)
        quantizeActivations(x + size_t(t) * size_t(w.cols), w.cols, w.groupSize, prepared + size_t(t) * stride);
}

// Reads the rows as the file lays them out (not the row blocks), so that it
// checks the layout the vector sets read as well as their arithmetic.
void portableInt8Multiply(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy,
                          int r0, int r1)
{
    if (!w.rowBlocks) {
        portableMultiply(w, x, prepared, tokens, y, ldy, r0, r1);
        return;
    }
    const size_t stride = quantizedInputBytes(w.cols, w.groupSize);
    const int groups = w.cols / w.groupSize, blocksPerGroup = w.groupSize / kActivationBlock;
    for (int t = 0; t < tokens; ++t) {
        // A token's prepared input holds one signed byte per column, then one float step per
        // activation block, then one float sum per group.
        const auto *q = reinterpret_cast<const int8_t *>(prepared + size_t(t) * stride);
        const auto *d = reinterpret_cast<const float *>(prepared + size_t(t) * stride + size_t(w.cols));
        const float *biasSums = d + w.cols / kActivationBlock;
        for (int r = r0; r < r1; ++r) {
            const uint8_t *p = w.data + w.rowBytes() * size_t(r);
            float sum = 0;
            for (int g = 0; g < groups; ++g) {
                float levels = 0;
                for (int b = g * blocksPerGroup; b < (g + 1) * blocksPerGroup; ++b) {
                    int32_t dot = 0;
                    // Even columns are in the low nibble and odd ones in the high nibble. A
                    // product is at most 15 * 127 in size, so a block's sum is far from
                    // overflowing 32 bits.
                    for (int j = b * kActivationBlock; j < (b + 1) * kActivationBlock; ++j)
                        dot += int32_t((p[j / 2] >> (4 * (j % 2))) & 0xF) * q[j];
                    // Each block has its own step, so the integer sum has to be turned into a
                    // float here and cannot run on across the group.
                    levels += d[b] * float(dot);
                }
                const size_t index = size_t(r) * size_t(groups) + size_t(g);
                sum += loadScale(w.scaleFormat, w.scales, index) * levels
                       + loadScale(w.scaleFormat, w.biases, index) * biasSums[g];
            }
            y[size_t(t) * size_t(ldy) + size_t(r)] = sum;
        }
    }
}

const MatrixKernels kPortable{"portable", noPreparedBytes, nullptr, portableMultiply, portableExpandRow,
                              portableDot, portableAddScaled, portableBlockScores, portableBlockAccumulate,
                              portableExpInPlace, portableSwiglu, 16};

const MatrixKernels kPortableInt8{"portable-int8", portableInt8PreparedBytes, portableInt8Prepare, portableInt8Multiply,
                                  portableExpandRow, portableDot, portableAddScaled, portableBlockScores,
                                  portableBlockAccumulate, portableExpInPlace, portableSwiglu, 16, true};

} // namespace

// With activation blocks of 32, 64 columns in one group of 64 take 64 + 4 * (2 + 1) = 76 bytes.
size_t quantizedInputBytes(int cols, int groupSize)
{
    return size_t(cols) + sizeof(float) * (size_t(cols / kActivationBlock) + size_t(cols / groupSize));
}

// Quantizes each block on its own, with the largest magnitude mapped to 127. If that is 2.54, the
// step is 0.02 and an input of -1 becomes level -50.
void quantizeActivations(const float *x, int cols, int groupSize, uint8_t *out)
{
    auto *q = reinterpret_cast<int8_t *>(out);
    auto *d = reinterpret_cast<float *>(out + cols);
    float *biasSums = d + cols / kActivationBlock;
    const int blocksPerGroup = groupSize / kActivationBlock;
    for (int b = 0; b < cols / kActivationBlock; ++b) {
        const float *xb = x + b * kActivationBlock;
        float largest = 0;
        for (int j = 0; j < kActivationBlock; ++j)
            largest = std::max(largest, std::fabs(xb[j]));
        // A block of zeros gets inverse 0, which avoids a division by zero and leaves its levels
        // and step at zero.
        const float inverse = largest > 0 ? 127.0f / largest : 0.0f;
        int sum = 0;
        for (int j = 0; j < kActivationBlock; ++j) {
            const int level = int(std::nearbyint(xb[j] * inverse));
            q[b * kActivationBlock + j] = int8_t(std::clamp(level, -127, 127));
            sum += q[b * kActivationBlock + j];
        }
        d[b] = largest / 127.0f;
        // The output may be reused memory with old values in it, so a group's sum has to be
        // cleared at its first block before anything is added.
        if (b % blocksPerGroup == 0)
            biasSums[b / blocksPerGroup] = 0;
        // Summed from the rounded levels and not from x, so the bias term sees the same input as
        // the integer products.
        biasSums[b / blocksPerGroup] += d[b] * float(sum);
    }
}

// Zero means the matrix cannot be put into row blocks; callers use it as the test.
size_t interleavedBytes(const WeightMatrix &w)
{
    // groupSize must be known to be positive before cols % groupSize is evaluated, so the order of
    // these tests matters.
    if (w.format != WeightFormat::Affine4 || w.rows % kRowBlock != 0 || w.groupSize % kActivationBlock != 0
        || w.groupSize <= 0 || w.cols % w.groupSize != 0)
        return 0;
    const size_t scaleSize = w.scaleFormat == ScaleFormat::F32 ? 4 : 2;
    // Eight rows with a group of 64 and 16-bit scales take 32 bytes of scales and biases plus 256
    // of levels, 288 in all. The copy is as large as the rows and scales it is made from, only
    // reordered.
    const size_t groupBytes = 2 * kRowBlock * scaleSize + size_t(w.groupSize) * kRowBlock / 2;
    return size_t(w.rows / kRowBlock) * size_t(w.cols / w.groupSize) * groupBytes;
}

// For each block of rows and each group, writes the scales of all rows, then their biases, then
// the levels, so a kernel reads forward through one run of memory. out must have room for
// interleavedBytes(w) bytes; a matrix that does not qualify leaves it untouched.
void interleaveRowBlocks(const WeightMatrix &w, uint8_t *out)
{
    if (interleavedBytes(w) == 0)
        return;
    const size_t scaleSize = w.scaleFormat == ScaleFormat::F32 ? 4 : 2;
    const int groups = w.cols / w.groupSize;
    const size_t rowBytes = w.rowBytes();
    uint8_t *p = out;
    for (int r0 = 0; r0 < w.rows; r0 += kRowBlock)
        for (int g = 0; g < groups; ++g) {
            for (int r = 0; r < kRowBlock; ++r) {
                const size_t index = size_t(r0 + r) * size_t(groups) + size_t(g);
                std::memcpy(p + r * scaleSize, w.scales + index * scaleSize, scaleSize);
                std::memcpy(p + (kRowBlock + r) * scaleSize, w.biases + index * scaleSize, scaleSize);
            }
            p += 2 * kRowBlock * scaleSize;
            for (int b = g * w.groupSize; b < (g + 1) * w.groupSize; b += kActivationBlock)
                for (int step = 0; step < 4; ++step) {
                    for (int r = 0; r < kRowBlock; ++r) {
                        // Levels of inputs 8 * step ... + 7 of the block, one a nibble.
                        const uint32_t levels = load32(w.data + rowBytes * size_t(r0 + r) + size_t(b + 8 * step) / 2);
                        // Inputs 0 to 3 go to the low nibbles and 4 to 7 to the high ones. Levels
                        // 0 to 7 in order, the word 0x76543210, become the bytes 0x40, 0x51, 0x62,
                        // 0x73, so one mask or shift yields four neighbouring inputs of a row.
                        for (int j = 0; j < 4; ++j)
                            p[4 * r + j] = uint8_t(((levels >> (4 * j)) & 0xF) | (((levels >> (16 + 4 * j)) & 0xF) << 4));
                    }
                    p += 32;
                }
        }
}

std::vector<uint8_t> interleaveRowBlocks(const WeightMatrix &w)
{
    // The vector stays empty for a matrix that does not qualify.
    std::vector<uint8_t> out(interleavedBytes(w));
    if (!out.empty())
        interleaveRowBlocks(w, out.data());
    return out;
}

const MatrixKernels &MatrixKernels::portable()
{
    return kPortable;
}

const MatrixKernels *MatrixKernels::avx2()
{
    // The processor is asked once; the static's initialisation is thread-safe and later calls only
    // read the result.
    static const bool supported = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        // F16C is read from CPUID itself: not every compiler's builtin knows it.
        unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
        // ecx is looked at only if the processor offers CPUID leaf 1.
        const bool f16c = __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_F16C) != 0;
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && f16c;
#else
        return false;
#endif
    }();
    return supported ? avx2KernelsIfBuilt() : nullptr;
}

const MatrixKernels *MatrixKernels::avx512()
{
    static const bool supported = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        // Builds on avx2(), so this set is offered only where the AVX2 set is available too.
        return avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
               && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")
               && __builtin_cpu_supports("avx512vnni");
#else
        return false;
#endif
    }();
    return supported ? avx512KernelsIfBuilt() : nullptr;
}

const MatrixKernels &MatrixKernels::portableInt8()
{
    return kPortableInt8;
}

const MatrixKernels *MatrixKernels::avx2Int8()
{
    return avx2() ? avx2Int8KernelsIfBuilt() : nullptr;
}

const MatrixKernels *MatrixKernels::avx512Int8()
{
    return avx512() ? avx512Int8KernelsIfBuilt() : nullptr;
}

const MatrixKernels &MatrixKernels::best()
{
    // The integer products: with AVX-512 VNNI where the processor has it
    // (four byte pairs an instruction, sixteen rows a register for many
    // tokens), else with AVX2.
    const MatrixKernels *fast = avx512Int8() ? avx512Int8() : avx2Int8();
    // With neither integer set the choice is the portable float set and not portableInt8, which is
    // reached only by name or through available().
    return fast ? *fast : portable();
}

// Lists the sets usable on this machine, with the two portable ones first, so the list is never
// empty.
std::vector<const MatrixKernels *> MatrixKernels::available()
{
    std::vector<const MatrixKernels *> sets{&portable(), &portableInt8()};
    for (const MatrixKernels *k : {avx2(), avx2Int8(), avx512(), avx512Int8()})
        if (k)
            sets.push_back(k);
    return sets;
}

void multiplyMatrix(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool)
{
    multiplyMatrices(kernels, {MatrixProduct{&w, y}}, x, tokens, pool);
}

namespace {

// Products whose prepared inputs are the same bytes (same layout and inputs).
bool samePreparation(const WeightMatrix &a, const WeightMatrix &b)
{
    // Rows, scales and biases are left out because preparing an input does not depend on them.
    return a.format == b.format && a.cols == b.cols && a.groupSize == b.groupSize
           && (a.rowBlocks != nullptr) == (b.rowBlocks != nullptr);
}

// The input of w as its kernel prepares it (null when it needs none), in
// buffer, 64-byte aligned for whole-register loads.
const uint8_t *prepareInput(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, ThreadPool &pool,
                            std::vector<uint8_t> &buffer)
{
    const size_t bytes = kernels.preparedBytes(w, tokens);
    if (bytes == 0)
        return nullptr;
    buffer.resize(bytes + 64);
    // The 64 spare bytes leave room for the shift. An address 48 past a boundary moves on by 16,
    // and one already on a boundary stays, thanks to the outer remainder. The result points into
    // buffer, so it is valid only until that is resized.
    uint8_t *aligned = buffer.data() + (64 - reinterpret_cast<uintptr_t>(buffer.data()) % 64) % 64;
    if (tokens == 1)
        kernels.prepare(w, x, tokens, 0, 1, aligned);
    else
        pool.parallelFor(tokens, 8, [&](int t0, int t1) { kernels.prepare(w, x, tokens, t0, t1, aligned); });
    return aligned;
}

// Tiles of one token's products (tileBytes of weights each): each thread
// takes the same rows every time (ThreadPool::parallelForOwned), so when
// every thread keeps up, it streams one run of memory per product with no
// hand-off per piece; pieces others take over are never longer than
// kPieceBytes, so a thread the system stops for a while holds up the others
// for no more than that. An owner's pieces are long enough for the kernel to
// walk each as several runs side by side, which keeps more of its reads in
// flight than one run does.
constexpr size_t kPieceBytes = 192 * 1024;
constexpr size_t kOwnerPieceBytes = 512 * 1024;

template <typename Body>
void decodeTiles(ThreadPool &pool, int tiles, size_t tileBytes, const Body &body)
{
    // Keeps the divisions below defined when there are no weights. Tiles of 18,432 bytes give an
    // owner 28 at a time and other threads 10; a tile larger than a piece still counts as one.
    tileBytes = std::max<size_t>(1, tileBytes);
    pool.parallelForOwned(tiles, int(std::max<size_t>(1, kOwnerPieceBytes / tileBytes)),
                          int(std::max<size_t>(1, kPieceBytes / tileBytes)),
                          [&](int, int first, int last) { body(first, last); });
}

} // namespace

// Runs several products over one set of rows, so the threads meet once at the end and not after
// each product. tokens must be at least one, as it is divided by, and the outputs must not
// overlap. Each output holds w.rows values per token.
void multiplyMatrices(const MatrixKernels &kernels, const std::vector<MatrixProduct> &products, const float *x,
                      int tokens, ThreadPool &pool)
{
    thread_local std::vector<std::vector<uint8_t>> buffers;
    // Grown before any pointer into the buffers is taken, and never shrunk, so their storage
    // serves later calls on this thread.
    if (buffers.size() < products.size())
        buffers.resize(products.size());
    // An ordinary local, so the lambda run by the workers refers to the caller's pointers. Naming
    // the thread_local buffers there would give each worker its own, unfilled ones.
    std::vector<const uint8_t *> shared(products.size(), nullptr);
    std::vector<size_t> tokenBytes(products.size(), 0); // of a token's prepared input
    const auto inputOf = [&](size_t i) { return products[i].x ? products[i].x : x; };
    for (size_t i = 0; i < products.size(); ++i) {
        const WeightMatrix &w = *products[i].w;
        const float *input = inputOf(i);
        // Only the product just before is compared, so products that share an input gain from it
        // when listed next to each other. Otherwise the input is prepared again, with the same
        // result.
        if (i > 0 && input == inputOf(i - 1) && samePreparation(w, *products[i - 1].w)) {
            shared[i] = shared[i - 1];
            tokenBytes[i] = tokenBytes[i - 1];
            continue;
        }
        shared[i] = prepareInput(kernels, w, input, tokens, pool, buffers[i]);
        tokenBytes[i] = kernels.preparedBytes(w, tokens) / size_t(tokens);
    }
    // The rows of all products form one range of tiles; a chunk may span
    // several products, a tile never does. Many tokens are shared out in
    // blocks as well, each tile meeting every block in turn: a tile's
    // weights then come from memory once a product and stay in the
    // second-level cache for the blocks after the first (reading them once
    // per block made a long prompt's products wait on memory whenever other
    // work shared it), and a small product still splits into enough pieces
    // for every thread. One token streams its weights from memory:
    // tiles of a row block, so the threads finish a pass together.
    const int tile = tokens == 1 ? std::min(std::max(1, kernels.rowTile), kRowBlock) : std::max(1, kernels.rowTile);
    // Running totals of tiles, with a short last tile rounded up. Products of 100 and 40 rows in
    // tiles of 16 take 7 and 3 tiles, giving 0, 7, 10.
    std::vector<int> firstTile(products.size() + 1, 0);
    for (size_t i = 0; i < products.size(); ++i)
        firstTile[i + 1] = firstTile[i] + (products[i].w->rows + tile - 1) / tile;
    const int tiles = firstTile.back();
    const auto multiplyTiles = [&](int first, int last, int block) {
        const int t0 = block * kTokenBlock, n = std::min(kTokenBlock, tokens - t0);
        for (size_t i = 0; i < products.size(); ++i) {
            // Cuts the chunk down to this product's tiles. In the example above tiles 5 to 8 cover
            // rows 80 to 99 of the first product and rows 0 to 31 of the second; the min on the
            // last row stops the short tile at 100.
            const int from = std::max(first, firstTile[i]), to = std::min(last, firstTile[i + 1]);
            if (from >= to)
                continue;
            const WeightMatrix &w = *products[i].w;
            const uint8_t *prepared = shared[i] ? shared[i] + size_t(t0) * tokenBytes[i] : nullptr;
            // Input, prepared bytes and output are all moved on to token t0, since the kernel
            // counts its n tokens from zero. The row range is not offset, as the kernel applies it
            // itself.
            kernels.multiply(w, inputOf(i) + size_t(t0) * size_t(w.cols), prepared, n,
                             products[i].y + size_t(t0) * size_t(w.rows), w.rows, (from - firstTile[i]) * tile,
                             std::min(w.rows, (to - firstTile[i]) * tile));
        }
    };
    if (tokens == 1) {
        size_t bytes = 0;
        for (const MatrixProduct &p : products)
            bytes += p.w->byteCount();
        // The average size of a tile over all products, used only to choose how many tiles make a
        // piece.
        decodeTiles(pool, tiles, bytes / size_t(std::max(1, tiles)), [&](int first, int last) { multiplyTiles(first, last, 0); });
        return;
    }
    const int tokenBlocks = (tokens + kTokenBlock - 1) / kTokenBlock;
    pool.parallelFor(tokenBlocks * tiles, 1, [&](int begin, int end) {
        // Items are numbered tile first: with 3 token blocks, items 6, 7 and 8 are tile 2 with
        // blocks 0, 1 and 2.
        for (int item = begin; item < end; ++item)
            multiplyTiles(item / tokenBlocks, item / tokenBlocks + 1, item % tokenBlocks);
    });
}

// Computes both products of a gated layer for one token and combines them in the same pass,
// leaving the result in gateY and the plain up product in upY. The two matrices must have the same
// number of rows, because ranges taken from gate.rows are used for both.
void multiplyGated(const MatrixKernels &kernels, const WeightMatrix &gate, const WeightMatrix &up, const float *x,
                   float *gateY, float *upY, ThreadPool &pool)
{
    thread_local std::vector<uint8_t> gateBuffer, upBuffer;
    const uint8_t *gateInput = prepareInput(kernels, gate, x, 1, pool, gateBuffer);
    // When the layouts match, the input is prepared once and both products read it.
    const uint8_t *upInput = samePreparation(gate, up) ? gateInput : prepareInput(kernels, up, x, 1, pool, upBuffer);
    const int tile = std::min(std::max(1, kernels.rowTile), kRowBlock);
    const int tiles = (gate.rows + tile - 1) / tile;
    decodeTiles(pool, tiles, (gate.byteCount() + up.byteCount()) / size_t(std::max(1, tiles)), [&](int first, int last) {
        const int r0 = first * tile, r1 = std::min(gate.rows, last * tile);
        kernels.multiply(gate, x, gateInput, 1, gateY, gate.rows, r0, r1);
        kernels.multiply(up, x, upInput, 1, upY, up.rows, r0, r1);
        // Needs both products for these rows, which this thread has just written. No other piece
        // covers the rows, so no waiting is needed before combining them.
        kernels.swiglu(gateY + r0, upY + r0, r1 - r0);
    });
}
