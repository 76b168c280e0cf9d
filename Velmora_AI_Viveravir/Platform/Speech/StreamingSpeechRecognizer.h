#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>

// A failure of the on-device recogniser, with a user-facing description.
struct SpeechRecognizerError
{
    QString description;
    QString localizedDescription() const { return description; }
};

// An on-device streaming speech recogniser over 16 kHz mono float audio.
// One instance is confined to one thread at a time: its owner (the
// transcription engine) calls it from its own worker only.
class StreamingSpeechRecognizer
{
public:
    virtual ~StreamingSpeechRecognizer() = default;

    // Loads the acoustic model, language model and dictionary from a model
    // folder and makes the recogniser ready for a first utterance.
    virtual std::optional<SpeechRecognizerError> loadModels(const QString &folder) = 0;

    // Buffers audio; nothing is decoded until processBufferedAudio().
    virtual std::optional<SpeechRecognizerError> append(std::span<const float> samples) = 0;

    // Runs all audio appended so far through the model.
    virtual std::optional<SpeechRecognizerError> processBufferedAudio() = 0;

    // The whole text recognised since the last reset. It grows as speech goes
    // on and may be revised.
    virtual QString currentText() = 0;

    // Decodes what is left and returns the final text since the last reset.
    virtual std::variant<QString, SpeechRecognizerError> finish() = 0;

    // The speech may be over (its first quiet audio was heard): a
    // recogniser may do finish()'s closing work now, on what it has, so that
    // finish() has little left to do when the pause is confirmed. Audio
    // appended after this still belongs to the speech: finish() hears it,
    // and after resumeSpeech() it goes on as if there had been no break.
    virtual std::optional<SpeechRecognizerError> prepareFinish() { return std::nullopt; }
    // The speech went on after prepareFinish(); nothing when it was not called.
    virtual std::optional<SpeechRecognizerError> resumeSpeech() { return std::nullopt; }

    // Drops audio and text: the next call starts from nothing.
    virtual void reset() = 0;

    // This recogniser takes the stream over from `earlier`, another of the
    // same kind and models that heard the audio just before what this one
    // is given next; `missed` is what `earlier` heard since this one last
    // did (or its last part). This one follows it without decoding it and
    // starts from what `earlier` has learnt of the voice and the room, as
    // one recogniser hearing all of it would, rather than as at a
    // recording's first sound. Call with neither in use elsewhere.
    virtual void continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed)
    {
        (void)earlier;
        (void)missed;
    }
};

using StreamingSpeechRecognizerFactory = std::function<std::unique_ptr<StreamingSpeechRecognizer>()>;
