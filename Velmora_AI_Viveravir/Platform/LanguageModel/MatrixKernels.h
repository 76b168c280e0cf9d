#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ThreadPool;

enum class WeightFormat { F32, F16, BF16, Affine4, Affine8 };
enum class ScaleFormat { F32, F16, BF16 };

// A weight matrix of rows x cols as it lies in a mapped file. Affine formats
// pack cols/(32/bits) uint32 words per row (lowest bits first) and keep one
// scale and one bias per group of groupSize inputs: w = scale * q + bias.
struct WeightMatrix
{
    WeightFormat format = WeightFormat::F32;
    int rows = 0;
    int cols = 0;
    const uint8_t *data = nullptr;
    const uint8_t *scales = nullptr;
    const uint8_t *biases = nullptr;
    ScaleFormat scaleFormat = ScaleFormat::F16;
    int groupSize = 64;
    // 4-bit rows again in blocks of kRowBlock rows (interleaveRowBlocks), set
    // when the rows were laid out so; the integer products read only these.
    const uint8_t *rowBlocks = nullptr;

    size_t rowBytes() const;
    size_t byteCount() const; // everything one pass over the matrix reads
};

float halfToFloat(uint16_t h);
inline float bfloat16ToFloat(uint16_t b)
{
    const uint32_t bits = uint32_t(b) << 16;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
uint16_t floatToHalf(float f);
uint16_t floatToBfloat16(float f);

// One implementation of the matrix products and of the inner loops of
// attention; quantised weights are expanded inside the kernel, a tile of rows
// at a time, never ahead of time.
struct MatrixKernels
{
    const char *name;
    // Work on the input that every row range of one product shares: bytes it
    // needs (0: none), and the work for tokens [t0, t1) of it (so that the
    // tokens can be shared out over threads). Its result reaches multiply as
    // prepared. For more than one token it is a row of the same bytes per
    // token, so that a product may be split over its tokens as well.
    size_t (*preparedBytes)(const WeightMatrix &w, int tokens);
    void (*prepare)(const WeightMatrix &w, const float *x, int tokens, int t0, int t1, uint8_t *prepared);
    // y[t * ldy + r] = row r of w . x[t * w.cols ...] for r in [r0, r1), t in [0, tokens).
    void (*multiply)(const WeightMatrix &w, const float *x, const uint8_t *prepared, int tokens, float *y, int ldy,
                     int r0, int r1);
    // The row as floats (embedding look-up).
    void (*expandRow)(const WeightMatrix &w, int row, float *out);
    // Vector helpers: a . b, and y += a * x.
    float (*dot)(const float *a, const float *b, int n);
    void (*addScaled)(float *y, float a, const float *x, int n);
    // Attention over a block of kAttentionBlock keys whose dimensions lie
    // transposed (keys[d * kAttentionBlock + j]): s[i * kAttentionBlock + j] =
    // q[i * headDim ...] . key j, for queries i in [0, m).
    void (*blockScores)(const float *q, int m, const float *keys, int headDim, float *s);
    // out[i * headDim ...] += sum over j in [0, n) of p[i * kAttentionBlock + j] * values[j * valueStride ...].
    void (*blockAccumulate)(float *out, int m, const float *p, int n, const float *values, int valueStride, int headDim);
    // x[i] = exp(x[i]).
    void (*expInPlace)(float *x, int n);
    // gate[i] = silu(gate[i]) * up[i].
    void (*swiglu)(float *gate, const float *up, int n);
    // Rows that multiply prefers to be handed at a time.
    int rowTile;
    // Products over rowBlocks quantise each input to int8 in blocks of
    // kActivationBlock (quantizeActivations) and multiply in integers.
    bool quantisesActivations = false;

    static const MatrixKernels &portable();
    static const MatrixKernels *avx2();   // null when the processor lacks AVX2, FMA or F16C
    static const MatrixKernels *avx512(); // null when it lacks AVX-512 F/BW/DQ/VL with VNNI (or AVX2)
    // The same sets with integer products over quantised inputs.
    static const MatrixKernels &portableInt8();
    static const MatrixKernels *avx2Int8();
    static const MatrixKernels *avx512Int8();
    static const MatrixKernels &best();
    // Every set this processor can run, plain first.
    static std::vector<const MatrixKernels *> available();
};

constexpr int kAttentionBlock = 16;

// Integer products. Inputs are quantised per block of kActivationBlock:
// d = max |x| / 127, q = round(x * 127 / max |x|) (ties to even), so the
// product is that of the weights with d * q.
constexpr int kActivationBlock = 32;
constexpr int kRowBlock = 8;

// Bytes of one token's quantised input: cols int8 levels, a float d per
// block, and per weight group the sum over its blocks of d * (sum of levels).
size_t quantizedInputBytes(int cols, int groupSize);
void quantizeActivations(const float *x, int cols, int groupSize, uint8_t *out);

// The 4-bit rows of w (rows a multiple of kRowBlock, groups of whole
// activation blocks) as one stream per block of kRowBlock rows: per group the
// block's scales, then its biases (in w.scaleFormat), then for each 32 inputs
// four 32-byte steps; byte 4r + j of step i holds the level of input 8i + j of
// row r in its low nibble and of input 8i + 4 + j in its high one. Empty when
// w cannot be laid out so. interleavedBytes is the size of that stream (0 when
// w cannot be laid out so); the second form writes it to out.
std::vector<uint8_t> interleaveRowBlocks(const WeightMatrix &w);
size_t interleavedBytes(const WeightMatrix &w);
void interleaveRowBlocks(const WeightMatrix &w, uint8_t *out);

// Tokens a piece of a product over many tokens takes at most.
constexpr int kTokenBlock = 64;

// y[tokens][w.rows] = x[tokens][w.cols] . w^T, rows (and blocks of tokens)
// shared out over the pool.
void multiplyMatrix(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool);

// Several products of the same input in one pass over the pool (fewer
// hand-offs between threads per token): y[i] = x . w[i]^T, or x[i] . w[i]^T
// for a product given its own input.
struct MatrixProduct
{
    const WeightMatrix *w;
    float *y;
    const float *x = nullptr; // null: the shared input
};
void multiplyMatrices(const MatrixKernels &kernels, const std::vector<MatrixProduct> &products, const float *x,
                      int tokens, ThreadPool &pool);

// One token through a gated unit: gateY = silu(x . gate^T) * (x . up^T),
// each piece of rows finished by the thread that multiplied it (upY keeps
// x . up^T). gate and up have the same shape.
void multiplyGated(const MatrixKernels &kernels, const WeightMatrix &gate, const WeightMatrix &up, const float *x,
                   float *gateY, float *upY, ThreadPool &pool);
