#pragma once

#include "Platform/RealtimeKit.h"
#include "Platform/Speech/SerialWorker.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"
#include "Recording/Transcription/TranscriptionError.h"

#include <QFuture>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Holds one side's streaming recogniser. Every call runs, in call order, on
// the engine's own worker thread and hands back a future, so decoding never
// blocks the caller; the recogniser is only ever touched on that worker,
// except while it is handed to the closing worker (closeAside).
class TranscriptionEngine
{
public:
    // Where a finished stretch's closing pass runs.
    enum class Closing {
        inPlace, // on the worker, before the next speech is decoded
        // on a closing worker of its own, over the recogniser that heard the
        // stretch, while the worker goes on with a spare one: a line's
        // closing pass never waits behind the next speech's first pass
        aside,
    };

    explicit TranscriptionEngine(StreamingSpeechRecognizerFactory makeRecognizer = defaultRecognizerFactory(),
                                 Closing closing = Closing::inPlace);
    ~TranscriptionEngine();
    TranscriptionEngine(const TranscriptionEngine &) = delete;
    TranscriptionEngine &operator=(const TranscriptionEngine &) = delete;

    static StreamingSpeechRecognizerFactory defaultRecognizerFactory();
    // The far end's ("them") recogniser.
    static StreamingSpeechRecognizerFactory defaultFarEndRecognizerFactory();

    // Loads a recogniser from the model folder unless one from that folder is
    // already held. On failure the engine keeps what it held before.
    // `before`, when given, runs first on the worker; its failure stands for
    // the load, which is then not tried (a load queued ahead of the audio
    // that waits for another's).
    QFuture<std::optional<TranscriptionError>> load(const QString &folder,
                                                    std::function<std::optional<TranscriptionError>()> before = {});

    // Hands 16 kHz mono samples to the recogniser. Without a recogniser, or
    // with no samples, nothing happens; the recogniser's own failure is passed on.
    QFuture<std::optional<SpeechRecognizerError>> append(std::vector<float> samples);
    // The same, decoded at once rather than at the next processing.
    QFuture<std::optional<SpeechRecognizerError>> appendAndDecode(std::vector<float> samples);

    // Resets and drops the recogniser.
    QFuture<void> unload();

    // Runs `work` on the worker with the held recogniser (null when none),
    // once a closing under way has finished.
    template <typename Work>
    auto withManager(Work work) -> QFuture<std::invoke_result_t<Work, StreamingSpeechRecognizer *>>
    {
        return m_worker.run([this, work = std::move(work)]() mutable {
            waitForClosing();
            return work(m_manager.get());
        });
    }

    // The same without waiting for a closing under way: `work` also hears
    // whether one is (the recogniser is then the next stretch's, and what
    // the closing commits is not in yet).
    template <typename Work>
    auto withManagerWhileClosing(Work work) -> QFuture<std::invoke_result_t<Work, StreamingSpeechRecognizer *, bool>>
    {
        return m_worker.run([this, work = std::move(work)]() mutable { return work(m_manager.get(), closingUnderWay()); });
    }

    // The end of a stretch: `closing` runs with the recogniser that heard it
    // (null when none), which it finishes and resets. With Closing::aside and
    // a spare loaded it runs on the closing worker and the spare takes the
    // audio that follows, once the spare's own previous closing is over
    // and it has followed what it missed (continueStreamOf); otherwise it
    // runs on the worker. Either way the recognisers take turns
    // stretch by stretch, whatever the timing, so what each one decodes does
    // not depend on the schedule.
    void closeAside(std::function<void(StreamingSpeechRecognizer *)> closing);

    // The live read of one tick: process what is buffered, then the whole
    // current text; empty when there is no recogniser or processing failed.
    QFuture<QString> processAndReadText();

    // The flush of one side: finish (a failure gives an empty text), then
    // reset, also after a failure. Empty and nothing reset without a recogniser.
    QFuture<QString> finishAndReset();

    // The same two on the caller's thread, for work already on the worker (withManager).
    static QString processAndReadTextNow(StreamingSpeechRecognizer *recognizer);
    static QString finishAndResetNow(StreamingSpeechRecognizer *recognizer);

    // The folder of the held recogniser, empty when none (for tests and logs).
    QFuture<QString> loadedFolder();

private:
    // On the worker: the closing under way is over, and its recogniser is the spare again.
    void waitForClosing();
    bool closingUnderWay();
    void keepForTheSpare(const std::vector<float> &samples);
    std::unique_ptr<StreamingSpeechRecognizer> makeLoaded(const QString &folder, std::optional<TranscriptionError> &error) const;

    StreamingSpeechRecognizerFactory m_makeRecognizer;
    Closing m_closingMode;
    std::unique_ptr<StreamingSpeechRecognizer> m_manager;
    // Closing::aside: the recogniser the next stretch goes to, and the one
    // being closed (given back as the spare when its closing is over). On
    // the worker only; the closing worker works on the latter by pointer.
    std::unique_ptr<StreamingSpeechRecognizer> m_spare;
    std::unique_ptr<StreamingSpeechRecognizer> m_closingRecognizer;
    // Closing::aside: what the recogniser in use has been given since it
    // took the stream over (its last heardForTheSpare samples), which the
    // spare follows before it goes on from there. The recognisers' running
    // estimates of the room forget what came before that long ago.
    static constexpr std::size_t heardForTheSpare = 30 * 16000;
    std::vector<float> m_heardSinceHandOver;
    // Whether the closing worker still works on m_closingRecognizer: the
    // hand-back is ordered by this lock, on both threads.
    std::mutex m_closingLock;
    std::condition_variable m_closingDone;
    bool m_closing = false;
    QString m_loadedFolder;
    // Gone after the worker, whose queued work may still hand it a closing.
    std::unique_ptr<SerialWorker> m_closer;
    // Last: its destructor finishes queued work first. It keeps pace with
    // the audio, so it asks to run ahead of other programs.
    SerialWorker m_worker{&RealtimeKit::raiseLiveAudioThread};
};
