#pragma once

#include "MeetingApp.h"
#include "MeetingDetectionState.h"
#include "PendingCall.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AccessibilityTree;
class BrowserMeetingScan;
class DelayScheduler;
class FrontmostWindow;
class MeetingRecording;
class MicrophoneClientProbe;
struct ActiveWindowInfo;

// Notices that a meeting is starting in a known meeting application or in a
// known browser showing a meeting address, and publishes it into the
// detection state once it is confirmed. Two triggers produce candidates: a
// known application becoming active, and a change of who records from the
// microphone. A candidate is confirmed after a delay by checking everything
// again. Main thread only; every delay goes through the scheduler.
class MeetingDetector : public QObject
{
    Q_OBJECT

public:
    enum class Source { activation, audio };

    struct Dependencies
    {
        MicrophoneClientProbe *probe = nullptr;
        FrontmostWindow *frontmost = nullptr;
        BrowserMeetingScan *browser = nullptr;
        AccessibilityTree *accessibility = nullptr;
        std::function<bool()> cameraInUse;
        DelayScheduler *scheduler = nullptr;
    };

    static constexpr std::chrono::milliseconds activationDebounce{5000};
    static constexpr std::chrono::milliseconds audioDelay{1500};
    static constexpr std::chrono::milliseconds settleInterval{500};
    static constexpr int settleLooks = 8;
    static constexpr std::chrono::milliseconds trustPollInterval{500};

    explicit MeetingDetector(Dependencies deps, QObject *parent = nullptr);
    ~MeetingDetector() override;

    void start(MeetingDetectionState *detectionState, MeetingRecording *recording);
    void observeAppActivation();
    void observeDetectionEnabled();
    void restartPolling();

    // True while dictation records the microphone; set by the owner.
    std::function<bool()> isDictationActive;

    void handleAppActivation();
    void micActivityChanged();
    void report(const DetectedApp &candidate, Source source);
    std::optional<DetectedApp> activeMeetingApp() const;
    void checkNow();

    // The known meeting application whose window is active, if any.
    std::optional<MeetingApp> frontmostMeetingApp() const;
    std::optional<QString> frontmostIdentifier() const;

    bool hasPending(Source source) const;
    bool isSettling() const { return m_audioSettle.pending(); }

private:
    bool gate(const QString &bundleID) const;
    void settleLook(int look);
    void confirm(const DetectedApp &candidate, Source source);
    void pollTrust();
    PendingCall &slot(Source source);

    Dependencies m_deps;
    QPointer<MeetingDetectionState> m_detectionState;
    QPointer<MeetingRecording> m_recording;
    bool m_observingActivation = false;
    QMetaObject::Connection m_enabledConnection;
    PendingCall m_trustPoll;
    PendingCall m_pendingVerification;
    PendingCall m_audioVerification;
    PendingCall m_audioSettle;
    std::optional<bool> m_lastEnabled;
};
