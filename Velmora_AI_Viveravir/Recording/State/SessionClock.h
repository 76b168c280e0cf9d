#pragma once

#include <QDateTime>

#include <atomic>
#include <limits>
#include <optional>

class RecordingClock;

// The session's clock (milliseconds since the recording began) for readers
// off the main thread: the capture worker dates the audio it hands the pause
// detectors. The main thread sets the start as the session's fields change;
// a reader sees the start whole, never half written. Reads the injected
// clock, whose now() is safe to call from any thread.
class SessionClock
{
public:
    explicit SessionClock(const RecordingClock &clock) : m_clock(clock) {}

    // On the main thread; none: no session, and the clock reads 0.
    void setStart(const std::optional<QDateTime> &start);
    // On any thread.
    int elapsedMs() const;

private:
    static constexpr qint64 noStart = std::numeric_limits<qint64>::min();
    const RecordingClock &m_clock;
    std::atomic<qint64> m_startMs{noStart}; // since the epoch
};
