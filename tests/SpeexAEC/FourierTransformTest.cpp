#include "FourierTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(FourierTransformTest, KnownSpectraAndTheRoundTrip)
{
    const std::size_t n = 64;
    const FourierTransform transform(n);
    // A cosine of 5 periods: half its weight in bin 5, half in bin n - 5.
    std::vector<std::complex<double>> data(n);
    for (std::size_t i = 0; i < n; ++i)
        data[i] = std::cos(2 * std::numbers::pi * 5.0 * double(i) / double(n)) + (i == 3 ? 1.0 : 0.0);
    const std::vector<std::complex<double>> original = data;
    transform.forward(data);
    for (std::size_t k = 0; k < n; ++k) {
        // The impulse at 3 adds e^(-2πi·3k/n) to every bin.
        const std::complex<double> expected = std::polar(1.0, -2 * std::numbers::pi * 3.0 * double(k) / double(n))
            + (k == 5 || k == n - 5 ? double(n) / 2 : 0.0);
        EXPECT_NEAR(std::abs(data[k] - expected), 0.0, 1e-9) << "bin " << k;
    }
    transform.inverse(data);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(std::abs(data[i] / double(n) - original[i]), 0.0, 1e-9) << "sample " << i;
}
