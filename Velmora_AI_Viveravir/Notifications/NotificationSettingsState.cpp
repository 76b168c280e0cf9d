/*
 * Keeps four notification preferences in memory and stores each under its own key in the user
 * defaults. The constructor fills the fields without signals, and later changes go through the
 * setters, which signal and store even when the value is the same.
 */
#include "NotificationSettingsState.h"

#include "Foundation/UserDefaults.h"

#include <QCoreApplication>

#include <limits>

QList<int> NotificationSettingsState::leadTimeOptions()
{
    return {0, 1, 2, 5, 10, 15};
}

QString NotificationSettingsState::leadTimeLabel(int minutes)
{
    // Two whole sentences rather than a joined ending, so that each can be translated on its own.
    return (minutes == 1 ? QCoreApplication::translate("NotificationsSettingsView", "%1 minute before the event")
                         : QCoreApplication::translate("NotificationsSettingsView", "%1 minutes before the event"))
        .arg(minutes);
}

NotificationSettingsState::NotificationSettingsState(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    m_summaryReadyEnabled = m_defaults.boolValue(QLatin1String(summaryReadyKey)).valueOr(true);
    m_meetingStartEnabled = m_defaults.boolValue(QLatin1String(meetingStartKey)).valueOr(true);
    // Checked before narrowing to int, which could otherwise turn a huge number into an unrelated
    // lead. A failed read leaves the field's initial 1.
    const auto lead = m_defaults.intValue(QLatin1String(meetingStartLeadKey));
    // A number beyond int is not a lead anyone chose: keep the default.
    if (lead.ok() && lead.value >= std::numeric_limits<int>::min() && lead.value <= std::numeric_limits<int>::max())
        m_meetingStartLeadMinutes = int(lead.value);
    m_meetingStartRequiresLink = m_defaults.boolValue(QLatin1String(meetingStartRequiresLinkKey)).valueOr(true);
}

void NotificationSettingsState::setSummaryReadyEnabled(bool value)
{
    // The field is set before the signal, so a slot reading the property gets the new value.
    m_summaryReadyEnabled = value;
    emit summaryReadyEnabledChanged();
    m_defaults.setBool(QLatin1String(summaryReadyKey), value);
}

void NotificationSettingsState::setMeetingStartEnabled(bool value)
{
    m_meetingStartEnabled = value;
    emit meetingStartEnabledChanged();
    m_defaults.setBool(QLatin1String(meetingStartKey), value);
}

void NotificationSettingsState::setMeetingStartLeadMinutes(int value)
{
    // Any int is accepted; the value is not compared with leadTimeOptions.
    m_meetingStartLeadMinutes = value;
    emit meetingStartLeadMinutesChanged();
    m_defaults.setInt(QLatin1String(meetingStartLeadKey), value);
}

void NotificationSettingsState::setMeetingStartRequiresLink(bool value)
{
    m_meetingStartRequiresLink = value;
    emit meetingStartRequiresLinkChanged();
    m_defaults.setBool(QLatin1String(meetingStartRequiresLinkKey), value);
}
