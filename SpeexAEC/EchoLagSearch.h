#pragma once

#include "SlidingWindow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// Finds the echo's lag behind its far-end reference from the audio itself,
// where the pairing puts it out of the echo filters' reach: a capture path
// that hands the far end over late and stamps it as captured then puts the
// echo in the microphone up to a second ahead of its reference, which no
// causal filter can cancel. The two sides' envelopes (64-sample blocks) are
// correlated over the last seconds at lags from the echo well ahead of its
// reference to well behind it; a peak that stands out clearly, outside the
// reach, and found again at the next two looks is the echo's lag. The user's
// voice and a far end with no echo (headphones) share no envelope with the
// far end, so they leave no such peak.
//
// Not thread-safe: one thread at a time.
class EchoLagSearch final
{
public:
    static constexpr int frameSize = 256;
    static constexpr int blockSize = 64;
    static constexpr int sampleRate = 16000;
    static constexpr std::int64_t blockUs = std::int64_t(blockSize) * 1'000'000 / sampleRate;
    // Lags searched: the echo up to this far ahead of its reference, or
    // behind it.
    static constexpr int aheadBlocks = 1'200'000 / blockUs;
    static constexpr int behindBlocks = 800'000 / blockUs;
    // The lags the filters reach (the echo 0 to 200 ms behind its
    // reference), with a block's slack either side for the envelope's coarseness.
    static constexpr std::int64_t reachFromUs = -blockUs * 4;
    static constexpr std::int64_t reachToUs = 200'000 + blockUs * 4;

    // One frame of microphone audio and the far end paired with it; `farActive`
    // as the canceller judged it.
    void add(const std::array<std::int16_t, frameSize> &mic, const std::array<std::int16_t, frameSize> &far, bool farActive);
    // The echo's lag behind its reference (negative: ahead of it), in µs,
    // when it has been found out of the filters' reach; nothing otherwise.
    // Looks only now and then; the caller pairs the sides anew and clear()s.
    std::optional<std::int64_t> misplacedLagUs();
    // The pairing changed: what was heard no longer tells the lag.
    void clear();

private:
    // Seconds of envelope kept: the window the lag is judged over, plus the lags.
    static constexpr std::size_t historyBlocks = 8 * sampleRate / blockSize;

    std::optional<int> strongestLag(float &strength, float &inReach, float &halves) const;

    SlidingWindow<float> m_mic{historyBlocks}; // envelopes, oldest first
    SlidingWindow<float> m_far{historyBlocks};
    SlidingWindow<std::uint8_t> m_farActive{historyBlocks};
    float m_lastMic = 0.0f; // the last sample of each side, for the tilt
    float m_lastFar = 0.0f;
    int m_framesSinceLook = 0;
    std::optional<int> m_lastFound; // the lag (blocks, far after mic) the last look found out of reach
    int m_agreeing = 0;             // looks in a row that found it there
};
