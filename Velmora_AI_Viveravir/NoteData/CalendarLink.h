#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// What the note storage needs to know of calendar events; the calendar
// subsystem hands its events over in this form.
namespace CalendarLink {

struct EventAttendee
{
    QString email;
    std::optional<QString> displayName;
    bool isSelf = false;
    std::optional<QUrl> photoURL;

    // The display name when not empty; else the e-mail's first non-empty piece before "@".
    QString resolvedName() const;
};

struct EventTime
{
    std::optional<QDateTime> dateTime;
    std::optional<QDateTime> date; // an all-day date, as the start of that day
};

struct CalendarEvent
{
    QString id;
    QString summary;
    EventTime start;
    EventTime end;
    QList<EventAttendee> attendees;

    QDateTime startDate() const;
    QDateTime endDate() const;
};

// The stand-in for "no date": 4001-01-01 00:00:00 UTC.
QDateTime distantFuture();

} // namespace CalendarLink
