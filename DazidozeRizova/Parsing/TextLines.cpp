#include "TextLines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace DazidozeRizova {

namespace {

// The first line terminator at or after `i`, or n. Plain text is passed
// over eight units at a time where the processor allows: a unit ends no
// line when it lies in (CR, U+0085), which one unsigned saturating
// subtraction tells for the eight at once.
qint64 nextLineTerminator(const char16_t *p, qint64 i, qint64 n)
{
    while (i < n) {
#if defined(__SSE2__)
        const __m128i below = _mm_set1_epi16(0x0e);
        const __m128i span = _mm_set1_epi16(0x84 - 0x0e);
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(v, below), span);
            const int plain = _mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero));
            if (plain != 0xffff) {
                i += __builtin_ctz(unsigned(~plain) & 0xffffu) / 2;
                break;
            }
        }
        if (i >= n)
            break;
#endif
        // One unit: the last few of the text, or one outside the plain
        // range, which may still be a letter beyond U+0084.
        if (isLineTerminator(QChar(p[i])))
            return i;
        ++i;
    }
    return n;
}

} // namespace

QList<TextLine> splitLines(QStringView text)
{
    QList<TextLine> lines;
    const qint64 n = text.size();
    const char16_t *p = text.utf16();
    qint64 start = 0;
    for (qint64 i = nextLineTerminator(p, 0, n); i < n; i = nextLineTerminator(p, start, n)) {
        qint64 end = i + 1;
        if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            end = i + 2;
        lines.append({start, i, end});
        start = end;
    }
    if (start < n)
        lines.append({start, n, n});
    return lines;
}

} // namespace DazidozeRizova
