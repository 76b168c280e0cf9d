/*
 * Keeps the detection switches, the promotion card's two flags, the current detection, and the
 * snoozes and mutes. The setters of the stored switches and flags change the field, signal only on
 * a real change, and then pass the value to store(), which writes nothing when there are no
 * preferences. Detections come in through detect() or setCurrentDetection() and leave through
 * clearDetection() or muteApp().
 */
#include "Mocks/MockMeetingDetections.h"

#include "Foundation/UserDefaults.h"

MockMeetingDetections::MockMeetingDetections(QObject *parent)
    : MeetingDetections(parent), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    for (MeetingApp app : MeetingApps::allCases())
        m_apps[int(app)] = app == MeetingApp::zoom || app == MeetingApp::teams;
}

MockMeetingDetections::MockMeetingDetections(UserDefaults &defaults, std::function<QDateTime()> clock, QObject *parent)
    : MeetingDetections(parent), m_defaults(&defaults),
      m_clock(clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); })
{
    // Read straight into the fields rather than through the setters, so construction writes
    // nothing back: a key that was absent stays absent until its switch is set.
    m_enabled = defaults.boolValue(QLatin1String(Keys::enabled)).valueOr(false);
    m_hasEverBeenEnabled = defaults.boolValue(QLatin1String(Keys::hasEverBeenEnabled)).valueOr(false);
    m_dismissedPromoCard = defaults.boolValue(QLatin1String(Keys::dismissedPromoCard)).valueOr(false);
    // A switch that holds anything but a Boolean reads as its default.
    for (MeetingApp app : MeetingApps::allCases())
        m_apps[int(app)] = defaults.boolValue(QLatin1String(key(app))).valueOr(app == MeetingApp::zoom || app == MeetingApp::teams);
}

const char *MockMeetingDetections::key(MeetingApp app)
{
    switch (app) {
    case MeetingApp::zoom: return Keys::zoom;
    case MeetingApp::teams: return Keys::teams;
    case MeetingApp::chrome: return Keys::chrome;
    case MeetingApp::safari: return Keys::safari;
    }
    return Keys::zoom;
}

void MockMeetingDetections::setEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        emit enabledChanged();
    }
    // Written even when the value did not change, so choosing what was only a default still
    // records it.
    store(Keys::enabled, enabled);
    // Turning detection off leaves the mark in place, so the promotion card does not come back by
    // itself.
    if (enabled)
        setHasEverBeenEnabled(true);
}

void MockMeetingDetections::setHasEverBeenEnabled(bool value)
{
    if (value != m_hasEverBeenEnabled) {
        m_hasEverBeenEnabled = value;
        emit hasEverBeenEnabledChanged();
        // showsPromoCard() is worked out from this flag and the dismissed one, so both setters
        // have to announce it.
        emit promoCardChanged();
    }
    store(Keys::hasEverBeenEnabled, value);
}

void MockMeetingDetections::setDismissedPromoCard(bool dismissed)
{
    if (dismissed != m_dismissedPromoCard) {
        m_dismissedPromoCard = dismissed;
        emit dismissedPromoCardChanged();
        emit promoCardChanged();
    }
    store(Keys::dismissedPromoCard, dismissed);
}

void MockMeetingDetections::setPaused(bool paused)
{
    // Unlike the switches, the pause is not stored; a new object starts unpaused.
    if (paused == m_paused)
        return;
    m_paused = paused;
    emit pausedChanged();
}

void MockMeetingDetections::setApp(MeetingApp app, bool on)
{
    if (m_apps[int(app)] != on) {
        m_apps[int(app)] = on;
        emit appSwitchesChanged();
    }
    store(key(app), on);
}

bool MockMeetingDetections::isAppEnabled(const QString &bundleID) const
{
    const auto app = MeetingApps::fromBundleID(bundleID);
    return app && m_apps[int(*app)];
}

void MockMeetingDetections::setAppEnabled(bool enabled, const QString &bundleID)
{
    if (const auto app = MeetingApps::fromBundleID(bundleID))
        setApp(*app, enabled);
}

void MockMeetingDetections::resetPromo()
{
    // With both flags set, promoCardChanged comes twice; only after the second does
    // showsPromoCard() read true.
    setEnabled(false);
    setHasEverBeenEnabled(false);
    setDismissedPromoCard(false);
}

void MockMeetingDetections::store(const char *key, bool value)
{
    if (m_defaults)
        m_defaults->setBool(QLatin1String(key), value);
}

void MockMeetingDetections::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}

void MockMeetingDetections::clearDetection()
{
    // Noted even when there is no detection to clear; the change signal then stays silent.
    note(QStringLiteral("clear"));
    setCurrentDetection(std::nullopt);
}

void MockMeetingDetections::snooze(const QString &bundleID)
{
    note(QStringLiteral("snooze ") + bundleID);
    // Snoozing again overwrites the time, which restarts the window.
    m_snoozed.insert(bundleID, m_clock());
    emit snoozedBundleIDsChanged();
}

bool MockMeetingDetections::isSnoozed(const QString &bundleID)
{
    const auto it = m_snoozed.constFind(bundleID);
    if (it == m_snoozed.constEnd())
        return false;
    // The window the dismiss buttons promise; compared with zero, a snooze
    // would have lapsed before anyone asked.
    const double age = double(it.value().msecsTo(m_clock())) / 1000.0;
    // An age equal to the limit has already lapsed. A negative age, after the clock was set back,
    // still counts as snoozed.
    if (age < MeetingDetectionState::defaultSnoozeSeconds)
        return true;
    // Expiry happens only when someone asks: until then the entry stays in snoozedBundleIDs().
    m_snoozed.remove(bundleID);
    emit snoozedBundleIDsChanged();
    return false;
}

void MockMeetingDetections::muteApp(const QString &bundleID)
{
    note(QStringLiteral("mute ") + bundleID);
    // Does nothing for an identifier that belongs to no known application, yet the identifier is
    // still added to the muted set below.
    setAppEnabled(false, bundleID);
    m_muted.insert(bundleID);
    if (m_detection && m_detection->app.bundleID == bundleID)
        setCurrentDetection(std::nullopt);
}

// Neither the switches, the pause, the snoozes nor the mutes are consulted here, so a detection
// can be staged in any state. Scripted times step by one second: the first detection is at
// 1'700'000'001'000 ms, the second at 1'700'000'002'000.
void MockMeetingDetections::detect(const QString &appRawValue, const QString &context)
{
    const auto app = MeetingApps::fromRawValue(appRawValue);
    if (!app)
        return;
    Detection d;
    d.app = MeetingApps::detectedApp(*app);
    if (!context.isEmpty())
        d.context = context;
    // Scripted detections get times of their own, so each is a new offer
    // to the banners however quickly a test makes them.
    d.detectedAt = m_defaults ? m_clock() : QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + 1000 * ++m_scriptedCount, Qt::UTC);
    // Each detection is a new offer, even of the same meeting in the same instant.
    m_detection = d;
    // Set and signalled directly, because setCurrentDetection() drops a value equal to the present
    // one.
    emit currentDetectionChanged();
}

void MockMeetingDetections::setCurrentDetection(const std::optional<Detection> &detection)
{
    if (detection == m_detection)
        return;
    m_detection = detection;
    emit currentDetectionChanged();
}
