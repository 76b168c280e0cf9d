#pragma once

#include <cstddef>
#include <cstdint>

// The capture time of a record stream's frames, on the steady clock in µs.
// It runs on the sample clock (frames counted at the stream's rate), so the
// stamps are smooth, and leans toward the capture time the server reports
// for each piece, so it follows a device clock that runs a little off.
//
// A piece can reach us late (the capture thread starved, the server busy) but
// never before it was captured. So a measure later than the clock is mostly
// delay and is followed only over tens of seconds, while an earlier one is
// taken within a fraction of a second. Both are weighed by the audio's
// duration, not by the number of pieces: under load the server hands over
// many small pieces, each as late as the last, and counting pieces would
// carry the stamps away from the audio by hundreds of milliseconds.
class CaptureClock
{
public:
    // The largest error taken into account at once, and the stretch of audio
    // over which an earlier or a later measure is taken in full. Following
    // later measures over 30 s still keeps up with a clock 500 ppm slow.
    static constexpr double maxLeanUs = 20'000;
    static constexpr double followEarlierUs = 250'000;
    static constexpr double followLaterUs = 30'000'000;

    explicit CaptureClock(std::uint32_t sampleRate) : m_usPerFrame(1'000'000.0 / double(sampleRate ? sampleRate : 1)) {}

    bool isRunning() const { return m_running; }
    // The capture time of the next frame.
    double nextFrameUs() const { return m_nextUs; }
    double usPerFrame() const { return m_usPerFrame; }

    // Starts (again) at a measured capture time.
    void restart(double measuredUs)
    {
        m_nextUs = measuredUs;
        m_running = true;
    }
    // `frames` frames arrive whose first one was, by the server's measure,
    // captured at `measuredUs`: lean toward that measure.
    void lean(double measuredUs, std::size_t frames);
    void advance(std::size_t frames) { m_nextUs += double(frames) * m_usPerFrame; }

private:
    double m_usPerFrame;
    double m_nextUs = 0;
    bool m_running = false;
};
