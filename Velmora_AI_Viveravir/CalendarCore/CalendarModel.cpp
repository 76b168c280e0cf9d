/*
 * Gives the plain calendar values their derived readings: effective dates, attendee answers and
 * names, the account's stored JSON form, and the meeting service behind a link. The functions
 * change no shared state and report missing or unusable input as nullopt or a fallback value. Both
 * ways of naming a meeting service end in providerOfLink, which leaves the decision to
 * MeetingLinks.
 */
#include "CalendarCore/CalendarModel.h"

#include "Foundation/MeetingLinks.h"

#include <QJsonValue>
#include <QTimeZone>
#include <QRegularExpression>

namespace UIComponents {

QDateTime farFuture()
{
    // Fixed in UTC, so undated events share the same instant whatever the local time zone.
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
}

std::optional<EventAttendee::Response> EventAttendee::responseFromRaw(const QString &raw)
{
    // The match is exact and case-sensitive; "Accepted" gives nullopt.
    if (raw == u"accepted") return Response::accepted;
    if (raw == u"declined") return Response::declined;
    if (raw == u"tentative") return Response::tentative;
    if (raw == u"needsAction") return Response::needsAction;
    return std::nullopt;
}

QString EventAttendee::rawValue(Response response)
{
    switch (response) {
    case Response::accepted: return QStringLiteral("accepted");
    case Response::declined: return QStringLiteral("declined");
    case Response::tentative: return QStringLiteral("tentative");
    // Leaves the switch for the final return, which also covers a value outside the enum.
    case Response::needsAction: break;
    }
    return QStringLiteral("needsAction");
}

EventAttendee::Response EventAttendee::response() const
{
    return responseFromRaw(responseStatus).value_or(Response::needsAction);
}

QString EventAttendee::resolvedName() const
{
    if (displayName && !displayName->isEmpty())
        return *displayName;
    // Empty pieces are skipped, so "@host" gives "host", while "@" has no pieces and comes back
    // whole.
    const QStringList pieces = email.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? email : pieces.first();
}

QDateTime CalendarEvent::startDate() const
{
    // A timed value wins over an all-day one when both are set.
    if (start.dateTime) return *start.dateTime;
    if (start.date) return *start.date;
    return farFuture();
}

QDateTime CalendarEvent::endDate() const
{
    if (end.dateTime) return *end.dateTime;
    if (end.date) return *end.date;
    // Without an end the event has zero length, and with no dates at all both ends are
    // farFuture().
    return startDate();
}

// Judged by the start alone; the end is not looked at.
bool CalendarEvent::isAllDay() const { return !start.dateTime && start.date.has_value(); }
bool CalendarEvent::isCancelled() const { return status == u"cancelled"; }

// Compares the raw answer of the entries marked as self, so another attendee's refusal doesn't
// count.
bool CalendarEvent::isDeclinedBySelf() const
{
    for (const auto &a : attendees)
        if (a.isSelf && a.responseStatus == u"declined")
            return true;
    return false;
}

std::optional<QUrl> CalendarEvent::meetingURL() const
{
    return MeetingLinks::meetingLink(hangoutLink, location);
}

QJsonObject CalendarAccount::toJson() const
{
    // Absent optional fields are left out rather than written as null; fromJson reads either as
    // absent.
    QJsonObject o{{QStringLiteral("email"), email}};
    if (displayName)
        o.insert(QStringLiteral("displayName"), *displayName);
    if (photoURL)
        o.insert(QStringLiteral("photoURL"), photoURL->toString(QUrl::FullyEncoded));
    return o;
}

std::optional<CalendarAccount> CalendarAccount::fromJson(const QJsonValue &value)
{
    // An optional field may be missing or null, but one of the wrong type rejects the whole
    // account: a displayName of 5 fails instead of being ignored. CalendarAccounts::load then
    // gives up its entire list.
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue email = o.value(QStringLiteral("email"));
    if (!email.isString())
        return std::nullopt;
    CalendarAccount account{email.toString(), std::nullopt, std::nullopt};
    const QJsonValue name = o.value(QStringLiteral("displayName"));
    if (name.isString())
        account.displayName = name.toString();
    else if (!name.isNull() && !name.isUndefined())
        return std::nullopt;
    const QJsonValue photo = o.value(QStringLiteral("photoURL"));
    if (photo.isString()) {
        // Strict parsing doesn't repair bad input, and a relative address such as "me.png" is
        // refused because it has no scheme.
        const QUrl url(photo.toString(), QUrl::StrictMode);
        if (!url.isValid() || url.isRelative())
            return std::nullopt;
        account.photoURL = url;
    } else if (!photo.isNull() && !photo.isUndefined()) {
        return std::nullopt;
    }
    return account;
}

namespace {

std::optional<MeetingProvider> providerOfLink(const std::optional<QUrl> &link)
{
    // No link and a link of no known service both give nullopt.
    const auto service = link ? MeetingLinks::serviceOfUrl(*link) : std::nullopt;
    if (!service)
        return std::nullopt;
    switch (*service) {
    case MeetingLinks::Service::googleMeet: return MeetingProvider::googleMeet;
    case MeetingLinks::Service::zoom: return MeetingProvider::zoom;
    case MeetingLinks::Service::teams: return MeetingProvider::teams;
    }
    // Needed for a value outside the listed services, since the switch has no default.
    return std::nullopt;
}

} // namespace

std::optional<MeetingProvider> detectMeetingProvider(const std::optional<QString> &text)
{
    // By the host of an address in the text, never by a look-alike
    // ("meet.google.com.evil.example", "notzoom.us").
    return text ? providerOfLink(MeetingLinks::serviceLinkInText(*text)) : std::nullopt;
}

QString meetingProviderTitle(MeetingProvider provider)
{
    switch (provider) {
    case MeetingProvider::googleMeet: return QStringLiteral("Meet");
    case MeetingProvider::zoom: return QStringLiteral("Zoom");
    case MeetingProvider::teams: break;
    }
    return QStringLiteral("Teams");
}

// An event without a join link, or with one whose service isn't recognised, has no provider.
std::optional<MeetingProvider> meetingProviderOf(const CalendarEvent &event)
{
    // Named by the host of the link Join opens, and by nothing else.
    return providerOfLink(event.meetingURL());
}

} // namespace UIComponents
