/*
 * Serves the Notifications pane from several separate objects: notification settings, meeting
 * detection, system permission and the list of installed applications. Getters read straight from
 * those objects and setters write straight to them, so no second copy of a value can go stale.
 * Their change signals all end in notify, which calls the inherited changed callback without
 * saying what changed. Settings and detection are required; the other parts may be absent, and
 * each use of them has a fallback.
 */
#include "SettingsHost/AppNotificationsPaneSource.h"

#include "MeetingDetection/InstalledAppInfo.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "Onboarding/PermissionsManager.h"
#include "Notifications/NotificationSettingsState.h"

#include <QUrl>

AppNotificationsPaneSource::AppNotificationsPaneSource(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    // The accessors below dereference both pointers without a check, so a caller has to supply
    // them in every build, also where assertions are compiled out.
    Q_ASSERT(m_parts.settings && m_parts.detection);
    auto *s = m_parts.settings;
    // The braced list compiles only while all the listed signals share one member-pointer type; a
    // signal with other parameters needs its own connect.
    for (auto signal : {&NotificationSettingsState::summaryReadyEnabledChanged, &NotificationSettingsState::meetingStartEnabledChanged,
                        &NotificationSettingsState::meetingStartLeadMinutesChanged,
                        &NotificationSettingsState::meetingStartRequiresLinkChanged})
        connect(s, signal, this, &AppNotificationsPaneSource::notify);
    auto *d = m_parts.detection;
    for (auto signal : {&MeetingDetectionState::enabledChanged, &MeetingDetectionState::excludedBundleIDsChanged,
                        &MeetingDetectionState::accessibilityTrustedChanged})
        connect(d, signal, this, &AppNotificationsPaneSource::notify);
    if (m_parts.permissions)
        connect(m_parts.permissions, &PermissionsManager::notificationsChanged, this, &AppNotificationsPaneSource::notify);
}

void AppNotificationsPaneSource::notify()
{
    // The callback is looked up at each signal, so it can be set after construction; until then
    // changes pass unheard.
    if (changed)
        changed();
}

bool AppNotificationsPaneSource::detectionEnabled() const { return m_parts.detection->enabled(); }
void AppNotificationsPaneSource::setDetectionEnabled(bool v) { m_parts.detection->setEnabled(v); }
bool AppNotificationsPaneSource::accessibilityTrusted() const { return m_parts.detection->accessibilityTrusted(); }
QStringList AppNotificationsPaneSource::excludedBundleIDs() const { return m_parts.detection->excludedBundleIDList(); }
// Nothing is reported from here: the pane learns of the new list through excludedBundleIDsChanged,
// as it does for a change made elsewhere.
void AppNotificationsPaneSource::setExcluded(bool excluded, const QString &id) { m_parts.detection->setExcluded(excluded, id); }

QList<NotificationsPaneSource::App> AppNotificationsPaneSource::candidates() const
{
    QList<App> out;
    if (!m_parts.apps)
        return out;
    // Kept in a named variable because excludedBundleIDs() returns a new list per call, and the
    // set must be built from begin and end of the same one.
    const QStringList ids = excludedBundleIDs();
    for (const InstalledAppInfo::Candidate &c : m_parts.apps->candidates(QSet<QString>(ids.begin(), ids.end())))
        out.append({c.bundleID, c.name});
    return out;
}

QString AppNotificationsPaneSource::displayName(const QString &id) const
{
    // Without application data the raw ID stands in for the name, so the row still has a label.
    return m_parts.apps ? m_parts.apps->displayName(id) : id;
}

QString AppNotificationsPaneSource::iconSource(const QString &id) const
{
    // Only an icon given as a file is shown; a theme name has no file here.
    const std::optional<QString> icon = m_parts.apps ? m_parts.apps->icon(id) : std::nullopt;
    if (icon && icon->startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(*icon).toString();
    return {};
}

void AppNotificationsPaneSource::openAccessibilitySettings()
{
    if (m_parts.openAccessibilitySettings)
        m_parts.openAccessibilitySettings();
}

bool AppNotificationsPaneSource::summaryReadyEnabled() const { return m_parts.settings->summaryReadyEnabled(); }
void AppNotificationsPaneSource::setSummaryReadyEnabled(bool v) { m_parts.settings->setSummaryReadyEnabled(v); }
bool AppNotificationsPaneSource::meetingStartEnabled() const { return m_parts.settings->meetingStartEnabled(); }
void AppNotificationsPaneSource::setMeetingStartEnabled(bool v) { m_parts.settings->setMeetingStartEnabled(v); }
int AppNotificationsPaneSource::meetingStartLeadMinutes() const { return m_parts.settings->meetingStartLeadMinutes(); }
void AppNotificationsPaneSource::setMeetingStartLeadMinutes(int v) { m_parts.settings->setMeetingStartLeadMinutes(v); }
bool AppNotificationsPaneSource::meetingStartRequiresLink() const { return m_parts.settings->meetingStartRequiresLink(); }
void AppNotificationsPaneSource::setMeetingStartRequiresLink(bool v) { m_parts.settings->setMeetingStartRequiresLink(v); }

NotificationsPaneSource::Permission AppNotificationsPaneSource::notificationPermission() const
{
    // With no permission object there is nothing to ask or to open, so the pane is told granted
    // and the two methods below do nothing.
    if (!m_parts.permissions)
        return Permission::granted;
    // There is no default case, which lets the compiler warn when a new status is not mapped. A
    // value outside the three falls through to granted.
    switch (m_parts.permissions->notifications()) {
    case PermissionsManager::Status::notDetermined: return Permission::notDetermined;
    case PermissionsManager::Status::granted: return Permission::granted;
    case PermissionsManager::Status::denied: return Permission::denied;
    }
    return Permission::granted;
}

void AppNotificationsPaneSource::requestNotificationPermission()
{
    if (m_parts.permissions)
        m_parts.permissions->request(PermissionsManager::Permission::notifications);
}

void AppNotificationsPaneSource::openNotificationSettings()
{
    if (m_parts.permissions)
        m_parts.permissions->openSystemSettings(PermissionsManager::Permission::notifications);
}
