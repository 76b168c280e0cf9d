#include "EchoCanceller.h"

#include <speex/speex_echo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

namespace {

constexpr double kUsPerSample = 1'000'000.0 / EchoCanceller::sampleRate;

std::int64_t samplesToUs(std::size_t n) { return std::int64_t(double(n) * kUsPerSample); }
// How long the microphone waits for the far end, in samples. Without time
// stamps the two arrive together or not at all, so four frames will do. With
// them, the far end's capture path may hand its audio over a good deal later
// than the microphone's (a monitor's buffers, a busy machine); passing the
// microphone through after four frames would then leave the echo in for as
// long as that lag lasts, which can be the whole session.
constexpr std::size_t kUntimedWait = 4 * EchoCanceller::frameSize;
constexpr std::size_t kTimedWait = 32 * EchoCanceller::frameSize;

std::int64_t usToSamples(std::int64_t us) { return std::int64_t(double(us) / kUsPerSample + (us >= 0 ? 0.5 : -0.5)); }

template <typename Frame>
double energyOf(const Frame &frame)
{
    double energy = 0;
    for (std::int16_t s : frame)
        energy += double(s) * double(s);
    return energy;
}

template <typename Frame>
int peakOf(const Frame &frame)
{
    int peak = 0;
    for (std::int16_t s : frame)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

} // namespace

EchoCanceller::EchoCanceller()
{
    m_echoState = speex_echo_state_init(frameSize, filterLength);
    if (!m_echoState)
        throw std::bad_alloc();
    int rate = sampleRate;
    speex_echo_ctl(m_echoState, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
}

EchoCanceller::~EchoCanceller()
{
    speex_echo_state_destroy(m_echoState);
}

void EchoCanceller::appendFar(const std::vector<float> &samples)
{
    for (float x : samples)
        m_farBuf.push_back(toInt16(x));
    if (m_farBuf.size() > maxFarBacklog) {
        const std::size_t excess = m_farBuf.size() - maxFarBacklog;
        m_farBuf.erase(m_farBuf.begin(), m_farBuf.begin() + std::ptrdiff_t(excess));
        m_farStartUs += samplesToUs(excess);
    }
}

void EchoCanceller::feedFar(const std::vector<float> &samples)
{
    m_farTimed = false;
    appendFar(samples);
}

void EchoCanceller::feedFar(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    // The stamp anchors a backlog that starts empty; after that the samples
    // count the time, as holes in the stream arrive filled with silence and
    // stamps carry some jitter.
    if (m_farBuf.empty() || !m_farTimed)
        m_farStartUs = captureTimeUs - samplesToUs(m_farBuf.size());
    m_farTimed = true;
    appendFar(samples);
}

std::vector<float> EchoCanceller::process(const std::vector<float> &samples)
{
    m_micTimed = false;
    for (float x : samples)
        m_micBuf.push_back(toInt16(x));
    return drain();
}

std::vector<float> EchoCanceller::process(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    if (m_micBuf.empty() || !m_micTimed)
        m_micStartUs = captureTimeUs - samplesToUs(m_micBuf.size());
    m_micTimed = true;
    for (float x : samples)
        m_micBuf.push_back(toInt16(x));
    return drain();
}

void EchoCanceller::reset()
{
    m_micBuf.clear();
    m_farBuf.clear();
    m_micTimed = false;
    m_farTimed = false;
    m_stampsApart = false;
    m_repair = false;
    m_lagSearch.clear();
    m_pendingLateUs.reset();
}

bool EchoCanceller::pairedByStamps() const
{
    return m_micTimed && m_farTimed && !m_stampsApart;
}

std::size_t EchoCanceller::timedWait() const
{
    // Stamps found late by the echo: the far end comes that much later still.
    return kTimedWait + std::size_t(std::max<std::int64_t>(0, usToSamples(m_farLateUs)));
}

void EchoCanceller::echoFoundAt(std::int64_t lagUs)
{
    if (m_pendingLateUs)
        return; // found again while waiting for the far end to pause
    constexpr std::int64_t mostEarly = -std::int64_t(EchoLagSearch::behindBlocks) * EchoLagSearch::blockUs;
    constexpr std::int64_t mostLate = std::int64_t(EchoLagSearch::aheadBlocks) * EchoLagSearch::blockUs + foundEchoLagUs;
    // The lag was found on the pairing as it is, which the stamps' leeway
    // may have left some way off the margin it is set to anew.
    const std::int64_t farAhead = m_farStartUs - m_farLateUs - m_micStartUs;
    m_pendingLateUs = std::clamp(m_farLateUs + farAhead - farAheadUs + foundEchoLagUs - lagUs, mostEarly, mostLate);
    m_pendingFrames = 0;
}

void EchoCanceller::pairByEcho()
{
    m_farLateUs = *m_pendingLateUs;
    m_pendingLateUs.reset();
    m_repair = true;
    m_lagSearch.clear();
    // What both filters learnt, and what was measured of them, was learnt
    // on the wrong pairing.
    speex_echo_state_reset(m_echoState);
    m_farActiveFrames = 0;
    m_echoMicEnergy = m_echoResidualEnergy = 0;
    m_unexplainedFrames = 0;
}

void EchoCanceller::alignFarToMic()
{
    if (!pairedByStamps() || m_farBuf.empty())
        return;
    // > 0: the far audio is older than the mic frame
    const std::int64_t farBehind = m_micStartUs - (m_farStartUs - m_farLateUs);
    if (!m_repair && farBehind <= maxFarBehindUs && farBehind >= -maxFarAheadUs)
        return;
    const bool wasRepair = m_repair;
    // What the two sides' audio told of the old pairing no longer holds.
    m_lagSearch.clear();
    m_pendingLateUs.reset();
    m_repair = false;
    // Either way the pairing changes, and the path learnt on the old one is void.
    m_path.restart();
    const std::int64_t shift = farBehind + farAheadUs;
    if (shift > 0 && usToSamples(shift) > std::int64_t(m_farBuf.size() + timedWait())) {
        // The far end's stamps lie further behind the microphone's than the
        // microphone waits for its far end: every far sample would be dropped
        // as too old, and the microphone go through with all its echo. Two
        // clocks that far apart do not tell the pairing; the two sides are
        // paired as they arrive instead, and the filters find the echo's lag.
        m_stampsApart = true;
        return;
    }
    if (shift > 0) {
        const std::size_t drop = std::min<std::size_t>(std::size_t(usToSamples(shift)), m_farBuf.size());
        m_farBuf.erase(m_farBuf.begin(), m_farBuf.begin() + std::ptrdiff_t(drop));
        m_farStartUs += samplesToUs(drop);
        // A pairing found by the echo is set exactly, also where the far end
        // it needs is still to come.
        m_repair = wasRepair && std::int64_t(drop) < usToSamples(shift);
    } else {
        // The microphone frame comes from well before any far audio we
        // hold: nothing was playing then.
        const std::size_t pad = std::min<std::size_t>(std::size_t(usToSamples(-shift)), maxFarBacklog);
        m_farBuf.insert(m_farBuf.begin(), pad, 0);
        m_farStartUs -= samplesToUs(pad);
    }
}

void EchoCanceller::runFrame(std::vector<float> &out, std::size_t farTake)
{
    std::copy_n(m_micBuf.begin(), frameSize, m_micFrame.begin());
    const std::array<std::int16_t, frameSize> heard = m_micFrame;
    m_micBuf.erase(m_micBuf.begin(), m_micBuf.begin() + frameSize);
    m_micStartUs += samplesToUs(frameSize);
    m_farFrame.fill(0);
    std::copy_n(m_farBuf.begin(), farTake, m_farFrame.begin());
    m_farBuf.erase(m_farBuf.begin(), m_farBuf.begin() + std::ptrdiff_t(farTake));
    m_farStartUs += samplesToUs(farTake);
    // The learnt path's echo comes off first; the adaptive filter takes
    // what is left (the echo's later tail, and all of it while the path is
    // still being learnt).
    std::array<float, frameSize> echo;
    m_path.predict(m_farFrame, echo);
    for (std::size_t i = 0; i < std::size_t(frameSize); ++i)
        m_micFrame[i] = std::int16_t(std::clamp(std::lround(float(heard[i]) - echo[i]), -32768L, 32767L));
    speex_echo_cancellation(m_echoState, m_micFrame.data(), m_farFrame.data(), m_outFrame.data());

    const double farEnergy = energyOf(m_farFrame);
    const double micEnergy = energyOf(heard);
    const double residualEnergy = energyOf(m_outFrame);

    if (farEnergy / frameSize >= farActiveRms * farActiveRms) {
        m_farQuietFrames = 0;
        if (m_farActiveFrames < convergenceFrames)
            ++m_farActiveFrames;
    } else if (m_farQuietFrames <= farHangoverFrames) {
        ++m_farQuietFrames;
    }
    const bool farActive = m_farQuietFrames <= farHangoverFrames && m_farActiveFrames > 0;
    const bool learnt = m_farActiveFrames >= convergenceFrames;
    const bool byStamps = pairedByStamps();
    if (byStamps)
        m_lagSearch.add(heard, m_farFrame, farActive);

    m_farPeaks[m_farPeakAt] = peakOf(m_farFrame);
    m_farPeakAt = (m_farPeakAt + 1) % m_farPeaks.size();
    const int recentFarPeak = *std::max_element(m_farPeaks.begin(), m_farPeaks.end());
    const bool louderThanEcho = double(peakOf(heard)) > nearTalkPeakRatio * double(recentFarPeak);
    const bool filterProven = learnt && m_echoMicEnergy > 0 && m_echoResidualEnergy <= learntEchoShare * m_echoMicEnergy;
    // More left than the microphone heard is the filter's own error, not the user.
    const bool unexplained = filterProven && residualEnergy / frameSize >= nearTalkMinRms * nearTalkMinRms
        && residualEnergy <= micEnergy && residualEnergy >= nearTalkMinResidualShare * micEnergy
        && residualEnergy * m_echoMicEnergy >= nearTalkResidualFactor * m_echoResidualEnergy * micEnergy;
    // A lone frame is the filter's error as an echo sets in; the user lasts.
    m_unexplainedFrames = unexplained ? m_unexplainedFrames + 1 : 0;
    if (louderThanEcho || m_unexplainedFrames >= unexplainedFramesForNearTalk)
        m_nearTalkFrames = nearTalkHangoverFrames;
    else if (m_nearTalkFrames > 0)
        --m_nearTalkFrames;
    const bool nearTalk = m_nearTalkFrames > 0;
    m_path.observe(heard, farActive, !nearTalk);
    if (farActive && learnt && !nearTalk && micEnergy / frameSize >= nearTalkMinRms * nearTalkMinRms) {
        // About two seconds of memory.
        constexpr double keep = 0.99;
        m_echoMicEnergy = keep * m_echoMicEnergy + (1 - keep) * micEnergy;
        m_echoResidualEnergy = keep * m_echoResidualEnergy + (1 - keep) * residualEnergy;
    }

    if (m_path.placements() != m_pathPlacement) {
        m_pathPlacement = m_path.placements();
        m_echoPathMicEnergy = m_echoPathEnergy = m_echoFilterEnergy = 0;
    }
    if (farActive && !nearTalk && m_path.ready() && micEnergy / frameSize >= nearTalkMinRms * nearTalkMinRms) {
        // What each stage leaves of the echo alone, over the last second or so.
        constexpr double keep = 0.98;
        m_echoPathMicEnergy = keep * m_echoPathMicEnergy + (1 - keep) * micEnergy;
        m_echoPathEnergy = keep * m_echoPathEnergy + (1 - keep) * energyOf(m_micFrame);
        m_echoFilterEnergy = keep * m_echoFilterEnergy + (1 - keep) * residualEnergy;
    }
    // The learnt path alone leaves the user's voice as it was; the adaptive
    // filter after it takes off the echo the path misses (its later tail, a
    // path that drifts with the two clocks), but learns from the user's voice
    // as well and shifts the phase of its low notes. So over the far end the
    // path alone is heard when it takes the echo down far enough by itself,
    // or the filter after it takes off little more; and before the echo has
    // been heard alone (since the path's window was last placed), as the
    // path is learnt sooner than the filter. Before the filter has had the
    // far end long enough to converge, its output colours the user's voice
    // far more than it takes off the echo: the microphone less what the path
    // has learnt so far (all of the echo while it has learnt nothing) is
    // then the user's voice with the least harm done.
    const bool pathAlone = !learnt
        || (m_path.ready()
            && (m_echoPathMicEnergy == 0 || m_echoPathEnergy <= pathAloneShare * m_echoPathMicEnergy
                || m_echoPathEnergy <= pathAloneLeeway * m_echoFilterEnergy));

    if (farActive && !nearTalk) {
        // Only the far end: nothing of the user's to keep. Before the filter
        // has learnt the path its output is mostly that far end; after, what
        // is left is garbled echo.
        m_outFrame.fill(0);
    } else if (!farActive) {
        // No echo to cancel: the user's speech as the microphone heard it,
        // without the filter's own colouring.
        m_outFrame = heard;
    } else if (pathAlone) {
        // The user over the far end: the microphone less the learnt echo,
        // sample for sample in step with it.
        m_outFrame = m_micFrame;
    }
    // Else the user over the far end, with the adaptive filter's output as
    // it is. (No residual suppression anywhere: it bites into the user's
    // words, and its frame of latency would repeat or drop a frame at each
    // change of path.)
    m_lastFrames.push_back({float(std::sqrt(micEnergy / frameSize)), float(std::sqrt(farEnergy / frameSize)), farActive, nearTalk});
    for (std::int16_t s : m_outFrame)
        out.push_back(float(s) / 32768.0f);
    if (byStamps) {
        if (const std::optional<std::int64_t> lag = m_lagSearch.misplacedLagUs())
            echoFoundAt(*lag);
        if (m_pendingLateUs && (!farActive || ++m_pendingFrames >= maxPairingDeferFrames))
            pairByEcho();
    }
}

std::vector<float> EchoCanceller::drain()
{
    m_lastFrames.clear();
    std::vector<float> out;
    while (m_micBuf.size() >= std::size_t(frameSize)) {
        alignFarToMic();
        if (m_farBuf.size() >= std::size_t(frameSize)) {
            runFrame(out, frameSize);
            continue;
        }
        // The far end is short. Wait a little for it (it may just be late),
        // but not without bound: then a partial far frame is padded with
        // silence, and with no far audio at all the microphone passes
        // through, so the backlog stays bounded.
        if (m_micBuf.size() < (pairedByStamps() ? timedWait() : kUntimedWait))
            break;
        if (!m_farBuf.empty()) {
            runFrame(out, m_farBuf.size());
            continue;
        }
        while (m_micBuf.size() >= std::size_t(frameSize)) {
            double micEnergy = 0;
            for (int i = 0; i < frameSize; ++i) {
                const double s = m_micBuf[std::size_t(i)];
                m_micFrame[std::size_t(i)] = m_micBuf[std::size_t(i)];
                micEnergy += s * s;
                out.push_back(float(s) / 32768.0f);
            }
            if (pairedByStamps()) {
                m_farFrame.fill(0);
                m_lagSearch.add(m_micFrame, m_farFrame, false);
            }
            m_lastFrames.push_back({float(std::sqrt(micEnergy / frameSize)), 0.0f, false, false});
            m_micBuf.erase(m_micBuf.begin(), m_micBuf.begin() + frameSize);
            m_micStartUs += samplesToUs(frameSize);
        }
        break;
    }
    return out;
}
