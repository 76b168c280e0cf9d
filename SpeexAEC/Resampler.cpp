/*
 * Streams mono floats through one speexdsp state, or copies them unchanged when both rates match.
 * The constructor makes the state only for two different nonzero rates; without it, process
 * appends nothing for differing rates, and reset and the destructor do nothing.
 */
#include "Resampler.h"

#include <speex/speex_resampler.h>

namespace SpeexAEC {

Resampler::Resampler(std::uint32_t inputRate, std::uint32_t outputRate, int quality) : m_in(inputRate), m_out(outputRate)
{
    if (m_in == m_out || m_in == 0 || m_out == 0)
        return;
    int err = 0;
    m_state = speex_resampler_init(1, m_in, m_out, quality, &err);
    if (m_state && err == RESAMPLER_ERR_SUCCESS)
        speex_resampler_skip_zeros(m_state);
}

Resampler::~Resampler()
{
    if (m_state)
        speex_resampler_destroy(m_state);
}

void Resampler::reset()
{
    if (!m_state)
        return;
    // Clearing the memory brings the start-up delay back, so its zeros must be skipped again.
    speex_resampler_reset_mem(m_state);
    speex_resampler_skip_zeros(m_state);
}

void Resampler::process(const float *in, std::size_t count, std::vector<float> &out)
{
    if (count == 0)
        return;
    if (m_in == m_out) {
        out.insert(out.end(), in, in + count);
        return;
    }
    if (!m_state)
        return;
    const std::size_t start = out.size();
    // The expected length plus 64 to spare: 480 samples from 48000 to 16000 Hz give 160 + 64 =
    // 224.
    const std::size_t room = std::size_t(double(count) * m_out / m_in) + 64;
    out.resize(start + room);
    std::size_t produced = 0;
    std::size_t consumed = 0;
    // The resampler may stop early when the output block is full; go on
    // until every input sample is taken.
    while (consumed < count) {
        spx_uint32_t inLen = spx_uint32_t(count - consumed);
        spx_uint32_t outLen = spx_uint32_t(out.size() - start - produced);
        if (outLen == 0) {
            out.resize(out.size() + 256);
            continue;
        }
        speex_resampler_process_float(m_state, 0, in + consumed, &inLen, out.data() + start + produced, &outLen);
        consumed += inLen;
        produced += outLen;
        // A call that neither takes nor gives samples would repeat forever.
        if (inLen == 0 && outLen == 0)
            break;
    }
    out.resize(start + produced);
}

} // namespace SpeexAEC
