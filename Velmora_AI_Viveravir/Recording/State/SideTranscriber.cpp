#include "Recording/State/SideTranscriber.h"

#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/MainThreadGate.h"
#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QThread>

#include <algorithm>

namespace {

constexpr int sentencesPerLine = 2;
constexpr int samplesPerMs = 16;
// The far end's shortest pause between its turns while the user talks:
// between its own words it pauses at most about half as long.
constexpr int farEndPauseMs = 200;

} // namespace

SideTranscriber::SideTranscriber(Speaker speaker, StreamingSpeechRecognizerFactory makeRecognizer, QObject *parent)
    : QObject(parent)
    , m_speaker(speaker)
    , m_splitter(speaker, sentencesPerLine)
    , m_gate(MainThreadGate::open(this))
    , m_engine(std::make_unique<TranscriptionEngine>(makeRecognizer ? std::move(makeRecognizer)
                                                                    : TranscriptionEngine::defaultRecognizerFactory(),
                                                     TranscriptionEngine::Closing::aside))
{
}

SideTranscriber::~SideTranscriber()
{
    // Closed before the engine's worker finishes its queue, so no answer
    // reaches a side that is going.
    m_gate->close();
}

QFuture<std::optional<TranscriptionError>> SideTranscriber::load(const QString &folder,
                                                                 std::function<std::optional<TranscriptionError>()> before)
{
    return m_engine->load(folder, std::move(before));
}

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
    ++m_session;
}

void SideTranscriber::setDetector(const std::shared_ptr<VoiceActivityDetector> &detector)
{
    std::shared_ptr<LiveVADProcessor> next = detector ? std::make_shared<LiveVADProcessor>(detector) : nullptr;
    // The microphone's audio comes out of the echo canceller, which may
    // silence a moment of the user's speech under the far end: one quiet
    // chunk there is not yet a pause.
    if (next && m_speaker == Speaker::me)
        next->setOtherTurnQuietChunks(2);
    // The far end's turn that starts while the user is still finishing
    // theirs goes on through its gaps between words: it is not yielding.
    // Its pause between two turns under the user's is often a little
    // longer than a chunk and fills none: heard on the detector's frames.
    if (next && m_speaker == Speaker::them) {
        next->setYieldOnlyToLaterTurns(true);
        next->setOtherTurnGapMs(farEndPauseMs);
    }
    {
        std::lock_guard guard(m_vadLock);
        m_vad.swap(next);
        m_detectorSamples = 0; // a new processor counts from its first sample
    }
    if (!detector) {
        std::lock_guard guard(m_lineLock);
        m_pauseHeard = false;
        ++m_session;
    }
}

void SideTranscriber::feed(std::vector<float> samples)
{
    if (samples.empty())
        return;
    // Decoded as it arrives rather than at the next tick: when a stretch
    // ends, its finish has little audio left to decode before the
    // recogniser's closing pass, and the tick only reads the text.
    m_engine->appendAndDecode(std::move(samples));
}

