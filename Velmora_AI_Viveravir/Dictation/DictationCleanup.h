#pragma once

#include "Summaries/SummarizationEngine.h"

#include <QFuture>
#include <QString>
#include <memory>

// The language model as dictation uses it: one clean-up turn, and keeping
// the model warm while dictation is on.
class DictationCleanupModel
{
public:
    virtual ~DictationCleanupModel() = default;
    virtual QFuture<SummarizationResult> generate(const QString &prompt) = 0;
    virtual QFuture<void> setKeepWarmForDictation(bool keepWarm) = 0;
    virtual QFuture<void> unloadUnlessKeptWarm() = 0;

    // The shared summary engine in that role.
    static std::shared_ptr<DictationCleanupModel> over(std::shared_ptr<SummarizationEngine> engine);
};

namespace DictationCleanup {

// The instruction put before the raw transcript.
QString systemPrompt();
// The whole prompt for one transcript: the instruction, the transcript as the
// recogniser gave it, then the cue for the answer.
QString prompt(const QString &raw);
// Maximal runs of non-whitespace characters.
int wordCount(const QString &text);

} // namespace DictationCleanup
