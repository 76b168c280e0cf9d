#pragma once

#include "BpeTokenizer.h"
#include "ChatTemplate.h"
#include "LanguageModelRuntime.h"
#include "TokenSampler.h"
#include "TransformerModel.h"

#include <QDate>
#include <functional>
#include <mutex>
#include <set>

// A model loaded by LocalLanguageModelRuntime: weights, tokenizer and chat
// template of one folder. Turns on one container take turns.
class LocalLanguageModelContainer : public LanguageModelContainer
{
public:
    LocalLanguageModelContainer(std::shared_ptr<TransformerModel> model, std::shared_ptr<BpeTokenizer> tokenizer,
                                ChatTemplate chatTemplate, std::set<int> stopTokens, std::function<QDate()> today);

    std::variant<QString, LanguageModelError> respond(const QList<ChatMessage> &messages,
                                                      const GenerationParameters &parameters,
                                                      const CancellationToken *cancel = nullptr) override;

    // The reply's token ids (what respond() decodes), for tests and tools.
    std::variant<std::vector<int>, LanguageModelError> generate(const std::vector<int> &prompt,
                                                                const GenerationParameters &parameters,
                                                                const CancellationToken *cancel = nullptr);

    QString renderPrompt(const QList<ChatMessage> &messages) const;
    TransformerModel &model() { return *m_model; }
    const BpeTokenizer &tokenizer() const { return *m_tokenizer; }
    const std::set<int> &stopTokens() const { return m_stopTokens; }

private:
    std::shared_ptr<TransformerModel> m_model;
    std::shared_ptr<BpeTokenizer> m_tokenizer;
    ChatTemplate m_template;
    std::set<int> m_stopTokens;
    std::function<QDate()> m_today;
    std::mutex m_turnMutex;
};

// The runtime of our own: loads a model-hub folder (config.json,
// tokenizer.json, tokenizer_config.json, safetensors weights) of a Llama,
// Qwen2 or Qwen3 model and runs it on the processor.
class LocalLanguageModelRuntime : public LanguageModelRuntime
{
public:
    struct Options
    {
        int threads = 0;                      // 0: every core this process may use but one, left for the interface
        std::function<QDate()> today;         // for templates that date the prompt; default: the local date
    };

    LocalLanguageModelRuntime();
    explicit LocalLanguageModelRuntime(Options options);

    std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> load(const QString &modelFolder) override;
    void releaseCachedMemory() override;

    // load() with the concrete container type.
    std::variant<std::shared_ptr<LocalLanguageModelContainer>, LanguageModelError> loadLocal(const QString &modelFolder);

private:
    Options m_options;
};
