/*
 * Adapts the shared summarization engine to the generator interface that summary runs call. A
 * prompt built here goes to the engine, and its answer comes back through a promise as either the
 * reply text or a failure translated into the caller's own kinds. The caller's future is handed
 * out at once and filled later by a callback bound to this object.
 */
#include "Recording/State/EngineSummaryGenerator.h"

#include "Foundation/FutureWatch.h"
#include "ModelCatalog/ModelFolders.h"
#include "Summaries/SummarizationEngine.h"
#include "Summaries/SummaryPrompt.h"

#include <QPromise>

namespace {

SummaryEngineFailure::Kind failureKind(SummarizationError::Kind kind)
{
    switch (kind) {
    case SummarizationError::Kind::modelNotFound: return SummaryEngineFailure::Kind::modelNotFound;
    case SummarizationError::Kind::loadFailed: return SummaryEngineFailure::Kind::loadFailed;
    case SummarizationError::Kind::generationFailed: return SummaryEngineFailure::Kind::generationFailed;
    case SummarizationError::Kind::parseFailure: return SummaryEngineFailure::Kind::parseFailure;
    }
    // Catches a kind none of the cases names; with no default label, compilers can warn when a new
    // kind is left out.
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
    // Mapped through a watcher, not then(): see whenFinished. A generator
    // destroyed first drops the promise, which cancels the answer.
    auto answer = std::make_shared<QPromise<std::variant<QString, SummaryEngineFailure>>>();
    answer->start();
    QFuture<std::variant<QString, SummaryEngineFailure>> future = answer->future();
    // Once this method returns, the callback holds the only reference to the promise, so its
    // lifetime decides whether the future is answered or cancelled.
    whenFinished(&m_answers, m_engine->generate(prompt), [answer](const SummarizationResult &result) {
        if (const QString *reply = std::get_if<QString>(&result)) {
            answer->addResult(*reply);
        } else {
            const SummarizationError &error = std::get<SummarizationError>(result);
            answer->addResult(SummaryEngineFailure{failureKind(error.kind), error.localizedDescription(),
                                                   QStringLiteral("SummarizationError")});
        }
        answer->finish();
    });
    return future;
}

QFuture<void> EngineSummaryGenerator::unloadUnlessKeptWarm() { return m_engine->unloadUnlessKeptWarm(); }

std::function<QString()> catalogSpeechModelFolder(const ModelFolders &folders)
{
    // Captures a copy of `folders`, not the caller's reference, and looks the folder up on every
    // call, not once here.
    return [folders] { return folders.engineModelFolder(ModelEngine::transcription); };
}
