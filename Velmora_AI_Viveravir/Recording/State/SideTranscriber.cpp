#include "Recording/State/SideTranscriber.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QThread>

namespace {

constexpr int sentencesPerLine = 2;
constexpr int samplesPerMs = 16;

} // namespace

SideTranscriber::SideTranscriber(Speaker speaker, StreamingSpeechRecognizerFactory makeRecognizer, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_splitter(speaker, sentencesPerLine)
    , m_gate(MainThreadGate::open(this))
    , m_engine(std::make_unique<TranscriptionEngine>(makeRecognizer ? std::move(makeRecognizer)
                                                                    : TranscriptionEngine::defaultRecognizerFactory()))
{
}

SideTranscriber::~SideTranscriber()
{
    // Closed before the engine's worker finishes its queue, so no answer
    // reaches a side that is going.
    m_gate->close();
}

QFuture<std::optional<TranscriptionError>> SideTranscriber::load(const QString &folder) { return m_engine->load(folder); }

bool SideTranscriber::pauseHeard() const
{
    std::lock_guard guard(m_lineLock);
    return m_pauseHeard;
}

int SideTranscriber::idleTicks() const
{
    std::lock_guard guard(m_lineLock);
    return m_idleTicks;
}

StreamSplitter SideTranscriber::splitter() const
{
    std::lock_guard guard(m_lineLock);
    return m_splitter;
}

void SideTranscriber::beginSession()
{
    std::lock_guard guard(m_lineLock);
    m_splitter = StreamSplitter(m_speaker, sentencesPerLine);
    m_unfinished.clear();
    m_pauseHeard = false;
    m_idleTicks = 0;
    m_heard.reset();
    m_heardWithText = false;
}

void SideTranscriber::setDetector(const std::shared_ptr<VoiceActivityDetector> &detector)
{
    std::shared_ptr<LiveVADProcessor> next = detector ? std::make_shared<LiveVADProcessor>(detector) : nullptr;
    {
        std::lock_guard guard(m_vadLock);
        m_vad.swap(next);
        m_detectorSamples = 0; // a new processor counts from its first sample
    }
    if (!detector) {
        std::lock_guard guard(m_lineLock);
        m_pauseHeard = false;
    }
}

void SideTranscriber::feed(std::vector<float> samples)
{
    if (!samples.empty())
        m_engine->append(std::move(samples));
}

void SideTranscriber::listenForPause(const std::vector<float> &samples)
{
    std::shared_ptr<LiveVADProcessor> vad;
    qint64 detectorSamples = 0;
    {
        std::lock_guard guard(m_vadLock);
        vad = m_vad;
        // The detector's clock (its samples) against the session's: capture
        // delivers as it records, so the last sample given is "now".
        if (vad)
            detectorSamples = m_detectorSamples += qint64(samples.size());
    }
    if (!vad)
        return;
    const int offsetMs = m_elapsedMs ? m_elapsedMs() - int(detectorSamples / samplesPerMs) : 0;
    // On this thread (the capture's worker, in order with the audio): only
    // a finished stretch of speech reaches the main thread.
    LiveVADProcessor::ProcessResult result = vad->processNow(samples);
    auto *found = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
    if (!found || found->empty())
        return; // a detector failure costs one pause signal at most
    {
        // A processor dropped since (dismissed session) no longer speaks for the side.
        std::scoped_lock guard(m_vadLock, m_lineLock);
        if (vad != m_vad)
            return;
        for (const LiveVADProcessor::SpeechSegment &segment : *found) {
            // Speech from before the session's clock began (or audio that came
            // faster than it could be spoken): the clocks disagree, so the
            // tick times stand.
            if (segment.startMs + offsetMs < 0)
                continue;
            const int start = segment.startMs + offsetMs;
            const int hangover = segment.cut ? 0 : LiveVADProcessor::endHangoverMs();
            const int end = std::max(start + 1, segment.endMs - hangover + offsetMs);
            // Stretches heard while text waits belong to that text; one heard
            // before any text came may be the text still on its way (a
            // lagging recogniser), or noise, which the next stretch replaces.
            const bool textWaiting = !m_unfinished.isEmpty();
            if (m_heard && textWaiting && m_heardWithText)
                m_heard = std::pair{std::min(m_heard->first, start), std::max(m_heard->second, end)};
            else
                m_heard = std::pair{start, end};
            m_heardWithText = textWaiting;
        }
        m_pauseHeard = true;
    }
    m_gate->post([this] { emit pauseDetected(); });
}

bool SideTranscriber::ingest(const QString &text, int atMs)
{
    StreamSplitter::IngestResult result;
    QList<Segment> held;
    bool grew = false;
    {
        std::lock_guard guard(m_lineLock);
        const int before = m_splitter.lastSeenLength;
        result = m_splitter.ingest(text, atMs);
        if (spanHeardSpeech(result.bubbles, false))
            held = holdEcho(result.bubbles);
        m_unfinished = result.tail;
        grew = m_splitter.lastSeenLength > before;
    }
    publish(std::move(result.bubbles), std::move(held), result.tail);
    return grew;
}

bool SideTranscriber::flushDue(bool grew)
{
    std::lock_guard guard(m_lineLock);
    const bool pause = m_pauseHeard;
    m_pauseHeard = false;
    if (grew || m_unfinished.isEmpty())
        m_idleTicks = 0;
    else
        ++m_idleTicks;
    const bool due = !m_unfinished.isEmpty() && (pause || m_idleTicks >= idleTicksBeforeFlush);
    if (due)
        m_idleTicks = 0;
    return due;
}

void SideTranscriber::flush(int atMs)
{
    QFuture<QString> finalText = m_engine->finishAndReset();
    finalText.waitForFinished();
    if (!finalText.isCanceled() && finalText.resultCount() > 0)
        commitFlushed(finalText.result(), atMs);
}

void SideTranscriber::commitFlushed(const QString &finalText, int atMs)
{
    QList<Segment> held;
    QList<Segment> lines;
    {
        std::lock_guard guard(m_lineLock);
        lines = commitFinalLocked(nullptr, finalText, atMs, held);
    }
    publish(std::move(lines), std::move(held), QString());
}

QList<Segment> SideTranscriber::commitFinal(const StreamSplitter &from, const QString &finalText, int atMs)
{
    QList<Segment> held;
    QList<Segment> lines;
    {
        std::lock_guard guard(m_lineLock);
        lines = commitFinalLocked(&from, finalText, atMs, held);
    }
    publish(lines, std::move(held), QString());
    return lines;
}

QList<Segment> SideTranscriber::commitFinalLocked(const StreamSplitter *from, const QString &finalText, int atMs, QList<Segment> &held)
{
    StreamSplitter copy = from ? *from : m_splitter;
    QList<Segment> lines = copy.flush(finalText, atMs);
    if (spanHeardSpeech(lines, true))
        held = holdEcho(lines);
    copy.resetCommitment();
    m_splitter = copy;
    m_unfinished.clear();
    return lines;
}

void SideTranscriber::publish(QList<Segment> lines, QList<Segment> held, QString partial)
{
    auto show = [this, lines = std::move(lines), held = std::move(held), partial = std::move(partial)] {
        if (!held.isEmpty())
            emit linesHeldAsEcho(held);
        if (!lines.isEmpty())
            emit linesCommitted(lines);
        setPartial(partial);
    };
    if (QThread::currentThread() == thread())
        show();
    else
        m_gate->post(std::move(show));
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

QList<Segment> SideTranscriber::holdEcho(QList<Segment> &lines) const
{
    QList<Segment> held;
    if (!m_isEcho)
        return held;
    for (qsizetype i = 0; i < lines.size();) {
        if (m_isEcho(lines[i]))
            held << lines.takeAt(i);
        else
            ++i;
    }
    return held;
}

bool SideTranscriber::spanHeardSpeech(QList<Segment> &lines, bool endsStretch)
{
    if (lines.isEmpty() || !m_heard)
        return false;
    Segment &first = lines.front();
    first.startMs = std::min<qint64>(first.startMs, m_heard->first);
    if (endsStretch) {
        // The text is all out: the line ends where the speech did.
        Segment &last = lines.back();
        if (m_heard->second > last.startMs)
            last.endMs = std::min<qint64>(last.endMs, m_heard->second);
        m_heard.reset();
    } else {
        // Finished sentences: what follows starts after them.
        m_heard->first = int(lines.back().endMs);
    }
    return true;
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
