#include "PulseAudioBackend.h"

#include "CaptureClock.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace {

std::int64_t steadyNowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The longest silence put in for one hole; longer gaps mean the server was
// gone, not that a stretch of audio was dropped.
constexpr std::int64_t kMaxFillUs = 10'000'000;

class Locker
{
public:
    explicit Locker(pa_threaded_mainloop *m) : m_loop(m) { pa_threaded_mainloop_lock(m_loop); }
    ~Locker() { pa_threaded_mainloop_unlock(m_loop); }

private:
    pa_threaded_mainloop *m_loop;
};

bool builtInSource(const pa_proplist *props)
{
    const char *form = pa_proplist_gets(props, PA_PROP_DEVICE_FORM_FACTOR);
    if (form && std::strcmp(form, "internal") == 0)
        return true;
    const char *bus = pa_proplist_gets(props, PA_PROP_DEVICE_BUS);
    return bus && (std::strcmp(bus, "pci") == 0 || std::strcmp(bus, "isa") == 0 || std::strcmp(bus, "platform") == 0);
}

} // namespace

class PulseCaptureStream;

struct PulseAudioBackend::Impl : std::enable_shared_from_this<PulseAudioBackend::Impl>
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    std::set<PulseCaptureStream *> followers; // guarded by the loop lock

    ~Impl()
    {
        if (loop)
            pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop)
            pa_threaded_mainloop_free(loop);
    }

    // Call with the lock held. Connects (again) when there is no live
    // context; false when the server cannot be reached.
    bool ensureConnected();
    void waitFor(pa_operation *op)
    {
        if (!op)
            return;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(loop);
        pa_operation_unref(op);
    }
    AudioBackendError lastError(const char *what) const
    {
        const int code = context ? pa_context_errno(context) : PA_ERR_CONNECTIONREFUSED;
        return AudioBackendError{code, QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(pa_strerror(code)))};
    }
    std::optional<AudioServerInfo> serverInfoLocked();
    static void onSubscription(pa_context *, pa_subscription_event_type_t type, uint32_t, void *userdata);
};

class PulseCaptureStream final : public CaptureStream
{
public:
    PulseCaptureStream(std::shared_ptr<PulseAudioBackend::Impl> backend, CaptureRequest request, CaptureFormat format)
        : m_backend(std::move(backend)), m_request(std::move(request)), m_format(format)
    {
    }

    ~PulseCaptureStream() override
    {
        Locker lock(m_backend->loop);
        m_backend->followers.erase(this);
        disconnectLocked();
    }

    CaptureFormat format() const override { return m_format; }
    QString deviceName() const override
    {
        Locker lock(m_backend->loop);
        return m_device;
    }

