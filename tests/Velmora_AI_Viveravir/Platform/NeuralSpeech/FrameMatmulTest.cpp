// The encoder's frame products over 8-bit matrices whose levels lie laid
// out for the panels, against the same matrices in rows and against the
// sums written out: every kernel set this processor runs, frame counts that
// leave short last groups, rows that end inside a panel, and several
// products of the same frames with a transform of each frame (one of them
// wide enough that a thread takes several tiles at a time, the last few
// fewer, with a bias added).
#include "Platform/NeuralSpeech/FrameMatmul.h"
#include "Platform/NeuralSpeech/FramePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct EightBitMatrix
{
    std::vector<uint8_t> rows, laidOut;
    std::vector<float> scales, biases;
    WeightMatrix view;
};

EightBitMatrix eightBit(int rows, int cols, uint32_t seed, int kGroup = 64)
{
    EightBitMatrix m;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    m.rows.resize(size_t(rows) * size_t(cols));
    for (uint8_t &q : m.rows)
        q = uint8_t(next() >> 24);
    for (int g = 0; g < rows * (cols / kGroup); ++g) {
        m.scales.push_back(1e-3f + float(next() >> 24) * 1e-5f);
        m.biases.push_back(-0.1f + float(next() >> 24) * 1e-4f);
    }
    m.laidOut.assign(panelLevelBytes(rows, cols), 0);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
            m.laidOut[(size_t(r / kPanelLevelRows) * size_t(cols) + size_t(k)) * kPanelLevelRows
                      + size_t(r % kPanelLevelRows)] = m.rows[size_t(r) * size_t(cols) + size_t(k)];
    m.view.format = WeightFormat::Affine8;
    m.view.rows = rows;
    m.view.cols = cols;
    m.view.groupSize = kGroup;
    m.view.scaleFormat = ScaleFormat::F32;
    m.view.data = m.rows.data();
    m.view.scales = reinterpret_cast<const uint8_t *>(m.scales.data());
    m.view.biases = reinterpret_cast<const uint8_t *>(m.biases.data());
    return m;
}

TEST(FrameMatmulTest, PanelLaidLevelsMultiplyAsTheRowsDo)
{
    ThreadPool pool(3);
    for (const MatrixKernels *kernels : MatrixKernels::available())
        for (const auto &[rows, cols] : {std::pair{40, 256}, std::pair{48, 512}})
            for (const int tokens : {1, 3, 4, 7, 12, 13, 19, 25, 40}) {
                SCOPED_TRACE(std::string(kernels->name) + ", " + std::to_string(rows) + " x " + std::to_string(cols)
                             + ", " + std::to_string(tokens) + " frames");
                const EightBitMatrix m = eightBit(rows, cols, uint32_t(rows * 31 + tokens));
                std::vector<float> x(size_t(tokens) * size_t(cols));
                uint32_t seed = uint32_t(tokens);
                for (float &v : x)
                    v = float(int((seed = seed * 1664525u + 1013904223u) >> 20) - 2048) / 2048.0f;
                std::vector<float> inRows(size_t(tokens) * size_t(rows)), laidOut(inRows.size());
                multiplyFrames(*kernels, m.view, x.data(), tokens, inRows.data(), pool);
                WeightMatrix withoutRows = m.view;
                withoutRows.data = nullptr; // the laid-out levels alone are read
                multiplyFrames(*kernels, withoutRows, x.data(), tokens, laidOut.data(), pool, m.laidOut.data());
                if (tokens >= 4) {
                    // The same panels and the same sums, in the same order.
                    EXPECT_EQ(laidOut, inRows);
                } else {
                    // The rows' few frames take the runtime's products.
                    for (size_t i = 0; i < inRows.size(); ++i)
                        ASSERT_NEAR(laidOut[i], inRows[i], 1e-4 * (1 + std::abs(inRows[i]))) << "at " << i;
                }
            }
}

