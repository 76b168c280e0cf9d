#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The model an engine needs: the speech recogniser's model, the language
// model that writes summaries, or the neural speech model that takes over
// transcription once it is on disk and has passed its self-check. Every loop
// over engines runs in this order: the two the application waits on first,
// the neural model, the largest and optional, last.
enum class ModelEngine { transcription, summary, neuralTranscription };

inline const QList<ModelEngine> &allModelEngines()
{
    static const QList<ModelEngine> engines{ModelEngine::transcription, ModelEngine::summary, ModelEngine::neuralTranscription};
    return engines;
}

// Whether the application waits for this engine's model: the neural model is
// fetched in the background and pocketsphinx serves until it is there.
inline bool isRequiredModelEngine(ModelEngine engine) { return engine != ModelEngine::neuralTranscription; }

// "transcription", "summary" or "neural_transcription", as logs and usage
// events write it.
inline QString engineName(ModelEngine engine)
{
    switch (engine) {
    case ModelEngine::transcription: return QStringLiteral("transcription");
    case ModelEngine::summary: return QStringLiteral("summary");
    case ModelEngine::neuralTranscription: return QStringLiteral("neural_transcription");
    }
    return {};
}

inline size_t qHash(ModelEngine engine, size_t seed = 0) noexcept { return ::qHash(int(engine), seed); }