void SideTranscriber::hear(std::vector<float> samples, const std::vector<bool> &otherTalking)
{
    std::shared_ptr<LiveVADProcessor> vad;
    qint64 detectorStart = 0;
    int heardIn = 0;
    {
        std::scoped_lock guard(m_vadLock, m_lineLock);
        vad = m_vad;
        heardIn = m_session;
        if (vad) {
            detectorStart = m_detectorSamples;
            m_detectorSamples += qint64(samples.size());
        }
    }
    if (!vad || !isHeardBy(vad)) {
        // No detector, or a new one, which counts from its first sample.
        // What a dismissed session held back is not the next one's.
        if (heardIn == m_heldSession)
            releaseHeld();
        m_held.clear();
        m_heardBy = vad;
        m_heldFrom = detectorStart;
        m_heldSession = heardIn;
        m_finishPrepared = false;
    }
    if (!vad) {
        feed(std::move(samples));
        return;
    }
    // The detector's clock (its samples) against the session's: capture
    // delivers as it records, so the last sample given is "now".
    const qint64 detectorSamples = detectorStart + qint64(samples.size());
    const int offsetMs = m_elapsedMs ? m_elapsedMs() - int(detectorSamples / samplesPerMs) : 0;
    m_held.insert(m_held.end(), samples.begin(), samples.end());
    // On this thread (the capture's worker, in order with the audio): only
    // a finished stretch of speech reaches the main thread.
    LiveVADProcessor::ProcessResult result = vad->processNow(samples, otherTalking);
    // The recogniser hears what no stretch can end before any more, so that
    // a stretch's line can end anywhere in the audio that ended it.
    const qint64 heardUpTo = vad->settledSamples();
    auto *found = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&result);
    int session = 0;
    bool current = false;
    if (found && !found->empty()) {
        // A processor dropped since (dismissed session) no longer speaks for the side.
        std::scoped_lock guard(m_vadLock, m_lineLock);
        current = vad == m_vad;
        session = m_session;
    }
    if (!current) {
        releaseUpTo(heardUpTo); // a detector failure costs one pause signal at most
        followEndOfSpeech(*vad, false);
        return;
    }
    // Each stretch is finished right after its last sample: what follows it
    // (the next phrase's first word) starts the next line.
    for (const LiveVADProcessor::SpeechSegment &segment : *found) {
        releaseUpTo(segment.endSample);
        std::optional<std::pair<int, int>> heard;
        // Speech from before the session's clock began (or audio that came
        // faster than it could be spoken): the clocks disagree, so the
        // tick times stand.
        if (segment.startMs + offsetMs >= 0) {
            const int start = segment.startMs + offsetMs;
            heard = std::pair{start, std::max(start + 1, segment.endMs - segment.quietMs + offsetMs)};
        }
        ++m_finishesInFlight;
        const int atMs = m_elapsedMs ? m_elapsedMs() : 0;
        m_engine->closeAside([this, session, heard, atMs](StreamingSpeechRecognizer *recognizer) {
            finishStretch(recognizer, session, heard, atMs);
        });
    }
    releaseUpTo(heardUpTo);
    followEndOfSpeech(*vad, true);
    m_gate->post([this] { emit pauseDetected(); });
}

void SideTranscriber::followEndOfSpeech(const LiveVADProcessor &vad, bool stretchEnded)
{
    // A finished stretch's finish took what was prepared for it.
    if (stretchEnded)
        m_finishPrepared = false;
    // The wait for silence is about a second: the recogniser's closing
    // passes run during its second half, rather than after it while the
    // line waits.
    const bool endNear = vad.endMayBeNear();
    if (endNear == m_finishPrepared)
        return;
    m_finishPrepared = endNear;
    // The recogniser of the open stretch: a closing under way is another's.
    m_engine->withManagerWhileClosing([endNear](StreamingSpeechRecognizer *recognizer, bool) {
        if (recognizer)
            (void)(endNear ? recognizer->prepareFinish() : recognizer->resumeSpeech());
    });
}

void SideTranscriber::releaseUpTo(qint64 detectorSample)
{
    const std::size_t n = std::size_t(std::clamp<qint64>(detectorSample - m_heldFrom, 0, qint64(m_held.size())));
    if (n == 0)
        return;
    feed(std::vector<float>(m_held.begin(), m_held.begin() + std::ptrdiff_t(n)));
    m_held.erase(m_held.begin(), m_held.begin() + std::ptrdiff_t(n));
    m_heldFrom += qint64(n);
}

bool SideTranscriber::isHeardBy(const std::shared_ptr<LiveVADProcessor> &vad) const
{
    // The same detector when neither orders before the other; a weak
    // pointer, so a dropped detector is not kept alive by what it held.
    return !m_heardBy.owner_before(vad) && !vad.owner_before(m_heardBy);
}

void SideTranscriber::releaseHeld() { releaseUpTo(m_heldFrom + qint64(m_held.size())); }

