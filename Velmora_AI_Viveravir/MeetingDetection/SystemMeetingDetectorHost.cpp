/*
 * Builds the whole meeting detection from the desktop's services and connects its parts. The
 * constructor creates the sources first (microphone clients, active window, accessibility tree),
 * then the objects that read them, and last the detector and the two banner controllers, but
 * observes nothing yet. Starting attaches the banner and the automatic stop to the shared
 * recording and sets the detector going. The parts refer to each other by raw pointers and
 * references, which hold because this object owns them all and the members are destroyed in
 * reverse order of declaration.
 */
#include "SystemMeetingDetectorHost.h"

#include "BannerPanel.h"
#include "BrowserMeetingScan.h"
#include "MeetingAutoStopController.h"
#include "MeetingDetectedBannerController.h"
#include "MeetingDetectionState.h"
#include "MeetingDetector.h"
#include "MeetingRecording.h"
#include "MicrophoneClientProbe.h"

#include "Platform/Desktop/AccessibilityTree.h"
#include "Platform/Desktop/CameraUsage.h"
#include "Platform/Desktop/FrontmostWindow.h"
#include "Platform/Desktop/MicrophoneClients.h"

#include <QDir>
#include <QFile>

namespace {

// The parent chain of a process, for the browser whose audio runs in a
// helper process: the accessibility tree belongs to the main one.
QList<qint64> withAncestors(qint64 pid)
{
    QList<qint64> chain;
    // Three things end the walk: eight processes collected, process 1 or below reached, or a
    // process seen before. With 300 started by 200 and 200 started by 1, the chain is 300, 200.
    for (int i = 0; i < 8 && pid > 1 && !chain.contains(pid); ++i) {
        chain << pid;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process that has already exited has no stat file. The chain so far, including this
        // pid, is still returned.
        if (!stat.open(QIODevice::ReadOnly))
            break;
        const QByteArray text = stat.readAll();
        // The second field is the command name in parentheses, which may itself hold spaces and
        // parentheses, so the split starts after the last closing one. In "300 (a b) S 200 ..."
        // the rest is "S 200 ...", where field 0 is the state and field 1 the parent.
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        // A missing or unreadable field converts to 0, which ends the loop.
        pid = fields.value(1).toLongLong();
    }
    return chain;
}

} // namespace

SystemMeetingDetectorHost::SystemMeetingDetectorHost(Services services, QObject *parent)
    : MeetingDetectorHost(parent), m_services(std::move(services))
{
    m_mic = MicrophoneClients::pulseAudio();
    m_frontmost = FrontmostWindow::x11();
    m_accessibility = AccessibilityTree::atSpi();
    // The probe keeps a reference to the microphone clients, so they must exist before it and
    // outlive it.
    m_probe = std::make_unique<MicrophoneClientProbe>(*m_mic);
    m_recording = std::make_unique<RecordingStateMeetingRecording>(m_services.recording);
    m_state = std::make_unique<MeetingDetectionState>(m_services.defaults, m_services.clock, false);
    m_detections = std::make_unique<MeetingDetectionStateDetections>(*m_state);

    FrontmostWindow *frontmost = m_frontmost.get();
    MicrophoneClients *mic = m_mic.get();
    MicrophoneClientProbe *probe = m_probe.get();
    // Gives the active window only if it belongs to the application asked for, recognised by its
    // binary and window class. No active window, an unknown application or a different one all
    // give nothing.
    auto activeWindowOf = [frontmost](const QString &bundleID) -> std::optional<ActiveWindowInfo> {
        const auto window = frontmost->activeWindow();
        if (!window)
            return std::nullopt;
        const auto app = MeetingApps::fromProcess({window->binary, {}, {}, {}, window->wmClass});
        if (!app || MeetingApps::bundleID(*app) != bundleID)
            return std::nullopt;
        return window;
    };
    // The scan gets two lookups by application identifier: its candidate processes and its active
    // window.
    m_browser = std::make_unique<BrowserMeetingScan>(BrowserMeetingScan::Dependencies{
        m_accessibility.get(),
        [activeWindowOf, mic](const QString &bundleID) {
            QList<qint64> pids;
            // Drops pids of 0 or below and duplicates, as the window's process is often also an
            // ancestor of the recording one.
            auto add = [&pids](qint64 pid) {
                if (pid > 0 && !pids.contains(pid))
                    pids << pid;
            };
            // The window's process goes first in the list, ahead of those found through the
            // microphone.
            if (const auto window = activeWindowOf(bundleID))
                add(window->pid);
            for (const MicrophoneClient &c : mic->clients()) {
                const auto app = MeetingApps::fromProcess({c.binary, c.appName, c.appId, c.flatpakId, {}});
                if (app && MeetingApps::bundleID(*app) == bundleID)
                    for (qint64 pid : withAncestors(c.pid))
                        add(pid);
            }
            return pids;
        },
        activeWindowOf});

    m_detector = std::make_unique<MeetingDetector>(MeetingDetector::Dependencies{
        probe, frontmost, m_browser.get(), m_accessibility.get(), [] { return CameraUsage::inUseByAnotherProcess(); },
        nullptr});

    auto reduceMotion = m_services.reduceMotion;
    // Held weakly and read only when a banner is built, so a corner stack that is gone by then is
    // passed on as null.
    QPointer<CornerStack> corner = m_services.corner;
    m_banner = std::make_unique<MeetingDetectedBannerController>(MeetingDetectedBannerController::Dependencies{
        [reduceMotion, corner](MeetingDetectedBannerViewState &view) -> std::unique_ptr<BannerPanel> {
            return std::make_unique<QuickBannerPanel>(QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingDetectedBanner.qml")),
                                                      &view, reduceMotion, corner.data());
        },
        &m_services.bus, m_services.openUrl, m_services.activateMainWindow, nullptr, m_services.clock,
        &mainScreenVisibleFrame, {}});
    m_autoStop = std::make_unique<MeetingAutoStopController>(MeetingAutoStopController::Dependencies{
        probe,
        [reduceMotion, corner](MeetingEndingBannerViewState &view) -> std::unique_ptr<BannerPanel> {
            return std::make_unique<QuickBannerPanel>(QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingEndingBanner.qml")),
                                                      &view, reduceMotion, corner.data());
        },
        nullptr, &mainScreenVisibleFrame});
}

SystemMeetingDetectorHost::~SystemMeetingDetectorHost() = default;

void SystemMeetingDetectorHost::start()
{
    if (m_started)
        return;
    // Set before the parts are connected, so a repeated call cannot attach or start them twice.
    m_started = true;
    m_banner->attach(m_detections.get(), m_recording.get());
    m_detector->start(m_state.get(), m_recording.get());
    // A cleared detection takes only an audio prompt away, never the
    // reminder that has just replaced it.
    m_banner->follow(*m_detections);
    m_autoStop->observeRecording(m_recording.get());
}

void SystemMeetingDetectorHost::checkNow()
{
    m_detector->checkNow();
}

void SystemMeetingDetectorHost::setDictationActive(std::function<bool()> isDictationActive)
{
    // Replaces any earlier callback. The detector exists from construction on, so this may be
    // called before or after the start.
    m_detector->isDictationActive = std::move(isDictationActive);
}

QObject *SystemMeetingDetectorHost::bannerController()
{
    // Ownership stays with this host, so the pointer is valid only as long as the host is.
    return m_banner.get();
}
