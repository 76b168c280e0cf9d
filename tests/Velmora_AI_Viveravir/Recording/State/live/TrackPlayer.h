#pragma once

#include <memory>
#include <vector>

// Plays tracks on the test sound server's outputs from one moment on: each
// track's stream is connected paused, filled, and all are started together,
// so the tracks keep their own timing against each other however busy the
// machine is. (Two player programs started one after the other can start
// hundreds of milliseconds apart; an echo baked into one track then reaches
// the microphone before the other track plays what it echoes.)
class TrackPlayer
{
public:
    TrackPlayer();
    ~TrackPlayer();
    TrackPlayer(const TrackPlayer &) = delete;
    TrackPlayer &operator=(const TrackPlayer &) = delete;

    bool connected() const;
    // Queues 16 kHz mono `samples` for `sink`; false when its stream could not be made.
    bool add(const char *sink, std::vector<float> samples);
    // Starts every queued track at once.
    bool start();
    // Whether every track has been played to its end.
    bool finished() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
