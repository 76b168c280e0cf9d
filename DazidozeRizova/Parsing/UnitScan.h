#pragma once

// Passes over a text that look at every UTF-16 unit: eight units are tested
// at once where the processor allows, and only the ones a test marks are
// handed on one by one.

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DazidozeRizova::UnitScan {

#if defined(__SSE2__)
using Units = __m128i;

inline Units equal(Units v, char16_t c) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c))); }

// The lanes holding a unit in [low, high].
inline Units within(Units v, char16_t low, char16_t high)
{
    const Units above = _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(short(low))), _mm_set1_epi16(short(high - low)));
    return _mm_cmpeq_epi16(above, _mm_setzero_si128());
}

inline Units either(Units a, Units b) { return _mm_or_si128(a, b); }
#else
// Without the vector unit every unit is visited, and the tests are not run.
struct Units {};
inline Units equal(Units, char16_t) { return {}; }
inline Units within(Units, char16_t, char16_t) { return {}; }
inline Units either(Units, Units) { return {}; }
#endif

// Calls visit(i) for the units of p[0, n) in order: where eight are tested at
// once, only for those `mark` sets (it gets eight units and gives a lane mask
// of all ones for each marked one); elsewhere for every unit. So `visit`
// tells the units it wants itself, and `mark` may mark more than those.
template<typename Mark, typename Visit>
void forEachMarked(const char16_t *p, qsizetype n, [[maybe_unused]] Mark mark, Visit visit)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        unsigned bits = unsigned(_mm_movemask_epi8(mark(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)))));
        while (bits) {
            const int lane = __builtin_ctz(bits) / 2;
            visit(i + lane);
            bits &= ~(3u << (2 * lane));
        }
    }
#endif
    for (; i < n; ++i)
        visit(i);
}

} // namespace DazidozeRizova::UnitScan
