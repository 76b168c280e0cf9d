/*
 * Records one microphone at a time. start() picks the source and its rate, builds the resampler
 * and, if a path was given, the file writer, and opens the capture stream last. From then on
 * handleTapBuffer() runs for each block: it measures levels, converts once to 16 kHz and hands the
 * same samples to the callback and to the file queue. stop() takes this down from the source end:
 * stream, then file, then resampler. The last error sits behind its own mutex because file
 * failures arrive from other threads than the one that starts and stops.
 */
#include "AudioRecorder.h"
#include "Foundation/LogCategories.h"

#include "Recording/Audio/AudioInputDevice.h"
#include "Resampler.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"

#include <QDebug>

#include <cmath>

namespace {

void reportAudio(const QString &description, const QString &stage)
{
    captureError(ReportedError{QStringLiteral("AudioRecorder"), description}, AppLog::Category::audio, {{QStringLiteral("stage"), stage}});
}

} // namespace

AudioRecorder::AudioRecorder(AudioBackend &backend, UserDefaults *defaults) : m_backend(backend), m_defaults(defaults) {}

AudioRecorder::~AudioRecorder()
{
    stop();
    // A writer left by a failed start goes before the fields its failures reach.
    m_writer.reset();
}

std::optional<QString> AudioRecorder::lastError() const
{
    // fileFailed() can replace the text from the capture or writer thread, so the copy is made
    // under the lock.
    std::lock_guard lock(m_errorLock);
    return m_lastError;
}

void AudioRecorder::setLastError(std::optional<QString> error)
{
    std::lock_guard lock(m_errorLock);
    m_lastError = std::move(error);
}

QString AudioRecorder::bindInputDevice()
{
    // An empty result covers three cases alike: no defaults object, no stored choice, and a stored
    // device that is not connected now.
    const std::optional<QString> uid = m_defaults ? AudioInputPreference::storedDeviceUID(*m_defaults) : std::nullopt;
    if (!uid)
        return {};
    for (const AudioInputDevice &d : AudioInputDevice::allInputDevices(m_backend))
        if (d.uid == *uid)
            return d.uid;
    // Unplugged: the default input stands in until it comes back.
    return {};
}

