#include "EchoPath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kKeep = 1.0 - 1.0 / EchoPath::memoryFrames;
// Added to the far end's power before solving: keeps the system well posed
// where the far end has no energy (speech leaves whole bands empty).
constexpr double kLoading = 1e-4;
// Both sides are tilted up alike before they are correlated (the path is the
// same for the tilted signals), so the far end's quieter high bands weigh
// about as much as its low ones.
constexpr float kTilt = 0.95f;
// A frame's weight is at most that of one the filter leaves a hundredth of
// its echo in: no few frames outweigh the rest.
constexpr double kWeightFloor = 0.01;
// The filter is solved again after this many frames learnt; at each frame
// while it has learnt from fewer than kSolveEarly.
constexpr int kSolveEvery = 8;
constexpr int kSolveEarly = 32;
// The loading while few frames are learnt, at minFrames (falling with the
// square of the frames): a filter from an eighth of a second, much of it the
// user's voice, has all but no evidence for most of its taps, which then
// stay near nothing instead of adding the far end back in.
constexpr double kEarlyLoading = 1200.0;
// Frames learnt before the window is placed, and between later looks.
constexpr int kSearchFrames = EchoPath::replayFrames;
constexpr int kSearchEvery = 16;
// A frame's weight in the search while the user talks over the far end.
constexpr double kTalkSearchWeight = 0.1;
// The search's transform: a microphone frame against the far end over every
// lag searched, without wrapping round.
constexpr std::size_t kSearchTransform = 4096;
static_assert(kSearchTransform >= std::size_t(EchoPath::reach + 2 * EchoPath::frameSize));
// Each bin of the cross-spectrum counts by its phase alone (its magnitude
// divided out, but for this share of the mean magnitude, so bins the far end
// leaves empty stay quiet): speech's strong low harmonics no longer lift
// every lag near a multiple of a pitch period, and the echo's own lag stands
// out of the user's voice under it within half a second.
constexpr double kWhitenFloor = 0.1;

// In eight running sums, so the compiler can keep them in one vector.
float dot(const float *a, const float *b, int n)
{
    float sums[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int j = 0; j < 8; ++j)
            sums[j] += a[i + j] * b[i + j];
    }
    float total = 0.0f;
    for (; i < n; ++i)
        total += a[i] * b[i];
    for (float s : sums)
        total += s;
    return total;
}

} // namespace

EchoPath::EchoPath()
    : m_far(history, 0.0f)
    , m_tilted(history, 0.0f)
    , m_transform(kSearchTransform)
    , m_crossSpectrum(kSearchTransform / 2 + 1, 0.0)
    , m_work(kSearchTransform)
    , m_search(reach, 0.0)
    , m_cross(taps, 0.0)
    , m_covariance(std::size_t(taps) * taps, 0.0)
    , m_factor(std::size_t(taps) * taps, 0.0)
    , m_solution(taps, 0.0)
    , m_reversed(taps, 0.0f)
    , m_past(replayFrames)
{
}

void EchoPath::restart()
{
    std::fill(m_crossSpectrum.begin(), m_crossSpectrum.end(), 0.0);
    std::fill(m_search.begin(), m_search.end(), 0.0);
    m_searchFrames = 0;
    for (Past &p : m_past)
        p.weight = 0.0;
    moveWindow(0, false);
}

void EchoPath::moveWindow(int start, bool replay)
{
    std::fill(m_cross.begin(), m_cross.end(), 0.0);
    std::fill(m_covariance.begin(), m_covariance.end(), 0.0);
    std::fill(m_reversed.begin(), m_reversed.end(), 0.0f);
    m_start = start;
    m_frames = 0;
    ++m_placements;
    if (!replay)
        return;
    // The frames the search placed the window from are evidence for the
    // path at the window's lags too: learnt again, oldest first, so the
    // estimate is as far on as if the window had been there from the start.
    // (The current frame, the ring's last, is learnt by observe().)
    for (std::size_t age = m_past.size() - 1; age >= 1; --age) {
        const Past &p = m_past[(m_pastAt + m_past.size() - 1 - age) % m_past.size()];
        if (p.weight > 0.0) {
            learnFrame(p.mic.data(), m_tilted.data() + (history - frameSize * (1 + int(age))), p.weight);
            ++m_frames;
        }
    }
    if (m_frames >= minFrames)
        solve();
}

