#pragma once

// A generated neural speech model with the dimensions of the catalog's (24
// conformer blocks of width 1,024, a 2-layer 640-wide LSTM, 1,024 pieces;
// random weights), written once into VELMORA_BENCH_SPEECH_MODEL (default: a
// folder in the temp folder) and shared by every benchmark that runs the
// neural recogniser; and recognisers over it as the application makes them.
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Platform/NeuralSpeech/NeuralStreamingRecognizer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <mutex>

namespace BenchSpeechModel {

inline QString folder()
{
    const QByteArray configured = qgetenv("VELMORA_BENCH_SPEECH_MODEL");
    return configured.isEmpty() ? QDir::temp().filePath(QStringLiteral("velmora-bench-speech-model"))
                                : QString::fromLocal8Bit(configured);
}

inline bool ensure()
{
    const QDir dir(folder());
    if (QFileInfo::exists(dir.filePath(QStringLiteral("model.safetensors"))) && QFileInfo::exists(dir.filePath(QStringLiteral("config.json"))))
        return true;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VELMORA_SPEECH_MODEL_SCRIPT), folder(), QStringLiteral("--layers"), QStringLiteral("24"),
             QStringLiteral("--d-model"), QStringLiteral("1024"), QStringLiteral("--heads"), QStringLiteral("8"),
             QStringLiteral("--channels"), QStringLiteral("256"), QStringLiteral("--vocab"), QStringLiteral("1024"),
             QStringLiteral("--pred"), QStringLiteral("640"), QStringLiteral("--joint"), QStringLiteral("640")});
    return p.waitForFinished(15 * 60 * 1000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The model, loaded once on `threads` threads (shared by both sides and
// dictation, as in the application); null when it cannot be made.
inline std::shared_ptr<TdtModel> shared(int threads = 4)
{
    static std::mutex lock;
    static std::shared_ptr<TdtModel> model;
    std::lock_guard guard(lock);
    if (!model && ensure()) {
        auto loaded = TdtModel::load(folder(), TdtModel::makePool(threads));
        if (auto *m = std::get_if<std::shared_ptr<TdtModel>>(&loaded))
            model = *m;
    }
    return model;
}

// `partials`, when given, makes the recogniser that shows a live line's
// words while they are spoken, loaded from `partialsFolder`, as the
// application puts pocketsphinx beside the model for meetings.
inline StreamingSpeechRecognizerFactory factory(NeuralStreamingRecognizer::Options options,
                                                StreamingSpeechRecognizerFactory partials = {},
                                                QString partialsFolder = {})
{
    return [options, partials, partialsFolder]() -> std::unique_ptr<StreamingSpeechRecognizer> {
        std::unique_ptr<StreamingSpeechRecognizer> beside = partials ? partials() : nullptr;
        if (beside && beside->loadModels(partialsFolder))
            beside.reset();
        return std::make_unique<NeuralStreamingRecognizer>(
            [](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> {
                std::shared_ptr<TdtModel> model = shared();
                if (!model)
                    return speechError(QStringLiteral("the generated speech model could not be made"));
                auto recognizer = std::make_shared<NeuralSpeechRecognizer>(model);
                return NeuralStreamingRecognizer::Transcribe(
                    [recognizer](std::span<const float> samples) { return recognizer->transcribe(samples); });
            },
            options, std::move(beside));
    };
}

} // namespace BenchSpeechModel
