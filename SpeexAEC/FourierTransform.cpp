/*
 * Works out size/2 roots of unity once, then transforms data in place: run puts the samples in
 * bit-reversed order and joins them in log2(size) passes, conjugating the table for the inverse.
 */
#include "FourierTransform.h"

#include <cassert>
#include <numbers>
#include <utility>

FourierTransform::FourierTransform(std::size_t size)
    : m_twiddles(size / 2)
{
    assert(size >= 2 && (size & (size - 1)) == 0);
    for (std::size_t k = 0; k < m_twiddles.size(); ++k)
        m_twiddles[k] = std::polar(1.0, -2.0 * std::numbers::pi * double(k) / double(size));
}

void FourierTransform::run(std::vector<std::complex<double>> &data, bool inverse) const
{
    const std::size_t n = size();
    assert(data.size() == n);
    // Bit-reversed order first, then butterflies of growing span.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        // Adds one to j from the top bit down: for n = 8, j goes 4, 2, 6, 1, 5, 3, 7.
        std::size_t bit = n >> 1;
        while (j & bit) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (std::size_t span = 1; span < n; span *= 2) {
        // Shorter spans step through the one table: with n = 8 and span 2, k uses entries 0 and 2.
        const std::size_t stride = n / (2 * span);
        for (std::size_t start = 0; start < n; start += 2 * span) {
            for (std::size_t k = 0; k < span; ++k) {
                const std::complex<double> w = inverse ? std::conj(m_twiddles[k * stride]) : m_twiddles[k * stride];
                const std::complex<double> even = data[start + k];
                const std::complex<double> odd = data[start + k + span] * w;
                data[start + k] = even + odd;
                data[start + k + span] = even - odd;
            }
        }
    }
}
