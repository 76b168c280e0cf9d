/*
 * Turns decoded Google records into the application's own events, calendars and accounts, filling
 * gaps with defaults and refusing records that cannot be shown. Events pass through the date
 * parsers first, then get their attendees, organizer and meeting link, in that order, because the
 * organizer is looked up among the finished attendees. The functions keep no state between calls,
 * and an empty optional means the record is to be skipped.
 */
#include "Calendar/GoogleEventMapping.h"

#include "Foundation/AppInfo.h"

#include <QRegularExpression>

using namespace UIComponents;

namespace GoogleEventMapping {

std::optional<QDateTime> parseGoogleDateTime(const QString &text)
{
    // Full date, "T", time with optional fraction, and Z or a signed offset.
    static const QRegularExpression form(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"));
    // The pattern checks only the shape. A text such as "2024-02-30T10:00:00Z" passes it and is
    // refused by the validity check below.
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<quint32> parseHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString s = *text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    // Exactly six digits are accepted, so "#7FB5D8" gives 0x7FB5D8 while "#FFF" gives nothing, and
    // the conversion below cannot fail or overflow.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{6}$"));
    if (!hex.match(s).hasMatch())
        return std::nullopt;
    return s.toUInt(nullptr, 16);
}

std::optional<EventDateTime> toEventDateTime(const GoogleRecords::EventDateTime &value, const QTimeZone &zone)
{
    // A readable time wins over a date. An unreadable time is not final: the date, if there is
    // one, is still tried.
    if (value.dateTime)
        if (auto t = parseGoogleDateTime(*value.dateTime))
            return EventDateTime{*t, std::nullopt, value.timeZone};
    if (value.date) {
        const QDate day = QDate::fromString(*value.date, QStringLiteral("yyyy-MM-dd"));
        // startOfDay() rather than a fixed 00:00, because a clock change can skip midnight in some
        // zones; it then gives the first moment that exists.
        if (day.isValid())
            return EventDateTime{std::nullopt, day.startOfDay(zone), value.timeZone};
    }
    return std::nullopt;
}

namespace {
bool sameIgnoringCase(const QString &a, const QString &b) { return a.toLower() == b.toLower(); }
} // namespace

std::optional<CalendarEvent> toCalendarEvent(const GoogleRecords::Event &g, const QString &accountEmail,
                                             const std::optional<QString> &accountName, const QString &calendarId,
                                             const QTimeZone &zone)
{
    if (g.eventType.value_or(QStringLiteral("default")) != u"default")
        return std::nullopt;
    if (!g.start || !g.end)
        return std::nullopt;
    const auto start = toEventDateTime(*g.start, zone);
    const auto end = toEventDateTime(*g.end, zone);
    if (!start || !end)
        return std::nullopt;

    QList<EventAttendee> attendees;
    for (const auto &a : g.attendees.value_or(QList<GoogleRecords::Attendee>())) {
        EventAttendee m;
        m.email = a.email.value_or(QString());
        m.displayName = a.displayName;
        m.responseStatus = a.responseStatus.value_or(QStringLiteral("needsAction"));
        m.organizer = a.organizer.value_or(false);
        // Google's own flag decides when present. Otherwise the address is compared with the
        // account's, and an attendee without an address is not taken for the user.
        m.isSelf = a.isSelf ? *a.isSelf : (a.email ? sameIgnoringCase(*a.email, accountEmail) : false);
        attendees.append(m);
    }
    // An event without guests is shown as the user's own, already accepted, so the list is never
    // empty from here on.
    if (attendees.isEmpty())
        attendees.append({accountEmail, accountName, QStringLiteral("accepted"), true, true, std::nullopt});

    // A matching attendee is preferred because it carries the real response status. Otherwise an
    // organizer is built from the account's details, overlaid with what Google gave.
    std::optional<EventAttendee> organizer;
    if (g.organizer && g.organizer->email)
        for (const auto &a : attendees)
            if (sameIgnoringCase(a.email, *g.organizer->email)) {
                organizer = a;
                break;
            }
    if (!organizer) {
        EventAttendee o{accountEmail, accountName, QStringLiteral("accepted"), true, false, std::nullopt};
        if (g.organizer) {
            o.displayName = g.organizer->displayName ? g.organizer->displayName : accountName;
            if (g.organizer->email) {
                o.email = *g.organizer->email;
                o.isSelf = g.organizer->isSelf ? *g.organizer->isSelf : sameIgnoringCase(o.email, accountEmail);
            } else {
                // Without an address the account's stays filled in, so comparing addresses would
                // prove nothing; only Google's flag counts.
                o.isSelf = g.organizer->isSelf.value_or(false);
            }
        }
        organizer = o;
    }

    // The direct link comes first; failing that, the first "video" entry point is used and later
    // ones are ignored.
    std::optional<QString> link = g.hangoutLink;
    if (!link && g.conferenceData && g.conferenceData->entryPoints) {
        for (const auto &p : *g.conferenceData->entryPoints)
            if (p.entryPointType && *p.entryPointType == u"video") {
                link = p.uri;
                break;
            }
    }

    CalendarEvent e;
    e.id = g.id;
    e.summary = g.summary.value_or(QStringLiteral("(No title)"));
    e.start = *start;
    e.end = *end;
    e.location = g.location;
    e.hangoutLink = link;
    e.colorId = g.colorId;
    e.organizer = *organizer;
    e.attendees = attendees;
    e.status = g.status.value_or(QStringLiteral("confirmed"));
    e.calendarId = calendarId;
    return e;
}

std::optional<CalendarSource> toCalendarSource(const GoogleRecords::CalendarListEntry &entry)
{
    if (entry.deleted.value_or(false))
        return std::nullopt;
    CalendarSource s;
    // The primary calendar gets the model's fixed id in place of Google's, so code comparing ids
    // must use that constant for it.
    s.id = entry.primary.value_or(false) ? CalendarEvent::primaryCalendarId : entry.id;
    // The user's own name for the calendar wins, then the calendar's title, then its id.
    s.name = entry.summaryOverride ? *entry.summaryOverride : entry.summary ? *entry.summary : entry.id;
    s.colorHex = parseHexColor(entry.backgroundColor).value_or(defaultColor);
    s.isVisible = entry.selected.value_or(true);
    return s;
}

CalendarAccount toCalendarAccount(const GoogleRecords::UserInfo &info)
{
    CalendarAccount a{info.email, info.name, std::nullopt};
    if (info.picture) {
        const QUrl url(*info.picture, QUrl::StrictMode);
        // A relative address could not be fetched on its own, so the account is then left without
        // a photo.
        if (url.isValid() && !url.isRelative())
            a.photoURL = url;
    }
    return a;
}

QString loadClientID(const AppInfo &info)
{
    const auto id = info.string(QStringLiteral("GoogleOAuthClientID"));
    // A missing entry, an empty one and this literal all give an empty string, so callers need to
    // test only for emptiness.
    if (!id || id->isEmpty() || *id == u"rstq_udhbld_yx_fwav")
        return {};
    return *id;
}

QString loadClientSecret(const AppInfo &info)
{
    return info.string(QStringLiteral("GoogleOAuthClientSecret")).value_or(QString());
}

} // namespace GoogleEventMapping
