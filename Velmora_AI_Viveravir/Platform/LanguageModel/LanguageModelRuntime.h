#pragma once

#include <QString>
#include <QList>
#include <atomic>
#include <memory>
#include <optional>
#include <variant>

// The on-device language-model runtime: a model container loaded from a
// local model folder, and one chat turn at a time over it (messages in,
// the whole reply out). Implementations must be callable from worker threads;
// a turn runs on the caller's thread.

struct ChatMessage
{
    enum class Role { System, User, Assistant };
    Role role = Role::User;
    QString content;
};

struct GenerationParameters
{
    int maxNewTokens = 1500;
    std::optional<int> maxKVSize;        // none: not limited
    std::optional<int> kvBits;           // none: no cache quantisation
    int kvGroupSize = 64;
    int quantizedKVStart = 0;
    float temperature = 0.3f;
    float topP = 1.0f;
    int topK = 0;                        // 0: off
    float minP = 0.0f;                   // 0: off
    std::optional<float> repetitionPenalty;
    int repetitionContextSize = 20;
    std::optional<float> presencePenalty;
    int presenceContextSize = 20;
    std::optional<float> frequencyPenalty;
    int frequencyContextSize = 20;
    int prefillStepSize = 512;
    std::optional<quint64> seed;         // none: a fresh random seed per turn
};

struct LanguageModelError
{
    enum class Kind {
        MissingFile,        // a required file of the model folder is absent
        InvalidModel,       // a file is malformed, truncated or inconsistent
        UnsupportedModel,   // architecture, weight format or template not known
        NotLoaded,          // a turn was asked of an unloaded container
        Cancelled,          // the turn was cancelled
        GenerationFailed,   // anything else during a turn
    };
    Kind kind = Kind::InvalidModel;
    QString description; // user-facing, one sentence

    QString localizedDescription() const { return description; }
};

// Cancels a running turn from another thread.
class CancellationToken
{
public:
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
};

// A loaded model. Held by shared pointer, so a running turn keeps it alive
// even when the owner drops it meanwhile.
class LanguageModelContainer
{
public:
    virtual ~LanguageModelContainer() = default;

    // One independent turn: no history survives between calls.
    virtual std::variant<QString, LanguageModelError> respond(const QList<ChatMessage> &messages,
                                                              const GenerationParameters &parameters,
                                                              const CancellationToken *cancel = nullptr) = 0;
};

class LanguageModelRuntime
{
public:
    virtual ~LanguageModelRuntime() = default;

    // Loads the model folder (config.json, tokenizer.json, tokenizer_config.json,
    // model.safetensors or its shards with model.safetensors.index.json).
    virtual std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> load(const QString &modelFolder) = 0;

    // Returns memory held by the runtime outside live containers (caches,
    // scratch buffers). Containers free their own weights when released.
    virtual void releaseCachedMemory() = 0;
};
