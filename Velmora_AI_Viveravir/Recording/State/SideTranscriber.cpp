#include "Recording/State/SideTranscriber.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QPromise>

namespace {

constexpr int sentencesPerLine = 2;
constexpr int samplesPerMs = 16;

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
    // Weakly: a processor dropped meanwhile must not live on in its own reply.
    const std::weak_ptr<LiveVADProcessor> asked = vad;
    m_gate->post([this, asked, offsetMs, segments = std::move(*found)] {
        // A processor dropped since (dismissed session) no longer speaks for the side.
        if (asked.lock() != m_vad)
            return;
        for (const LiveVADProcessor::SpeechSegment &segment : segments) {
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
            const bool textWaiting = !m_partial.isEmpty();
            if (m_heard && textWaiting && m_heardWithText)
                m_heard = std::pair{std::min(m_heard->first, start), std::max(m_heard->second, end)};
            else
                m_heard = std::pair{start, end};
            m_heardWithText = textWaiting;
        }
        m_pauseHeard = true;
        emit pauseDetected();
    });
}

bool SideTranscriber::ingest(const QString &text, int atMs)
{
    const int before = m_splitter.lastSeenLength;
    StreamSplitter::IngestResult result = m_splitter.ingest(text, atMs);
    if (spanHeardSpeech(result.bubbles, false))
        holdEcho(result.bubbles);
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
    QList<Segment> lines = copy.flush(finalText, atMs);
    if (spanHeardSpeech(lines, true))
        holdEcho(lines);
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

void SideTranscriber::holdEcho(QList<Segment> &lines)
{
    if (!m_isEcho)
        return;
    QList<Segment> held;
    for (qsizetype i = 0; i < lines.size();) {
        if (m_isEcho(lines[i]))
            held << lines.takeAt(i);
        else
            ++i;
    }
    if (!held.isEmpty())
        emit linesHeldAsEcho(held);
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
