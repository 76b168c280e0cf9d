/*
 * Puts the microphone recorder, the system-audio capture and the echo canceller behind the
 * interfaces that the recording code works with. The two capture adapters hold the callbacks
 * themselves and copy them to the wrapped object inside start(), so callbacks must be set before
 * start() is called. Errors leave as plain text, with an empty optional for success. The echo
 * adapter also translates between the interface's types and the canceller's own.
 */
#include "Recording/State/CaptureAdapters.h"

#include "EchoCanceller.h"
#include "Recording/Audio/AudioRecorder.h"
#include "Recording/Audio/SystemAudioCapture.h"

#include <new>

RecorderMicrophone::RecorderMicrophone(AudioBackend &backend, UserDefaults *defaults)
    : m_recorder(std::make_unique<AudioRecorder>(backend, defaults))
{
}

RecorderMicrophone::~RecorderMicrophone() = default;

void RecorderMicrophone::start(const std::optional<QString> &meWavPath)
{
    // Handed over while the capture thread is not running.
    m_recorder->onLevels = onLevels;
    m_recorder->onSamples16k = onSamples16k;
    m_recorder->onFileError = onFileError;
    // A pause left over from an earlier run would otherwise carry into this one.
    m_recorder->isPaused = false;
    m_recorder->start(meWavPath);
}

void RecorderMicrophone::stop() { m_recorder->stop(); }
bool RecorderMicrophone::isRunning() const { return m_recorder->isRunning(); }
void RecorderMicrophone::setPaused(bool paused) { m_recorder->isPaused = paused; }
std::optional<QString> RecorderMicrophone::lastError() const { return m_recorder->lastError(); }

CaptureSystemAudio::CaptureSystemAudio(AudioBackend &backend)
    : m_capture(std::make_unique<SystemAudioCapture>(backend))
{
}

CaptureSystemAudio::~CaptureSystemAudio() = default;

std::optional<QString> CaptureSystemAudio::createTapAndAggregateDevice()
{
    if (auto error = m_capture->createTapAndAggregateDevice())
        return error->localizedDescription();
    return std::nullopt;
}

std::optional<QString> CaptureSystemAudio::start(const QString &themWavPath)
{
    // Copied at each start, so a callback replaced on this object later takes effect only with the
    // next start.
    m_capture->onLevel = onLevel;
    m_capture->onSamples16k = onSamples16k;
    m_capture->onFileError = onFileError;
    if (auto error = m_capture->start(themWavPath))
        return error->localizedDescription();
    return std::nullopt;
}

void CaptureSystemAudio::stop() { m_capture->stop(); }
// The flag is set from outside through setRunning(); CaptureFeed::start() does so once start() has
// succeeded.
bool CaptureSystemAudio::isRunning() const { return m_capture->isRunning; }
void CaptureSystemAudio::setRunning(bool running) { m_capture->isRunning = running; }
void CaptureSystemAudio::setPaused(bool paused) { m_capture->isPaused = paused; }

std::unique_ptr<EchoCancellation> SpeexEchoCancellation::make()
{
    try {
        // The constructor is private and so out of make_unique's reach, hence the plain new.
        return std::unique_ptr<EchoCancellation>(new SpeexEchoCancellation(std::make_unique<EchoCanceller>()));
    } catch (const std::bad_alloc &) {
        // Only a failed allocation becomes null; other exceptions pass to the caller.
        return nullptr;
    }
}

SpeexEchoCancellation::SpeexEchoCancellation(std::unique_ptr<EchoCanceller> canceller)
    : m_canceller(std::move(canceller))
{
}

SpeexEchoCancellation::~SpeexEchoCancellation() = default;

void SpeexEchoCancellation::feedFar(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    // A negative time means that none is known: -1 takes the overload without a time, while 0
    // counts as a real time and is passed on.
    if (captureTimeUs < 0)
        m_canceller->feedFar(samples);
    else
        m_canceller->feedFar(samples, captureTimeUs);
}

std::vector<float> SpeexEchoCancellation::process(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    return captureTimeUs < 0 ? m_canceller->process(samples) : m_canceller->process(samples, captureTimeUs);
}

std::vector<float> SpeexEchoCancellation::processReady() { return m_canceller->processReady(); }

void SpeexEchoCancellation::reset() { m_canceller->reset(); }

std::vector<EchoFrame> SpeexEchoCancellation::lastFrames() const
{
    // EchoFrame states its length on its own, so the build fails if the two frame sizes ever
    // differ.
    static_assert(EchoFrame::samples == EchoCanceller::frameSize);
    std::vector<EchoFrame> frames;
    frames.reserve(m_canceller->lastFrames().size());
    for (const EchoCanceller::FrameActivity &f : m_canceller->lastFrames())
        frames.push_back({f.micRms, f.farRms, f.farActive, f.nearTalk});
    return frames;
}
