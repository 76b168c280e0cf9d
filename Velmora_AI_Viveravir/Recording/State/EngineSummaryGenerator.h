#pragma once

#include "Recording/State/RecordingServices.h"

#include <QObject>

#include <memory>

class SummarizationEngine;
class ModelFolders;

// The shared summary engine and its prompt, as summary runs use them.
class EngineSummaryGenerator final : public SummaryGenerator
{
public:
    explicit EngineSummaryGenerator(std::shared_ptr<SummarizationEngine> engine);

    QString buildPrompt(const QString &transcript, const QString &userNotes, const QString &participantsBlock,
                        const QString &durationLabel) override;
    QFuture<std::variant<QString, SummaryEngineFailure>> generate(const QString &prompt) override;
    QFuture<void> unloadUnlessKeptWarm() override;

private:
    std::shared_ptr<SummarizationEngine> m_engine;
    // The thread the engine's answers are read on: the one that asks.
    QObject m_answers;
};

// The folder the live recognisers load from: the speech model's in the catalog.
std::function<QString()> catalogSpeechModelFolder(const ModelFolders &folders);
