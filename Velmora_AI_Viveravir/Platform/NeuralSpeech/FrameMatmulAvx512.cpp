#include "FramePanel.h"

#include <algorithm>
#include <cstddef>

#if defined(__AVX512F__)

#include <immintrin.h>

namespace {

constexpr int kFrames = 12;
constexpr int kRows = 32;

// N frames against a 32-row panel: 2N accumulators of 16 lanes (24 of the
// 32 registers at N = 12), each input's two panel vectors shared by N frames.
template <int N>
void block(const float *panel, int depth, const float *x, float *y, int ldy, __mmask16 low, __mmask16 high,
           bool accumulate)
{
    __m512 lo[N], hi[N];
#pragma GCC unroll 12
    for (int n = 0; n < N; ++n)
        lo[n] = hi[n] = _mm512_setzero_ps();
    for (int k = 0; k < depth; ++k) {
        const __m512 a = _mm512_loadu_ps(panel + size_t(k) * kRows);
        const __m512 b = _mm512_loadu_ps(panel + size_t(k) * kRows + 16);
#pragma GCC unroll 12
        for (int n = 0; n < N; ++n) {
            const __m512 v = _mm512_set1_ps(x[size_t(k) * kFrames + size_t(n)]);
            lo[n] = _mm512_fmadd_ps(a, v, lo[n]);
            hi[n] = _mm512_fmadd_ps(b, v, hi[n]);
        }
    }
#pragma GCC unroll 12
    for (int n = 0; n < N; ++n) {
        float *out = y + size_t(n) * size_t(ldy);
        if (accumulate) {
            lo[n] = _mm512_add_ps(lo[n], _mm512_maskz_loadu_ps(low, out));
            hi[n] = _mm512_add_ps(hi[n], _mm512_maskz_loadu_ps(high, out + 16));
        }
        _mm512_mask_storeu_ps(out, low, lo[n]);
        _mm512_mask_storeu_ps(out + 16, high, hi[n]);
    }
}

void multiply(const float *panel, int depth, const float *x, size_t groupStride, int tokens, float *y, int ldy,
              int valid, bool accumulate)
{
    const auto mask = [](int n) { return n >= 16 ? __mmask16(0xFFFF) : n <= 0 ? __mmask16(0) : __mmask16((1u << n) - 1); };
    const __mmask16 low = mask(valid), high = mask(valid - 16);
    for (int t = 0; t < tokens; t += kFrames) {
        const float *xg = x + size_t(t / kFrames) * groupStride;
        float *yg = y + size_t(t) * size_t(ldy);
        // The last group's frames in fewer, smaller blocks.
        for (int n = std::min(kFrames, tokens - t), done = 0; done < n;) {
            const float *xb = xg + done;
            float *yb = yg + size_t(done) * size_t(ldy);
            if (n - done >= 12) {
                block<12>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 12;
            } else if (n - done >= 4) {
                block<4>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 4;
            } else {
                block<1>(panel, depth, xb, yb, ldy, low, high, accumulate);
                done += 1;
            }
        }
    }
}

bool supported()
{
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f");
    }();
    return yes;
}

const FramePanelKernel kKernel{kRows, kFrames, 1, multiply};

} // namespace

const FramePanelKernel *avx512FramePanelIfBuilt()
{
    return supported() ? &kKernel : nullptr;
}

#else

const FramePanelKernel *avx512FramePanelIfBuilt()
{
    return nullptr;
}

#endif