void EchoPath::predict(const std::array<std::int16_t, frameSize> &far, std::array<float, frameSize> &echo)
{
    std::move(m_far.begin() + frameSize, m_far.end(), m_far.begin());
    std::move(m_tilted.begin() + frameSize, m_tilted.end(), m_tilted.begin());
    std::copy(far.begin(), far.end(), m_far.end() - frameSize);
    for (std::size_t n = m_tilted.size() - frameSize; n < m_tilted.size(); ++n)
        m_tilted[n] = m_far[n] - kTilt * m_far[n - 1];
    if (!ready()) {
        echo.fill(0.0f);
        m_echo = echo;
        return;
    }
    // Sample n of the frame is history[frameAt + n]; tap k reaches back m_start + k.
    const int frameAt = history - frameSize;
    for (int n = 0; n < frameSize; ++n)
        echo[std::size_t(n)] = dot(m_reversed.data(), m_far.data() + frameAt + n - m_start - (taps - 1), taps);
    m_echo = echo;
}

void EchoPath::observe(const std::array<std::int16_t, frameSize> &mic, bool learn, bool echoAlone)
{
    std::array<float, frameSize> y;
    double residual = 0.0, echo = 0.0;
    for (std::size_t n = 0; n < std::size_t(frameSize); ++n) {
        y[n] = float(mic[n]) - kTilt * m_lastMic;
        m_lastMic = float(mic[n]);
        const double left = double(mic[n]) - m_echo[n];
        residual += left * left;
        echo += double(m_echo[n]) * m_echo[n];
    }
    Past &past = m_past[m_pastAt];
    m_pastAt = (m_pastAt + 1) % m_past.size();
    past.weight = 0.0;
    if (!learn)
        return;
    // Each frame weighs by how little the present filter leaves of it: the
    // user's voice over the far end leaves much, so those frames count far
    // less than the far end alone, and still count (a filter that is wrong
    // leaves much everywhere, and learns from all frames alike).
    const double weight = 1.0 / ((residual + kWeightFloor * echo) / frameSize + 1.0);
    const float *frame = m_tilted.data() + (history - frameSize);
    // Where the user talks over the far end, a correlation over a single lag
    // is lifted at stray lags by the louder voice (the window's full
    // solution below averages it out, the search does not): those frames
    // weigh little in the search, so that once the echo is heard alone the
    // window goes to its lag, and the voice cannot draw it away again.
    const double searchWeight = echoAlone ? weight : kTalkSearchWeight * weight;
    // Every fourth frame is enough to follow the strongest lag once the
    // window is placed; its first placement takes every frame.
    if (m_searchFrames < kSearchFrames || m_searchFrames % 4 == 0)
        correlate(y, frame, searchWeight);
    past.mic = y;
    past.weight = weight;
    if (++m_searchFrames % kSearchEvery == 0) {
        weighLags();
        // The strongest lag. Once placed, the window moves only for a lag
        // clearly stronger than any inside it (twice as strong), as a move
        // starts the window's learning over (from the last frames kept).
        std::size_t peak = 0;
        for (std::size_t lag = 1; lag < m_search.size(); ++lag) {
            if (std::abs(m_search[lag]) > std::abs(m_search[peak]))
                peak = lag;
        }
        double inside = 0.0;
        for (std::size_t lag = std::size_t(m_start); lag < std::min(m_search.size(), std::size_t(m_start + taps)); ++lag)
            inside = std::max(inside, std::abs(m_search[lag]));
        const int start = std::clamp(int(peak) - lead, 0, reach);
        if (m_searchFrames == kSearchFrames || (m_searchFrames > kSearchFrames && std::abs(m_search[peak]) > 2.0 * inside))
            moveWindow(start, true);
    }
    if (m_searchFrames < kSearchFrames)
        return;
    learnFrame(y.data(), frame, weight);
    ++m_frames;
    if (m_frames >= minFrames && (m_frames % kSolveEvery == 0 || m_frames < kSolveEarly))
        solve();
}