void AudioRecorder::start(const std::optional<QString> &meWavPath)
{
    // A second start while recording is ignored, its path included; the file in use does not
    // change.
    if (m_running)
        return;

    // The input's own rate: the server records at it and we convert here.
    QString device = bindInputDevice();
    std::uint32_t inputRate = 0;
    {
        QString lookFor = device;
        // The default source is looked up by name only to learn its rate. The request below still
        // carries the empty name, so the stream is not tied to that source.
        if (lookFor.isEmpty()) {
            if (const auto info = m_backend.serverInfo())
                lookFor = info->defaultSourceName;
        }
        for (const AudioSource &s : m_backend.sources())
            if (s.name == lookFor)
                inputRate = s.sampleRate;
    }
    // No source matched, or the match gave no rate. The resampler and the capture request both
    // take this value, so they still agree.
    if (inputRate == 0)
        inputRate = 48000;
    const CaptureFormat format{inputRate, 1};

    // Must be in place before the stream opens: handleTapBuffer() uses it on the capture thread
    // without a lock.
    m_resampler = std::make_unique<SpeexAEC::Resampler>(inputRate, outputRate);
    // An unusable converter does not stop the start. Levels still flow, but neither the sample
    // callback nor the file gets audio, since handleTapBuffer() returns before both.
    if (m_resampler->isValid()) {
        AppLog::log(AppLog::Category::audio, QStringLiteral("mic streaming converter ready: %1Hz %2ch → 16kHz mono").arg(inputRate).arg(format.channels));
    } else {
        AppLog::log(AppLog::Category::audio,
                    QStringLiteral("float16k converter is nil — input format %1Hz %2ch incompatible; live transcription will get no mic samples").arg(inputRate).arg(format.channels),
                    AppLog::Level::Error);
    }

    if (meWavPath) {
        auto writer = std::make_unique<WAVWriter>(*meWavPath, double(outputRate));
        // A file that cannot be opened is not fatal either: the recording goes on without a
        // writer, with levels and samples only.
        if (const auto err = writer->open()) {
            qCWarning(lcAudio).noquote() << QStringLiteral("[AudioRecorder] failed to open WAV: ") + err->description;
            setLastError(QStringLiteral("open WAV: ") + err->localizedDescription());
            reportAudio(err->description, QStringLiteral("wav_writer_open"));
            m_writer.reset();
        } else {
            auto target = RecordingFileWriter::wavFile(std::move(writer));
            if (wrapFile)
                target = wrapFile(std::move(target));
            // The capacity counts samples, not bytes: 20 s at 16000 Hz gives 320000. The handler
            // holds a bare this, so the writer has to be gone before the fields fileFailed()
            // touches.
            m_writer = std::make_unique<RecordingFileWriter>(std::move(target), std::size_t(fileBacklog.count()) * outputRate,
                                                             [this](const RecordingFileWriter::Failure &f) { fileFailed(f); });
        }
    }
    m_hasReportedWriteError = false;

    CaptureRequest request;
    request.streamName = QStringLiteral("Microphone");
    request.device = device;
    request.format = format;
    request.onBuffer = [this](const CaptureBuffer &b) { handleTapBuffer(b); };
    request.onRouteChange = [this](const QString &dev, CaptureFormat f) { handleConfigurationChange(dev, f); };
    CaptureOpenResult opened = m_backend.openCapture(request);
    // Only a named device gets a second try, this time on the server's default. The format is left
    // as it was, so a device listed at 44100 Hz means the default is also asked for 44100 Hz,
    // which is what the resampler was built for.
    if (!opened.stream && !device.isEmpty()) {
        AppLog::log(AppLog::Category::audio,
                    QStringLiteral("failed to bind input device '%1': %2").arg(device).arg(opened.error ? opened.error->code : -1),
                    AppLog::Level::Error);
        request.device.clear();
        opened = m_backend.openCapture(request);
    }
    if (!opened.stream) {
        const QString why = opened.error ? opened.error->description : QStringLiteral("the microphone could not be opened");
        AppLog::log(AppLog::Category::audio, QStringLiteral("engine failed to start: ") + why, AppLog::Level::Error);
        setLastError(QStringLiteral("engine start: ") + why);
        reportAudio(why, QStringLiteral("engine_start"));
        return;
    }
    m_stream = std::move(opened.stream);
    // Taken from the request, not from the local device, because the fallback may have cleared the
    // name.
    m_device = request.device;
    m_running = true;
    isPaused = false;
    setLastError(std::nullopt);
}

void AudioRecorder::stop()
{
    // Makes repeated calls harmless and lets the destructor call stop() whatever the state.
    if (!m_running)
        return;
    // Once the stream is gone no block arrives, so the file is never
    // appended to after finalize.
    m_stream.reset();
    m_running = false;
    if (m_writer) {
        // Waits for the writer thread to append all that is still queued, so with a slow disk this
        // call can block the caller for a while.
        if (const auto err = m_writer->finish()) {
            AppLog::log(AppLog::Category::audio, QStringLiteral("failed to finalize me.wav: ") + err->localizedDescription(), AppLog::Level::Error);
            setLastError(QStringLiteral("close WAV: ") + err->localizedDescription());
            reportAudio(err->description, QStringLiteral("wav_writer_close"));
        }
    }
    m_writer.reset();
    // The capture thread reads the resampler without a lock, so it may go only after the stream
    // has.
    m_resampler.reset();
}

