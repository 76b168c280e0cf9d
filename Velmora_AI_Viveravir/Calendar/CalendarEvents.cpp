#include "Calendar/CalendarEvents.h"

std::optional<CalendarLink::CalendarEvent> CalendarEvents::eventInProgress(const QDateTime &at, int leewaySeconds) const
{
    for (const auto &event : events()) {
        if (!event.start.dateTime || !event.end.dateTime)
            continue;
        if (event.start.dateTime->addSecs(-leewaySeconds) <= at && at <= *event.end.dateTime)
            return event;
    }
    return std::nullopt;
}

std::optional<CalendarLink::CalendarEvent> CalendarEvents::event(const QString &id) const
{
    for (const auto &event : events())
        if (event.id == id)
            return event;
    return std::nullopt;
}