    // With the lock held.
    bool connectLocked(const QString &device, AudioBackendError *error)
    {
        pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, m_format.sampleRate, std::uint8_t(m_format.channels)};
        const QByteArray name = m_request.streamName.toUtf8();
        m_stream = pa_stream_new(m_backend->context, name.isEmpty() ? "capture" : name.constData(), &spec, nullptr);
        if (!m_stream) {
            *error = m_backend->lastError("create record stream");
            return false;
        }
        pa_stream_set_read_callback(m_stream, &PulseCaptureStream::onRead, this);
        pa_stream_set_state_callback(m_stream, &PulseCaptureStream::onState, this);
        pa_stream_set_moved_callback(m_stream, &PulseCaptureStream::onMoved, this);
        // About 20 ms per block, as a hardware tap would deliver.
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.fragsize = std::uint32_t(pa_usec_to_bytes(20'000, &spec));
        const QByteArray dev = device.toUtf8();
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
        if (pa_stream_connect_record(m_stream, dev.isEmpty() ? nullptr : dev.constData(), &attr, flags) < 0) {
            *error = m_backend->lastError("connect record stream");
            pa_stream_unref(m_stream);
            m_stream = nullptr;
            return false;
        }
        m_device = device;
        m_firstBlockOfConnection = true;
        if (!m_clock.isRunning())
            m_connectedAtUs = double(steadyNowUs());
        return true;
    }

    void disconnectLocked()
    {
        if (!m_stream)
            return;
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_moved_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }

    pa_stream_state_t stateLocked() const { return m_stream ? pa_stream_get_state(m_stream) : PA_STREAM_FAILED; }

    // The default output changed: record its monitor from now on.
    void followDefaultSink(const QString &sinkName, const QString &monitor)
    {
        if (sinkName == m_followedSink || monitor.isEmpty())
            return;
        m_followedSink = sinkName;
        disconnectLocked();
        AudioBackendError error;
        if (!connectLocked(monitor, &error))
            return;
        if (m_request.onRouteChange)
            m_request.onRouteChange(monitor, m_format);
    }

    void setFollowedSink(const QString &sink) { m_followedSink = sink; }
    const CaptureRequest &request() const { return m_request; }

private:
    static void onState(pa_stream *, void *userdata)
    {
        auto *self = static_cast<PulseCaptureStream *>(userdata);
        pa_threaded_mainloop_signal(self->m_backend->loop, 0);
    }

    static void onMoved(pa_stream *s, void *userdata)
    {
        auto *self = static_cast<PulseCaptureStream *>(userdata);
        const QString device = QString::fromUtf8(pa_stream_get_device_name(s));
        if (device == self->m_device)
            return;
        self->m_device = device;
        if (self->m_request.onRouteChange)
            self->m_request.onRouteChange(device, self->m_format);
    }

    static void onRead(pa_stream *s, size_t, void *userdata)
    {
        auto *self = static_cast<PulseCaptureStream *>(userdata);
        const void *data = nullptr;
        size_t bytes = 0;
        while (pa_stream_readable_size(s) > 0) {
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                return;
            self->deliver(s, data, bytes);
            pa_stream_drop(s);
        }
    }

    void deliver(pa_stream *s, const void *data, size_t bytes)
    {
        const std::size_t channels = std::size_t(m_format.channels);
        const std::size_t frames = bytes / (sizeof(float) * channels);
        if (frames == 0 || !m_request.onBuffer)
            return;
        const double usPerFrame = 1'000'000.0 / double(m_format.sampleRate);

        if (m_firstBlockOfConnection) {
            pa_gettimeofday(&m_firstAudioAt);
            // The report in hand is from before this audio; ask for one now
            // rather than at the next automatic update.
            if (pa_operation *op = pa_stream_update_timing_info(s, nullptr, nullptr))
                pa_operation_unref(op);
        }
        // The clock smooths this measure (a jump in the latency estimate is
        // not a hole: real holes come as holes, below).
        const double measured = oldestUnreadCaptureUs(s, double(steadyNowUs()));
        if (!m_clock.isRunning() || m_firstBlockOfConnection) {
            if (m_clock.isRunning()) {
                // A new connection (after following another output) leaves
                // a gap in time; fill it so the timeline stays whole.
                flushPending();
                const double gapUs = std::min(measured - m_clock.nextFrameUs(), double(kMaxFillUs));
                if (gapUs > 1000)
                    fill(std::size_t(gapUs / usPerFrame));
            } else {
                // The stream's first audio can come long after it was
                // connected: a monitor's output has rendered ahead what it
                // plays next (up to seconds of it), and the monitor hands on
                // only what the output renders from then on. What played
                // meanwhile never reaches the stream; silence of its length
                // stands for it, so the recording is as long as the time
                // recorded and its timeline starts at the start.
                const double gapUs = std::min(measured - m_connectedAtUs, double(kMaxFillUs));
                if (gapUs > 1000) {
                    m_clock.restart(m_connectedAtUs);
                    fill(std::size_t(gapUs / usPerFrame));
                }
            }
            m_clock.restart(measured);
            m_firstBlockOfConnection = false;
        } else {
            m_clock.lean(measured, frames);
        }

        // The server hands over whatever pieces it has, down to single
        // frames; pass them on in blocks of about 20 ms, as a hardware tap would.
        if (m_pending.empty()) {
            m_pendingStampUs = m_clock.nextFrameUs();
            m_pendingIsFill = data == nullptr;
        }
        if (data == nullptr) {
            m_pending.insert(m_pending.end(), frames * channels, 0.0f); // a hole: silence of its length
        } else {
            const auto *f = static_cast<const float *>(data);
            m_pending.insert(m_pending.end(), f, f + frames * channels);
            m_pendingIsFill = false;
        }
        m_clock.advance(frames);
        if (m_pending.size() >= std::size_t(m_format.sampleRate / 50) * channels)
            flushPending();
    }

    // When the oldest unread frame was captured: about one latency ago. The
    // server's latency is interpolated from its last timing report, and a
    // report made before this connection's first audio counts all the wait
    // for that audio as latency. A monitor's first audio comes only once its
    // output has played what it had rendered ahead, which can take seconds,
    // so its stamps would start that much too early, and the clock takes a
    // later measure only over tens of seconds. Until a report from after the
    // first audio has come, the audio in hand is taken as just captured: a
    // little late, which the clock puts right within a fraction of a second.
    double oldestUnreadCaptureUs(pa_stream *s, double nowUs) const
    {
        const std::size_t inHand = pa_stream_readable_size(s);
        const double inHandUs = inHand == std::size_t(-1) ? 0.0
            : double(inHand / (sizeof(float) * std::size_t(m_format.channels))) * m_clock.usPerFrame();
        const pa_timing_info *timing = pa_stream_get_timing_info(s);
        pa_usec_t latency = 0;
        int negative = 0;
        if (!timing || pa_timeval_cmp(&timing->timestamp, &m_firstAudioAt) < 0 || pa_stream_get_latency(s, &latency, &negative) != 0)
            return nowUs - inHandUs;
        // A monitor's latency can come negative, by what its output holds
        // rendered ahead; what the monitor hands over comes about as it is
        // played (by the players' own clocks), so that counts as none.
        return negative ? nowUs : nowUs - double(latency);
    }

    void flushPending()
    {
        if (m_pending.empty())
            return;
        CaptureBuffer b{m_pending.data(), m_pending.size() / std::size_t(m_format.channels), m_format, std::int64_t(m_pendingStampUs), m_pendingIsFill};
        m_request.onBuffer(b);
        m_pending.clear();
    }

    void fill(std::size_t frames)
    {
        if (frames == 0)
            return;
        m_silence.assign(frames * std::size_t(m_format.channels), 0.0f);
        CaptureBuffer b{m_silence.data(), frames, m_format, std::int64_t(m_clock.nextFrameUs()), true};
        m_request.onBuffer(b);
        m_clock.advance(frames);
    }

    std::shared_ptr<PulseAudioBackend::Impl> m_backend;
    CaptureRequest m_request;
    CaptureFormat m_format;
    pa_stream *m_stream = nullptr;
    QString m_device;
    QString m_followedSink;
    bool m_firstBlockOfConnection = true;
    double m_connectedAtUs = 0; // when the stream was first connected, on the steady clock
    timeval m_firstAudioAt{}; // when this connection's first audio came, on the server's report clock
    CaptureClock m_clock{m_format.sampleRate};
    std::vector<float> m_pending;
    double m_pendingStampUs = 0;
    bool m_pendingIsFill = false;
    std::vector<float> m_silence;
};

bool PulseAudioBackend::Impl::ensureConnected()
{
    if (context && pa_context_get_state(context) == PA_CONTEXT_READY)
        return true;
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Velmora");
    if (!context)
        return false;
    pa_context_set_state_callback(context, [](pa_context *, void *l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0); }, loop);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        pa_threaded_mainloop_wait(loop);
    }
    pa_context_set_subscribe_callback(context, &Impl::onSubscription, this);
    pa_operation *op = pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr);
    if (op)
        pa_operation_unref(op);
    return true;
}

