#include "FrameMatmul.h"

#include <algorithm>
#include <vector>

// The panel product of FrameMatmulAvx2.cpp; null when not built for AVX2.
using PanelMultiply = void (*)(const float *panel, int cols, const float *x, int tokens, float *y, int ldy, int rows);
PanelMultiply avx2PanelMultiplyIfBuilt();
// 16 rows of cols floats into the panel layout; null when not built for AVX2.
using PanelPack = void (*)(const float *rows, int cols, float *panel);
PanelPack avx2PanelPackIfBuilt();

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
    const PanelPack pack = w.cols % 8 == 0 ? avx2PanelPackIfBuilt() : nullptr;
    pool.parallelFor(tiles, 1, [&](int t0, int t1) {
        thread_local std::vector<float> expanded, panel;
        expanded.resize(size_t(w.cols) * kPanelRows);
        panel.resize(size_t(w.cols) * kPanelRows);
        for (int tile = t0; tile < t1; ++tile) {
            const int base = tile * kPanelRows, rows = std::min(kPanelRows, w.rows - base);
            for (int i = 0; i < kPanelRows; ++i) {
                float *row = expanded.data() + size_t(i) * size_t(w.cols);
                if (i < rows)
                    kernels.expandRow(w, base + i, row);
                else
                    std::fill(row, row + w.cols, 0.0f);
            }
            if (pack) {
                pack(expanded.data(), w.cols, panel.data());
            } else {
                for (int i = 0; i < kPanelRows; ++i)
                    for (int k = 0; k < w.cols; ++k)
                        panel[size_t(k) * kPanelRows + size_t(i)] = expanded[size_t(i) * size_t(w.cols) + size_t(k)];
            }
            panelMultiply(panel.data(), w.cols, x, tokens, y + base, w.rows, rows);
        }
    });
}
