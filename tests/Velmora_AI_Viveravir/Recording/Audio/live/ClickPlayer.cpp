#include "ClickPlayer.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr std::uint32_t kRate = 48000;

double steadyUs()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

} // namespace

struct ClickPlayer::Impl
{
    struct Track
    {
        pa_stream *stream = nullptr;
        std::vector<double> clicksUs;       // into the track
        double lengthUs = 0;
        std::vector<double> playStartEstimates; // steady time the track's start played, one per reading
    };
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    std::vector<Track> tracks;

    ~Impl()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        for (Track &t : tracks) {
            pa_stream_disconnect(t.stream);
            pa_stream_unref(t.stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }
};

ClickPlayer::ClickPlayer() : d(std::make_unique<Impl>())
{
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop || pa_threaded_mainloop_start(d->loop) < 0)
        return;
    pa_threaded_mainloop_lock(d->loop);
    d->context = pa_context_new(pa_threaded_mainloop_get_api(d->loop), "click player");
    pa_context_set_state_callback(d->context, [](pa_context *, void *l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0); }, d->loop);
    if (pa_context_connect(d->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(d->context)) && pa_context_get_state(d->context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(d->loop);
    }
    pa_threaded_mainloop_unlock(d->loop);
}

ClickPlayer::~ClickPlayer() = default;

bool ClickPlayer::connected() const
{
    return d->context && pa_context_get_state(d->context) == PA_CONTEXT_READY;
}

int ClickPlayer::play(const char *sink, const std::vector<double> &clicksAt, double seconds)
{
    if (!connected() || clicksAt.empty())
        return -1;
    pa_threaded_mainloop_lock(d->loop);
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
    pa_stream *s = pa_stream_new(d->context, "clicks", &spec, nullptr);
    pa_stream_set_state_callback(s, [](pa_stream *, void *l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0); }, d->loop);
    // Default buffering, as a media player's.
    const auto flags = pa_stream_flags_t(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    if (pa_stream_connect_playback(s, sink, nullptr, flags, nullptr, nullptr) == 0) {
        while (pa_stream_get_state(s) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait(d->loop);
    }
    if (pa_stream_get_state(s) != PA_STREAM_READY) {
        pa_stream_unref(s);
        pa_threaded_mainloop_unlock(d->loop);
        return -1;
    }
    Impl::Track track;
    track.stream = s;
    track.lengthUs = seconds * 1e6;
    std::vector<float> samples(std::size_t(seconds * kRate), 0.0f);
    for (const double at : clicksAt) {
        // 10 ms of a 1 kHz square wave.
        const std::size_t from = std::size_t(at * kRate);
        for (std::size_t i = 0; i < kRate / 100 && from + i < samples.size(); ++i)
            samples[from + i] = (i / (kRate / 2000)) % 2 ? 0.7f : -0.7f;
        track.clicksUs.push_back(at * 1e6);
    }
    pa_stream_write(s, samples.data(), samples.size() * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
    d->tracks.push_back(std::move(track));
    pa_threaded_mainloop_unlock(d->loop);
    return int(d->tracks.size()) - 1;
}

bool ClickPlayer::waitUntilPlayed()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        bool done = true;
        pa_threaded_mainloop_lock(d->loop);
        for (Impl::Track &t : d->tracks) {
            pa_usec_t played = 0;
            // The stream's clock says which of its samples the output plays now.
            if (pa_stream_get_time(t.stream, &played) == 0 && played > 0 && double(played) < t.lengthUs)
                t.playStartEstimates.push_back(steadyUs() - double(played));
            // Its last click played a while ago (at its very end the
            // clock stops short of the length, by what the output holds).
            done = done && double(played) >= t.clicksUs.back() + 300'000;
        }
        pa_threaded_mainloop_unlock(d->loop);
        if (done)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<double> ClickPlayer::playTimesUs(int track) const
{
    if (track < 0 || std::size_t(track) >= d->tracks.size() || d->tracks[std::size_t(track)].playStartEstimates.empty())
        return {};
    const Impl::Track &t = d->tracks[std::size_t(track)];
    std::vector<double> starts = t.playStartEstimates;
    std::nth_element(starts.begin(), starts.begin() + std::ptrdiff_t(starts.size() / 2), starts.end());
    const double start = starts[starts.size() / 2];
    std::vector<double> times;
    for (const double at : t.clicksUs)
        times.push_back(start + at);
    return times;
}

void StampedStream::add(const std::vector<float> &piece, std::int64_t stampUs)
{
    stamps.emplace_back(samples.size(), stampUs);
    arrivals.push_back(steadyUs());
    samples.insert(samples.end(), piece.begin(), piece.end());
}

std::vector<double> StampedStream::clickTimesUs() const
{
    constexpr std::size_t rate = 16000, quietBefore = rate / 4;
    std::vector<double> times;
    std::size_t quiet = quietBefore;
    std::size_t piece = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        while (piece + 1 < stamps.size() && stamps[piece + 1].first <= i)
            ++piece;
        if (std::fabs(samples[i]) <= 0.3f) {
            ++quiet;
            continue;
        }
        if (quiet >= quietBefore)
            times.push_back(double(stamps[piece].second) + double(i - stamps[piece].first) * 1e6 / double(rate));
        quiet = 0;
    }
    return times;
}

float StampedStream::peak() const
{
    float p = 0;
    for (const float x : samples)
        p = std::max(p, std::fabs(x));
    return p;
}

double StampedStream::arrivalOfUs(double stampUs) const
{
    std::size_t piece = 0;
    while (piece + 1 < stamps.size() && double(stamps[piece + 1].second) <= stampUs)
        ++piece;
    return arrivals.empty() ? 0.0 : arrivals[piece];
}
