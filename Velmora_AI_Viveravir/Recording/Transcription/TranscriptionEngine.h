#pragma once

#include "Platform/RealtimeKit.h"
#include "Platform/Speech/SerialWorker.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"
#include "Recording/Transcription/TranscriptionError.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Holds one side's streaming recogniser. Every call runs, in call order, on
// the engine's own worker thread and hands back a future, so decoding never
// blocks the caller; the recogniser is only ever touched on that worker.
class TranscriptionEngine
{
public:
    explicit TranscriptionEngine(StreamingSpeechRecognizerFactory makeRecognizer = defaultRecognizerFactory());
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

    // Runs `work` on the worker with the held recogniser (null when none).
    template <typename Work>
    auto withManager(Work work) -> QFuture<std::invoke_result_t<Work, StreamingSpeechRecognizer *>>
    {
        return m_worker.run([this, work = std::move(work)]() mutable { return work(m_manager.get()); });
    }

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
    StreamingSpeechRecognizerFactory m_makeRecognizer;
    std::unique_ptr<StreamingSpeechRecognizer> m_manager;
    QString m_loadedFolder;
    // Last: its destructor finishes queued work first. It keeps pace with
    // the audio, so it asks to run ahead of other programs.
    SerialWorker m_worker{&RealtimeKit::raiseLiveAudioThread};
};