// Both layouts share the packing of the frames and the sharing out of the
// tiles over the threads; these are checked against the plain sums, each
// weight expanded as the rows' kernels expand it.
TEST(FrameMatmulTest, ProductsOfTheSameFramesMatchTheSumsWrittenOut)
{
    for (const int threads : {1, 3})
        for (const MatrixKernels *kernels : MatrixKernels::available())
            for (const int tokens : {4, 6, 13, 19, 40}) {
                SCOPED_TRACE(std::string(kernels->name) + ", " + std::to_string(threads) + " threads, "
                             + std::to_string(tokens) + " frames");
                ThreadPool pool(threads);
                constexpr int cols = 512;
                const EightBitMatrix first = eightBit(48, cols, 11), second = eightBit(40, cols, 12);
                // 35 tiles, the last of 8 rows; over enough frames, taken
                // four tiles at a time, the last three together.
                const bool wide = tokens >= 40;
                const EightBitMatrix third = eightBit(wide ? 552 : 16, cols, 13);
                std::vector<float> bias(size_t(third.view.rows));
                for (size_t i = 0; i < bias.size(); ++i)
                    bias[i] = float(i % 7) * 0.25f - 0.5f;
                std::vector<float> x(size_t(tokens) * size_t(cols));
                uint32_t seed = uint32_t(tokens * 7);
                for (float &v : x)
                    v = float(int((seed = seed * 1664525u + 1013904223u) >> 20) - 2048) / 2048.0f;
                // Each frame halved as it is packed.
                const FrameRowTransform halve = [](const float *in, float *out) {
                    for (int k = 0; k < cols; ++k)
                        out[k] = in[k] * 0.5f;
                };
                std::vector<float> y1(size_t(tokens) * 48), y2(size_t(tokens) * 40),
                    y3(size_t(tokens) * size_t(third.view.rows));
                WeightMatrix w1 = first.view, w2 = second.view, w3 = third.view;
                w1.data = w2.data = w3.data = nullptr;
                const FrameProduct products[] = {{&w1, y1.data(), first.laidOut.data()},
                                                 {&w2, y2.data(), second.laidOut.data()},
                                                 {&w3, y3.data(), third.laidOut.data(), bias.data()}};
                multiplyFrames(*kernels, products, x.data(), tokens, cols, halve, pool);
                for (const auto &[m, y] : {std::pair{&first, &y1}, std::pair{&second, &y2}, std::pair{&third, &y3}}) {
                    const int rows = m->view.rows, groups = cols / m->view.groupSize;
                    for (int t = 0; t < tokens; ++t)
                        for (int r = 0; r < rows; ++r) {
                            double sum = m == &third ? bias[size_t(r)] : 0.0;
                            for (int k = 0; k < cols; ++k) {
                                const size_t g = size_t(r) * size_t(groups) + size_t(k / m->view.groupSize);
                                const float w = std::fma(float(m->rows[size_t(r) * cols + size_t(k)]), m->scales[g], m->biases[g]);
                                sum += double(w) * double(x[size_t(t) * cols + size_t(k)] * 0.5f);
                            }
                            const float got = (*y)[size_t(t) * size_t(rows) + size_t(r)];
                            ASSERT_NEAR(got, sum, 1e-4 * (1 + std::abs(sum))) << "frame " << t << ", row " << r;
                        }
                }
            }
}

