/*
 * Plays the part of a sound server in memory. Opening a capture settles the device and format,
 * then registers the stream by raw pointer in the backend's list; delivery and default-output
 * changes walk that list and call the stream's callbacks on the caller's thread. A stream removes
 * itself when destroyed, so the backend must outlive its streams.
 */
#include "FakeAudioBackend.h"

#include <algorithm>

class FakeAudioBackend::Stream final : public CaptureStream
{
public:
    Stream(FakeAudioBackend *backend, CaptureRequest request, CaptureFormat format, QString device)
        : backend(backend), request(std::move(request)), fmt(format), device(std::move(device))
    {
    }
    ~Stream() override
    {
        std::lock_guard lock(backend->m_lock);
        auto &v = backend->m_streams;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    CaptureFormat format() const override { return fmt; }
    QString deviceName() const override { return device; }

    FakeAudioBackend *backend;
    CaptureRequest request;
    CaptureFormat fmt;
    QString device;
};

CaptureOpenResult FakeAudioBackend::openCapture(CaptureRequest request)
{
    CaptureOpenResult result;
    // Copied before any check, so a failed open is recorded too, and before the request is moved
    // into the stream.
    lastRequest = request;
    if (openError) {
        result.error = openError;
        return result;
    }
    QString device = request.device;
    CaptureFormat format = request.format;
    if (request.followDefaultSinkMonitor) {
        if (!info || info->defaultSinkMonitorName.isEmpty()) {
            result.error = AudioBackendError{-1, QStringLiteral("no default output")};
            return result;
        }
        device = info->defaultSinkMonitorName;
        if (format.sampleRate == 0)
            format.sampleRate = info->defaultSinkRate;
    } else if (device.isEmpty() && info) {
        device = info->defaultSourceName;
    }
    // Reached with 0 when the caller gave no rate and no default output supplied one. A listed
    // source at 16000 gives 16000; an unlisted one, or one listed with rate 0, gives 48000.
    if (format.sampleRate == 0) {
        format.sampleRate = 48000;
        for (const AudioSource &s : sourceList)
            if (s.name == device && s.sampleRate)
                format.sampleRate = s.sampleRate;
    }
    auto stream = std::make_unique<Stream>(this, std::move(request), format, device);
    {
        std::lock_guard lock(m_lock);
        m_streams.push_back(stream.get());
    }
    // A timeout is only reported: the stream is still returned and registered.
    result.timedOut = openTimesOut;
    result.stream = std::move(stream);
    return result;
}

void FakeAudioBackend::deliver(const QString &device, const std::vector<float> &samples, std::int64_t captureTimeUs, bool isFill)
{
    std::lock_guard lock(m_lock);
    // Walks a copy, because a callback may open a stream on this thread, the lock being recursive.
    // Such a stream joins the list but not the copy, so it gets nothing from this delivery.
    for (Stream *s : std::vector<Stream *>(m_streams)) {
        if (s->device != device || !s->request.onBuffer)
            continue;
        // Counts frames, not samples: 960 samples in stereo make 480 frames. The lower bound of 1
        // avoids a division by zero. The buffer points into the caller's vector and is valid only
        // during the callback.
        CaptureBuffer b{samples.data(), samples.size() / std::size_t(std::max(1, s->fmt.channels)), s->fmt, captureTimeUs, isFill};
        s->request.onBuffer(b);
    }
}

void FakeAudioBackend::setDefaultSink(const QString &sink, const QString &monitor)
{
    std::lock_guard lock(m_lock);
    if (info) {
        info->defaultSinkName = sink;
        info->defaultSinkMonitorName = monitor;
    }
    for (Stream *s : std::vector<Stream *>(m_streams)) {
        if (!s->request.followDefaultSinkMonitor || s->device == monitor)
            continue;
        // Set before the callback, so a handler that asks for the device name sees the new one.
        // The format stays as it was opened.
        s->device = monitor;
        if (s->request.onRouteChange)
            s->request.onRouteChange(monitor, s->fmt);
    }
}

int FakeAudioBackend::openStreamCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_streams.size());
}

namespace {

class FakePlayback final : public PlaybackStream
{
public:
    FakePlayback(FakeAudioBackend *b, QString name) : m_backend(b), m_name(std::move(name)) {}
    void play(const std::vector<float> &samples, float volume) override
    {
        m_backend->played.push_back({m_name, samples.size(), volume});
    }

private:
    FakeAudioBackend *m_backend;
    QString m_name;
};

} // namespace

std::unique_ptr<PlaybackStream> FakeAudioBackend::openPlayback(const QString &name, std::uint32_t)
{
    ++playbackStreamsOpened;
    return std::make_unique<FakePlayback>(this, name);
}
