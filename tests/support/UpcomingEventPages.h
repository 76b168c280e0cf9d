#pragma once

#include "Dashboard/DashboardCalendar.h"

#include <QDate>
#include <QLatin1Char>
#include <QList>
#include <QStringList>

// Small days of upcoming events for the card's paging tests, and each page
// written as "day:count" entries.
namespace UpcomingEventPages {

inline EventDayGroup day(int dayOfMonth, int events)
{
    EventDayGroup g{QDate(2025, 3, dayOfMonth), {}};
    for (int i = 0; i < events; ++i)
        g.events.append(UpcomingEvent{QStringLiteral("d%1e%2").arg(dayOfMonth).arg(i), QStringLiteral("Event %1").arg(i),
                                      {}, {}, {}, {}, {}, QDate(2025, 3, dayOfMonth).startOfDay()});
    return g;
}

inline QStringList shape(const QList<QList<EventDayGroup>> &pages)
{
    QStringList out;
    for (const auto &page : pages) {
        QStringList days;
        for (const EventDayGroup &g : page)
            days << QStringLiteral("%1:%2").arg(g.day.day()).arg(g.events.size());
        out << days.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace UpcomingEventPages
