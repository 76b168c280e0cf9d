#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// The plain values every calendar feature exchanges: providers build them,
// the calendar store keeps them, views read them.
namespace UIComponents {

// The instant every undated event sorts at: after any real date.
QDateTime farFuture();

struct EventDateTime
{
    std::optional<QDateTime> dateTime; // a timed value
    std::optional<QDateTime> date;     // an all-day value: the start of that day
    std::optional<QString> timeZone;   // carried along, never interpreted

    bool operator==(const EventDateTime &) const = default;
};

struct EventAttendee
{
    enum class Response { accepted, declined, tentative, needsAction };
    static std::optional<Response> responseFromRaw(const QString &raw);
    static QString rawValue(Response response);

    QString email;
    std::optional<QString> displayName;
    QString responseStatus;
    bool organizer = false;
    bool isSelf = false;
    std::optional<QUrl> photoURL;

    // An unknown or empty answer reads as needsAction.
    Response response() const;
    // The display name when not empty, else the e-mail's first non-empty
    // piece between "@"s, else the e-mail itself.
    QString resolvedName() const;

    bool operator==(const EventAttendee &) const = default;
};

struct CalendarEvent
{
    static inline const QString primaryCalendarId = QStringLiteral("primary");

    QString id;
    QString summary;
    EventDateTime start;
    EventDateTime end;
    std::optional<QString> location;
    std::optional<QString> hangoutLink;
    std::optional<QString> colorId;
    EventAttendee organizer;
    QList<EventAttendee> attendees;
    QString status;
    QString calendarId;
    QString accountEmail; // stamped by the store

    QDateTime startDate() const;
    QDateTime endDate() const;
    bool isAllDay() const;
    bool isCancelled() const;
    bool isDeclinedBySelf() const;
    // The join address: the trimmed own link, else the first web address of a
    // location that names a known meeting service.
    std::optional<QUrl> meetingURL() const;

    bool operator==(const CalendarEvent &) const = default;
};

struct CalendarAccount
{
    QString email;
    std::optional<QString> displayName;
    std::optional<QUrl> photoURL;

    QJsonObject toJson() const;
    // Fails without a string "email" or with a "photoURL" that is not an address.
    static std::optional<CalendarAccount> fromJson(const QJsonValue &value);

    bool operator==(const CalendarAccount &) const = default;
};

struct CalendarSource
{
    QString id;
    QString name;
    quint32 colorHex = 0;
    bool isVisible = false;

    bool isPrimary() const { return id == CalendarEvent::primaryCalendarId; }
    bool operator==(const CalendarSource &) const = default;
};

struct EventDayGroup
{
    EventDayGroup(QDateTime day, QList<CalendarEvent> events)
        : id(QUuid::createUuid()), day(std::move(day)), events(std::move(events)) {}
    QUuid id;
    QDateTime day;
    QList<CalendarEvent> events;
};

// The meeting services the calendar recognises.
enum class MeetingProvider { googleMeet, zoom, teams };
std::optional<MeetingProvider> detectMeetingProvider(const std::optional<QString> &text);
QString meetingProviderTitle(MeetingProvider provider);
// An own link that names no service is taken for a Meet link.
std::optional<MeetingProvider> meetingProviderOf(const CalendarEvent &event);

} // namespace UIComponents
