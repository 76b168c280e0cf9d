#pragma once

#include <cstdint>
#include <vector>

struct SpeexResamplerState_;

namespace SpeexAEC {

// Mono sample-rate conversion over speexdsp's resampler. It keeps its filter
// state between calls, so a stream cut into buffers converts as one; the
// filter's start-up delay is skipped, so output sample 0 lines up with input
// sample 0.
class Resampler
{
public:
    // Quality 0 (fastest) to 10 (best); 4 is speexdsp's default.
    Resampler(std::uint32_t inputRate, std::uint32_t outputRate, int quality = 4);
    ~Resampler();
    Resampler(const Resampler &) = delete;
    Resampler &operator=(const Resampler &) = delete;

    std::uint32_t inputRate() const { return m_in; }
    std::uint32_t outputRate() const { return m_out; }
    bool isValid() const { return m_in == m_out || m_state != nullptr; }

    // Forgets the stream so far: the next sample converts as the first.
    void reset();

    // Appends the converted samples to `out`.
    void process(const float *in, std::size_t count, std::vector<float> &out);
    std::vector<float> process(const std::vector<float> &in)
    {
        std::vector<float> out;
        process(in.data(), in.size(), out);
        return out;
    }

private:
    std::uint32_t m_in;
    std::uint32_t m_out;
    SpeexResamplerState_ *m_state = nullptr;
};

} // namespace SpeexAEC
