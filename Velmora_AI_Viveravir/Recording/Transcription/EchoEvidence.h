#pragma once

#include "Recording/State/RecordingServices.h"

#include <QtGlobal>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// What the echo canceller saw of the microphone, frame by frame on the
// session's clock, so that a line of the user's can be judged on the signal
// as well as on its words: garbled echo shares few words with the other
// side's lines, but its loudness still follows the far end's.
//
// The capture's worker records; the main thread judges. Thread-safe.
class EchoEvidence
{
public:
    static constexpr int frameMs = EchoFrame::samples * 1000 / 16000;
    // How much is kept: lines are judged soon after they are spoken.
    static constexpr int keptMs = 120'000;
    // A span is judged only when the far end played over at least this
    // share of it: the user speaking alone is never held as echo.
    static constexpr double minFarActiveShare = 0.5;
    // Echo when the microphone's loudness follows the far end's this closely
    // (correlation of the two log envelopes at the best lag up to the
    // filter's reach). The user's own voice, alone or over the far end,
    // follows its own course.
    static constexpr double echoEnvelopeCorrelation = 0.7;
    static constexpr int maxLagFrames = 13;

    // `elapsedMs`: the session's clock; the last frame recorded ends "now".
    explicit EchoEvidence(std::function<int()> elapsedMs);

    void record(const std::vector<EchoFrame> &frames);
    void clear();

    // Whether [startMs, endMs] of the microphone was the far end's echo
    // rather than the user. False when too little is known to tell.
    bool isEcho(qint64 startMs, qint64 endMs) const;

    // The same over frames, the first one starting at the span's start.
    static bool isEcho(const std::vector<EchoFrame> &frames);

private:
    struct Dated
    {
        int endMs;
        EchoFrame frame;
    };
    std::function<int()> m_elapsedMs;
    mutable std::mutex m_lock;
    std::deque<Dated> m_frames;
};
