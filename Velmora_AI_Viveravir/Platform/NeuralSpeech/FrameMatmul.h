#pragma once

#include "Platform/LanguageModel/MatrixKernels.h"
#include "Platform/LanguageModel/ThreadPool.h"

// y[tokens][w.rows] = x[tokens][w.cols] . w^T for the encoder's many frames
// at once. With a vector kernel set, tiles of 16 rows are expanded once into
// a column-major panel and every frame meets them in registers (the
// runtime's products are shaped for few tokens); otherwise the runtime's
// product with the given kernels.
void multiplyFrames(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool);