void SideTranscriber::finishStretch(StreamingSpeechRecognizer *recognizer, int session, std::optional<std::pair<int, int>> heard,
                                    int atMs)
{
    const auto settled = [this] {
        m_gate->post([this] {
            if (--m_finishesInFlight == 0)
                emit finishesSettled();
        });
    };
    {
        std::lock_guard guard(m_lineLock);
        if (session != m_session) {
            settled();
            return;
        }
    }
    const QString text = TranscriptionEngine::finishAndResetNow(recognizer);
    std::optional<Publication> finished;
    {
        std::lock_guard guard(m_lineLock);
        if (session == m_session) {
            if (heard)
                m_heard = heard;
            finished = commitFinalLocked(nullptr, text, atMs);
            // Nothing finished: the text may still come (a recogniser that
            // lags), and the tick that shows it flushes it; the span stays for it.
            if (finished->lines.isEmpty() && finished->held.isEmpty())
                m_pauseHeard = true;
        }
    }
    if (finished)
        publish(std::move(*finished));
    settled();
}

QFuture<SideTranscriber::TickResult> SideTranscriber::tick(int atMs, IfCurrent ifCurrent)
{
    return m_engine->withManagerWhileClosing([this, atMs, ifCurrent = std::move(ifCurrent)](StreamingSpeechRecognizer *recognizer,
                                                                                             bool closing) {
        TickResult result;
        // The last stretch's line is not committed yet: the next one's text
        // read now would go into the splitter before it. The next tick reads it.
        if (closing)
            return result;
        const QString text = TranscriptionEngine::processAndReadTextNow(recognizer);
        bool due = false;
        // Against a stop: once it is made, nothing is taken (the closing
        // flush reads the text again), so a new session's splitter never gets it.
        ifCurrent([&] {
            bool grew = false;
            result.read = read(text, atMs, grew);
            due = flushDue(grew);
        });
        if (due) {
            const QString finalText = TranscriptionEngine::finishAndResetNow(recognizer);
            std::lock_guard guard(m_lineLock);
            result.flushed = commitFinalLocked(nullptr, finalText, atMs);
        }
        return result;
    });
}

bool SideTranscriber::ingest(const QString &text, int atMs)
{
    bool grew = false;
    publish(read(text, atMs, grew));
    return grew;
}

SideTranscriber::Publication SideTranscriber::read(const QString &text, int atMs, bool &grew)
{
    std::lock_guard guard(m_lineLock);
    const int before = m_splitter.lastSeenLength;
    StreamSplitter::IngestResult result = m_splitter.ingest(text, atMs);
    Publication out;
    if (spanHeardSpeech(result.bubbles, false))
        out.held = holdEcho(result.bubbles);
    out.lines = std::move(result.bubbles);
    out.partial = result.tail;
    out.order = ++m_decided;
    m_unfinished = result.tail;
    grew = m_splitter.lastSeenLength > before;
    return out;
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
    Publication finished;
    {
        std::lock_guard guard(m_lineLock);
        finished = commitFinalLocked(nullptr, finalText, atMs);
    }
    publish(std::move(finished));
}

QList<Segment> SideTranscriber::commitFinal(const StreamSplitter &from, const QString &finalText, int atMs)
{
    Publication finished;
    {
        std::lock_guard guard(m_lineLock);
        finished = commitFinalLocked(&from, finalText, atMs);
    }
    const QList<Segment> lines = finished.lines;
    publish(std::move(finished));
    return lines;
}

SideTranscriber::Publication SideTranscriber::commitFinalLocked(const StreamSplitter *from, const QString &finalText, int atMs)
{
    StreamSplitter copy = from ? *from : m_splitter;
    Publication out;
    out.lines = copy.flush(finalText, atMs);
    if (spanHeardSpeech(out.lines, true))
        out.held = holdEcho(out.lines);
    out.order = ++m_decided;
    copy.resetCommitment();
    m_splitter = copy;
    m_unfinished.clear();
    return out;
}

void SideTranscriber::publish(Publication publication)
{
    auto show = [this, p = std::move(publication)] {
        if (!p.held.isEmpty())
            emit linesHeldAsEcho(p.held);
        if (!p.lines.isEmpty())
            emit linesCommitted(p.lines);
        // A pause's finish may be shown before the tick that read the text
        // it finished: that tick's partial text is gone by then.
        if (p.order > m_shown) {
            m_shown = p.order;
            setPartial(p.partial);
        }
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
