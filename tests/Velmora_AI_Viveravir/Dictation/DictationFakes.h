#pragma once

#include "Dictation/DictationCleanup.h"
#include "Platform/Dictation/KeyEventSource.h"
#include "support/DictationSupport.h"

#include <QFutureInterface>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A folder of its own for one test.
struct TempDir
{
    QTemporaryDir dir;
    QString filePath(const QString &name) const { return dir.filePath(name); }
};

// A hold-key source the test presses by hand.
class FakeKeySource final : public KeyEventSource
{
public:
    // Held through a shared pointer, so a test can still read the flags and the start count after
    // the source is gone.
    struct State
    {
        bool running = false;
        bool watchesEscape = false;
        int starts = 0;
        FakeKeySource *live = nullptr;
    };
    explicit FakeKeySource(std::shared_ptr<State> state) : m_state(std::move(state)) { m_state->live = this; }
    ~FakeKeySource() override
    {
        // A replacement may be constructed before the old source is destroyed; the check keeps the
        // old one from clearing the newer pointer.
        if (m_state->live == this)
            m_state->live = nullptr;
    }
    bool start() override
    {
        m_state->running = true;
        ++m_state->starts;
        return true;
    }
    void stop() override { m_state->running = false; }
    void setWatchesEscape(bool watches) override { m_state->watchesEscape = watches; }
    bool isRunning() const override { return m_state->running; }

    void hold(bool down)
    {
        if (m_state->running && onHoldKey)
            onHoldKey(down);
    }
    void escape()
    {
        if (m_state->running && m_state->watchesEscape && onEscape)
            onEscape();
    }

private:
    std::shared_ptr<State> m_state;
};

// A language model whose replies the test hands out when it likes.
class FakeCleanup final : public DictationCleanupModel
{
public:
    QStringList prompts;
    QList<bool> keepWarmCalls;
    int unloads = 0;
    std::vector<QFutureInterface<SummarizationResult>> pending;

    QFuture<SummarizationResult> generate(const QString &prompt) override
    {
        prompts << prompt;
        QFutureInterface<SummarizationResult> promise;
        promise.reportStarted();
        pending.push_back(promise);
        return promise.future();
    }
    QFuture<void> setKeepWarmForDictation(bool keepWarm) override
    {
        keepWarmCalls << keepWarm;
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> unloadUnlessKeptWarm() override
    {
        ++unloads;
        return QtFuture::makeReadyFuture();
    }

    void answer(const SummarizationResult &result)
    {
        // Answers go out oldest first, and pending must not be empty. The entry leaves the queue
        // before the result is reported, so a continuation that calls generate at once finds the
        // queue consistent.
        auto promise = pending.front();
        pending.erase(pending.begin());
        promise.reportResult(result);
        promise.reportFinished();
    }
};
