/*
 * Dates the echo canceller's frames as they arrive and later judges a stretch of time by whether
 * the microphone's loudness follows the far end's. record() appends under the lock and drops what
 * is too old; the timed isEcho() copies the matching frames out under the same lock and passes
 * them to the static isEcho(), which needs no shared state.
 */
#include "Recording/Transcription/EchoEvidence.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames quieter than this on both sides say nothing about the envelope.
constexpr float quietRms = 30.0f;
constexpr int minFrames = 12;

double pearson(const std::vector<double> &a, const std::vector<double> &b)
{
    const std::size_t n = a.size();
    if (n < std::size_t(minFrames))
        return 0;
    // Both vectors must be of equal length, since b is indexed by a's size.
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(n);
    mb /= double(n);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A side that stays at one level has no variance; it scores 0 instead of dividing by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double logLevel(float rms) { return std::log10(double(std::max(rms, quietRms))); }

} // namespace

EchoEvidence::EchoEvidence(std::function<int()> elapsedMs)
    : m_elapsedMs(std::move(elapsedMs))
{
}

void EchoEvidence::record(const std::vector<EchoFrame> &frames)
{
    if (frames.empty())
        return;
    const int now = m_elapsedMs ? m_elapsedMs() : 0;
    std::lock_guard guard(m_lock);
    // Counted back from the newest: of three frames, the first ends at now - 2 * frameMs and the
    // last at now.
    for (std::size_t i = 0; i < frames.size(); ++i)
        m_frames.push_back({now - int(frames.size() - 1 - i) * frameMs, frames[i]});
    while (!m_frames.empty() && m_frames.front().endMs < now - keptMs)
        m_frames.pop_front();
}

void EchoEvidence::clear()
{
    std::lock_guard guard(m_lock);
    m_frames.clear();
}

bool EchoEvidence::isEcho(qint64 startMs, qint64 endMs) const
{
    std::vector<EchoFrame> span;
    {
        std::lock_guard guard(m_lock);
        for (const Dated &d : m_frames) {
            // The lag's frames before the span come along, so the correlation can reach back.
            if (d.endMs > startMs - maxLagFrames * frameMs && d.endMs - frameMs < endMs)
                span.push_back(d.frame);
        }
    }
    return isEcho(span);
}

bool EchoEvidence::isEcho(const std::vector<EchoFrame> &frames)
{
    // 12 frames to correlate plus 13 of lead-in: fewer than 25 gives no verdict.
    if (frames.size() < std::size_t(minFrames + maxLagFrames))
        return false;
    // The span itself starts after the lag's lead-in.
    const std::size_t from = std::size_t(maxLagFrames);
    const std::size_t n = frames.size() - from;
    std::size_t farActive = 0;
    for (std::size_t i = from; i < frames.size(); ++i)
        farActive += frames[i].farActive ? 1 : 0;
    if (double(farActive) < minFarActiveShare * double(n))
        return false;
    // The echo lags the far end by the room's path: the best lag counts.
    std::vector<double> mic;
    mic.reserve(n);
    for (std::size_t i = from; i < frames.size(); ++i)
        mic.push_back(logLevel(frames[i].micRms));
    double best = 0;
    std::vector<double> far(n);
    for (int lag = 0; lag <= maxLagFrames; ++lag) {
        // `from` equals the largest lag, so the index never drops below 0.
        for (std::size_t i = 0; i < n; ++i)
            far[i] = logLevel(frames[from + i - std::size_t(lag)].farRms);
        best = std::max(best, pearson(mic, far));
    }
    return best >= echoEnvelopeCorrelation;
}
