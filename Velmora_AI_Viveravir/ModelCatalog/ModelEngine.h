#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The model an engine needs: the speech recogniser's model, or the language
// model that writes summaries. Every loop over engines runs in this order.
enum class ModelEngine { transcription, summary };

inline const QList<ModelEngine> &allModelEngines()
{
    static const QList<ModelEngine> engines{ModelEngine::transcription, ModelEngine::summary};
    return engines;
}

// "transcription" or "summary", as logs and usage events write it.
inline QString engineName(ModelEngine engine)
{
    return engine == ModelEngine::transcription ? QStringLiteral("transcription") : QStringLiteral("summary");
}

inline size_t qHash(ModelEngine engine, size_t seed = 0) noexcept { return ::qHash(int(engine), seed); }
