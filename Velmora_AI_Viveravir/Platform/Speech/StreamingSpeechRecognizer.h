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

    // Drops audio and text: the next call starts from nothing.
    virtual void reset() = 0;
};

using StreamingSpeechRecognizerFactory = std::function<std::unique_ptr<StreamingSpeechRecognizer>()>;
