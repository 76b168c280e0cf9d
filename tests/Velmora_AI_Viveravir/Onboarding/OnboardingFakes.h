#pragma once

#include "ModelCatalog/DownloadProgress.h"
#include "Onboarding/CalendarConnection.h"
#include "Onboarding/Permissions.h"

#include <QHash>
#include <QStringList>
#include <functional>

// Permissions that stand where they are put, noting what is asked of them.
class FakePermissions final : public Permissions
{
public:
    Status mic = Status::notDetermined;
    Status audio = Status::notDetermined;
    Status notes = Status::notDetermined;
    bool requested = false;
    bool inFlight = false;
    // Holds the calls in the order they came, as "refresh", or "request " or "settings " followed
    // by the permission's raw value.
    QStringList calls;

    Status microphone() const override { return mic; }
    Status systemAudio() const override { return audio; }
    Status notifications() const override { return notes; }
    bool notificationsRequested() const override { return requested; }
    bool notificationsRequestInFlight() const override { return inFlight; }
    void refresh() override { calls << QStringLiteral("refresh"); }
    // Leaves the status as it was; a test plays the user's answer by changing the fields
    // afterwards.
    void request(Permission p) override { calls << QStringLiteral("request ") + rawValue(p); }
    void openSystemSettings(Permission p) override { calls << QStringLiteral("settings ") + rawValue(p); }

    // Both fields are written before the first signal, so a slot that reads either one sees the
    // final pair. The signals go out even when nothing changed, and the notification fields are
    // left alone.
    void set(Status m, Status a)
    {
        mic = m;
        audio = a;
        emit microphoneChanged();
        emit systemAudioChanged();
        emit canRecordChanged();
    }
};

// Two model downloads whose every published value a test sets.
class FakeDownloads final : public DownloadProgress
{
public:
    struct Engine
    {
        EngineStatus status = EngineStatus::queued;
        qint64 bytes = 0;
        double bps = 0;
        double progress = 0;
        qint64 total = 0;
    };
    // Both engines have an entry from the start. A removed one would read as a default Engine,
    // queued and with zeros, because the getters use value().
    QHash<ModelEngine, Engine> engine{{ModelEngine::transcription, {}}, {ModelEngine::summary, {}}};
    // These flags are not derived from the engine entries: setting a status or progress does not
    // make ready or complete true, so a test keeps them in step itself.
    bool ready = false;
    bool complete = false;
    bool paused = false;
    bool resuming = false;
    std::optional<FailureReason> failed;
    QStringList calls;

    bool transcriptionReady() const override { return ready; }
    EngineStatus transcriptionStatus() const override { return engine.value(ModelEngine::transcription).status; }
    EngineStatus summaryStatus() const override { return engine.value(ModelEngine::summary).status; }
    bool isComplete() const override { return complete; }
    bool isPaused() const override { return paused; }
    double transcriptionProgress() const override { return engine.value(ModelEngine::transcription).progress; }
    double summaryProgress() const override { return engine.value(ModelEngine::summary).progress; }
    // Ignores both the time and the estimate function, unlike estimatedProgress.
    double estimatedSummaryProgress(const QDateTime &) const override { return summaryProgress(); }
    std::optional<FailureReason> failure() const override { return failed; }
    qint64 summaryBytes() const override { return engine.value(ModelEngine::summary).bytes; }
    double summaryBytesPerSecond() const override { return engine.value(ModelEngine::summary).bps; }
    qint64 bytes(ModelEngine e) const override { return engine.value(e).bytes; }
    double bytesPerSecond(ModelEngine e) const override { return engine.value(e).bps; }
    double estimatedProgress(ModelEngine e, const QDateTime &at) const override
    {
        // Without an estimate function the stored progress is returned and the time plays no part.
        return estimate ? estimate(e, at) : engine.value(e).progress;
    }
    qint64 expectedBytes(ModelEngine e) const override { return engine.value(e).total; }
    bool isResumingActiveEngine() const override { return resuming; }
    void startIfNeeded() override { calls << QStringLiteral("startIfNeeded"); }
    // Only noted: paused stays as it is until the test sets it.
    void pause() override { calls << QStringLiteral("pause"); }
    void resume() override { calls << QStringLiteral("resume"); }
    void retry() override { calls << QStringLiteral("retry"); }

    std::function<double(ModelEngine, const QDateTime &)> estimate;
    // Sent by hand, so a test can change several fields and have them seen as one update.
    void publish() { emit changed(); }
};

// A sign-in that finishes when the test says so.
class FakeCalendarConnection final : public CalendarConnection
{
public:
    bool connecting = false;
    bool connected = false;
    int attempts = 0;
    // Keeps the caller's callback from connectAccount until finish runs it.
    std::function<void()> pending;

    QString failure; // what the store says after a connect that added nothing
    bool isConnecting() const override { return connecting; }
    bool hasConnectedAccount() const override { return connected; }
    QString lastError() const override { return failure; }
    void setConnected(bool value)
    {
        connected = value;
        emit connectedAccountChanged();
    }
    // Leaves the sign-in open, with connected unchanged. A second call before finish replaces the
    // waiting callback, so the first one would not run.
    void connectAccount(std::function<void()> done) override
    {
        ++attempts;
        connecting = true;
        emit isConnectingChanged();
        pending = std::move(done);
    }
    // The store clears its flag just before it returns.
    void finish()
    {
        connecting = false;
        emit isConnectingChanged();
        // The callback is moved out and the member cleared before it runs, so a callback that
        // starts another sign-in keeps its new pending. Set connected or failure before calling
        // finish if the callback is to see them.
        auto done = std::move(pending);
        pending = nullptr;
        // With no sign-in waiting, finish just lowers the flag and emits the signal.
        if (done)
            done();
    }
};
