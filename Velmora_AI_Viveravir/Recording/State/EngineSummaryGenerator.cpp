#include "Recording/State/EngineSummaryGenerator.h"

#include "ModelCatalog/ModelFolders.h"
#include "Summaries/SummarizationEngine.h"
#include "Summaries/SummaryPrompt.h"

namespace {

SummaryEngineFailure::Kind failureKind(SummarizationError::Kind kind)
{
    switch (kind) {
    case SummarizationError::Kind::modelNotFound: return SummaryEngineFailure::Kind::modelNotFound;
    case SummarizationError::Kind::loadFailed: return SummaryEngineFailure::Kind::loadFailed;
    case SummarizationError::Kind::generationFailed: return SummaryEngineFailure::Kind::generationFailed;
    case SummarizationError::Kind::parseFailure: return SummaryEngineFailure::Kind::parseFailure;
    }
    return SummaryEngineFailure::Kind::other;
}

} // namespace

EngineSummaryGenerator::EngineSummaryGenerator(std::shared_ptr<SummarizationEngine> engine)
    : m_engine(std::move(engine))
{
}

QString EngineSummaryGenerator::buildPrompt(const QString &transcript, const QString &userNotes, const QString &participantsBlock,
                                            const QString &durationLabel)
{
    return buildSummaryPrompt(SummarizationInput{transcript, userNotes, participantsBlock, durationLabel});
}

QFuture<std::variant<QString, SummaryEngineFailure>> EngineSummaryGenerator::generate(const QString &prompt)
{
    return m_engine->generate(prompt).then([](SummarizationResult result) -> std::variant<QString, SummaryEngineFailure> {
        if (const QString *reply = std::get_if<QString>(&result))
            return *reply;
        const SummarizationError &error = std::get<SummarizationError>(result);
        return SummaryEngineFailure{failureKind(error.kind), error.localizedDescription(), QStringLiteral("SummarizationError")};
    });
}

QFuture<void> EngineSummaryGenerator::unloadUnlessKeptWarm() { return m_engine->unloadUnlessKeptWarm(); }

std::function<QString()> catalogSpeechModelFolder(const ModelFolders &folders)
{
    return [folders] { return folders.engineModelFolder(ModelEngine::transcription); };
}
