/*
 * Turns audio samples into log mel features, one row per frame, with each mel band normalised over
 * the whole signal. The constructor builds the window and the mel filters once, and compute then
 * only reads them. compute works in two passes: the first fills a shared table of log energies
 * frame by frame, the second reads that table band by band. The second pass can start only when
 * the first is complete, since a band's mean and spread need every frame.
 */
#include "MelFrontend.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The Slaney mel scale: linear below 1 kHz, logarithmic above.
constexpr double kLinearStep = 200.0 / 3;
constexpr double kLogStartHz = 1000.0;
// 27 mels span a factor of 6.4 in frequency: 1000 Hz is mel 15, so 6400 Hz is mel 42.
const double kLogStep = std::log(6.4) / 27.0;

double hzToMel(double hz)
{
    const double startMel = kLogStartHz / kLinearStep;
    // Both branches give 15 at 1000 Hz, so the scale has no jump there.
    return hz >= kLogStartHz ? startMel + std::log(hz / kLogStartHz) / kLogStep : hz / kLinearStep;
}

double melToHz(double mel)
{
    const double startMel = kLogStartHz / kLinearStep;
    return mel >= startMel ? kLogStartHz * std::exp(kLogStep * (mel - startMel)) : kLinearStep * mel;
}

} // namespace

// windowLength must lie between 2 and fftSize: the cosine divides by window - 1, and a longer
// window would be written outside m_window.
MelFrontend::MelFrontend(const TdtModelConfig &config, ThreadPool *pool)
    : m_fftSize(config.fftSize), m_hop(config.hopLength), m_mels(config.melCount),
      m_transform(size_t(config.fftSize)), m_pool(pool)
{
    const int window = config.windowLength;
    m_window.assign(size_t(m_fftSize), 0.0);
    // Centres the window in the transform, zeros on both sides: 400 in 512 leaves 56 each side.
    const int left = (m_fftSize - window) / 2;
    for (int n = 0; n < window; ++n)
        m_window[size_t(left + n)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (window - 1));

    const int bins = m_fftSize / 2 + 1;
    const double nyquist = config.sampleRate / 2.0;
    // Filter i rises from edge i to i + 1 and falls to i + 2, hence two more edges than bands.
    std::vector<double> edges(size_t(m_mels) + 2);
    const double top = hzToMel(nyquist);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = melToHz(top * double(i) / double(m_mels + 1));
    m_filters.assign(size_t(m_mels) * size_t(bins), 0.0);
    // Begin past end marks an empty range, so a filter too narrow to meet a bin adds nothing.
    m_filterBegin.assign(size_t(m_mels), bins);
    m_filterEnd.assign(size_t(m_mels), 0);
    for (int i = 0; i < m_mels; ++i) {
        // Gives each triangle unit area in Hz, so wide high bands don't outweigh narrow low ones.
        const double norm = 2.0 / (edges[size_t(i) + 2] - edges[size_t(i)]);
        for (int k = 0; k < bins; ++k) {
            const double f = nyquist * k / (bins - 1);
            const double lower = (f - edges[size_t(i)]) / (edges[size_t(i) + 1] - edges[size_t(i)]);
            const double upper = (edges[size_t(i) + 2] - f) / (edges[size_t(i) + 2] - edges[size_t(i) + 1]);
            const double w = std::max(0.0, std::min(lower, upper)) * norm;
            m_filters[size_t(i) * size_t(bins) + size_t(k)] = w;
            if (w > 0) {
                m_filterBegin[size_t(i)] = std::min(m_filterBegin[size_t(i)], k);
                m_filterEnd[size_t(i)] = k + 1;
            }
        }
    }
}

// Bodies may run concurrently on separate ranges, so each must write only to its own indices.
void MelFrontend::parallelFor(int count, const std::function<void(int, int)> &body) const
{
    if (m_pool)
        m_pool->parallelFor(count, 8, body);
    else
        body(0, count);
}

FrameMatrix MelFrontend::compute(std::span<const float> samples) const
{
    const int frames = validFrames(samples.size());
    // The spread divides by frames - 1, so one frame can't be normalised.
    if (frames < 2)
        return FrameMatrix(0, m_mels);
    const int bins = m_fftSize / 2 + 1;
    const int64_t pad = m_fftSize / 2;
    const int64_t count = int64_t(samples.size());
    // Pre-emphasised sample i; outside the signal its mirror image (the
    // edge sample not repeated), as the model's training front end padded
    // its frames. A signal shorter than the padding is mirrored again.
    auto emphasisedAt = [&](int64_t i) -> double {
        return i == 0 ? double(samples[0]) : double(samples[size_t(i)]) - 0.97 * double(samples[size_t(i - 1)]);
    };
    auto emphasised = [&](int64_t i) -> double {
        // The period would be 0 here, and the remainder undefined.
        if (count == 1)
            return emphasisedAt(0);
        const int64_t period = 2 * (count - 1);
        // With 5 samples the period is 8: index -2 becomes 6, then 2, and index 5 becomes 3.
        i %= period;
        if (i < 0)
            i += period;
        return emphasisedAt(i < count ? i : period - i);
    };
    std::vector<double> logMel(size_t(frames) * size_t(m_mels));
    parallelFor(frames, [&](int t0, int t1) {
        std::vector<std::complex<double>> buffer(static_cast<size_t>(m_fftSize));
        std::vector<double> power(static_cast<size_t>(bins));
        for (int t = t0; t < t1; ++t) {
            // Starting half a transform early centres frame t on sample t * m_hop.
            const int64_t start = int64_t(t) * m_hop - pad;
            for (int n = 0; n < m_fftSize; ++n)
                buffer[size_t(n)] = emphasised(start + n) * m_window[size_t(n)];
            m_transform.forward(buffer);
            for (int k = 0; k < bins; ++k)
                power[size_t(k)] = std::norm(buffer[size_t(k)]);
            for (int i = 0; i < m_mels; ++i) {
                double sum = 0;
                const double *filter = m_filters.data() + size_t(i) * size_t(bins);
                for (int k = m_filterBegin[size_t(i)]; k < m_filterEnd[size_t(i)]; ++k)
                    sum += filter[k] * power[size_t(k)];
                // The added 2^-24 keeps silence finite, at about -16.6.
                logMel[size_t(t) * size_t(m_mels) + size_t(i)] = std::log(sum + std::ldexp(1.0, -24));
            }
        }
    });
    FrameMatrix out(frames, m_mels);
    parallelFor(m_mels, [&](int i0, int i1) {
        for (int i = i0; i < i1; ++i) {
            double mean = 0;
            for (int t = 0; t < frames; ++t)
                mean += logMel[size_t(t) * size_t(m_mels) + size_t(i)];
            mean /= frames;
            double spread = 0;
            for (int t = 0; t < frames; ++t) {
                const double d = logMel[size_t(t) * size_t(m_mels) + size_t(i)] - mean;
                spread += d * d;
            }
            // The small addend makes a constant band come out as zeros instead of dividing by
            // zero.
            const double std = std::sqrt(spread / (frames - 1)) + 1e-5;
            for (int t = 0; t < frames; ++t)
                out.row(t)[i] = float((logMel[size_t(t) * size_t(m_mels) + size_t(i)] - mean) / std);
        }
    });
    return out;
}