// The vector kernel sets take a 16-bit product (AVX-512's in panels of two
// tiles and groups of 8 frames): each frame quantised to 16 bits with one
// scale per group of the weights' inputs, the levels centred.
// Against the exact sums, every output must stay within the error that
// rounding allows: half a step of its group's scale per input (steps of
// the group's largest value / 32767), times the weights it meets. Shapes
// with row tails inside a 16-row tile (the first or the second of a panel
// of two), depths that end inside a block of 256 inputs, frame counts that
// leave short groups of four and of eight, groups of 4 and 256 inputs, a
// frame whose groups differ by 10^8 in size, zero frames and zero groups,
// and the extreme levels at the largest input of a 256-input group (the
// 32-bit sums' widest case).
TEST(FrameMatmulTest, SixteenBitProductsStayWithinTheirRoundingOfTheExactSums)
{
    struct Shape
    {
        int rows, cols, group, tokens;
    };
    const Shape shapes[] = {{17, 320, 64, 4}, {33, 576, 64, 9}, {1, 64, 64, 7}, {40, 256, 4, 13}, {31, 512, 256, 6},
                            {16, 128, 64, 130}};
    for (const int threads : {1, 3})
        for (const MatrixKernels *kernels : MatrixKernels::available())
            for (const Shape &shape : shapes) {
                SCOPED_TRACE(std::string(kernels->name) + ", " + std::to_string(threads) + " threads, "
                             + std::to_string(shape.rows) + " x " + std::to_string(shape.cols) + " in groups of "
                             + std::to_string(shape.group) + ", " + std::to_string(shape.tokens) + " frames");
                ThreadPool pool(threads);
                const int cols = shape.cols, tokens = shape.tokens, groups = cols / shape.group;
                EightBitMatrix m = eightBit(shape.rows, cols, uint32_t(shape.rows * 7 + cols), shape.group);
                // The first row all the lowest level, the last all the highest.
                std::fill_n(m.rows.begin(), cols, uint8_t(0));
                if (shape.rows > 1)
                    std::fill_n(m.rows.end() - cols, cols, uint8_t(255));
                // The second group's weights all zero, so that the huge
                // inputs it meets below add nothing to any sum.
                if (groups > 1)
                    for (int r = 0; r < shape.rows; ++r)
                        m.scales[size_t(r) * size_t(groups) + 1] = m.biases[size_t(r) * size_t(groups) + 1] = 0.0f;
                m.laidOut.assign(panelLevelBytes(shape.rows, cols), 0);
                for (int r = 0; r < shape.rows; ++r)
                    for (int k = 0; k < cols; ++k)
                        m.laidOut[(size_t(r / kPanelLevelRows) * size_t(cols) + size_t(k)) * kPanelLevelRows
                                  + size_t(r % kPanelLevelRows)] = m.rows[size_t(r) * size_t(cols) + size_t(k)];
                std::vector<float> bias(size_t(shape.rows));
                for (size_t i = 0; i < bias.size(); ++i)
                    bias[i] = float(i % 5) * 0.5f - 1.0f;
                std::vector<float> x(size_t(tokens) * size_t(cols));
                uint32_t seed = uint32_t(tokens * 13 + cols);
                for (int t = 0; t < tokens; ++t)
                    for (int k = 0; k < cols; ++k) {
                        const float v = float(int((seed = seed * 1664525u + 1013904223u) >> 20) - 2048) / 2048.0f;
                        const int g = k / shape.group;
                        float &to = x[size_t(t) * size_t(cols) + size_t(k)];
                        switch (t % 4) {
                        case 0: to = v; break;
                        // The second group 10^8 times the others: a scale
                        // for the whole frame would round all of them away.
                        case 1: to = v * (g == 1 ? 1e4f : 1e-4f); break;
                        // A zero frame, or (past the first group of four) its
                        // even groups zero and its first input the largest.
                        case 2: to = t < 4 || g % 2 == 0 ? 0.0f : (k % shape.group == 0 ? 3.0f : v); break;
                        // Every input the largest of its group.
                        default: to = 2.5f; break;
                        }
                    }
                std::vector<float> fromLevels(size_t(tokens) * size_t(shape.rows)), fromRows(fromLevels.size());
                WeightMatrix laid = m.view;
                laid.data = nullptr;
                const FrameProduct products[] = {{&laid, fromLevels.data(), m.laidOut.data(), bias.data()},
                                                 {&m.view, fromRows.data(), nullptr, bias.data()}};
                multiplyFrames(*kernels, products, x.data(), tokens, cols, nullptr, pool);
                for (int t = 0; t < tokens; ++t) {
                    const float *frame = x.data() + size_t(t) * size_t(cols);
                    std::vector<double> largest(size_t(groups), 0.0);
                    for (int k = 0; k < cols; ++k)
                        largest[size_t(k / shape.group)] =
                            std::max(largest[size_t(k / shape.group)], double(std::abs(frame[k])));
                    for (int r = 0; r < shape.rows; ++r) {
                        double sum = bias[size_t(r)], bound = 0.0, magnitude = std::abs(sum);
                        for (int k = 0; k < cols; ++k) {
                            const size_t g = size_t(r) * size_t(groups) + size_t(k / shape.group);
                            const double w = std::fma(float(m.rows[size_t(r) * cols + size_t(k)]), m.scales[g], m.biases[g]);
                            const double centred = (double(m.rows[size_t(r) * cols + size_t(k)]) - 128.0) * m.scales[g];
                            sum += w * double(frame[k]);
                            bound += std::abs(centred) * largest[size_t(k / shape.group)] * (0.5 / 32767.0);
                            magnitude += std::abs(w * double(frame[k]));
                        }
                        // Beside the rounding, the float sums' own error.
                        bound += 1e-5 * magnitude + 1e-30;
                        const size_t at = size_t(t) * size_t(shape.rows) + size_t(r);
                        ASSERT_NEAR(fromLevels[at], sum, bound) << "frame " << t << ", row " << r;
                        ASSERT_NEAR(fromRows[at], sum, bound) << "frame " << t << ", row " << r << " (rows)";
                        if (t % 4 == 2 && t < 4)
                            EXPECT_EQ(fromLevels[at], bias[size_t(r)]) << "a zero frame meets only the bias";
                    }
                }
            }
}

} // namespace
