#pragma once

#include "EchoLagSearch.h"
#include "EchoPath.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

struct SpeexEchoState_;

// Removes the computer's own audio (the far end) from the 16 kHz microphone
// stream: the echo of a path learnt from the two sides' correlations comes
// off first (EchoPath), then speexdsp's adaptive echo canceller takes the
// rest. Microphone and far end are paired frame by frame; when both are given capture time stamps,
// they are first lined up by time, so a delay between the two capture paths
// does not eat into the echo filter's 200 ms.
//
// Not thread-safe: one thread at a time.
class EchoCanceller final
{
public:
    static constexpr int frameSize = 256;
    static constexpr int filterLength = 3200;
    static constexpr int sampleRate = 16000;
    // The far end waits at most this long for microphone frames; older
    // samples are dropped (their echo could not be matched any more).
    static constexpr std::size_t maxFarBacklog = 16000;
    // The far frame paired with a microphone frame is taken this much later
    // than the microphone frame, so that an error in the time stamps cannot
    // put the echo ahead of its reference (which no filter can cancel); the
    // echo may then lag by up to the filter length less this margin.
    static constexpr std::int64_t farAheadUs = 40'000;
    // The pairing is moved only when it leaves this window (far end from 10 ms
    // older to 150 ms newer than the microphone frame): moving it makes the
    // filter learn the path again, so stamp jitter must not trigger it.
    static constexpr std::int64_t maxFarBehindUs = 10'000;
    static constexpr std::int64_t maxFarAheadUs = 150'000;
    // Where the two sides' audio shows the echo out of the filters' reach
    // (a capture path that stamps the far end as late as it hands it over),
    // the far end's stamps are taken as off by what puts the echo this far
    // behind its reference, and the sides paired anew.
    static constexpr std::int64_t foundEchoLagUs = farAheadUs + 20'000;
    // The new pairing is taken up once the far end pauses, so the filters
    // learn the path anew from the start of a turn rather than from a tail;
    // after this long (frames) without a pause, at once.
    static constexpr int maxPairingDeferFrames = 2 * sampleRate / frameSize;

    // A far frame at or above this RMS (int16 units, about -50 dBFS) counts as
    // the far end playing; its echo outlasts it by the filter's tail, so it
    // counts as playing for that long after.
    static constexpr double farActiveRms = 100.0;
    static constexpr int farHangoverFrames = filterLength / frameSize + 4;
    // Frames of far-end audio the filter needs before its output can be
    // trusted (two seconds left fragments of the second turn): until then
    // only the peak rule below tells the user's speech over the far end from
    // the echo.
    static constexpr int convergenceFrames = 4 * sampleRate / frameSize;
    // The user talks over the far end when the microphone's peak exceeds
    // this share of the far end's recent peak: an echo path that loses at
    // least 6 dB stays below it. The verdict holds this many frames longer,
    // so speech is not chopped between syllables.
    static constexpr double nearTalkPeakRatio = 0.5;
    static constexpr int nearTalkHangoverFrames = 20;
    // A user quieter than the far end's echo slips under the peak rule; once
    // the filter is seen to take at least 10 dB off the echo alone, a frame
    // whose filtered output keeps this many times the echo's share of the
    // microphone's energy (above a floor) is the user too. Where the filter
    // does worse, the rule stays off: it could not tell the two apart.
    static constexpr double learntEchoShare = 0.1;
    static constexpr double nearTalkResidualFactor = 8.0;
    // However deep the filter cuts the echo alone, what it leaves while the
    // far end plays on and the user does not is seldom under a twentieth of
    // the microphone (the filter's learning lags the path, and the path is
    // learnt while the user talks): less than that left is the echo.
    static constexpr double nearTalkMinResidualShare = 0.05;
    // The user over the far end is heard through the learnt path alone
    // while it leaves at most this share of the echo (30 dB down), or the
    // adaptive filter after it takes off no more than half of what it
    // leaves (3 dB).
    static constexpr double pathAloneShare = 0.001;
    static constexpr double pathAloneLeeway = 2.0;
    static constexpr double nearTalkMinRms = 100.0;
    static constexpr int unexplainedFramesForNearTalk = 2;

