#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Short clicks played on the test server's outputs, each with the time the
// server plays it (on the steady clock, µs, as capture stamps are), read
// from the playback stream's own clock while it plays.
class ClickPlayer
{
public:
    ClickPlayer();
    ~ClickPlayer();
    ClickPlayer(const ClickPlayer &) = delete;
    ClickPlayer &operator=(const ClickPlayer &) = delete;

    bool connected() const;
    // Plays a track `seconds` long on `sink` with a click `clicksAt` seconds
    // into it; returns the track's number, or -1.
    int play(const char *sink, const std::vector<double> &clicksAt, double seconds);
    // Waits (bounded) until every track has played to its end.
    bool waitUntilPlayed();
    // When each click of `track` was played.
    std::vector<double> playTimesUs(int track) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Where each click begins in a 16 kHz stream of stamped pieces: the time of
// the first loud sample after a quarter second without one, by the pieces' stamps.
struct StampedStream
{
    std::vector<float> samples;
    std::vector<std::pair<std::size_t, std::int64_t>> stamps; // (first sample, its stamp)
    std::vector<double> arrivals;                              // when each piece came, steady µs
    void add(const std::vector<float> &piece, std::int64_t stampUs);
    std::vector<double> clickTimesUs() const;
    float peak() const;
    // When the piece holding the sample stamped `stampUs` came.
    double arrivalOfUs(double stampUs) const;
};
