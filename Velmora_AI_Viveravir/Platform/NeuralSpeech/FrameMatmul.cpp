#include "FrameMatmul.h"

#include <algorithm>
#include <vector>

// The panel product of FrameMatmulAvx2.cpp; null when not built for AVX2.
using PanelMultiply = void (*)(const float *panel, int cols, const float *x, int tokens, float *y, int ldy, int rows);
PanelMultiply avx2PanelMultiplyIfBuilt();

namespace {

constexpr int kPanelRows = 16;

} // namespace

void multiplyFrames(const MatrixKernels &kernels, const WeightMatrix &w, const float *x, int tokens, float *y,
                    ThreadPool &pool)
{
    const PanelMultiply panelMultiply = avx2PanelMultiplyIfBuilt();
    const bool vector = &kernels != &MatrixKernels::portable() && panelMultiply;
    if (!vector || tokens < 4) {
        multiplyMatrix(kernels, w, x, tokens, y, pool);
        return;
    }
    const int tiles = (w.rows + kPanelRows - 1) / kPanelRows;
    pool.parallelFor(tiles, 1, [&](int t0, int t1) {
        thread_local std::vector<float> row, panel;
        row.resize(size_t(w.cols));
        panel.resize(size_t(w.cols) * kPanelRows);
        for (int tile = t0; tile < t1; ++tile) {
            const int base = tile * kPanelRows, rows = std::min(kPanelRows, w.rows - base);
            for (int i = 0; i < kPanelRows; ++i) {
                if (i < rows)
                    kernels.expandRow(w, base + i, row.data());
                else
                    std::fill(row.begin(), row.end(), 0.0f);
                for (int k = 0; k < w.cols; ++k)
                    panel[size_t(k) * kPanelRows + size_t(i)] = row[size_t(k)];
            }
            panelMultiply(panel.data(), w.cols, x, tokens, y + base, w.rows, rows);
        }
    });
}
