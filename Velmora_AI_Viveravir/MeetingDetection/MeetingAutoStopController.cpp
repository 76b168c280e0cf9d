#include "MeetingAutoStopController.h"

#include "BannerPanel.h"
#include "MicrophoneClientProbe.h"

#include "Platform/Desktop/ScreenGeometry.h"

MeetingAutoStopController::MeetingAutoStopController(Dependencies deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{
    if (!m_deps.scheduler)
        m_deps.scheduler = &DelayScheduler::qtTimers();
    if (m_deps.makePanel)
        m_panel = m_deps.makePanel(m_viewState);
    QPointer<MeetingAutoStopController> self(this);
    m_viewState.onKeepRecording = [self] {
        if (self)
            self->keepRecording();
    };
}

MeetingAutoStopController::~MeetingAutoStopController()
{
    m_panel.reset();
}

void MeetingAutoStopController::observeRecording(MeetingRecording *recording)
{
    m_recording = recording;
    if (!recording)
        return;
    connect(recording, &MeetingRecording::statusChanged, this, &MeetingAutoStopController::handleRecordingChange,
            Qt::QueuedConnection);
    connect(recording, &MeetingRecording::autoStopOriginChanged, this,
            &MeetingAutoStopController::handleRecordingChange, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &MeetingAutoStopController::handleRecordingChange, Qt::QueuedConnection);
}

void MeetingAutoStopController::handleRecordingChange()
{
    if (!m_recording) {
        stopWatching();
        return;
    }
    const auto status = m_recording->status();
    const auto origin = m_recording->autoStopOrigin();
    if (origin && (status == MeetingRecording::Status::recording || status == MeetingRecording::Status::paused))
        startWatching(*origin);
    else
        stopWatching();
}

void MeetingAutoStopController::startWatching(const MeetingRecording::AutoStopOrigin &origin)
{
    // A pause, a resume or the same origin again keeps the watch as it is.
    if (m_watchingBundleID == origin.bundleID && m_watch.pending())
        return;
    stopWatching();
    m_watchingBundleID = origin.bundleID;
    m_disarmed = false;
    m_seen = false;
    m_misses = 0;
    m_watch = m_deps.scheduler->schedule(pollInterval, [this] { poll(); });
}

void MeetingAutoStopController::stopWatching()
{
    m_watch.cancel();
    m_watchingBundleID.reset();
    cancelGrace();
}

void MeetingAutoStopController::cancelGrace()
{
    m_grace.cancel();
    m_graceActive = false;
    if (m_panel)
        m_panel->orderOut();
}

void MeetingAutoStopController::poll()
{
    m_watch.release();
    if (!m_recording || !m_watchingBundleID)
        return;
    if (!m_disarmed && m_recording->status() == MeetingRecording::Status::recording && m_deps.probe) {
        if (m_deps.probe->microphoneClientBundleIDs().contains(*m_watchingBundleID)) {
            if (m_graceActive)
                cancelGrace();
            m_seen = true;
            m_misses = 0;
        } else if (m_seen) {
            ++m_misses;
            if (m_misses >= missesToCountDown && !m_graceActive)
                beginCountdown();
        }
    }
    m_watch = m_deps.scheduler->schedule(pollInterval, [this] { poll(); });
}

void MeetingAutoStopController::beginCountdown()
{
    if (m_graceActive)
        return;
    m_graceActive = true;
    const auto origin = m_recording ? m_recording->autoStopOrigin() : std::nullopt;
    m_viewState.setAppName(origin ? origin->appName : QString());
    m_viewState.setRemainingSeconds(MeetingEndingBannerViewState::countdownLength);
    presentBanner();
    emit countdownStarted();
    m_grace = m_deps.scheduler->schedule(std::chrono::seconds(1),
                                         [this] { tick(MeetingEndingBannerViewState::countdownLength); });
}

void MeetingAutoStopController::tick(int remaining)
{
    m_grace.release();
    m_viewState.setRemainingSeconds(remaining - 1);
    if (remaining - 1 > 0) {
        m_grace = m_deps.scheduler->schedule(std::chrono::seconds(1), [this, remaining] { tick(remaining - 1); });
        return;
    }
    m_graceActive = false;
    if (m_panel)
        m_panel->orderOut();
    if (m_recording)
        m_recording->stopRecording();
}

void MeetingAutoStopController::keepRecording()
{
    m_disarmed = true;
    cancelGrace();
}

bool MeetingAutoStopController::isBannerShowing() const
{
    return m_panel && m_panel->isShowing();
}

QRectF MeetingAutoStopController::panelFrame() const
{
    const QRectF visible = m_deps.visibleFrame ? m_deps.visibleFrame().value_or(QRectF()) : QRectF();
    return ScreenGeometry::topRightPanel(visible, bannerWidth, bannerHeight, 20, shadowInset);
}

void MeetingAutoStopController::presentBanner()
{
    if (m_panel) {
        m_panel->orderOut();
        // A fresh window each countdown, so its bar starts full.
        m_panel->present(QStringLiteral("meeting-ended"), {panelFrame(), false});
    }
}
