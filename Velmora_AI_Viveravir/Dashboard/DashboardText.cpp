#include "Dashboard/DashboardText.h"

#include "Dashboard/DashboardLabels.h"

QString DashboardText::liveTitle(const QString &titleDraft) const
{
    return DashboardLabels::liveTitle(titleDraft);
}

QString DashboardText::shortDuration(int seconds) const
{
    return DashboardLabels::shortDurationLabel(seconds);
}