std::optional<AudioServerInfo> PulseAudioBackend::Impl::serverInfoLocked()
{
    if (!ensureConnected())
        return std::nullopt;
    struct Ctx { Impl *self; std::optional<AudioServerInfo> info; } ctx{this, std::nullopt};
    waitFor(pa_context_get_server_info(context, [](pa_context *, const pa_server_info *i, void *u) {
        auto *c = static_cast<Ctx *>(u);
        if (i) {
            AudioServerInfo info;
            info.defaultSourceName = QString::fromUtf8(i->default_source_name);
            info.defaultSinkName = QString::fromUtf8(i->default_sink_name);
            c->info = info;
        }
        pa_threaded_mainloop_signal(c->self->loop, 0);
    }, &ctx));
    if (!ctx.info || ctx.info->defaultSinkName.isEmpty())
        return ctx.info;
    const QByteArray sink = ctx.info->defaultSinkName.toUtf8();
    waitFor(pa_context_get_sink_info_by_name(context, sink.constData(), [](pa_context *, const pa_sink_info *i, int eol, void *u) {
        auto *c = static_cast<Ctx *>(u);
        if (i && eol == 0) {
            c->info->defaultSinkMonitorName = QString::fromUtf8(i->monitor_source_name);
            c->info->defaultSinkRate = i->sample_spec.rate;
        }
        if (eol)
            pa_threaded_mainloop_signal(c->self->loop, 0);
    }, &ctx));
    return ctx.info;
}

