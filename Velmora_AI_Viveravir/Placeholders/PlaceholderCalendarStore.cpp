#include "PlaceholderCalendarStore.h"

namespace {
bool sameEvent(const CalendarLink::CalendarEvent &a, const CalendarLink::CalendarEvent &b)
{
    auto sameTime = [](const CalendarLink::EventTime &x, const CalendarLink::EventTime &y) {
        return x.dateTime == y.dateTime && x.date == y.date;
    };
    if (a.id != b.id || a.summary != b.summary || !sameTime(a.start, b.start) || !sameTime(a.end, b.end)
        || a.attendees.size() != b.attendees.size())
        return false;
    for (qsizetype i = 0; i < a.attendees.size(); ++i) {
        const auto &p = a.attendees[i];
        const auto &q = b.attendees[i];
        if (p.email != q.email || p.displayName != q.displayName || p.isSelf != q.isSelf || p.photoURL != q.photoURL)
            return false;
    }
    return true;
}
} // namespace

void PlaceholderCalendarStore::setEvents(const QList<CalendarLink::CalendarEvent> &events)
{
    bool same = events.size() == m_events.size();
    for (qsizetype i = 0; same && i < events.size(); ++i)
        same = sameEvent(events[i], m_events[i]);
    m_events = events;
    if (!same)
        emit eventsChanged();
}

std::optional<CalendarLink::CalendarEvent> PlaceholderCalendarStore::eventInProgress(const QDateTime &at, int leewaySeconds) const
{
    for (const auto &event : m_events) {
        if (!event.start.dateTime || !event.end.dateTime)
            continue;
        if (event.start.dateTime->addSecs(-leewaySeconds) <= at && at <= *event.end.dateTime)
            return event;
    }
    return std::nullopt;
}

std::optional<CalendarLink::CalendarEvent> PlaceholderCalendarStore::event(const QString &id) const
{
    for (const auto &event : m_events)
        if (event.id == id)
            return event;
    return std::nullopt;
}
