#include "MeetingDetectionState.h"

#include "Foundation/UserDefaults.h"

MeetingDetectionState::MeetingDetectionState(UserDefaults &defaults, std::function<QDateTime()> clock,
                                             bool accessibilityTrusted, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_clock(std::move(clock)), m_accessibilityTrusted(accessibilityTrusted)
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    // On unless the user turned it off; the default itself is never stored.
    m_enabled = m_defaults.boolValue(QLatin1String(Keys::enabled)).valueOr(true);
    m_dismissedPromoCard = m_defaults.boolValue(QLatin1String(Keys::dismissedPromoCard)).valueOr(false);
    const QStringList stored = m_defaults.stringListValue(QLatin1String(Keys::excludedBundleIDs)).valueOr({});
    m_excluded = QSet<QString>(stored.begin(), stored.end());
}

void MeetingDetectionState::setEnabled(bool enabled)
{
    const bool changed = m_enabled != enabled;
    m_enabled = enabled;
    m_defaults.setBool(QLatin1String(Keys::enabled), enabled);
    if (changed) {
        emit enabledChanged();
        emit promoCardChanged();
    }
}

void MeetingDetectionState::setDismissedPromoCard(bool dismissed)
{
    const bool changed = m_dismissedPromoCard != dismissed;
    m_dismissedPromoCard = dismissed;
    m_defaults.setBool(QLatin1String(Keys::dismissedPromoCard), dismissed);
    if (changed) {
        emit dismissedPromoCardChanged();
        emit promoCardChanged();
    }
}

void MeetingDetectionState::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    emit pausedChanged();
}

QStringList MeetingDetectionState::excludedBundleIDList() const
{
    QStringList list(m_excluded.begin(), m_excluded.end());
    list.sort();
    return list;
}

void MeetingDetectionState::setExcludedBundleIDs(const QSet<QString> &ids)
{
    const bool changed = m_excluded != ids;
    m_excluded = ids;
    persistExcludedBundleIDs();
    if (changed)
        emit excludedBundleIDsChanged();
}

void MeetingDetectionState::setExcluded(bool excluded, const QString &bundleID)
{
    bool changed = false;
    if (excluded && !m_excluded.contains(bundleID)) {
        m_excluded.insert(bundleID);
        changed = true;
    } else if (!excluded && m_excluded.contains(bundleID)) {
        m_excluded.remove(bundleID);
        changed = true;
    }
    persistExcludedBundleIDs();
    if (changed)
        emit excludedBundleIDsChanged();
}

void MeetingDetectionState::persistExcludedBundleIDs()
{
    m_defaults.setStringList(QLatin1String(Keys::excludedBundleIDs), excludedBundleIDList());
}

void MeetingDetectionState::setAccessibilityTrusted(bool trusted)
{
    if (m_accessibilityTrusted == trusted)
        return;
    m_accessibilityTrusted = trusted;
    emit accessibilityTrustedChanged();
}

void MeetingDetectionState::setCurrentDetection(const std::optional<Detection> &detection)
{
    // Every write is announced: a repeated detection refreshes the banner.
    m_currentDetection = detection;
    emit currentDetectionChanged();
}

void MeetingDetectionState::setSnoozeDuration(double seconds)
{
    if (m_snoozeDuration == seconds)
        return;
    m_snoozeDuration = seconds;
    emit snoozeDurationChanged();
}

bool MeetingDetectionState::isSnoozed(const QString &bundleID) const
{
    const auto it = m_snoozed.constFind(bundleID);
    if (it == m_snoozed.constEnd())
        return false;
    const double elapsed = double(it.value().msecsTo(m_clock())) / 1000.0;
    return elapsed < m_snoozeDuration;
}

void MeetingDetectionState::snooze(const QString &bundleID)
{
    m_snoozed.insert(bundleID, m_clock());
    emit snoozedBundleIDsChanged();
}

void MeetingDetectionState::muteApp(const QString &bundleID)
{
    setExcluded(true, bundleID);
    m_muted.insert(bundleID);
    if (m_currentDetection && m_currentDetection->app.bundleID == bundleID)
        setCurrentDetection(std::nullopt);
}

void MeetingDetectionState::clearSnoozesAndMutes()
{
    m_snoozed.clear();
    m_muted.clear();
    emit snoozedBundleIDsChanged();
}
