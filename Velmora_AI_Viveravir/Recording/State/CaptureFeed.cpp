/*
 * Routes what the two sources deliver: samples pass through the door to one worker, which cleans
 * them and feeds both transcribers, while levels and file errors pass through the gate to the main
 * thread. The canceller and the talking flag are touched on the worker and the meter levels on the
 * main thread, so neither group needs a lock. Order matters throughout: start() queues the fresh
 * canceller before the sources run, setPaused() queues the reset before capture resumes, and
 * stop() halts the sources before it waits for the worker.
 */
#include "Recording/State/CaptureFeed.h"

#include "NoteData/Session.h"
#include "Recording/AudioMeter.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/State/SideTranscriber.h"
#include "Recording/Transcription/EchoEvidence.h"

#include <QDir>

#include <algorithm>

namespace {

using Category = AppLog::Category;
using Level = AppLog::Level;

QList<float> zeroBands() { return QList<float>(AudioMeter::bandCount, 0.0f); }

} // namespace

CaptureFeed::CaptureFeed(Sources sources, SideTranscriber &me, SideTranscriber &them, AudioMeter &meter,
                         RecordingTelemetry &telemetry, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_me(me)
    , m_them(them)
    , m_meter(meter)
    , m_telemetry(telemetry)
    , m_micLevels(zeroBands())
    , m_gate(MainThreadGate::open(this))
    , m_door(std::make_shared<WorkerDoor>(&m_worker))
{
}

CaptureFeed::~CaptureFeed()
{
    // close() takes the lock that post() holds, so once it returns no capture thread is still
    // handing work to the worker. The callbacks share ownership of the door and the gate, so a
    // late call finds them closed rather than gone.
    m_door->close();
    m_gate->close();
}

const std::array<float, 24> &CaptureFeed::systemLevelWeights()
{
    // Fixed, scattered weights between 0.45 and 1, the same on every run. Band 0 gets 0.45; band 1
    // gets 31153 / 65535 * 0.55 + 0.45, about 0.71. The largest product, 23 * 31153 = 716519, fits
    // an int.
    static const std::array<float, 24> weights = [] {
        std::array<float, 24> w{};
        for (int j = 0; j < 24; ++j)
            w[j] = float((j * 31153) % 65536) / 65535.0f * 0.55f + 0.45f;
        return w;
    }();
    return weights;
}

QList<float> CaptureFeed::mixedBands(const QList<float> &micLevels, float systemLevel)
{
    const auto &weights = systemLevelWeights();
    QList<float> bands;
    bands.reserve(micLevels.size());
    // The result has as many bands as micLevels, and the weights repeat after 24. With a system
    // level of 0.5, band 1 weighs in at about 0.36 and wins over a microphone level of 0.3.
    for (qsizetype i = 0; i < micLevels.size(); ++i)
        bands.append(std::max(micLevels[i], systemLevel * weights[i % 24]));
    return bands;
}

void CaptureFeed::bindSources()
{
    // The fresh canceller is in place before any buffer of the new binding,
    // and nothing of an earlier session is left to judge its lines by.
    m_door->post([this, make = m_sources.makeEchoCanceller] {
        // Null is allowed here: micSamples() then passes the audio on as captured.
        m_echoCanceller = make ? make() : nullptr;
        m_userTalking = false;
        if (m_sources.echoEvidence)
            m_sources.echoEvidence->clear();
    });
    // The callbacks hold these by value and touch the feed only inside the posted work, so the
    // sources may keep them longer than the feed lives.
    const std::shared_ptr<MainThreadGate> gate = m_gate;
    const std::shared_ptr<WorkerDoor> door = m_door;
    if (MicrophoneCapture *microphone = m_sources.microphone.get()) {
        microphone->onLevels = [this, gate](std::vector<float> levels) {
            gate->post([this, levels = std::move(levels)] { updateMeter(QList<float>(levels.begin(), levels.end()), std::nullopt); });
        };
        microphone->onSamples16k = [this, door](std::vector<float> samples, std::int64_t captureTimeUs) {
            door->post([this, samples = std::move(samples), captureTimeUs] { micSamples(samples, captureTimeUs); });
        };
        microphone->onFileError = [this, gate](const QString &description) {
            gate->post([this, description] { emit fileFailed(QStringLiteral("me.wav"), description); });
        };
    }
    if (SystemAudioSource *system = m_sources.system.get()) {
        system->onLevel = [this, gate](float level) { gate->post([this, level] { updateMeter(std::nullopt, level); }); };
        system->onSamples16k = [this, door](std::vector<float> samples, std::int64_t captureTimeUs) {
            door->post([this, samples = std::move(samples), captureTimeUs] { systemSamples(samples, captureTimeUs); });
        };
        system->onFileError = [this, gate](const QString &description) {
            gate->post([this, description] { emit fileFailed(QStringLiteral("them.wav"), description); });
        };
    }
}

void CaptureFeed::start(const std::optional<Session> &session)
{
    // Must come before the sources start, since the capture adapters copy their callbacks in
    // start().
    bindSources();

    if (MicrophoneCapture *microphone = m_sources.microphone.get()) {
        microphone->start(session ? std::optional<QString>(QDir(session->directory).filePath(QStringLiteral("me.wav"))) : std::nullopt);
        // start() returns nothing, so a failure shows only here. The system audio is still tried
        // after one.
        if (const auto error = microphone->lastError(); error && !error->isEmpty())
            m_telemetry.log(Category::audio, QStringLiteral("mic capture start error: ") + *error, Level::Error);
        else
            m_telemetry.log(Category::audio, QStringLiteral("mic capture started"), Level::Info);
    }

    SystemAudioSource *system = m_sources.system.get();
    if (!session || !system)
        return;
    if (system->isRunning()) {
        m_telemetry.log(Category::audio, QStringLiteral("system-audio capture started"), Level::Info);
        return;
    }
    std::optional<QString> failure = system->createTapAndAggregateDevice();
    // Tried only when the device was created, so failure holds the first error met.
    if (!failure)
        failure = system->start(QDir(session->directory).filePath(QStringLiteral("them.wav")));
    if (failure) {
        m_telemetry.log(Category::audio, QStringLiteral("system-audio capture failed to start: ") + *failure, Level::Error);
        return;
    }
    // setPaused() skips a source that is not running, so without this flag a later pause would not
    // reach the system audio.
    system->setRunning(true);
    system->setPaused(false);
    m_telemetry.log(Category::audio, QStringLiteral("system-audio capture started"), Level::Info);
}

void CaptureFeed::setPaused(bool paused)
{
    if (paused) {
        silenceMeter();
    } else {
        // Queued because the canceller belongs to the worker. Buffers from before the pause are
        // processed first, and the reset is in the queue before the sources are let go again
        // below.
        m_door->post([this] {
            if (m_echoCanceller)
                m_echoCanceller->reset();
        });
    }
    if (MicrophoneCapture *microphone = m_sources.microphone.get(); microphone && microphone->isRunning())
        microphone->setPaused(paused);
    if (SystemAudioSource *system = m_sources.system.get(); system && system->isRunning())
        system->setPaused(paused);
}

void CaptureFeed::stop()
{
    // The sources stop first, so whatever they deliver while stopping is queued ahead of the
    // release below.
    if (m_sources.microphone)
        m_sources.microphone->stop();
    if (m_sources.system)
        m_sources.system->stop();
    // Waits for what the sources delivered before they stopped; the work
    // ahead never waits on this thread.
    m_worker.run([this] {
        m_echoCanceller.reset();
        m_me.releaseHeld();
        m_them.releaseHeld();
    }).waitForFinished();
    silenceMeter();
}

void CaptureFeed::waitForHandOff()
{
    // The worker takes its jobs in order, so an empty job ends after all those queued before it.
    // Calling this from the worker itself would wait forever.
    m_worker.run([] {}).waitForFinished();
}

void CaptureFeed::updateMeter(const std::optional<QList<float>> &micLevels, std::optional<float> systemLevel)
{
    if (micLevels)
        m_micLevels = *micLevels;
    if (systemLevel)
        m_systemLevel = *systemLevel;
    m_meter.setLevels(mixedBands(m_micLevels, m_systemLevel));
}

void CaptureFeed::silenceMeter()
{
    // The stored levels are cleared too, or the next update from one source would bring back the
    // other's old level.
    m_micLevels = zeroBands();
    m_systemLevel = 0;
    m_meter.setLevels(zeroBands());
}

void CaptureFeed::micSamples(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    if (!m_echoCanceller) {
        // No frames go along, so the far-end list is empty and m_userTalking keeps its value.
        handOnMic(samples, {});
        return;
    }
    std::vector<float> cleaned = m_echoCanceller->process(samples, captureTimeUs);
    // The audio is stored first because the evaluation order of arguments is unspecified: in a
    // single call, lastFrames() could be read before process() had run.
    handOnMic(cleaned, m_echoCanceller->lastFrames());
}

void CaptureFeed::handOnMic(const std::vector<float> &cleaned, const std::vector<EchoFrame> &frames)
{
    // Nothing came out, so nothing is recorded as evidence and the talking flag stands.
    if (cleaned.empty())
        return;
    if (m_sources.echoEvidence)
        m_sources.echoEvidence->record(frames);
    std::vector<bool> farActive;
    farActive.reserve(frames.size());
    for (const EchoFrame &frame : frames) {
        farActive.push_back(frame.farActive);
        // The last frame decides: nearTalk of true, true, false leaves false.
        m_userTalking = frame.nearTalk;
    }
    // The canceller leaves silence where only the far end played, so the
    // detector hears the end of the user's phrase under the other side's
    // turn and the recogniser no residual echo to mishear.
    m_me.hear(cleaned, farActive);
}

void CaptureFeed::systemSamples(const std::vector<float> &samples, std::int64_t captureTimeUs)
{
    // The far end goes in first, and any microphone audio it sets free updates m_userTalking
    // before the "them" side hears this buffer with that flag.
    if (m_echoCanceller) {
        m_echoCanceller->feedFar(samples, captureTimeUs);
        // Microphone audio that waited for this far end goes on now, not
        // with the next microphone buffer.
        std::vector<float> cleaned = m_echoCanceller->processReady();
        handOnMic(cleaned, m_echoCanceller->lastFrames());
    }
    // The user talking over the other side is what the other side's short
    // pause yields to.
    m_them.hear(samples, {m_userTalking});
}
