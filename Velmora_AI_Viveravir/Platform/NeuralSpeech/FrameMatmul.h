#pragma once

#include "Platform/LanguageModel/MatrixKernels.h"
#include "Platform/LanguageModel/ThreadPool.h"

#include <functional>
#include <span>

// y[tokens][w.rows] = x[tokens][w.cols] . w^T for the encoder's many frames
// at once. With a vector kernel set, tiles of 16 rows are expanded once into
// a column-major panel and every frame meets them in registers (the
// runtime's products are shaped for few tokens); otherwise the runtime's
// product with the given kernels. With vector kernels, 8-bit matrices with
// float scales meet 4 frames or more as 16-bit integers (FrameQuantKernel
// in FramePanel.h), in the instructions of the set given.
// levels: w's 8-bit levels laid out for the panels (FramePanel.h), when w
// lies so (its data is then not read).
void multiplyFrames(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool, const uint8_t *levels = nullptr);

// The set of kernels' kind (float or integer products) whose frame
// products run widest on this processor: the AVX-512 one in place of the
// AVX2 one where the processor has it, else kernels itself.
const MatrixKernels &widestFrameKernels(const MatrixKernels &kernels);

// One of several products of the same input frames.
struct FrameProduct
{
    const WeightMatrix *weight = nullptr;
    float *y = nullptr; // tokens x weight->rows
    const uint8_t *levels = nullptr; // as for the single product
    // Added to each frame's outputs once its sums are done, when given
    // (weight->rows values): by the thread that made them, instead of in a
    // pass of the caller alone.
    const float *bias = nullptr;
};

// Makes one input row (cols values) from a row of x, into out.
using FrameRowTransform = std::function<void(const float *in, float *out)>;

// Every product of the list over the same frames, each row of x passed
// through `transform` first when one is given (a normalisation or an
// activation, done while the frames are packed): the frames are packed once
// and all products share one pass of the pool, so a layer costs two waits
// for the threads however many products read its input.
void multiplyFrames(const MatrixKernels &kernels, std::span<const FrameProduct> products, const float *x, int tokens,
                    int cols, const FrameRowTransform &transform, ThreadPool &pool);
