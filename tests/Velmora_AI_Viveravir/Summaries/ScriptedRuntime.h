/*
 * Lets engine tests run without a real model. load() counts the call, may block on a semaphore,
 * then records the folder and gives back the scripted error or a container. That container points
 * back at the runtime, where respond() records the turn and parameters and takes its answer from
 * the same script. The mutex guards these records against the engine's threads.
 */
#pragma once

#include "Platform/LanguageModel/LanguageModelRuntime.h"

#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <atomic>

// A language-model runtime that follows a script: loads can be held until the
// test releases them or made to fail; replies echo a fixed text or fail.
class ScriptedRuntime : public LanguageModelRuntime
{
public:
    struct Container : LanguageModelContainer
    {
        explicit Container(ScriptedRuntime *owner) : owner(owner) {}
        std::variant<QString, LanguageModelError> respond(const QList<ChatMessage> &messages, const GenerationParameters &parameters,
                                                          const CancellationToken *) override
        {
            QMutexLocker lock(&owner->mutex);
            owner->turns.append(messages);
            owner->lastParameters = parameters;
            if (owner->replyError)
                return *owner->replyError;
            return owner->reply;
        }
        // A plain pointer, so the runtime has to outlive the containers it hands out.
        ScriptedRuntime *owner;
    };

    std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> load(const QString &folder) override
    {
        // Counted before the gate, so a test can see that a held load has begun.
        ++loads;
        if (holdLoads)
            gate.acquire();
        QMutexLocker lock(&mutex);
        loadedFolders.append(folder);
        if (loadError)
            return *loadError;
        return std::shared_ptr<LanguageModelContainer>(std::make_shared<Container>(this));
    }

    void releaseCachedMemory() override { ++cacheReleases; }

    std::atomic<int> loads{0};
    std::atomic<int> cacheReleases{0};
    std::atomic<bool> holdLoads{false};
    QSemaphore gate;

    QMutex mutex;
    QStringList loadedFolders;
    QList<QList<ChatMessage>> turns;
    GenerationParameters lastParameters;
    QString reply = QStringLiteral("\n# Weekly sync\n\n## Action items\n- Ana → Ship it\n\n");
    std::optional<LanguageModelError> loadError;
    std::optional<LanguageModelError> replyError;
};
