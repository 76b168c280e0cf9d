#include "Recording/State/SideTranscriber.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QPromise>

namespace {

constexpr int sentencesPerLine = 2;

} // namespace

SideTranscriber::SideTranscriber(Speaker speaker, StreamingSpeechRecognizerFactory makeRecognizer, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_splitter(speaker, sentencesPerLine)
    , m_engine(std::make_unique<TranscriptionEngine>(makeRecognizer ? std::move(makeRecognizer)
                                                                    : TranscriptionEngine::defaultRecognizerFactory()))
    , m_gate(MainThreadGate::open(this))
{
}

SideTranscriber::~SideTranscriber()
{
    // Closed before the engine's worker finishes its queue, so no answer
    // reaches a side that is going.
    m_gate->close();
}

QFuture<std::optional<TranscriptionError>> SideTranscriber::load(const QString &folder) { return m_engine->load(folder); }

void SideTranscriber::beginSession()
{
    m_splitter = StreamSplitter(m_speaker, sentencesPerLine);
    m_pauseHeard = false;
    m_idleTicks = 0;
}

void SideTranscriber::setDetector(const std::shared_ptr<VoiceActivityDetector> &detector)
{
    std::shared_ptr<LiveVADProcessor> next = detector ? std::make_shared<LiveVADProcessor>(detector) : nullptr;
    {
        std::lock_guard guard(m_vadLock);
        m_vad.swap(next);
    }
    if (!detector)
        m_pauseHeard = false;
}

void SideTranscriber::feed(std::vector<float> samples)
{
    if (!samples.empty())
        m_engine->append(std::move(samples));
}

void SideTranscriber::listenForPause(const std::vector<float> &samples)
{
    std::shared_ptr<LiveVADProcessor> vad;
    {
        std::lock_guard guard(m_vadLock);
        vad = m_vad;
    }
    if (!vad)
        return;
    // Weakly: a processor dropped meanwhile must not live on in its own reply.
    const std::weak_ptr<LiveVADProcessor> asked = vad;
    whenReady(m_gate, vad->process(samples), [this, asked](LiveVADProcessor::ProcessResult result) {
        const auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
        if (!segments || segments->empty())
            return; // a detector failure costs one pause signal at most
        // A processor dropped since (dismissed session) no longer speaks for the side.
        if (asked.lock() != m_vad)
            return;
        m_pauseHeard = true;
        emit pauseDetected();
    });
}

bool SideTranscriber::ingest(const QString &text, int atMs)
{
    const int before = m_splitter.lastSeenLength;
    const StreamSplitter::IngestResult result = m_splitter.ingest(text, atMs);
    if (!result.bubbles.isEmpty())
        emit linesCommitted(result.bubbles);
    setPartial(result.tail);
    return m_splitter.lastSeenLength > before;
}

bool SideTranscriber::flushDue(bool grew)
{
    const bool pause = m_pauseHeard;
    m_pauseHeard = false;
    if (grew || m_partial.isEmpty())
        m_idleTicks = 0;
    else
        ++m_idleTicks;
    const bool due = !m_partial.isEmpty() && (pause || m_idleTicks >= idleTicksBeforeFlush);
    if (due)
        m_idleTicks = 0;
    return due;
}

QFuture<void> SideTranscriber::flush(int atMs)
{
    auto flushed = std::make_shared<QPromise<void>>();
    flushed->start();
    QFuture<void> done = flushed->future();
    whenReady(m_gate, m_engine->finishAndReset(), [this, atMs, flushed](QString finalText) {
        commitFinal(m_splitter, finalText, atMs);
        flushed->finish();
    });
    return done;
}

QList<Segment> SideTranscriber::commitFinal(const StreamSplitter &from, const QString &finalText, int atMs)
{
    StreamSplitter copy = from;
    const QList<Segment> lines = copy.flush(finalText, atMs);
    copy.resetCommitment();
    m_splitter = copy;
    if (!lines.isEmpty())
        emit linesCommitted(lines);
    quiet();
    return lines;
}

QFuture<void> SideTranscriber::release(bool unload)
{
    setDetector(nullptr);
    if (unload)
        return m_engine->unload();
    return m_engine->withManager([](StreamingSpeechRecognizer *recognizer) {
        if (recognizer)
            recognizer->reset();
    });
}

void SideTranscriber::quiet() { setPartial(QString()); }

void SideTranscriber::markSilent()
{
    if (!m_speaking)
        return;
    m_speaking = false;
    emit speakingChanged();
}

void SideTranscriber::setPartial(const QString &text)
{
    if (m_partial != text) {
        m_partial = text;
        emit partialChanged();
    }
    const bool speaking = !text.isEmpty();
    if (m_speaking != speaking) {
        m_speaking = speaking;
        emit speakingChanged();
    }
}
