#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The Google bodies the calendar reads, decoded strictly: a listed key with
// the wrong JSON type fails the whole body; unlisted keys are ignored.
namespace GoogleRecords {

struct CalendarListEntry
{
    QString id;
    std::optional<QString> summary, summaryOverride, backgroundColor;
    std::optional<bool> primary, selected, deleted;
};

struct EventDateTime
{
    std::optional<QString> dateTime, date, timeZone;
};

struct Person
{
    std::optional<QString> email, displayName;
    std::optional<bool> isSelf; // JSON "self"
};

struct Attendee
{
    std::optional<QString> email, displayName, responseStatus;
    std::optional<bool> organizer, isSelf; // JSON "self"
};

struct EntryPoint
{
    std::optional<QString> entryPointType, uri;
};

struct ConferenceData
{
    std::optional<QList<EntryPoint>> entryPoints;
};

struct Event
{
    QString id;
    std::optional<QString> summary, status, eventType, location, hangoutLink, colorId;
    std::optional<EventDateTime> start, end;
    std::optional<Person> organizer;
    std::optional<QList<Attendee>> attendees;
    std::optional<ConferenceData> conferenceData;
};

struct CalendarListResponse
{
    std::optional<QList<CalendarListEntry>> items;
};

struct EventsResponse
{
    std::optional<QList<Event>> items;
    std::optional<QString> nextPageToken;
};

struct UserInfo
{
    QString email;
    std::optional<QString> name, picture;
};

// Each gives nothing and a reason when the body does not decode.
std::optional<CalendarListResponse> decodeCalendarList(const QByteArray &body, QString *error = nullptr);
std::optional<EventsResponse> decodeEvents(const QByteArray &body, QString *error = nullptr);
std::optional<UserInfo> decodeUserInfo(const QByteArray &body, QString *error = nullptr);

} // namespace GoogleRecords
