/*
 * Holds the values the meeting-ended card shows. The two setters emit their change signal only for
 * a real change, and both texts are built from the remaining seconds on each read.
 */
#include "MeetingEndingBannerViewState.h"

void MeetingEndingBannerViewState::setAppName(const QString &name)
{
    if (m_appName == name)
        return;
    m_appName = name;
    emit appNameChanged();
}

void MeetingEndingBannerViewState::setRemainingSeconds(int seconds)
{
    // Setting the same number again emits nothing, so bindings are not re-evaluated. The value is
    // stored as given, without a range check.
    if (m_remainingSeconds == seconds)
        return;
    m_remainingSeconds = seconds;
    emit remainingSecondsChanged();
}

QString MeetingEndingBannerViewState::countdownText() const
{
    // Plain digits: no grouping or locale forms.
    return tr("Stopping recording in ") + QString::number(m_remainingSeconds) + QLatin1Char('s');
}

QString MeetingEndingBannerViewState::accessibleName() const
{
    // Passing the number as a string keeps plain digits here too.
    return tr("Velmora: meeting ended. Stopping recording in %1 seconds.").arg(QString::number(m_remainingSeconds));
}