// Splits the block by time, not by frequency, into count equal runs and gives the loudness of
// each. With 480 frames and 24 bands each level covers 20 samples. The result has count entries
// even for empty input, all zero then.
std::vector<float> AudioRecorder::bandLevels(const float *samples, std::size_t frames, int count)
{
    std::vector<float> levels(std::size_t(std::max(count, 0)), 0.0f);
    if (!samples || frames == 0 || count <= 0)
        return levels;
    // Integer division leaves a remainder that is not measured: 1000 frames in 24 bands gives runs
    // of 41, so the last 16 samples count for nothing. With fewer frames than bands a run is one
    // sample, and the bands past the end stay zero.
    const std::size_t bucket = std::max<std::size_t>(1, frames / std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::size_t from = std::size_t(i) * bucket;
        const std::size_t to = std::min(from + bucket, frames);
        if (from >= to)
            continue;
        double sum = 0;
        for (std::size_t k = from; k < to; ++k)
            sum += double(samples[k]) * samples[k];
        // Root mean square times four, capped at 1: 0.1 shows as 0.4, and 0.25 or more fills the
        // band.
        levels[std::size_t(i)] = std::min(1.0f, float(std::sqrt(sum / double(to - from))) * 4.0f);
    }
    return levels;
}

void AudioRecorder::handleTapBuffer(const CaptureBuffer &b)
{
    // A paused block is dropped before anything sees it, so the file gets no silence for the pause
    // and is shorter by that time.
    if (isPaused || b.frames == 0)
        return;
    const float *mono = b.mono(m_mono);
    if (onLevels)
        onLevels(bandLevels(mono, b.frames, bandCount));
    // Comes after the levels so that they work without a usable converter, and skips the
    // conversion when nobody would take its result.
    if (!m_resampler || !m_resampler->isValid() || (!onSamples16k && !m_writer))
        return;
    // One conversion feeds both the stream and the file, so they stay in step.
    m_out16k.clear();
    m_resampler->process(mono, b.frames, m_out16k);
    // A short block may not yield any output sample yet; there is nothing to pass on then.
    if (m_out16k.empty())
        return;
    deliverSamples16k(m_out16k, b.captureTimeUs);
    writeToFile(m_out16k);
}

void AudioRecorder::deliverSamples16k(const std::vector<float> &samples16k, std::int64_t captureTimeUs)
{
    if (onSamples16k)
        onSamples16k(samples16k, captureTimeUs);
}

void AudioRecorder::writeToFile(const std::vector<float> &samples16k)
{
    // A block the queue turns away is reported by the writer.
    if (m_writer)
        (void)m_writer->push(samples16k.data(), samples16k.size());
}

void AudioRecorder::fileFailed(const RecordingFileWriter::Failure &failure)
{
    const QString why = failure.description;
    setLastError(QStringLiteral("write WAV: ") + why);
    // The flag is atomic because a full queue is reported on the capture thread and a failed write
    // on the writer's. The exchange lets only the first failure of a recording through to the log
    // and the report, while lastError() and onFileError get each one.
    if (!m_hasReportedWriteError.exchange(true)) {
        qCWarning(lcAudio).noquote() << QStringLiteral("[AudioRecorder] write error: ") + why;
        reportAudio(why, failure.kind == RecordingFileWriter::Failure::Kind::backlog ? QStringLiteral("wav_writer_backlog")
                                                                                       : QStringLiteral("wav_writer_append"));
    }
    if (onFileError)
        onFileError(why);
}

void AudioRecorder::handleConfigurationChange(const QString &device, CaptureFormat format)
{
    // Only logs. The resampler and the file keep the rate chosen in start().
    AppLog::log(AppLog::Category::audio,
                QStringLiteral("audio route/config changed mid-recording — input now %1Hz %2ch").arg(format.sampleRate).arg(format.channels),
                AppLog::Level::Error);
}

AudioRecorder::Access AudioRecorder::checkAccess(AudioBackend &backend)
{
    // Opens a real capture stream to find out, discards its blocks, and closes it again when the
    // result goes out of scope.
    CaptureRequest request;
    request.streamName = QStringLiteral("Microphone check");
    request.format = CaptureFormat{16000, 1};
    request.onBuffer = [](const CaptureBuffer &) {};
    CaptureOpenResult opened = backend.openCapture(std::move(request));
    if (opened.stream)
        return Access{true, {}};
    return Access{false, opened.error ? opened.error->description : QStringLiteral("the microphone could not be opened")};
}
