/*
 * Resolves the optional parts of calendar data into plain values, falling back step by step to the
 * e-mail address or to distantFuture().
 */
#include "NoteData/CalendarLink.h"

#include <QStringList>
#include <QTimeZone>

namespace CalendarLink {

QDateTime distantFuture()
{
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

QString EventAttendee::resolvedName() const
{
    if (displayName && !displayName->isEmpty())
        return *displayName;
    if (!email.contains(QLatin1Char('@')))
        return email;
    // Skipping empty parts turns "@example.org" into "example.org"; a lone "@" leaves no piece and
    // gives an empty name.
    const QStringList pieces = email.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

QDateTime CalendarEvent::startDate() const
{
    if (start.dateTime)
        return *start.dateTime;
    if (start.date)
        return *start.date;
    return distantFuture();
}

// An event with only a start ends when it starts, giving it zero length.
QDateTime CalendarEvent::endDate() const
{
    if (end.dateTime)
        return *end.dateTime;
    if (end.date)
        return *end.date;
    if (start.dateTime || start.date)
        return startDate();
    return distantFuture();
}

} // namespace CalendarLink
