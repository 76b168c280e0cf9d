/*
 * Joins a fixed list of applications to the switches held by a MockMeetingDetections object, and
 * guards browser switches with an access flag. Switch states are not copied here: each possible
 * change raises m_revision and signals, so views read isAppEnabled() again. A timer drives poll(),
 * which sets the flag back to true.
 */
#include "SettingsFeedback/DetectionPreferencesModel.h"

#include "MeetingDetection/MeetingApp.h"
#include "Mocks/MockMeetingDetections.h"

#include <QVariantMap>

namespace {

struct WatchedApp
{
    MeetingApp app;
    const char *title; // shown as it stands
};

// apps() lists the entries in this order, so reordering them moves the switches on the page.
constexpr WatchedApp kWatched[] = {
    {MeetingApp::zoom, "Zoom"},
    {MeetingApp::teams, "Microsoft Teams"},
    {MeetingApp::chrome, "Chrome \u00B7 Google Meet"},
    {MeetingApp::safari, "Safari \u00B7 Google Meet"},
};

} // namespace

DetectionPreferencesModel::DetectionPreferencesModel(QObject *parent)
    : QObject(parent)
{
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &DetectionPreferencesModel::poll);
}

void DetectionPreferencesModel::setDetection(MockMeetingDetections *detection)
{
    if (m_detection == detection)
        return;
    // Drops the old object's signal first, or its changes would still raise the revision.
    QObject::disconnect(m_switchConnection);
    m_detection = detection;
    if (detection)
        m_switchConnection = connect(detection, &MockMeetingDetections::appSwitchesChanged, this, [this] {
            ++m_revision;
            emit switchesChanged();
        });
    ++m_revision;
    emit detectionChanged();
    emit switchesChanged();
}

void DetectionPreferencesModel::setAccessibilityTrusted(bool trusted)
{
    if (m_trusted == trusted)
        return;
    m_trusted = trusted;
    emit accessibilityTrustedChanged();
}

QVariantList DetectionPreferencesModel::apps() const
{
    QVariantList out;
    for (const WatchedApp &w : kWatched)
        out.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(w.title)},
                               {QStringLiteral("bundleID"), MeetingApps::bundleID(w.app)},
                               {QStringLiteral("needsAccessibility"), MeetingApps::isBrowser(w.app)}});
    return out;
}

bool DetectionPreferencesModel::isAppEnabled(const QString &bundleID) const
{
    return m_detection && m_detection->isAppEnabled(bundleID);
}

bool DetectionPreferencesModel::setAppEnabled(bool enabled, const QString &bundleID)
{
    const auto app = MeetingApps::fromBundleID(bundleID);
    // An unknown bundle ID or a missing detection object changes nothing and signals nothing.
    if (!m_detection || !app)
        return false;
    if (enabled && !m_trusted && MeetingApps::isBrowser(*app)) {
        // The switch springs back to off.
        ++m_revision;
        // Nothing was stored, so the detection object is not asked to change; this signal makes
        // the view read the old value again.
        emit switchesChanged();
        return false;
    }
    m_detection->setAppEnabled(enabled, bundleID);
    return true;
}

void DetectionPreferencesModel::startPolling()
{
    const bool was = m_poll.isActive();
    // Restarting also begins a new 500 ms wait, so calls closer together than that keep putting
    // off the tick.
    m_poll.start(); // restarts the one timer
    if (!was)
        emit pollingChanged();
}

void DetectionPreferencesModel::stopPolling()
{
    if (!m_poll.isActive())
        return;
    m_poll.stop();
    emit pollingChanged();
}

void DetectionPreferencesModel::poll()
{
    // Matters only after access was set to false: the next tick restores it, and later ticks
    // signal nothing.
    setAccessibilityTrusted(true);
}
