#pragma once

#include "NoteData/Transcript.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"
#include "Recording/Transcription/StreamSplitter.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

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
// kind. Lives on the main thread, except that the capture's worker hands it
// audio (feed, listenForPause); the recogniser runs on a worker of its own,
// the pause detector on the thread that hands it audio, and only their
// answers come back to the main thread.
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
    QString partial() const { return m_partial; }
    bool speaking() const { return m_speaking; }
    bool pauseHeard() const { return m_pauseHeard; }
    int idleTicks() const { return m_idleTicks; }
    const StreamSplitter &splitter() const { return m_splitter; }

    QFuture<std::optional<TranscriptionError>> load(const QString &folder);

    // The session's clock (milliseconds since the recording began), which
    // the lines' times count in. Read on the thread that calls
    // listenForPause, so it must be safe there.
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

    // 16 kHz audio for the recogniser; the raw buffer for the pause detector,
    // which runs on the calling thread. Either may be called from one other
    // thread (the capture's worker).
    void feed(std::vector<float> samples);
    void listenForPause(const std::vector<float> &samples);

    // The recogniser's whole current text at `atMs`: finished sentences are
    // committed (linesCommitted), the rest becomes the partial text. True
    // when the text grew since the last reading.
    bool ingest(const QString &text, int atMs);
    // After this tick's reading: whether the unfinished text is due for a
    // flush (a pause was heard, or it stood still for too long). Consumes the
    // pause heard.
    bool flushDue(bool grew);

    // Finishes and resets the recogniser, then commits its final text; the
    // splitter is read when the text arrives, so a flush that finished in
    // between is not undone.
    QFuture<void> flush(int atMs);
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
    // Lines the echo judge held back instead of committing them.
    void linesHeldAsEcho(const QList<Segment> &lines);

private:
    void setPartial(const QString &text);
    // The lines' spans as the pause detector heard the speech: the text may
    // reach the recogniser's reading long after it was spoken (a busy
    // machine), but the detector dates the audio itself.
    // True when the spans are the detector's.
    bool spanHeardSpeech(QList<Segment> &lines, bool endsStretch);
    // Takes the lines the echo judge holds out of `lines`.
    void holdEcho(QList<Segment> &lines);

    Speaker m_speaker;
    StreamSplitter m_splitter;
    std::shared_ptr<LiveVADProcessor> m_vad; // written on the main thread only, under m_vadLock
    mutable std::mutex m_vadLock;
    QString m_partial;
    bool m_speaking = false;
    bool m_pauseHeard = false;
    int m_idleTicks = 0;
    std::function<int()> m_elapsedMs;
    std::function<bool(const Segment &)> m_isEcho;
    // Samples the current pause detector was given, and the speech it heard
    // since the last line ended, on the session's clock.
    qint64 m_detectorSamples = 0;
    std::optional<std::pair<int, int>> m_heard;
    bool m_heardWithText = false;
    std::unique_ptr<TranscriptionEngine> m_engine;
    std::shared_ptr<MainThreadGate> m_gate;
};