    // What the canceller saw of one microphone frame (RMS in int16 units).
    // Where the far end played and the user did not talk, the output is
    // silence: residual echo would reach the recogniser as garbled words of
    // the user's and hide the end of the user's phrase under the other turn.
    struct FrameActivity
    {
        float micRms = 0; // as the microphone heard it
        float farRms = 0; // the far end paired with it
        bool farActive = false;
        bool nearTalk = false; // the user's own voice, by the rules above
    };

    // Throws std::bad_alloc when speexdsp cannot make its states.
    EchoCanceller();
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller &) = delete;
    EchoCanceller &operator=(const EchoCanceller &) = delete;

    // Far-end (system audio) samples, 16 kHz mono, in arrival order.
    void feedFar(const std::vector<float> &samples);
    // The same with the capture time of the first sample (steady clock, µs).
    void feedFar(const std::vector<float> &samples, std::int64_t captureTimeUs);

    // Microphone samples, 16 kHz mono. Returns whole 256-sample frames of
    // cleaned audio, possibly none, possibly more than given.
    std::vector<float> process(const std::vector<float> &samples);
    std::vector<float> process(const std::vector<float> &samples, std::int64_t captureTimeUs);
    // The frames of microphone samples given earlier that can be cleaned now
    // (the far end they waited for has come), possibly none.
    std::vector<float> processReady() { return drain(); }

    // Empties both backlogs; the filter keeps what it has learnt.
    void reset();

    // One entry per frame the last process() call returned, in order.
    const std::vector<FrameActivity> &lastFrames() const { return m_lastFrames; }

    std::size_t micBacklog() const { return m_micBuf.size(); }
    // How late the far end's stamps were found to be, by its echo (µs; 0
    // until found, negative for stamps early).
    std::int64_t farStampsLateUs() const { return m_farLateUs; }
    std::size_t farBacklog() const { return m_farBuf.size(); }

    static std::int16_t toInt16(float x)
    {
        if (!(x < 1.0f))
            return 32767; // also not-a-number
        if (x < -1.0f)
            x = -1.0f;
        return static_cast<std::int16_t>(x * 32767.0f);
    }

private:
    void appendFar(const std::vector<float> &samples);
    void alignFarToMic();
    // Both sides carry capture stamps close enough to pair frames by them.
    bool pairedByStamps() const;
    std::size_t timedWait() const;
    void echoFoundAt(std::int64_t lagUs);
    void pairByEcho();
    void runFrame(std::vector<float> &out, std::size_t farTake);
    std::vector<float> drain();

    SpeexEchoState_ *m_echoState = nullptr;
    EchoPath m_path;
    std::array<std::int16_t, frameSize> m_micFrame{};
    std::array<std::int16_t, frameSize> m_farFrame{};
    std::array<std::int16_t, frameSize> m_outFrame{};
    std::deque<std::int16_t> m_micBuf;
    std::deque<std::int16_t> m_farBuf;

    // Capture time of the first sample of each backlog, when known.
    bool m_micTimed = false;
    bool m_farTimed = false;
    bool m_stampsApart = false; // the stamps cannot pair the two sides: paired as they arrive
    std::int64_t m_micStartUs = 0;
    std::int64_t m_farStartUs = 0;
    EchoLagSearch m_lagSearch;
    std::int64_t m_farLateUs = 0; // taken off the far end's stamps
    bool m_repair = false;        // pair the two sides anew by their stamps
    std::optional<std::int64_t> m_pendingLateUs; // found, waiting for the far end to pause
    int m_pendingFrames = 0;

    std::array<int, farHangoverFrames> m_farPeaks{}; // per frame, over the echo's reach
    std::size_t m_farPeakAt = 0;
    int m_nearTalkFrames = 0;
    // Running energies of the microphone and the filter's output over
    // frames judged the echo alone: how much of the echo the filter leaves.
    double m_echoMicEnergy = 0;
    double m_echoResidualEnergy = 0;
    int m_unexplainedFrames = 0;
    // The same for what the learnt path alone leaves, and what the adaptive
    // filter after it leaves, over frames of the echo alone.
    double m_echoPathMicEnergy = 0;
    double m_echoPathEnergy = 0;
    double m_echoFilterEnergy = 0;
    int m_pathPlacement = 0; // the path's placement the three above measure
    int m_farActiveFrames = 0; // counts up to convergenceFrames, never reset
    int m_farQuietFrames = farHangoverFrames + 1;
    std::vector<FrameActivity> m_lastFrames;
};