void PulseAudioBackend::Impl::onSubscription(pa_context *c, pa_subscription_event_type_t type, uint32_t, void *userdata)
{
    auto *self = static_cast<Impl *>(userdata);
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SERVER || self->followers.empty())
        return;
    // Runs on the loop thread: ask for the new defaults without waiting.
    pa_operation *op = pa_context_get_server_info(c, [](pa_context *c, const pa_server_info *i, void *u) {
        if (!i || !i->default_sink_name)
            return;
        auto *self = static_cast<Impl *>(u);
        const QByteArray sink(i->default_sink_name);
        pa_operation *op2 = pa_context_get_sink_info_by_name(c, sink.constData(), [](pa_context *, const pa_sink_info *si, int eol, void *u) {
            if (eol || !si)
                return;
            auto *self = static_cast<Impl *>(u);
            const QString sinkName = QString::fromUtf8(si->name);
            const QString monitor = QString::fromUtf8(si->monitor_source_name);
            for (PulseCaptureStream *s : std::vector<PulseCaptureStream *>(self->followers.begin(), self->followers.end()))
                s->followDefaultSink(sinkName, monitor);
        }, self);
        if (op2)
            pa_operation_unref(op2);
    }, self);
    if (op)
        pa_operation_unref(op);
}

PulseAudioBackend::PulseAudioBackend() : d(std::make_shared<Impl>())
{
    d->loop = pa_threaded_mainloop_new();
    if (d->loop)
        pa_threaded_mainloop_set_name(d->loop, "velmora-audio");
    if (d->loop && pa_threaded_mainloop_start(d->loop) < 0) {
        pa_threaded_mainloop_free(d->loop);
        d->loop = nullptr;
    }
}

PulseAudioBackend::~PulseAudioBackend() = default;

std::vector<AudioSource> PulseAudioBackend::sources()
{
    std::vector<AudioSource> list;
    if (!d->loop)
        return list;
    Locker lock(d->loop);
    if (!d->ensureConnected())
        return list;
    struct Ctx { Impl *self; std::vector<AudioSource> *list; } ctx{d.get(), &list};
    d->waitFor(pa_context_get_source_info_list(d->context, [](pa_context *, const pa_source_info *i, int eol, void *u) {
        auto *c = static_cast<Ctx *>(u);
        if (eol) {
            pa_threaded_mainloop_signal(c->self->loop, 0);
            return;
        }
        AudioSource s;
        s.index = i->index;
        s.name = QString::fromUtf8(i->name);
        s.description = QString::fromUtf8(i->description);
        s.isMonitor = i->monitor_of_sink != PA_INVALID_INDEX;
        s.isBuiltIn = builtInSource(i->proplist);
        s.sampleRate = i->sample_spec.rate;
        s.channels = i->sample_spec.channels;
        c->list->push_back(s);
    }, &ctx));
    return list;
}

std::optional<AudioServerInfo> PulseAudioBackend::serverInfo()
{
    if (!d->loop)
        return std::nullopt;
    Locker lock(d->loop);
    return d->serverInfoLocked();
}

