/*
 * Gives QML access to the shared label functions for the live title and short durations.
 */
#include "Dashboard/DashboardText.h"

#include "Dashboard/DashboardLabels.h"
#include "Foundation/DurationLabel.h"

QString DashboardText::liveTitle(const QString &titleDraft) const
{
    return DashboardLabels::liveTitle(titleDraft);
}

QString DashboardText::shortDuration(int seconds) const
{
    return ::shortDurationLabel(seconds);
}
