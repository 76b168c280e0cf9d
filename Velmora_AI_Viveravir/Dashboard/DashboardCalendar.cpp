#include "Dashboard/DashboardCalendar.h"

QList<QString> DashboardCalendar::upcomingEventIds() const
{
    QList<QString> ids;
    for (const EventDayGroup &day : upcomingDayGroups())
        for (const UpcomingEvent &e : day.events)
            ids.append(e.id);
    return ids;
}

std::optional<UpcomingEvent> DashboardCalendar::upcomingEvent(const QString &id) const
{
    for (const EventDayGroup &day : upcomingDayGroups())
        for (const UpcomingEvent &e : day.events)
            if (e.id == id)
                return e;
    return std::nullopt;
}