CaptureOpenResult PulseAudioBackend::openCapture(CaptureRequest request)
{
    CaptureOpenResult result;
    if (!d->loop) {
        result.error = AudioBackendError{-1, QStringLiteral("the audio thread could not be started")};
        return result;
    }
    Locker lock(d->loop);
    if (!d->ensureConnected()) {
        result.error = d->lastError("connect to the sound server");
        return result;
    }
    QString device = request.device;
    QString followedSink;
    CaptureFormat format = request.format;
    if (request.followDefaultSinkMonitor) {
        const auto info = d->serverInfoLocked();
        if (!info || info->defaultSinkMonitorName.isEmpty()) {
            result.error = AudioBackendError{-1, QStringLiteral("the sound server has no default output to record")};
            return result;
        }
        device = info->defaultSinkMonitorName;
        followedSink = info->defaultSinkName;
        if (format.sampleRate == 0)
            format.sampleRate = info->defaultSinkRate;
    }
    if (format.sampleRate == 0) {
        // The device's own rate, as its driver runs it.
        struct Ctx { Impl *self; std::uint32_t rate = 0; } ctx{d.get()};
        const QByteArray dev = device.isEmpty() ? QByteArray("@DEFAULT_SOURCE@") : device.toUtf8();
        d->waitFor(pa_context_get_source_info_by_name(d->context, dev.constData(), [](pa_context *, const pa_source_info *i, int eol, void *u) {
            auto *c = static_cast<Ctx *>(u);
            if (i && !eol)
                c->rate = i->sample_spec.rate;
            if (eol)
                pa_threaded_mainloop_signal(c->self->loop, 0);
        }, &ctx));
        format.sampleRate = ctx.rate ? ctx.rate : 48000;
    }
    format.channels = std::clamp(format.channels, 1, 8);
    const bool follow = request.followDefaultSinkMonitor;
    auto stream = std::make_unique<PulseCaptureStream>(d, std::move(request), format);
    AudioBackendError error;
    if (!stream->connectLocked(device, &error)) {
        result.error = error;
        return result;
    }
    stream->setFollowedSink(followedSink);
    const auto deadline = std::chrono::steady_clock::now() + stream->request().readyTimeout;
    // Wait for the stream to run, without blocking past the deadline: the
    // loop is woken by state changes, and polled in short steps otherwise.
    while (stream->stateLocked() == PA_STREAM_CREATING && std::chrono::steady_clock::now() < deadline) {
        pa_threaded_mainloop_unlock(d->loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pa_threaded_mainloop_lock(d->loop);
    }
    const pa_stream_state_t state = stream->stateLocked();
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        result.error = d->lastError("start record stream");
        stream.reset();
        return result;
    }
    result.timedOut = state != PA_STREAM_READY;
    if (follow)
        d->followers.insert(stream.get());
    result.stream = std::move(stream);
    return result;
}

namespace {

class PulsePlaybackStream final : public PlaybackStream
{
public:
    PulsePlaybackStream(std::shared_ptr<PulseAudioBackend::Impl> backend, pa_stream *s) : m_backend(std::move(backend)), m_stream(s) {}
    ~PulsePlaybackStream() override
    {
        Locker lock(m_backend->loop);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }

    void play(const std::vector<float> &samples, float volume) override
    {
        Locker lock(m_backend->loop);
        if (pa_stream_get_state(m_stream) != PA_STREAM_READY)
            return;
        // Drop what is still queued so a replay starts from the beginning.
        if (pa_operation *op = pa_stream_flush(m_stream, nullptr, nullptr))
            pa_operation_unref(op);
        const float v = std::clamp(volume, 0.0f, 1.0f);
        std::vector<float> scaled(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            scaled[i] = samples[i] * v;
        pa_stream_write(m_stream, scaled.data(), scaled.size() * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
    }

private:
    std::shared_ptr<PulseAudioBackend::Impl> m_backend;
    pa_stream *m_stream;
};

} // namespace

std::unique_ptr<PlaybackStream> PulseAudioBackend::openPlayback(const QString &name, std::uint32_t sampleRate)
{
    if (!d->loop || sampleRate == 0)
        return nullptr;
    Locker lock(d->loop);
    if (!d->ensureConnected())
        return nullptr;
    pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, sampleRate, 1};
    const QByteArray n = name.toUtf8();
    pa_stream *s = pa_stream_new(d->context, n.constData(), &spec, nullptr);
    if (!s)
        return nullptr;
    pa_stream_set_state_callback(s, [](pa_stream *, void *l) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(l), 0); }, d->loop);
    if (pa_stream_connect_playback(s, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        pa_stream_unref(s);
        return nullptr;
    }
    while (pa_stream_get_state(s) == PA_STREAM_CREATING)
        pa_threaded_mainloop_wait(d->loop);
    pa_stream_set_state_callback(s, nullptr, nullptr);
    if (pa_stream_get_state(s) != PA_STREAM_READY) {
        pa_stream_disconnect(s);
        pa_stream_unref(s);
        return nullptr;
    }
    return std::make_unique<PulsePlaybackStream>(d, s);
}

AudioBackend &AudioBackend::system()
{
    static PulseAudioBackend backend;
    return backend;
}
