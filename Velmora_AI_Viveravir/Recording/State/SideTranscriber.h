#pragma once

#include "NoteData/Transcript.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"
#include "Recording/Transcription/StreamSplitter.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class LiveVADProcessor;
class MainThreadGate;
class TranscriptionEngine;
class VoiceActivityDetector;
struct TranscriptionError;

// One side of the live transcript ("me" or "them"): its recogniser, the
// splitter that turns the running text into lines, its pause detector, and
// what the live note shows of it. The recording state holds two of the same
// kind. The object lives on the main thread, which alone sees what it
// publishes (partial text, speaking, the signals); the line state (splitter,
// pause heard, idle ticks) is guarded by a lock of its own and worked on the
// recogniser's worker (ticks and pauses, in order with the audio), by the
// engine's closing worker (a finished stretch's line), by the capture's
// worker (feed, hear) and, at a stop, by the main thread. What the line state decides reaches the main thread as queued
// calls in the order it was decided; called on the main thread, it is
// published at once.
class SideTranscriber : public QObject
{
    Q_OBJECT

public:
    // Ticks without new text after which an unfinished sentence is flushed.
    static constexpr int idleTicksBeforeFlush = 8;

    SideTranscriber(Speaker speaker, StreamingSpeechRecognizerFactory makeRecognizer, QObject *parent = nullptr);
    ~SideTranscriber() override;

    Speaker speaker() const { return m_speaker; }
    TranscriptionEngine &engine() const { return *m_engine; }
    // Published: on the main thread only.
    QString partial() const { return m_partial; }
    bool speaking() const { return m_speaking; }
    // The line state: on any thread.
    bool pauseHeard() const;
    int idleTicks() const;
    StreamSplitter splitter() const;

    // `before`, when given, runs first on the recogniser's worker; its
    // failure stands for the load, which is then not tried.
    QFuture<std::optional<TranscriptionError>> load(const QString &folder,
                                                    std::function<std::optional<TranscriptionError>()> before = {});

    // The session's clock (milliseconds since the recording began), which
    // the lines' times count in. Read on the thread that calls
    // hear, so it must be safe there.
    void setClock(std::function<int()> elapsedMs) { m_elapsedMs = std::move(elapsedMs); }

    // Lines this side must not show although the recogniser heard them (the
    // far end's echo in the microphone), judged on the span the pause
    // detector heard them in; none by default.
    void setEchoJudge(std::function<bool(const Segment &line)> isEcho) { m_isEcho = std::move(isEcho); }

    // A new session: a fresh splitter, no pause heard, no idle ticks.
    void beginSession();
    // The pause detector for this side; null drops it (its pending answers are ignored).
    void setDetector(const std::shared_ptr<VoiceActivityDetector> &detector);
    bool hasDetector() const { return bool(m_vad); }

    // 16 kHz audio for the recogniser alone, decoded on its worker as it comes.
    void feed(std::vector<float> samples);
    // 16 kHz audio for the recogniser and the pause detector, which runs on
    // the calling thread (one other thread: the capture's worker). The
    // recogniser hears at once what no stretch can end before any more
    // (LiveVADProcessor::settledSamples); the rest waits for the detector,
    // under the other side's turn or near a long stretch's cut. A finished
    // stretch of speech finishes the recogniser there and then, in order
    // with the audio, right after the stretch's last sample: what was heard
    // up to it is one line, and what follows starts the next, however late
    // the ticks run.
    // `otherTalking`: per 256-sample frame, whether the other side talked
    // then (see LiveVADProcessor::processNow); empty when not known.
    void hear(std::vector<float> samples, const std::vector<bool> &otherTalking = {});
    // What hear() still holds back goes to the recogniser (the capture has
    // stopped), on the thread that calls hear().
    void releaseHeld();
    // Stretches heard whose lines are still being finished or on their way
    // to the main thread (read on the main thread).
    bool finishing() const { return m_finishesInFlight.load() > 0; }

    // One tick of the live loop, on the recogniser's worker after what was
    // fed and heard before it: reads the text, commits what it finished, and
    // flushes the rest when it is due. While a finished stretch's line is
    // still being closed (on the engine's closing worker) it decides
    // nothing. `ifCurrent` runs its work only while the loop that asks
    // still runs (and says whether it did).
    using IfCurrent = std::function<bool(const std::function<void()> &work)>;
    // What one step decided for the main thread to show: lines, lines held
    // as echo, and the partial text, numbered in the order decided.
    struct Publication
    {
        QList<Segment> lines;
        QList<Segment> held;
        QString partial;
        quint64 order = 0; // 0: decided nothing
    };
    // A tick's reading and, when it was due, its flush; the caller shows
    // them (publish), so both sides' can be shown in one order.
    struct TickResult
    {
        Publication read;
        std::optional<Publication> flushed;
    };
    QFuture<TickResult> tick(int atMs, IfCurrent ifCurrent);
    // Shows what a step decided, on the main thread (queued when called on
    // another), after everything handed over before it; a partial text
    // older than one shown is not shown.
    void publish(Publication publication);

