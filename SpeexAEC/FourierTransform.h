#pragma once

#include <complex>
#include <cstddef>
#include <vector>

// The discrete Fourier transform of one power-of-two size, in place
// (iterative radix 2, its twiddle factors worked out once).
class FourierTransform final
{
public:
    explicit FourierTransform(std::size_t size);

    std::size_t size() const { return m_twiddles.size() * 2; }
    // data.size() must be size(). The inverse leaves out the 1/size scale.
    void forward(std::vector<std::complex<double>> &data) const { run(data, false); }
    void inverse(std::vector<std::complex<double>> &data) const { run(data, true); }

private:
    void run(std::vector<std::complex<double>> &data, bool inverse) const;

    std::vector<std::complex<double>> m_twiddles; // e^(-2πik/size), k < size/2
};
