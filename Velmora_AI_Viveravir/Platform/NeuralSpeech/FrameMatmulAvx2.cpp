#include <cstddef>

using PanelMultiply = void (*)(const float *panel, int cols, const float *x, int tokens, float *y, int ldy, int rows);

#if defined(__AVX2__) && defined(__FMA__)

#include <immintrin.h>

namespace {

// N frames against a 16-row panel (panel[k * 16 + i] = row i, input k):
// 2N accumulators, each input's two panel vectors shared by N frames.
template <int N>
void block(const float *panel, int cols, const float *x, float *y, int ldy, int rows)
{
    // Unrolled whole so the accumulators stay in registers.
    __m256 lo[N], hi[N];
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n)
        lo[n] = hi[n] = _mm256_setzero_ps();
    for (int k = 0; k < cols; ++k) {
        const __m256 a = _mm256_loadu_ps(panel + size_t(k) * 16);
        const __m256 b = _mm256_loadu_ps(panel + size_t(k) * 16 + 8);
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n) {
            const __m256 v = _mm256_broadcast_ss(x + size_t(n) * size_t(cols) + size_t(k));
            lo[n] = _mm256_fmadd_ps(a, v, lo[n]);
            hi[n] = _mm256_fmadd_ps(b, v, hi[n]);
        }
    }
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        float *out = y + size_t(n) * size_t(ldy);
        if (rows == 16) {
            _mm256_storeu_ps(out, lo[n]);
            _mm256_storeu_ps(out + 8, hi[n]);
        } else {
            alignas(32) float tmp[16];
            _mm256_store_ps(tmp, lo[n]);
            _mm256_store_ps(tmp + 8, hi[n]);
            for (int i = 0; i < rows; ++i)
                out[i] = tmp[i];
        }
    }
}

void panelMultiply(const float *panel, int cols, const float *x, int tokens, float *y, int ldy, int rows)
{
    int t = 0;
    for (; t + 6 <= tokens; t += 6)
        block<6>(panel, cols, x + size_t(t) * size_t(cols), y + size_t(t) * size_t(ldy), ldy, rows);
    const float *xt = x + size_t(t) * size_t(cols);
    float *yt = y + size_t(t) * size_t(ldy);
    switch (tokens - t) {
    case 5: block<5>(panel, cols, xt, yt, ldy, rows); break;
    case 4: block<4>(panel, cols, xt, yt, ldy, rows); break;
    case 3: block<3>(panel, cols, xt, yt, ldy, rows); break;
    case 2: block<2>(panel, cols, xt, yt, ldy, rows); break;
    case 1: block<1>(panel, cols, xt, yt, ldy, rows); break;
    default: break;
    }
}

} // namespace

PanelMultiply avx2PanelMultiplyIfBuilt()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return supported ? panelMultiply : nullptr;
}

#else

PanelMultiply avx2PanelMultiplyIfBuilt()
{
    return nullptr;
}

#endif
