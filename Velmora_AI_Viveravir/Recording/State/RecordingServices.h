#pragma once

#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// What the recording state needs of the world around it. Each is an
// interface so that tests run the whole session on fakes and a fake clock.

// The microphone ("me"). Callbacks run on the capture thread.
class MicrophoneCapture
{
public:
    virtual ~MicrophoneCapture() = default;

    std::function<void(std::vector<float> levels)> onLevels;
    std::function<void(std::vector<float> samples, std::int64_t captureTimeUs)> onSamples16k;
    // me.wav stopped taking audio (a failed write, or a disk too slow for
    // the recording); called on a capture or writer thread.
    std::function<void(const QString &description)> onFileError;

    // Never fails; a problem lands in lastError(). No path: no file.
    virtual void start(const std::optional<QString> &meWavPath) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual std::optional<QString> lastError() const = 0;
};

// What the computer plays ("them"). Callbacks run on the capture thread.
class SystemAudioSource
{
public:
    virtual ~SystemAudioSource() = default;

    std::function<void(float level)> onLevel;
    std::function<void(std::vector<float> samples, std::int64_t captureTimeUs)> onSamples16k;
    // them.wav stopped taking audio; called on a capture or writer thread.
    std::function<void(const QString &description)> onFileError;

    // Each returns the failure's user-facing description, or nothing.
    virtual std::optional<QString> createTapAndAggregateDevice() = 0;
    virtual std::optional<QString> start(const QString &themWavPath) = 0;
    virtual void stop() = 0;
    // Set by the owner once both steps above have succeeded.
    virtual bool isRunning() const = 0;
    virtual void setRunning(bool running) = 0;
    virtual void setPaused(bool paused) = 0;
};

// The echo canceller of one session; used on the main thread only.
// What the canceller saw of one microphone frame of `EchoFrame::samples`
// (RMS in int16 units), for judging lines on the signal.
struct EchoFrame
{
    static constexpr int samples = 256;
    float micRms = 0; // as the microphone heard it
    float farRms = 0; // the far end paired with it
    bool farActive = false;
    bool nearTalk = false; // the user's own voice heard over the far end
};

class EchoCancellation
{
public:
    virtual ~EchoCancellation() = default;
    virtual void feedFar(const std::vector<float> &samples, std::int64_t captureTimeUs) = 0;
    // Whole frames of cleaned microphone audio, possibly none.
    virtual std::vector<float> process(const std::vector<float> &samples, std::int64_t captureTimeUs) = 0;
    // Whole frames of microphone audio given earlier that the far end fed
    // since now lets through; lastFrames() then describes them.
    virtual std::vector<float> processReady() { return {}; }
    virtual void reset() = 0;
    // One per frame the last process() call returned; none when the canceller cannot tell.
    virtual std::vector<EchoFrame> lastFrames() const { return {}; }
};
using EchoCancellationFactory = std::function<std::unique_ptr<EchoCancellation>()>;

// Wall-clock time and delayed work on the main thread.
class RecordingClock
{
public:
    virtual ~RecordingClock() = default;
    // Safe to call from any thread: the capture worker dates audio with it.
    virtual QDateTime now() const = 0;
    // Runs `work` once after `ms`, unless `context` is gone by then.
    virtual void singleShot(int ms, QObject *context, std::function<void()> work) = 0;

    // The system clock and Qt timers.
    static RecordingClock &system();
};

// Where log lines, breadcrumbs, usage events and error reports go.
class RecordingTelemetry
{
public:
    virtual ~RecordingTelemetry() = default;
    virtual void log(AppLog::Category category, const QString &message, AppLog::Level level) = 0;
    virtual void breadcrumb(const QString &message, AppLog::Category category, const QVariantMap &data) = 0;
    virtual void track(const QString &event, const QVariantMap &properties) = 0;
    virtual void reportError(const ReportedError &error, AppLog::Category category, const QVariantMap &detail) = 0;
    // A bracketed line for the system log only ("[RecordingState] ...").
    virtual void systemLog(const QString &message) = 0;

    // The application log, crash reporter and analytics client of the process.
    static RecordingTelemetry &shared();
};

// A failure of the summary engine, as a summary run reports it.
struct SummaryEngineFailure
{
    enum class Kind { modelNotFound, loadFailed, generationFailed, parseFailure, other };
    Kind kind = Kind::other;
    QString description; // what the user reads
    QString typeName;    // the error's type, for the crash reporter

    // The "error_type" of the usage event.
    QString analyticsCode() const;
};

// The summary engine as the recording state uses it: prompt building,
// generation (loading the model when needed) and release.
class SummaryGenerator
{
public:
    virtual ~SummaryGenerator() = default;
    virtual QString buildPrompt(const QString &transcript, const QString &userNotes, const QString &participantsBlock,
                                const QString &durationLabel) = 0;
    virtual QFuture<std::variant<QString, SummaryEngineFailure>> generate(const QString &prompt) = 0;
    virtual QFuture<void> unloadUnlessKeptWarm() = 0;
};
