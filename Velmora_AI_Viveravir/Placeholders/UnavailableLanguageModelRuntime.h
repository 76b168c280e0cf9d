#pragma once

#include "Platform/LanguageModel/LanguageModelRuntime.h"

// The language-model runtime while none is installed: every load fails with
// a typed, user-facing error, so summaries report it instead of hanging.
class UnavailableLanguageModelRuntime : public LanguageModelRuntime
{
public:
    std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> load(const QString &) override
    {
        return LanguageModelError{LanguageModelError::Kind::UnsupportedModel,
                                  QStringLiteral("No language-model runtime is installed on this computer.")};
    }
    void releaseCachedMemory() override {}
};
