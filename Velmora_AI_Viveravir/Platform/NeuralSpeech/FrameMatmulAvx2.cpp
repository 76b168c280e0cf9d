#include <cstddef>

using PanelMultiply = void (*)(const float *panel, int cols, const float *x, int tokens, float *y, int ldy, int rows);
using PanelPack = void (*)(const float *rows, int cols, float *panel);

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

// 16 rows of cols floats (cols a multiple of 8) into the panel layout, in
// 8 x 8 transposes.
void panelPack(const float *rows, int cols, float *panel)
{
    for (int half = 0; half < 2; ++half) {
        const float *r = rows + size_t(half) * 8 * size_t(cols);
        for (int k = 0; k < cols; k += 8) {
            __m256 v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = _mm256_loadu_ps(r + size_t(i) * size_t(cols) + size_t(k));
            const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]), t1 = _mm256_unpackhi_ps(v[0], v[1]);
            const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]), t3 = _mm256_unpackhi_ps(v[2], v[3]);
            const __m256 t4 = _mm256_unpacklo_ps(v[4], v[5]), t5 = _mm256_unpackhi_ps(v[4], v[5]);
            const __m256 t6 = _mm256_unpacklo_ps(v[6], v[7]), t7 = _mm256_unpackhi_ps(v[6], v[7]);
            const __m256 u0 = _mm256_shuffle_ps(t0, t2, 0x44), u1 = _mm256_shuffle_ps(t0, t2, 0xEE);
            const __m256 u2 = _mm256_shuffle_ps(t1, t3, 0x44), u3 = _mm256_shuffle_ps(t1, t3, 0xEE);
            const __m256 u4 = _mm256_shuffle_ps(t4, t6, 0x44), u5 = _mm256_shuffle_ps(t4, t6, 0xEE);
            const __m256 u6 = _mm256_shuffle_ps(t5, t7, 0x44), u7 = _mm256_shuffle_ps(t5, t7, 0xEE);
            float *out = panel + size_t(k) * 16 + size_t(half) * 8;
            _mm256_storeu_ps(out + 0 * 16, _mm256_permute2f128_ps(u0, u4, 0x20));
            _mm256_storeu_ps(out + 1 * 16, _mm256_permute2f128_ps(u1, u5, 0x20));
            _mm256_storeu_ps(out + 2 * 16, _mm256_permute2f128_ps(u2, u6, 0x20));
            _mm256_storeu_ps(out + 3 * 16, _mm256_permute2f128_ps(u3, u7, 0x20));
            _mm256_storeu_ps(out + 4 * 16, _mm256_permute2f128_ps(u0, u4, 0x31));
            _mm256_storeu_ps(out + 5 * 16, _mm256_permute2f128_ps(u1, u5, 0x31));
            _mm256_storeu_ps(out + 6 * 16, _mm256_permute2f128_ps(u2, u6, 0x31));
            _mm256_storeu_ps(out + 7 * 16, _mm256_permute2f128_ps(u3, u7, 0x31));
        }
    }
}

bool avx2Supported()
{
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return supported;
}

} // namespace

PanelMultiply avx2PanelMultiplyIfBuilt()
{
    return avx2Supported() ? panelMultiply : nullptr;
}

PanelPack avx2PanelPackIfBuilt()
{
    return avx2Supported() ? panelPack : nullptr;
}

#else

PanelMultiply avx2PanelMultiplyIfBuilt()
{
    return nullptr;
}

PanelPack avx2PanelPackIfBuilt()
{
    return nullptr;
}

#endif
