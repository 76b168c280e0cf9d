// Both kernel sets against a double-precision product over the same values,
// on shapes with ragged edges (odd rows, inputs not a multiple of the tiles).
#include "Platform/LanguageModel/MatrixKernels.h"
#include "Platform/LanguageModel/ThreadPool.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

struct Matrix
{
    WeightMatrix view;
    std::vector<uint8_t> data, scales, biases, rowBlocks;
    std::vector<double> values; // what each weight stands for
};

Matrix makeMatrix(WeightFormat format, int rows, int cols, int groupSize, ScaleFormat scaleFormat, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    Matrix m;
    m.values.resize(size_t(rows) * cols);
    auto put16 = [](std::vector<uint8_t> &out, uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto putScale = [&](std::vector<uint8_t> &out, float v) -> double {
        if (scaleFormat == ScaleFormat::F32) {
            const auto *b = reinterpret_cast<const uint8_t *>(&v);
            out.insert(out.end(), b, b + 4);
            return v;
        }
        const uint16_t h = scaleFormat == ScaleFormat::F16 ? floatToHalf(v) : floatToBfloat16(v);
        put16(out, h);
        return scaleFormat == ScaleFormat::F16 ? halfToFloat(h) : bfloat16ToFloat(h);
    };
    if (format == WeightFormat::Affine4 || format == WeightFormat::Affine8) {
        const int bits = format == WeightFormat::Affine4 ? 4 : 8;
        std::vector<uint32_t> words(size_t(rows) * cols * bits / 32, 0);
        std::uniform_int_distribution<int> level(0, (1 << bits) - 1);
        for (int r = 0; r < rows; ++r)
            for (int g = 0; g < cols / groupSize; ++g) {
                const double s = putScale(m.scales, 0.01f + std::abs(normal(random)) * 0.05f);
                const double b = putScale(m.biases, normal(random) * 0.3f);
                for (int j = g * groupSize; j < (g + 1) * groupSize; ++j) {
                    const int q = level(random);
                    const size_t e = size_t(r) * cols + j;
                    words[e * bits / 32] |= uint32_t(q) << (e * bits % 32);
                    m.values[e] = s * q + b;
                }
            }
        const auto *b = reinterpret_cast<const uint8_t *>(words.data());
        m.data.assign(b, b + words.size() * 4);
    } else {
        for (size_t e = 0; e < m.values.size(); ++e) {
            const float v = normal(random);
            if (format == WeightFormat::F32) {
                const auto *b = reinterpret_cast<const uint8_t *>(&v);
                m.data.insert(m.data.end(), b, b + 4);
                m.values[e] = v;
            } else {
                const uint16_t h = format == WeightFormat::F16 ? floatToHalf(v) : floatToBfloat16(v);
                put16(m.data, h);
                m.values[e] = format == WeightFormat::F16 ? halfToFloat(h) : bfloat16ToFloat(h);
            }
        }
    }
    m.view = WeightMatrix{format, rows, cols, m.data.data(), m.scales.data(), m.biases.data(), scaleFormat, groupSize};
    m.rowBlocks = interleaveRowBlocks(m.view);
    if (!m.rowBlocks.empty())
        m.view.rowBlocks = m.rowBlocks.data();
    return m;
}

struct KernelCase
{
    const char *name;
    WeightFormat format;
    int rows, cols, groupSize;
    ScaleFormat scaleFormat;
};

// Test names carry the case's name; gtest would otherwise print the raw bytes.
[[maybe_unused]] void PrintTo(const KernelCase &c, std::ostream *os) { *os << c.name; }


class MatrixKernelsTest : public ::testing::TestWithParam<KernelCase>
{
};

// What an integer product multiplies: each block of 32 inputs as
// d * round(x / d) with d = max |x| / 127.
std::vector<double> quantisedInputs(const std::vector<float> &x)
{
    std::vector<double> out(x.size());
    for (size_t b = 0; b + 32 <= x.size(); b += 32) {
        float largest = 0;
        for (size_t j = b; j < b + 32; ++j)
            largest = std::max(largest, std::abs(x[j]));
        for (size_t j = b; j < b + 32; ++j)
            out[j] = largest > 0 ? std::nearbyint(x[j] * (127.0f / largest)) * double(largest / 127.0f) : 0.0;
    }
    return out;
}

TEST_P(MatrixKernelsTest, ProductsMatchADoublePrecisionProduct)
{
    const KernelCase &c = GetParam();
    const Matrix m = makeMatrix(c.format, c.rows, c.cols, c.groupSize, c.scaleFormat, 42);
    const std::vector<const MatrixKernels *> sets = MatrixKernels::available();
    ThreadPool pool(3);
    std::mt19937_64 random(7);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    // Past one block of tokens, so a product is split over its tokens too.
    for (int tokens : {1, 2, 5, 7, 9, kTokenBlock + 6}) {
        std::vector<float> x(size_t(tokens) * c.cols);
        for (float &v : x)
            v = normal(random);
        const std::vector<double> quantised = quantisedInputs(x);
        for (const MatrixKernels *k : sets) {
            SCOPED_TRACE(std::string(k->name) + " tokens " + std::to_string(tokens));
            const bool integer = k->quantisesActivations && m.view.rowBlocks;
            std::vector<float> y(size_t(tokens) * c.rows, NAN);
            multiplyMatrix(*k, m.view, x.data(), tokens, y.data(), pool);
            for (int t = 0; t < tokens; ++t)
                for (int r = 0; r < c.rows; ++r) {
                    double expected = 0, magnitude = 0;
                    for (int j = 0; j < c.cols; ++j) {
                        const double input = integer ? quantised[size_t(t) * c.cols + j] : x[size_t(t) * c.cols + j];
                        expected += m.values[size_t(r) * c.cols + j] * input;
                        magnitude += std::abs(m.values[size_t(r) * c.cols + j] * input);
                    }
                    ASSERT_NEAR(y[size_t(t) * c.rows + r], expected, 1e-5 * (magnitude + 1)) << "row " << r;
                }
            std::vector<float> row(size_t(c.cols));
            k->expandRow(m.view, c.rows - 1, row.data());
            for (int j = 0; j < c.cols; ++j)
                ASSERT_NEAR(row[j], m.values[size_t(c.rows - 1) * c.cols + j], 1e-6 * (1 + std::abs(m.values[size_t(c.rows - 1) * c.cols + j])));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MatrixKernelsTest,
    ::testing::Values(KernelCase{"f32_ragged", WeightFormat::F32, 37, 45, 0, ScaleFormat::F32},
                      KernelCase{"f16", WeightFormat::F16, 33, 72, 0, ScaleFormat::F32},
                      KernelCase{"bf16_ragged", WeightFormat::BF16, 19, 29, 0, ScaleFormat::F32},
                      KernelCase{"q4_group32_f16", WeightFormat::Affine4, 37, 96, 32, ScaleFormat::F16},
                      KernelCase{"q4_group64_bf16", WeightFormat::Affine4, 35, 192, 64, ScaleFormat::BF16},
                      KernelCase{"q4_group128_f32", WeightFormat::Affine4, 17, 256, 128, ScaleFormat::F32},
                      KernelCase{"q8_group32_f16", WeightFormat::Affine8, 21, 64, 32, ScaleFormat::F16},
                      KernelCase{"q8_group64_bf16", WeightFormat::Affine8, 39, 128, 64, ScaleFormat::BF16},
                      // Whole row blocks, so the integer sets multiply in integers.
                      KernelCase{"q4_rowblocks_group32_f16", WeightFormat::Affine4, 40, 96, 32, ScaleFormat::F16},
                      KernelCase{"q4_rowblocks_group64_bf16", WeightFormat::Affine4, 24, 192, 64, ScaleFormat::BF16},
                      KernelCase{"q4_rowblocks_group128_f32", WeightFormat::Affine4, 16, 256, 128, ScaleFormat::F32}),
    [](const ::testing::TestParamInfo<KernelCase> &info) { return std::string(info.param.name); });

TEST(MatrixKernelsFused, SeveralProductsInOnePassMatchSeparateOnes)
{
    // Odd row counts, so chunks of the shared row range straddle two products.
    const Matrix a = makeMatrix(WeightFormat::Affine4, 37, 64, 32, ScaleFormat::F16, 1);
    const Matrix b = makeMatrix(WeightFormat::Affine8, 21, 64, 64, ScaleFormat::BF16, 2);
    const Matrix c = makeMatrix(WeightFormat::F16, 9, 64, 0, ScaleFormat::F32, 3);
    ThreadPool pool(4);
    const std::vector<const MatrixKernels *> sets = MatrixKernels::available();
    for (int tokens : {1, 3, kTokenBlock + 3}) {
        std::vector<float> x(size_t(tokens) * 64);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(float(i));
        for (const MatrixKernels *k : sets) {
            std::vector<float> ya(size_t(tokens) * 37), yb(size_t(tokens) * 21), yc(size_t(tokens) * 9);
            multiplyMatrices(*k, {{&a.view, ya.data()}, {&b.view, yb.data()}, {&c.view, yc.data()}}, x.data(), tokens, pool);
            for (const auto &[m, y] : {std::pair{&a, &ya}, std::pair{&b, &yb}, std::pair{&c, &yc}}) {
                std::vector<float> alone(y->size());
                multiplyMatrix(*k, m->view, x.data(), tokens, alone.data(), pool);
                EXPECT_EQ(*y, alone) << k->name << " tokens " << tokens << " rows " << m->view.rows;
            }
            // A product given its own input, next to one of the same matrix
            // over the shared input: their prepared inputs are not shared.
            std::vector<float> own(x.size()), yOwn(yb.size()), ownAlone(yb.size());
            for (size_t i = 0; i < own.size(); ++i)
                own[i] = std::cos(float(3 * i));
            multiplyMatrices(*k, {{&b.view, yb.data()}, {&b.view, yOwn.data(), own.data()}}, x.data(), tokens, pool);
            multiplyMatrix(*k, b.view, own.data(), tokens, ownAlone.data(), pool);
            EXPECT_EQ(yOwn, ownAlone) << k->name << " tokens " << tokens << ", own input";
        }
    }
}

// An integer set's product of one token has its own kernel; it adds each
// output's float terms in the order the kernel for several tokens does, so
// a token alone gives its row of a product of several, to the bit (on four
// threads, against tokens shared out over the same pool). On one thread a
// long product walks several runs of row blocks side by side; the last
// shapes are long enough for that, with blocks left over past the runs, and
// the three longest have runs long enough to be read without fetching ahead.
TEST(MatrixKernelsIntegerProducts, OneTokenAloneEqualsItsRowInAProductOfSeveral)
{
    struct Case
    {
        int rows, cols, groupSize;
        ScaleFormat scaleFormat;
        int threads = 4;
    };
    for (const Case &c : {Case{8, 64, 64, ScaleFormat::BF16}, Case{1000, 192, 64, ScaleFormat::BF16},
                          Case{96, 128, 64, ScaleFormat::F16}, Case{40, 192, 64, ScaleFormat::F32},
                          Case{48, 96, 32, ScaleFormat::F16}, Case{16, 256, 128, ScaleFormat::BF16},
                          Case{8 * 31, 1536, 64, ScaleFormat::BF16, 1}, Case{8 * 66, 1024, 64, ScaleFormat::F32, 1},
                          Case{8 * 34, 1536, 64, ScaleFormat::F16, 1}, Case{8 * 155, 1536, 64, ScaleFormat::BF16, 1},
                          Case{8 * 210, 1024, 64, ScaleFormat::F32, 1}, Case{8 * 153, 1536, 64, ScaleFormat::F16, 1}}) {
        ThreadPool pool(c.threads);
        const Matrix m = makeMatrix(WeightFormat::Affine4, c.rows, c.cols, c.groupSize, c.scaleFormat, 9);
        ASSERT_TRUE(m.view.rowBlocks);
        constexpr int kTokens = 3;
        std::vector<float> x(size_t(kTokens) * c.cols);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(float(7 * i + 1)) * 3.0f;
        for (const MatrixKernels *k : MatrixKernels::available()) {
            if (!k->quantisesActivations)
                continue;
            SCOPED_TRACE(std::string(k->name) + " rows " + std::to_string(c.rows) + " group " + std::to_string(c.groupSize)
                         + " threads " + std::to_string(c.threads));
            std::vector<float> together(size_t(kTokens) * c.rows);
            multiplyMatrix(*k, m.view, x.data(), kTokens, together.data(), pool);
            for (int t = 0; t < kTokens; ++t) {
                std::vector<float> alone(size_t(c.rows), NAN);
                multiplyMatrix(*k, m.view, x.data() + size_t(t) * c.cols, 1, alone.data(), pool);
                EXPECT_EQ(alone, std::vector<float>(together.begin() + t * c.rows, together.begin() + (t + 1) * c.rows))
                    << "token " << t;
            }
        }
    }
}

// One token through a gated unit gives what the two products and the set's
// own swiglu give, to the bit: row counts in and out of whole row blocks.
TEST(MatrixKernelsFused, AGatedUnitMatchesItsProductsAndSwiglu)
{
    ThreadPool pool(4);
    for (int rows : {37, 72, 1000}) {
        const Matrix gate = makeMatrix(WeightFormat::Affine4, rows, 64, 32, ScaleFormat::BF16, 4);
        const Matrix up = makeMatrix(WeightFormat::Affine4, rows, 64, 32, ScaleFormat::BF16, 5);
        std::vector<float> x(64);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::sin(float(5 * i));
        for (const MatrixKernels *k : MatrixKernels::available()) {
            const size_t n = size_t(rows);
            std::vector<float> g(n), u(n), gated(n), upOut(n);
            multiplyMatrices(*k, {{&gate.view, g.data()}, {&up.view, u.data()}}, x.data(), 1, pool);
            k->swiglu(g.data(), u.data(), rows);
            multiplyGated(*k, gate.view, up.view, x.data(), gated.data(), upOut.data(), pool);
            EXPECT_EQ(gated, g) << k->name << " rows " << rows;
            EXPECT_EQ(upOut, u) << k->name << " rows " << rows;
        }
    }
}

// Attention's two block pieces of every set: scores against double
// precision, and a block's sums equal to adding its keys one at a time with
// the set's own y += a * x, to the bit, for query counts on both sides of the
// tiles, head sizes the tiles fit and do not, and ragged blocks of keys.
TEST(AttentionKernels, BlockScoresAndSumsMatchAKeyAtATime)
{
    std::mt19937 random(11);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    auto filled = [&](size_t n) {
        std::vector<float> v(n);
        for (float &x : v)
            x = normal(random);
        return v;
    };
    for (const MatrixKernels *k : MatrixKernels::available())
        for (int headDim : {16, 32, 48, 128})
            for (int m : {1, 2, 3, 4, 5, 7, 8, 16}) {
                SCOPED_TRACE(std::string(k->name) + " headDim " + std::to_string(headDim) + " m " + std::to_string(m));
                const std::vector<float> q = filled(size_t(m) * headDim), keys = filled(size_t(headDim) * kAttentionBlock);
                std::vector<float> s(size_t(m) * kAttentionBlock);
                k->blockScores(q.data(), m, keys.data(), headDim, s.data());
                for (int i = 0; i < m; ++i)
                    for (int j = 0; j < kAttentionBlock; ++j) {
                        double expected = 0, size = 0;
                        for (int d = 0; d < headDim; ++d) {
                            expected += double(q[size_t(i) * headDim + d]) * keys[size_t(d) * kAttentionBlock + j];
                            size += std::abs(double(q[size_t(i) * headDim + d]) * keys[size_t(d) * kAttentionBlock + j]);
                        }
                        ASSERT_NEAR(s[size_t(i) * kAttentionBlock + j], expected, 1e-6 * size) << i << ", " << j;
                    }
                // A query's scores do not depend on the queries beside it
                // (a decode step scores its heads together, a prompt its
                // tokens), to the bit.
                for (int i = 0; i < m; ++i) {
                    std::vector<float> alone(kAttentionBlock);
                    k->blockScores(q.data() + size_t(i) * headDim, 1, keys.data(), headDim, alone.data());
                    ASSERT_EQ(0, std::memcmp(alone.data(), s.data() + size_t(i) * kAttentionBlock, sizeof(float) * kAttentionBlock))
                        << "query " << i;
                }
                for (int n : {1, 7, kAttentionBlock}) {
                    const int stride = headDim + 8;
                    const std::vector<float> values = filled(size_t(n) * stride), p = filled(size_t(m) * kAttentionBlock);
                    std::vector<float> out = filled(size_t(m) * headDim), byKey = out;
                    for (int i = 0; i < m; ++i)
                        for (int j = 0; j < n; ++j)
                            k->addScaled(byKey.data() + size_t(i) * headDim, p[size_t(i) * kAttentionBlock + j],
                                         values.data() + size_t(j) * stride, headDim);
                    k->blockAccumulate(out.data(), m, p.data(), n, values.data(), stride, headDim);
                    ASSERT_EQ(0, std::memcmp(out.data(), byKey.data(), out.size() * sizeof(float))) << "n " << n;
                }
            }
}

TEST(HalfPrecision, ConvertsKnownValues)
{
    const struct
    {
        uint16_t half;
        float value;
    } cases[] = {{0x3C00, 1.0f}, {0xC000, -2.0f}, {0x7BFF, 65504.0f}, {0x0001, 5.9604644775390625e-08f},
                 {0x0400, 6.103515625e-05f}, {0x3555, 0.333251953125f}, {0x0000, 0.0f}};
    for (const auto &c : cases) {
        EXPECT_EQ(halfToFloat(c.half), c.value) << std::hex << c.half;
        EXPECT_EQ(floatToHalf(c.value), c.half) << c.value;
    }
    EXPECT_TRUE(std::isinf(halfToFloat(0x7C00)));
    EXPECT_TRUE(std::isnan(halfToFloat(0x7E00)));
    EXPECT_EQ(bfloat16ToFloat(floatToBfloat16(1.5f)), 1.5f);
}

} // namespace
