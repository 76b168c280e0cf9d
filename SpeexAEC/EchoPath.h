#pragma once

#include "FourierTransform.h"

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// The echo's path from the far end to the microphone as a short linear
// filter around its strongest lag, solved from the two sides' correlations
// over the last seconds of far-end audio (the filter that best explains the
// microphone by the far end) instead of following each frame's error. The
// user's own voice has nothing in common with the far end, so it averages out
// of those correlations: the estimate holds, and goes on learning, while the
// user talks over the far end, where an adaptive filter either drifts onto
// the user's voice or has to stop learning.
//
// Not thread-safe: one thread at a time.
class EchoPath final
{
public:
    static constexpr int frameSize = 256;
    // Lags searched for the strongest one (the echo filter's reach).
    static constexpr int reach = 3200;
    // The filter's length, starting this many taps before the strongest lag:
    // the direct sound and the first reflections; the later tail is left to
    // the adaptive filter after this stage.
    static constexpr int taps = 256;
    static constexpr int lead = 32;
    // Far-end audio the correlations average over (a time constant, in
    // frames of far-end activity): long enough for the user's voice to
    // average out, short enough to follow a path that changes.
    static constexpr int memoryFrames = 8 * 16000 / frameSize;
    // Far-end frames learnt from (since the filter's window last moved)
    // before the estimate is used: an eighth of a second. The user often
    // talks over the far end's first words, before any echo has been heard
    // alone; a rough estimate held back from what little is known (see
    // solve()) already takes most of the echo off there.
    static constexpr int minFrames = 8;

    EchoPath();

    // The echo of one far-end frame (its samples also go into the history
    // the next frames' echo is made of), in int16 units.
    void predict(const std::array<std::int16_t, frameSize> &far, std::array<float, frameSize> &echo);
    // The microphone frame that goes with the far frame last given to
    // predict(); with `learn`, one more frame of evidence for the path (only
    // while the far end or its echo plays, so the memory lasts through
    // silence). Frames without `echoAlone` (the user talking, as far as the
    // caller can tell) weigh little where the window is placed.
    void observe(const std::array<std::int16_t, frameSize> &mic, bool learn, bool echoAlone = true);
    // The far end and the microphone are paired anew: the path learnt no
    // longer holds.
    void restart();

    bool ready() const { return m_frames >= minFrames; }
    // The first tap's lag, in samples.
    int windowStart() const { return m_start; }
    // Counts the times the window was placed anew (or the path restarted):
    // what was measured of the path before no longer holds.
    int placements() const { return m_placements; }

    // Microphone frames kept to learn from again when the window is placed
    // (as many as its first placement is searched from).
    static constexpr int replayFrames = 32;

private:
    void moveWindow(int start, bool replay);
    // One frame more for the search, and the lags' strengths from all so far.
    void correlate(const std::array<float, frameSize> &mic, const float *frame, double weight);
    void weighLags();
    void learnFrame(const float *mic, const float *frame, double weight);
    void solve();

    static constexpr int history = reach + taps + frameSize * (1 + replayFrames);
    std::vector<float> m_far;    // the far end's last `history` samples, oldest first
    std::vector<float> m_tilted; // the same, tilted up as observe() says
    float m_lastMic = 0.0f;
    std::array<float, frameSize> m_echo{}; // the last frame's echo, as predicted
    // Where the path is: the microphone × far end cross-spectrum over the
    // lags 0 .. reach, and from it (whitened) each lag's strength.
    FourierTransform m_transform;
    std::vector<std::complex<double>> m_crossSpectrum; // bins 0 .. size / 2
    std::vector<std::complex<double>> m_work;
    std::vector<double> m_search;
    std::vector<double> m_cross;      // microphone × far end over the window's lags
    std::vector<double> m_covariance; // far end × far end over the window's lags, taps × taps
    std::vector<double> m_factor;     // the solver's work space, taps × taps
    std::vector<double> m_solution;
    std::vector<float> m_reversed; // the taps, last (lag m_start + taps - 1) first
    int m_start = 0;
    int m_frames = 0;
    int m_searchFrames = 0;
    int m_placements = 0;
    struct Past
    {
        std::array<float, frameSize> mic; // tilted
        double weight = 0.0;              // 0: not learnt from
    };
    std::vector<Past> m_past; // ring, one per frame observed
    std::size_t m_pastAt = 0; // the next to write
};
