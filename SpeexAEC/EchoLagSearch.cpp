#include "EchoLagSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A lag is judged over at least this much of both sides (2 s), with the far
// end playing for at least half of it.
constexpr int kMinOverlapBlocks = 2 * EchoLagSearch::sampleRate / EchoLagSearch::blockSize;
constexpr int kMinFarActiveBlocks = kMinOverlapBlocks / 2;
// Looks every half second.
constexpr int kLookEveryFrames = 32;
// The envelopes' correlation at the echo's lag: at least this over the whole
// window and over each half of it, and this much above the best within the
// filters' reach. The echo heard alone comes to 0.9 and more; the user's
// voice against a far end without echo (headphones) has reached 0.5 over
// the window and 0.45 over both halves.
constexpr float kMinStrength = 0.6f;
constexpr float kMinHalfStrength = 0.5f;
constexpr float kMinLead = 0.15f;
// Three looks in a row (a second) agree within this many blocks.
constexpr int kAgreeBlocks = 2;
constexpr int kAgreeingLooks = 3;
// Both sides are tilted up alike before their envelopes are taken, so the
// consonants' onsets weigh as much as the vowels' bulk.
constexpr float kTilt = 0.95f;

float envelope(const std::array<std::int16_t, EchoLagSearch::frameSize> &frame, std::size_t from, float &last)
{
    double energy = 0.0;
    for (std::size_t n = from; n < from + std::size_t(EchoLagSearch::blockSize); ++n) {
        const float x = float(frame[n]);
        const double y = double(x - kTilt * last);
        last = x;
        energy += y * y;
    }
    return float(std::sqrt(energy / EchoLagSearch::blockSize));
}

} // namespace

void EchoLagSearch::add(const std::array<std::int16_t, frameSize> &mic, const std::array<std::int16_t, frameSize> &far, bool farActive)
{
    for (std::size_t at = 0; at < std::size_t(frameSize); at += std::size_t(blockSize)) {
        m_mic.push(envelope(mic, at, m_lastMic));
        m_far.push(envelope(far, at, m_lastFar));
        m_farActive.push(farActive ? 1 : 0);
    }
    ++m_framesSinceLook;
}

void EchoLagSearch::clear()
{
    m_mic.clear();
    m_far.clear();
    m_farActive.clear();
    m_framesSinceLook = 0;
    m_lastFound.reset();
}

std::optional<int> EchoLagSearch::strongestLag(float &strength, float &inReach, float &halves) const
{
    // Microphone block i against far block i + k: k > 0 is the echo ahead of
    // its reference. Each lag over all the blocks both sides hold for it,
    // with the means taken off (from running sums).
    const int n = int(m_mic.size());
    const float *micBlocks = m_mic.data(), *farBlocks = m_far.data();
    const std::uint8_t *active = m_farActive.data();
    std::vector<double> sm(std::size_t(n) + 1, 0.0), smm(sm), sf(sm), sff(sm);
    std::vector<int> sa(std::size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const double m = micBlocks[i], f = farBlocks[i];
        sm[std::size_t(i) + 1] = sm[std::size_t(i)] + m;
        smm[std::size_t(i) + 1] = smm[std::size_t(i)] + m * m;
        sf[std::size_t(i) + 1] = sf[std::size_t(i)] + f;
        sff[std::size_t(i) + 1] = sff[std::size_t(i)] + f * f;
        sa[std::size_t(i) + 1] = sa[std::size_t(i)] + active[i];
    }
    // The correlation at lag k over microphone blocks [from, to).
    const auto correlation = [&](int k, int from, int to) {
        const int count = to - from;
        const float *mic = micBlocks + from;
        const float *far = farBlocks + from + k;
        double cross = 0.0;
        for (int i = 0; i < count; ++i)
            cross += double(mic[i]) * far[i];
        const double mMean = (sm[std::size_t(to)] - sm[std::size_t(from)]) / count;
        const double fMean = (sf[std::size_t(to + k)] - sf[std::size_t(from + k)]) / count;
        const double mVar = (smm[std::size_t(to)] - smm[std::size_t(from)]) - count * mMean * mMean;
        const double fVar = (sff[std::size_t(to + k)] - sff[std::size_t(from + k)]) - count * fMean * fMean;
        if (!(mVar > 0.0) || !(fVar > 0.0))
            return 0.0f;
        return float((cross - count * mMean * fMean) / std::sqrt(mVar * fVar));
    };
    std::optional<int> best;
    strength = 0.0f;
    inReach = 0.0f;
    halves = 0.0f;
    for (int k = -behindBlocks; k <= aheadBlocks; ++k) {
        const int from = std::max(0, -k), to = n - std::max(0, k); // mic blocks [from, to)
        if (to - from < kMinOverlapBlocks || sa[std::size_t(to + k)] - sa[std::size_t(from + k)] < kMinFarActiveBlocks)
            continue;
        const float c = correlation(k, from, to);
        const std::int64_t lagUs = -std::int64_t(k) * blockUs;
        if (lagUs >= reachFromUs && lagUs <= reachToUs)
            inReach = std::max(inReach, c);
        if (c > strength) {
            strength = c;
            best = k;
        }
    }
    if (best) {
        // A voice that happens to follow the far end's rhythm for a while
        // does so over part of the window; the echo, over all of it.
        const int from = std::max(0, -*best), to = n - std::max(0, *best), mid = (from + to) / 2;
        halves = std::min(correlation(*best, from, mid), correlation(*best, mid, to));
    }
    return best;
}

std::optional<std::int64_t> EchoLagSearch::misplacedLagUs()
{
    if (m_framesSinceLook < kLookEveryFrames)
        return std::nullopt;
    m_framesSinceLook = 0;
    float strength = 0.0f, inReach = 0.0f, halves = 0.0f;
    const std::optional<int> k = strongestLag(strength, inReach, halves);
    const std::int64_t lagUs = k ? -std::int64_t(*k) * blockUs : 0;
    if (!k || (lagUs >= reachFromUs && lagUs <= reachToUs) || strength < kMinStrength
        || strength < inReach + kMinLead || halves < kMinHalfStrength) {
        m_lastFound.reset();
        return std::nullopt;
    }
    if (!m_lastFound || std::abs(*m_lastFound - *k) > kAgreeBlocks) {
        m_lastFound = k;
        m_agreeing = 1;
        return std::nullopt;
    }
    m_lastFound = k;
    if (++m_agreeing < kAgreeingLooks)
        return std::nullopt;
    return lagUs;
}
