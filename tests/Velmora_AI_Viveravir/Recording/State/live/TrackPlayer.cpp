/*
 * Plays sample buffers over one PulseAudio connection, with callbacks on the threaded loop's
 * thread doing the writing. The constructor blocks until the context is ready or has failed, add()
 * connects a corked stream for each track, and start() waits for the buffers to fill before
 * uncorking them together. From then on write() feeds each stream as the server asks, and
 * finished() turns true once all drains are confirmed. The loop's lock guards the progress that
 * both threads share.
 */
#include "TrackPlayer.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::uint32_t kRate = 16000;

// Wakes a thread blocked in pa_threaded_mainloop_wait, which then checks its condition again. The
// zero means the loop does not pause until the woken thread has responded.
void signalLoop(void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); }

} // namespace

struct TrackPlayer::Impl
{
    struct Track
    {
        Impl *owner = nullptr;
        pa_stream *stream = nullptr;
        std::vector<float> samples;
        std::size_t written = 0;
        // Set when the server confirms the drain, which is later than the last sample being
        // written.
        bool drained = false;
    };
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    // Stable addresses: the streams' callbacks hold them.
    std::vector<std::unique_ptr<Track>> tracks;

    ~Impl()
    {
        // Stopping the loop first joins its thread, so no callback can touch a track during the
        // teardown and no lock is needed. The loop is freed last because the context was built on
        // its API.
        if (loop)
            pa_threaded_mainloop_stop(loop);
        for (const std::unique_ptr<Track> &t : tracks) {
            pa_stream_disconnect(t->stream);
            pa_stream_unref(t->stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    // On the loop's thread, as the server asks for more.
    static void write(pa_stream *s, std::size_t bytes, void *userdata)
    {
        auto *t = static_cast<Track *>(userdata);
        const std::size_t left = (t->samples.size() - t->written) * sizeof(float);
        // Whole samples only: a request for 4096 bytes with 500 samples left writes those 500, or
        // 2000 bytes.
        const std::size_t n = std::min(bytes, left) / sizeof(float);
        if (n > 0) {
            pa_stream_write(s, t->samples.data() + t->written, n * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
            t->written += n;
            signalLoop(t->owner->loop);
        }
        if (t->written == t->samples.size()) {
            // With the callback gone, a later request cannot ask for a second drain.
            pa_stream_set_write_callback(s, nullptr, nullptr);
            if (pa_operation *op = pa_stream_drain(
                    s,
                    [](pa_stream *, int, void *track) {
                        static_cast<Track *>(track)->drained = true;
                        signalLoop(static_cast<Track *>(track)->owner->loop);
                    },
                    t))
                pa_operation_unref(op);
        }
    }
};

TrackPlayer::TrackPlayer() : d(std::make_unique<Impl>())
{
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop || pa_threaded_mainloop_start(d->loop) < 0)
        return;
    // The lock is held from here so a state change cannot fall between the test and the wait,
    // where its signal would be lost. The wait itself releases the lock while it sleeps.
    pa_threaded_mainloop_lock(d->loop);
    d->context = pa_context_new(pa_threaded_mainloop_get_api(d->loop), "track player");
    pa_context_set_state_callback(d->context, [](pa_context *, void *l) { signalLoop(l); }, d->loop);
    if (pa_context_connect(d->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        // A failed or terminated context is not good, so a refused connection ends the wait and
        // connected() reports it.
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(d->context)) && pa_context_get_state(d->context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(d->loop);
    }
    pa_threaded_mainloop_unlock(d->loop);
}

TrackPlayer::~TrackPlayer() = default;

bool TrackPlayer::connected() const { return d->context && pa_context_get_state(d->context) == PA_CONTEXT_READY; }

bool TrackPlayer::add(const char *sink, std::vector<float> samples)
{
    if (!connected() || samples.empty())
        return false;
    pa_threaded_mainloop_lock(d->loop);
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
    pa_stream *s = pa_stream_new(d->context, "track", &spec, nullptr);
    auto track = std::make_unique<Impl::Track>();
    track->owner = d.get();
    track->stream = s;
    track->samples = std::move(samples);
    pa_stream_set_state_callback(s, [](pa_stream *, void *l) { signalLoop(l); }, d->loop);
    // The callback may run as soon as the stream is ready, while add() still waits below, so the
    // track is filled in before connecting.
    pa_stream_set_write_callback(s, &Impl::write, track.get());
    // Paused until start(); two seconds buffered (a media player's default),
    // so a busy client does not run the server short.
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    if (pa_stream_connect_playback(s, sink, nullptr, flags, nullptr, nullptr) == 0) {
        while (pa_stream_get_state(s) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait(d->loop);
    }
    const bool ready = pa_stream_get_state(s) == PA_STREAM_READY;
    if (!ready) {
        // The track is destroyed on return, so the callback must not keep its pointer.
        pa_stream_set_write_callback(s, nullptr, nullptr);
        pa_stream_unref(s);
    } else {
        d->tracks.push_back(std::move(track));
    }
    pa_threaded_mainloop_unlock(d->loop);
    return ready;
}

bool TrackPlayer::start()
{
    if (d->tracks.empty())
        return false;
    // Each stream's buffer fills while it is paused; then all start in one go.
    const auto filled = [&] {
        // A track shorter than the server's target length can never reach it, so having written
        // all its samples also counts as filled.
        return std::all_of(d->tracks.begin(), d->tracks.end(), [](const std::unique_ptr<Impl::Track> &t) {
            const std::size_t buffered = t->written * sizeof(float);
            const pa_buffer_attr *attr = pa_stream_get_buffer_attr(t->stream);
            return t->written == t->samples.size() || (attr && buffered >= attr->tlength);
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pa_threaded_mainloop_lock(d->loop);
    // The lock is let go between checks so that the loop's thread can run write(). After ten
    // seconds the streams are started with whatever they hold.
    while (!filled() && std::chrono::steady_clock::now() < deadline) {
        pa_threaded_mainloop_unlock(d->loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pa_threaded_mainloop_lock(d->loop);
    }
    // Holding the lock over the whole loop sends the uncork requests back to back.
    for (const std::unique_ptr<Impl::Track> &t : d->tracks) {
        if (pa_operation *op = pa_stream_cork(t->stream, 0, nullptr, nullptr))
            pa_operation_unref(op);
    }
    pa_threaded_mainloop_unlock(d->loop);
    return true;
}

bool TrackPlayer::finished() const
{
    pa_threaded_mainloop_lock(d->loop);
    const bool done = std::all_of(d->tracks.begin(), d->tracks.end(), [](const std::unique_ptr<Impl::Track> &t) { return t->drained; });
    pa_threaded_mainloop_unlock(d->loop);
    return done;
}
