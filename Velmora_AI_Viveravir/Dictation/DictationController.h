#pragma once

#include "Platform/Dictation/KeyEventSource.h"
#include "Platform/Dictation/TextInserter.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AudioBackend;
class AudioRecorder;
class DelayScheduler;
class DictationCleanupModel;
class DictationHotKey;
class DictationStats;
class PermissionsManager;
class QTimer;
class RecordingState;
class ScheduledCall;
class SummarizationEngine;
class TranscriptionEngine;
class UserDefaults;

// System-wide hold-to-dictate. While the user holds the hold key (or after a
// tap on the pill) the microphone is recognised on the machine and the
// running text published; on release the final text is cleaned up by the
// language model (or by the rule cleaner), put on the clipboard and pasted
// into the frontmost application. One per process, main thread only.
class DictationController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the dictation controller")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString doneText READ doneText NOTIFY phaseChanged)
    Q_PROPERTY(bool autoPasted READ autoPasted NOTIFY phaseChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY phaseChanged)
    Q_PROPERTY(QVector<float> audioLevels READ audioLevels NOTIFY audioLevelsChanged)
    Q_PROPERTY(QString livePartial READ livePartial NOTIFY livePartialChanged)
    Q_PROPERTY(QString holdKeyName READ holdKeyName NOTIFY holdKeyNameChanged)

public:
    enum class Phase { idle, listening, cleaning, done, error };
    Q_ENUM(Phase)

    static constexpr double minHoldSeconds = 0.3;
    static constexpr double minCleaningSeconds = 0.35;
    static constexpr std::chrono::milliseconds pastedDisplay{1400};
    static constexpr std::chrono::milliseconds pollInterval{250};
    static constexpr int levelCount = 24;
    // The recogniser preloaded for the next press is released once dictation
    // has sat idle this long: it holds some 90 MB. The press after that loads
    // it again while the capture's audio waits in line for it.
    static constexpr std::chrono::seconds idleRelease{30};
    static constexpr const char *holdKeyKey = "dictation.holdKey.v1";

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Dependencies
    {
        // The sound server the microphone is captured from; none: no capture.
        AudioBackend *audio = nullptr;
        // Preferences: the microphone choice and the hold key.
        UserDefaults *defaults = nullptr;
        // The recogniser; none: the system's.
        StreamingSpeechRecognizerFactory recognizer;
        // The hold-key monitor's source; none: no hold key.
        std::function<std::unique_ptr<KeyEventSource>()> makeKeySource;
        std::shared_ptr<TextInserter> inserter;
        DictationStats *stats = nullptr;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void()> playStartSound;
        DelayScheduler *scheduler = nullptr; // none: Qt timers
        Clock now;                           // none: the steady clock
        bool aggressiveModelMemory = true;
    };

    // With no dependencies the controller never captures nor inserts.
    explicit DictationController(QObject *parent = nullptr);
    explicit DictationController(Dependencies dependencies, QObject *parent = nullptr);
    ~DictationController() override;

    // Links assigned by the application before its first enable() or disable().
    virtual void setModelFolder(const QString &folder);
    void setSummarizationEngine(std::shared_ptr<SummarizationEngine> engine);
    void setCleanupModel(std::shared_ptr<DictationCleanupModel> model);
    void setRecordingState(RecordingState *recordingState);
    // Whether no meeting recording is under way (what the recording state's
    // link answers; tests give their own).
    void setRecordingIdleCheck(std::function<bool()> isIdle) { m_recordingIdle = std::move(isIdle); }
    void setPermissions(PermissionsManager *permissions);

    virtual void enable();
    virtual void disable();
    virtual bool isListening() const { return m_phase == Phase::listening; }
    bool isEnabled() const { return m_hotKey != nullptr; }

    Q_INVOKABLE void beginListening(bool fromPill);
    Q_INVOKABLE void finishListening();
    Q_INVOKABLE void cancel();
    void cancelListening();
    void showError(const QString &message, double dismissAfterSeconds);
    Q_INVOKABLE void dismissCompletion();

    Phase phase() const { return m_phase; }
    QString doneText() const { return m_phase == Phase::done ? m_doneText : QString(); }
    bool autoPasted() const { return m_phase == Phase::done && m_autoPasted; }
    QString errorMessage() const { return m_phase == Phase::error ? m_errorMessage : QString(); }
    QVector<float> audioLevels() const { return m_audioLevels; }
    QString livePartial() const { return m_livePartial; }
    QString holdKeyName() const;
    int sessionGeneration() const { return m_sessionGeneration; }
    DictationHotKey *hotKey() const { return m_hotKey.get(); }
    TextInserter *inserter() const { return m_deps.inserter.get(); }

signals:
    void phaseChanged();
    void audioLevelsChanged();
    void livePartialChanged();
    void holdKeyNameChanged();
    void enabledChanged();
    // A finished session's text reached the clipboard (and maybe the paste);
    // for tests and measurements.
    void inserted(const QString &text, bool pasted);

private:
    void setPhase(Phase phase, QString text = {}, bool autoPasted = false);
    void phaseDidChange(Phase from);
    void setLivePartial(const QString &text);
    void startPolling();
    void stopPolling();
    void pollOnce();
    void stopCapture();
    void finishSession(std::optional<std::chrono::steady_clock::time_point> start);
    void cleanUp(int generation, double holdSeconds, const QString &raw);
    void completeSession(int generation, double holdSeconds, const QString &text);
    void armTransient(std::chrono::milliseconds delay, std::function<void()> fn);
    void armIdleRelease();
    void dropIdleRelease();
    void track(const QString &event, const QVariantMap &properties);
    std::chrono::steady_clock::time_point now() const;
    DelayScheduler &scheduler() const;

    Dependencies m_deps;
    std::unique_ptr<AudioRecorder> m_recorder;
    std::unique_ptr<TranscriptionEngine> m_engine;
    std::shared_ptr<DictationCleanupModel> m_cleanup;
    std::function<bool()> m_recordingIdle;
    QPointer<PermissionsManager> m_permissions;
    std::optional<QString> m_modelFolder;
    std::unique_ptr<DictationHotKey> m_hotKey;
    std::unique_ptr<QTimer> m_pollTimer;
    bool m_pollInFlight = false;
    std::unique_ptr<ScheduledCall> m_transient;
    std::unique_ptr<ScheduledCall> m_cleaningHold;
    std::unique_ptr<ScheduledCall> m_idleRelease;
    int m_preloadGeneration = 0;
    std::optional<std::chrono::steady_clock::time_point> m_sessionStart;
    int m_sessionGeneration = 0;

    Phase m_phase = Phase::idle;
    QString m_doneText;
    bool m_autoPasted = false;
    QString m_errorMessage;
    QVector<float> m_audioLevels = QVector<float>(levelCount, 0.0f);
    QString m_livePartial;
};
