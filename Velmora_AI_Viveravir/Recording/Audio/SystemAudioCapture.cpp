/*
 * Records the monitor of the default output. The calls have an order:
 * createTapAndAggregateDevice() finds the format, start() opens the file and then the stream, and
 * the owner sets isRunning, without which stop() does nothing. Each block then goes through
 * processIOBuffer(), which queues it for the file at its own rate, measures one level, and
 * converts a copy to 16 kHz if someone listens. stop() ends the stream before it finalizes the
 * file.
 */
#include "SystemAudioCapture.h"
#include "Foundation/LogCategories.h"

#include "Resampler.h"
#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"

#include <QDebug>

#include <cmath>

SystemAudioCapture::SystemAudioCapture(AudioBackend &backend) : m_backend(backend) {}

SystemAudioCapture::~SystemAudioCapture()
{
    // Stops the stream; the writer is dropped without a finalize, as after a
    // crash, before the fields its failures reach.
    destroyTapAndDevice();
    m_writer.reset();
}

void SystemAudioCapture::recordHALError(std::int32_t status, const QString &context)
{
    qCWarning(lcAudio).noquote() << QStringLiteral("[SystemAudioCapture] HAL %1 at %2").arg(status).arg(context);
    const HALError error{status, context};
    captureError(ReportedError{QStringLiteral("SystemAudioCapture.HALError"), error.localizedDescription()}, AppLog::Category::audio,
                 {{QStringLiteral("hal_status"), status}, {QStringLiteral("hal_context"), context}});
}

std::optional<SystemAudioCapture::HALError> SystemAudioCapture::createTapAndAggregateDevice()
{
    const auto info = m_backend.serverInfo();
    if (!info) {
        recordHALError(-1, QStringLiteral("connect to the sound server"));
        return HALError{-1, QStringLiteral("create tap")};
    }
    // Both are needed later: the rate goes into the WAV writer, the queue size and the capture
    // request.
    if (info->defaultSinkMonitorName.isEmpty() || info->defaultSinkRate == 0) {
        recordHALError(-1, QStringLiteral("read tap format: the sound server has no default output"));
        destroyTapAndDevice();
        return HALError{-1, QStringLiteral("tap format")};
    }
    m_tapDevice = info->defaultSinkMonitorName;
    // Mixed down to one channel at the output's own rate, as the output plays.
    m_tapFormat = CaptureFormat{info->defaultSinkRate, 1};
    return std::nullopt;
}

std::optional<SystemAudioCapture::StartError> SystemAudioCapture::start(const QString &themWavPath)
{
    // The format is set only by createTapAndAggregateDevice(), so that call has to succeed first.
    if (!m_tapFormat)
        return StartError{HALError{-1, QStringLiteral("missing tap stream description")}, std::nullopt};
    auto writer = std::make_unique<WAVWriter>(themWavPath, double(m_tapFormat->sampleRate));
    // Unlike the microphone side, a file that cannot be opened fails the whole start, before any
    // stream exists.
    if (auto err = writer->open())
        return StartError{std::nullopt, std::move(err)};
    auto target = RecordingFileWriter::wavFile(std::move(writer));
    if (wrapFile)
        target = wrapFile(std::move(target));
    // Capacity in samples at the output's rate: 20 s at 48000 Hz is 960000.
    m_writer = std::make_unique<RecordingFileWriter>(std::move(target), std::size_t(fileBacklog.count()) * m_tapFormat->sampleRate,
                                                     [this](const RecordingFileWriter::Failure &f) { fileFailed(f); });
    m_hasReportedWriteError = false;
    // Dropped before the stream opens, so a new recording does not begin with the converter of the
    // last one.
    m_vadConverter.reset();

    CaptureRequest request;
    request.streamName = QStringLiteral("System audio");
    // The request names no device: it asks to follow the default output, so m_tapDevice only tells
    // what the default was when the format was read.
    request.followDefaultSinkMonitor = true;
    request.format = *m_tapFormat;
    request.readyTimeout = std::chrono::milliseconds(2000);
    request.onBuffer = [this](const CaptureBuffer &b) { processIOBuffer(b); };
    request.onRouteChange = [this](const QString &dev, CaptureFormat f) { handleRouteChange(dev, f); };
    CaptureOpenResult opened = m_backend.openCapture(std::move(request));
    if (!opened.stream) {
        const std::int32_t status = opened.error ? opened.error->code : -1;
        recordHALError(status, QStringLiteral("open monitor stream: ") + (opened.error ? opened.error->description : QString()));
        // Nothing stays behind from a failed start; them.wav keeps its bare header.
        return StartError{HALError{status, QStringLiteral("start device")}, std::nullopt};
    }
    // A timeout is recorded but is not a failure; the stream is there and is kept, which is why
    // the status is 0.
    if (opened.timedOut)
        recordHALError(0, QStringLiteral("format poll timed out — starting anyway"));
    m_stream = std::move(opened.stream);
    return std::nullopt;
}

