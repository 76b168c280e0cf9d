#include "MeetingDetector.h"

#include "BrowserMeetingScan.h"
#include "MeetingRecording.h"
#include "MicrophoneClientProbe.h"

#include "Foundation/DelayScheduler.h"
#include "Platform/Desktop/AccessibilityTree.h"
#include "Platform/Desktop/FrontmostWindow.h"
#include "Platform/Desktop/MicrophoneClients.h"
#include "Platform/Desktop/ProcessSandbox.h"

#include <QFile>
#include <QRegularExpression>

namespace {

MeetingApps::ProcessIdentity identityOf(const ActiveWindowInfo &w)
{
    return {w.binary, QString(), QString(), ProcessSandbox::flatpakAppId(w.pid), w.wmClass.isEmpty() ? w.wmInstance : w.wmClass};
}

} // namespace

MeetingDetector::MeetingDetector(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
    if (!m_deps.scheduler)
        m_deps.scheduler = &DelayScheduler::qtTimers();
}

MeetingDetector::~MeetingDetector() = default;

void MeetingDetector::start(MeetingDetectionState *detectionState, MeetingRecording *recording)
{
    m_detectionState = detectionState;
    m_recording = recording;
    observeAppActivation();
    observeDetectionEnabled();
    restartPolling();
}

void MeetingDetector::observeAppActivation()
{
    if (m_observingActivation || !m_deps.frontmost)
        return;
    m_observingActivation = true;
    connect(m_deps.frontmost, &FrontmostWindow::activated, this, &MeetingDetector::handleAppActivation);
    m_deps.frontmost->startWatching();
}

void MeetingDetector::observeDetectionEnabled()
{
    MicrophoneClients *mic = m_deps.probe ? &m_deps.probe->clients() : nullptr;
    if (mic)
        connect(mic, &MicrophoneClients::changed, this, &MeetingDetector::micActivityChanged, Qt::UniqueConnection);
    if (!m_detectionState)
        return;
    QObject::disconnect(m_enabledConnection);
    auto apply = [this, mic] {
        if (!m_detectionState || !mic)
            return;
        const bool enabled = m_detectionState->enabled();
        if (m_lastEnabled == enabled)
            return;
        m_lastEnabled = enabled;
        if (enabled)
            mic->startWatching();
        else
            mic->stopWatching();
    };
    m_enabledConnection = connect(m_detectionState, &MeetingDetectionState::enabledChanged, this, apply);
    apply();
}

void MeetingDetector::restartPolling()
{
    m_trustPoll.cancel();
    pollTrust();
}

void MeetingDetector::pollTrust()
{
    m_trustPoll.release();
    if (m_detectionState && m_deps.accessibility) {
        const bool trusted = m_deps.accessibility->isTrusted();
        if (trusted != m_detectionState->accessibilityTrusted())
            m_detectionState->setAccessibilityTrusted(trusted);
    }
    m_trustPoll = m_deps.scheduler->schedule(trustPollInterval, [this] { pollTrust(); });
}

bool MeetingDetector::gate(const QString &bundleID) const
{
    const MeetingDetectionState *state = m_detectionState;
    if (!state || !state->enabled() || state->paused())
        return false;
    if (state->isExcluded(bundleID) || state->isSnoozed(bundleID))
        return false;
    return !m_recording || m_recording->status() == MeetingRecording::Status::idle;
}

std::optional<QString> MeetingDetector::frontmostIdentifier() const
{
    if (!m_deps.frontmost)
        return std::nullopt;
    const auto window = m_deps.frontmost->activeWindow();
    if (!window)
        return std::nullopt;
    const QString id = MeetingApps::identifierOf(identityOf(*window));
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

std::optional<MeetingApp> MeetingDetector::frontmostMeetingApp() const
{
    const auto id = frontmostIdentifier();
    return id ? MeetingApps::fromBundleID(*id) : std::nullopt;
}

void MeetingDetector::handleAppActivation()
{
    const auto app = frontmostMeetingApp();
    if (!app)
        return;
    report(MeetingApps::detectedApp(*app), Source::activation);
}

void MeetingDetector::micActivityChanged()
{
    const MeetingDetectionState *state = m_detectionState;
    if (!state || !state->enabled() || state->paused())
        return;
    if (m_recording && m_recording->status() != MeetingRecording::Status::idle)
        return;
    if (state->currentDetection())
        return;
    if (isDictationActive && isDictationActive())
        return;
    m_audioSettle.cancel();
    settleLook(0);
}

std::optional<DetectedApp> MeetingDetector::activeMeetingApp() const
{
    const MeetingDetectionState *state = m_detectionState;
    if (!state || !m_deps.probe)
        return std::nullopt;
    for (const DetectedApp &app : m_deps.probe->meetingAppsUsingMicrophone()) {
        if (!MeetingApps::fromBundleID(app.bundleID))
            continue;
        if (state->isExcluded(app.bundleID) || state->isSnoozed(app.bundleID))
            continue;
        return app;
    }
    return std::nullopt;
}

void MeetingDetector::settleLook(int look)
{
    m_audioSettle.release();
    if (const auto found = activeMeetingApp()) {
        report(*found, Source::audio);
        return;
    }
    if (look + 1 >= settleLooks)
        return;
    m_audioSettle = m_deps.scheduler->schedule(settleInterval, [this, look] { settleLook(look + 1); });
}

PendingCall &MeetingDetector::slot(Source source)
{
    return source == Source::audio ? m_audioVerification : m_pendingVerification;
}

bool MeetingDetector::hasPending(Source source) const
{
    return (source == Source::audio ? m_audioVerification : m_pendingVerification).pending();
}

void MeetingDetector::report(const DetectedApp &candidate, Source source)
{
    if (!gate(candidate.bundleID))
        return;
    const auto delay = source == Source::audio ? audioDelay : activationDebounce;
    // Replacing the slot cancels the older candidate of this source.
    slot(source) = m_deps.scheduler->schedule(delay, [this, candidate, source] {
        slot(source).release();
        confirm(candidate, source);
    });
}

void MeetingDetector::confirm(const DetectedApp &candidate, Source source)
{
    if (!gate(candidate.bundleID))
        return;
    if (source == Source::activation && frontmostIdentifier() != candidate.bundleID)
        return;
    std::optional<QString> context;
    if (candidate.isBrowser) {
        const auto shown = m_deps.browser ? m_deps.browser->meetingURLInBrowser(candidate.bundleID) : std::nullopt;
        if (!shown || !BrowserMeetingScan::showsMeeting(*shown))
            return;
        context = BrowserMeetingScan::meetingServiceName(*shown);
    }
    if (source == Source::audio) {
        if (!m_deps.probe || !m_deps.probe->microphoneClientBundleIDs().contains(candidate.bundleID))
            return;
    } else {
        const bool camera = m_deps.cameraInUse && m_deps.cameraInUse();
        if (!camera && !(m_deps.probe && m_deps.probe->microphoneInUse()))
            return;
    }
    m_detectionState->setCurrentDetection(
        MeetingDetectionState::Detection{candidate, context, m_detectionState->now()});
}

void MeetingDetector::checkNow()
{
    if (const auto found = activeMeetingApp()) {
        report(*found, Source::audio);
        return;
    }
    if (const auto app = frontmostMeetingApp())
        report(MeetingApps::detectedApp(*app), Source::activation);
}