    // The recogniser's whole current text at `atMs`: finished sentences are
    // committed (linesCommitted), the rest becomes the partial text. True
    // when the text grew since the last reading.
    bool ingest(const QString &text, int atMs);
    // After this tick's reading: whether the unfinished text is due for a
    // flush (a pause heard that finished no text, its text came later; or it
    // stood still for too long). Consumes the pause heard.
    bool flushDue(bool grew);

    // Finishes and resets the recogniser, then commits its final text, on
    // the calling thread (it waits for the recogniser's worker, so never the
    // main one); the splitter is read when the text arrives, so a flush that
    // finished in between is not undone.
    void flush(int atMs);
    // The second half of a flush: the final text of a recogniser already
    // finished and reset (`engine().finishAndReset()`), committed against the
    // splitter as it stands.
    void commitFlushed(const QString &finalText, int atMs);
    // Commits the final text against `from` (the splitter as it stood when
    // the final text was asked for), adopts the reset splitter and quiets
    // the side. Returns the lines it committed.
    QList<Segment> commitFinal(const StreamSplitter &from, const QString &finalText, int atMs);
    // A dismissed session: the detector dropped, and the model unloaded
    // (`unload`) or only its stream reset, on the engine's worker.
    QFuture<void> release(bool unload);
    // Partial text and speaking flag cleared.
    void quiet();
    // Only the speaking flag down: the partial text stays for the closing flush.
    void markSilent();

signals:
    // Lines finished on this side, in order; emitted before the partial text changes.
    void linesCommitted(const QList<Segment> &lines);
    void partialChanged();
    void speakingChanged();
    // The pause detector reported a finished stretch of speech.
    void pauseDetected();
    // The last stretch being finished has its lines on the main thread.
    void finishesSettled();
    // Lines the echo judge held back instead of committing them.
    void linesHeldAsEcho(const QList<Segment> &lines);

private:
    void setPartial(const QString &text);
    // ingest without showing it.
    Publication read(const QString &text, int atMs, bool &grew);
    // commitFinal with the lock held, not shown; null `from`: the splitter as it stands.
    Publication commitFinalLocked(const StreamSplitter *from, const QString &finalText, int atMs);
    // The lines' spans as the pause detector heard the speech: the text may
    // reach the recogniser's reading long after it was spoken (a busy
    // machine), but the detector dates the audio itself.
    // True when the spans are the detector's.
    bool spanHeardSpeech(QList<Segment> &lines, bool endsStretch);
    // Takes the lines the echo judge holds out of `lines`, and returns them.
    QList<Segment> holdEcho(QList<Segment> &lines) const;
    // Feeds the recogniser what hear() holds back, up to the detector's sample.
    void releaseUpTo(qint64 detectorSample);
    bool isHeardBy(const std::shared_ptr<LiveVADProcessor> &vad) const;
    // Tells the recogniser, in order with the audio, when the open
    // stretch fell quiet and when its speech went on again.
    void followEndOfSpeech(const LiveVADProcessor &vad, bool stretchEnded);
    // On the engine's closing worker (or its worker), with the recogniser
    // that heard it: the stretch `heard` (on the session's clock) of
    // session `session` is over at `atMs`.
    void finishStretch(StreamingSpeechRecognizer *recognizer, int session, std::optional<std::pair<int, int>> heard, int atMs);

    Speaker m_speaker;
    std::shared_ptr<LiveVADProcessor> m_vad; // written on the main thread only, under m_vadLock
    mutable std::mutex m_vadLock;
    // Published, main thread only.
    QString m_partial;
    bool m_speaking = false;
    quint64 m_shown = 0; // the order of the partial text shown
    std::function<int()> m_elapsedMs;
    std::function<bool(const Segment &)> m_isEcho;
    // Samples the current pause detector was given, under m_vadLock.
    qint64 m_detectorSamples = 0;
    // On hear()'s thread: the audio handed to the detector that the
    // recogniser has not had yet, from the detector's sample `m_heldFrom`,
    // and the detector and session it was handed to.
    std::deque<float> m_held; // taken from the front on every buffer
    qint64 m_heldFrom = 0;
    std::weak_ptr<LiveVADProcessor> m_heardBy;
    int m_heldSession = 0;
    // On hear()'s thread: the recogniser was told the open stretch fell quiet.
    bool m_finishPrepared = false;
    // Counted up on the capture's worker, down on the main thread.
    std::atomic<int> m_finishesInFlight{0};

    // The line state, under m_lineLock: the splitter, the unfinished text
    // it left (what the main thread is shown next), and the speech the
    // detector heard since the last line ended, on the session's clock.
    mutable std::mutex m_lineLock;
    StreamSplitter m_splitter;
    QString m_unfinished;
    bool m_pauseHeard = false;
    int m_idleTicks = 0;
    std::optional<std::pair<int, int>> m_heard;
    quint64 m_decided = 0; // steps decided, numbering their publications
    // Moves on with every session and dropped detector: a stretch heard
    // before then finishes nothing.
    int m_session = 0;
    std::shared_ptr<MainThreadGate> m_gate;
    // Last: its worker finishes a flush's commit before the state above goes.
    std::unique_ptr<TranscriptionEngine> m_engine;
};