void SystemAudioCapture::stop()
{
    if (!isRunning)
        return;
    isRunning = false;
    // Has to come before finish(): with the stream gone, no block is pushed while the file is
    // being finalized.
    destroyTapAndDevice();
    if (m_writer) {
        // Waits for the queued blocks to be written. An error here is only logged; the caller is
        // not told.
        if (const auto err = m_writer->finish())
            qCWarning(lcAudio).noquote() << QStringLiteral("[SystemAudioCapture] failed to finalize WAV: ") + err->description;
    }
    m_writer.reset();
    m_vadConverter.reset();
}

void SystemAudioCapture::destroyTapAndDevice()
{
    m_stream.reset();
}

void SystemAudioCapture::processIOBuffer(const CaptureBuffer &b)
{
    // Without a writer there is no level and no samples either, so this side depends on its file.
    // Ruling out zero frames also protects the division in the level below.
    if (isPaused || !m_writer || b.frames == 0)
        return;
    const float *mono = b.mono(m_mono);
    // A block the queue turns away is reported by the writer.
    (void)m_writer->push(mono, b.frames);
    if (onLevel) {
        double sum = 0;
        for (std::size_t i = 0; i < b.frames; ++i)
            sum += double(mono[i]) * mono[i];
        // The same scale as the microphone's bands, over the whole block: a root mean square of
        // 0.1 gives 0.4, and 0.25 or more gives 1.
        onLevel(std::min(1.0f, float(std::sqrt(sum / double(b.frames))) * 4.0f));
    }
    if (onSamples16k)
        deliverSamples16k(mono, b.frames, b.format.sampleRate, b.captureTimeUs);
}

void SystemAudioCapture::deliverSamples16k(const float *samples, std::size_t count, std::uint32_t rate, std::int64_t captureTimeUs)
{
    // Kept from block to block while the rate holds, and rebuilt when a block arrives at another
    // one, say 44100 after 48000.
    if (!m_vadConverter || m_vadConverter->inputRate() != rate)
        m_vadConverter = std::make_unique<SpeexAEC::Resampler>(rate, vadRate);
    // Only the 16 kHz samples are lost then; the file and the level were served before this call.
    if (!m_vadConverter->isValid())
        return;
    m_out16k.clear();
    m_vadConverter->process(samples, count, m_out16k);
    if (!m_out16k.empty())
        onSamples16k(m_out16k, captureTimeUs);
}

void SystemAudioCapture::fileFailed(const RecordingFileWriter::Failure &failure)
{
    // Logs and reports only the first failure of a recording, whichever thread it comes from;
    // onFileError below still gets each one.
    if (!m_hasReportedWriteError.exchange(true)) {
        qCWarning(lcAudio).noquote() << QStringLiteral("[SystemAudioCapture] write error: ") + failure.description;
        const QString stage = failure.kind == RecordingFileWriter::Failure::Kind::backlog ? QStringLiteral("wav_writer_backlog")
                                                                                          : QStringLiteral("wav_writer_append");
        captureError(ReportedError{QStringLiteral("SystemAudioCapture"), failure.description}, AppLog::Category::audio,
                     {{QStringLiteral("stage"), stage}});
    }
    if (onFileError)
        onFileError(failure.description);
}

void SystemAudioCapture::handleRouteChange(const QString &device, CaptureFormat format)
{
    // Only logs. The converter adapts by itself from the rate of the next block.
    AppLog::log(AppLog::Category::audio,
                QStringLiteral("system audio route changed mid-recording — now recording %1 at %2Hz %3ch").arg(device).arg(format.sampleRate).arg(format.channels),
                AppLog::Level::Error);
}
