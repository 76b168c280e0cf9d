#pragma once

#include "MeetingDetectorHost.h"
#include "Platform/Desktop/CornerStack.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class AccessibilityTree;
class BrowserMeetingScan;
class FrontmostWindow;
class MeetingAutoStopController;
class MeetingDetectedBannerController;
class MeetingDetectionState;
class MeetingDetections;
class MeetingDetector;
class MeetingRecording;
class MessageBus;
class MicrophoneClientProbe;
class MicrophoneClients;
class RecordingState;
class UserDefaults;

// Meeting detection over this desktop: the sound server's recording
// streams, the X server's active window, the accessibility bus and the
// video devices, with the two banners in floating Qt Quick windows. Owns
// the detection state, the detector, the banner controller and the
// automatic stop for the life of the process.
class SystemMeetingDetectorHost final : public MeetingDetectorHost
{
    Q_OBJECT

public:
    struct Services
    {
        RecordingState &recording;
        UserDefaults &defaults;
        MessageBus &bus;
        std::function<QDateTime()> clock;
        std::function<bool(const QUrl &)> openUrl;
        std::function<void()> activateMainWindow;
        std::function<bool()> reduceMotion;
        // The screen corner the banners share with other floating windows; none: alone there.
        QPointer<CornerStack> corner;
    };

    explicit SystemMeetingDetectorHost(Services services, QObject *parent = nullptr);
    ~SystemMeetingDetectorHost() override;

    void start() override;
    void checkNow() override;
    void setDictationActive(std::function<bool()> isDictationActive) override;
    QObject *bannerController() override;

    MeetingDetectionState *detectionState() override { return m_state.get(); }

private:
    Services m_services;
    std::unique_ptr<MicrophoneClients> m_mic;
    std::unique_ptr<FrontmostWindow> m_frontmost;
    std::unique_ptr<AccessibilityTree> m_accessibility;
    std::unique_ptr<MicrophoneClientProbe> m_probe;
    std::unique_ptr<BrowserMeetingScan> m_browser;
    std::unique_ptr<MeetingRecording> m_recording;
    std::unique_ptr<MeetingDetectionState> m_state;
    std::unique_ptr<MeetingDetections> m_detections;
    std::unique_ptr<MeetingDetector> m_detector;
    std::unique_ptr<MeetingDetectedBannerController> m_banner;
    std::unique_ptr<MeetingAutoStopController> m_autoStop;
    bool m_started = false;
};
