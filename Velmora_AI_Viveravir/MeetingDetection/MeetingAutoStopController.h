#pragma once

#include "MeetingEndingBannerViewState.h"
#include "MeetingRecording.h"
#include "PendingCall.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BannerPanel;
class MicrophoneClientProbe;

// Ends a recording by itself once the meeting it was started for is over:
// while a recording carries its meeting application (the auto-stop origin),
// polls whether that application still records from the microphone; once
// seen and then missing at two polls in a row, shows the meeting-ended
// banner and stops the recording after a 7-second countdown. "Keep
// recording" switches this off for the rest of the recording.
class MeetingAutoStopController : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        MicrophoneClientProbe *probe = nullptr;
        std::function<std::unique_ptr<BannerPanel>(MeetingEndingBannerViewState &)> makePanel;
        DelayScheduler *scheduler = nullptr;
        std::function<std::optional<QRectF>()> visibleFrame;
    };

    static constexpr std::chrono::milliseconds pollInterval{3000};
    static constexpr int missesToCountDown = 2;
    static constexpr qreal bannerWidth = 440;
    static constexpr qreal bannerHeight = 64;
    static constexpr qreal shadowInset = 40;

    explicit MeetingAutoStopController(Dependencies deps, QObject *parent = nullptr);
    ~MeetingAutoStopController() override;

    void observeRecording(MeetingRecording *recording);
    void keepRecording();

    MeetingEndingBannerViewState &viewState() { return m_viewState; }
    bool isWatching() const { return m_watchingBundleID.has_value(); }
    std::optional<QString> watchingBundleID() const { return m_watchingBundleID; }
    bool graceActive() const { return m_graceActive; }
    bool disarmed() const { return m_disarmed; }
    bool isBannerShowing() const;
    QRectF panelFrame() const;

signals:
    void countdownStarted();

private:
    void handleRecordingChange();
    void startWatching(const MeetingRecording::AutoStopOrigin &origin);
    void stopWatching();
    void cancelGrace();
    void poll();
    void beginCountdown();
    void tick(int remaining);
    void presentBanner();

    Dependencies m_deps;
    QPointer<MeetingRecording> m_recording;
    std::unique_ptr<BannerPanel> m_panel;
    MeetingEndingBannerViewState m_viewState;
    PendingCall m_watch;
    PendingCall m_grace;
    std::optional<QString> m_watchingBundleID;
    bool m_disarmed = false;
    bool m_graceActive = false;
    bool m_seen = false;
    int m_misses = 0;
};
