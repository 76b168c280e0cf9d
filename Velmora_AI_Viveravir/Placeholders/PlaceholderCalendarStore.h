#pragma once

#include "NoteData/CalendarLink.h"

#include <QHash>
#include <QObject>
#include <QUrl>
#include <optional>

// Stands in for the calendar store until calendar accounts can be connected:
// it publishes a list of events (empty in the application) and answers the
// two questions the shell asks of it.
class PlaceholderCalendarStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)

public:
    using QObject::QObject;

    const QList<CalendarLink::CalendarEvent> &events() const { return m_events; }
    int eventCount() const { return int(m_events.size()); }
    // Emits eventsChanged only when the list differs by value.
    void setEvents(const QList<CalendarLink::CalendarEvent> &events);
    void setMeetingURL(const QString &eventId, const QUrl &url) { m_meetingURLs.insert(eventId, url); }

    // The event's join address; empty when it has none.
    QUrl meetingURL(const CalendarLink::CalendarEvent &event) const { return m_meetingURLs.value(event.id); }
    // The first listed event with a time of day at both ends for which
    // start - leeway <= at <= end. All-day events never qualify.
    std::optional<CalendarLink::CalendarEvent> eventInProgress(const QDateTime &at, int leewaySeconds) const;
    std::optional<CalendarLink::CalendarEvent> event(const QString &id) const;

signals:
    void eventsChanged();

private:
    QList<CalendarLink::CalendarEvent> m_events;
    QHash<QString, QUrl> m_meetingURLs;
};