void EchoPath::correlate(const std::array<float, frameSize> &mic, const float *frame, double weight)
{
    // Both real signals in one transform: the microphone frame as the real
    // part, the far end from `reach` samples before the frame to its end as
    // the imaginary part; bin k of each comes out of bins k and n - k.
    const std::size_t n = m_work.size();
    const float *far = frame - reach;
    for (std::size_t i = 0; i < n; ++i) {
        const double re = i < std::size_t(frameSize) ? double(mic[i]) : 0.0;
        const double im = i < std::size_t(reach + frameSize) ? double(far[i]) : 0.0;
        m_work[i] = {re, im};
    }
    m_transform.forward(m_work);
    for (std::size_t k = 0; k < m_crossSpectrum.size(); ++k) {
        const std::complex<double> z = m_work[k], zr = std::conj(m_work[(n - k) % n]);
        const std::complex<double> micBin = 0.5 * (z + zr);
        const std::complex<double> farBin = std::complex<double>(0.0, -0.5) * (z - zr);
        m_crossSpectrum[k] = kKeep * m_crossSpectrum[k] + weight * std::conj(micBin) * farBin;
    }
}

void EchoPath::weighLags()
{
    // The whitened cross-spectrum back in time: entry j is the correlation
    // of the microphone with the far end `reach - j` samples before it.
    const std::size_t n = m_work.size();
    double mean = 0.0;
    for (const std::complex<double> &c : m_crossSpectrum)
        mean += std::abs(c);
    mean /= double(m_crossSpectrum.size());
    if (!(mean > 0.0))
        return;
    for (std::size_t k = 0; k < m_crossSpectrum.size(); ++k) {
        const std::complex<double> c = m_crossSpectrum[k] / (std::abs(m_crossSpectrum[k]) + kWhitenFloor * mean);
        m_work[k] = c;
        if (k > 0 && k < n - k)
            m_work[n - k] = std::conj(c);
    }
    m_transform.inverse(m_work);
    for (std::size_t lag = 0; lag < m_search.size(); ++lag)
        m_search[lag] = m_work[std::size_t(reach) - lag].real();
}

void EchoPath::learnFrame(const float *y, const float *frame, double weight)
{
    // The window's far end: x(n - m_start - k) for tap k is window[n - k].
    const float *window = frame - m_start;
    for (std::size_t k = 0; k < std::size_t(taps); ++k)
        m_cross[k] = kKeep * m_cross[k] + weight * double(dot(y, window - k, frameSize));
    // The frame's covariance of the taps, sum over n of window[n - i] *
    // window[n - j], diagonal by diagonal: each entry is the one above-left
    // of it with one sample moved in at the frame's start and one out at its end.
    for (std::size_t d = 0; d < std::size_t(taps); ++d) {
        double v = weight * double(dot(window, window - d, frameSize));
        for (std::size_t i = 0; i + d < std::size_t(taps); ++i) {
            double &c = m_covariance[i * taps + i + d];
            c = kKeep * c + v;
            const std::ptrdiff_t in = -1 - std::ptrdiff_t(i), out = frameSize - 1 - std::ptrdiff_t(i);
            v += weight * (double(window[in]) * window[in - std::ptrdiff_t(d)] - double(window[out]) * window[out - std::ptrdiff_t(d)]);
        }
    }
}

void EchoPath::solve()
{
    // Cholesky's factorisation of the loaded covariance (upper triangle
    // given), then the two triangular solves.
    const std::size_t n = std::size_t(taps);
    double trace = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        trace += m_covariance[i * n + i];
    if (!(trace > 0.0))
        return;
    const double few = double(minFrames) / double(m_frames);
    const double loading = kLoading * std::max(1.0, kEarlyLoading * few * few) * trace / double(n);
    std::vector<double> &l = m_factor; // lower triangle, row-major
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = m_covariance[j * n + i] + (i == j ? loading : 0.0);
            const double *li = &l[i * n];
            const double *lj = &l[j * n];
            for (std::size_t k = 0; k < j; ++k)
                sum -= li[k] * lj[k];
            if (i == j) {
                if (!(sum > 0.0))
                    return; // not positive definite: keep the last filter
                l[i * n + i] = std::sqrt(sum);
            } else {
                l[i * n + j] = sum / l[j * n + j];
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        double sum = m_cross[i];
        for (std::size_t k = 0; k < i; ++k)
            sum -= l[i * n + k] * m_solution[k];
        m_solution[i] = sum / l[i * n + i];
    }
    for (std::size_t i = n; i-- > 0;) {
        double sum = m_solution[i];
        for (std::size_t k = i + 1; k < n; ++k)
            sum -= l[k * n + i] * m_solution[k];
        m_solution[i] = sum / l[i * n + i];
    }
    for (std::size_t k = 0; k < n; ++k)
        m_reversed[n - 1 - k] = float(m_solution[k]);
}
