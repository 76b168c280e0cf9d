/*
 * Turns JSON reply bodies into the plain structs of GoogleRecords. Each public decoder hands
 * decode() a lambda; decode() parses the body, runs the lambda on the top-level object and turns a
 * thrown Failed into an empty result plus a reason. The opt and req helpers do the type checks and
 * throw from any depth, so one bad field in one list element discards the whole body. No state is
 * kept between calls.
 */
#include "Calendar/GoogleCalendarRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace GoogleRecords {

namespace {

// Thrown by the helpers below and caught in decode(), so it doesn't leave this file. The text
// becomes the caller's error string.
struct Failed
{
    QString why;
};

// Valid JSON isn't enough: a body of [] parses but is refused here, since the decoders look up
// keys on an object.
QJsonObject parseObject(const QByteArray &body)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &e);
    if (e.error != QJsonParseError::NoError)
        throw Failed{QStringLiteral("not JSON: ") + e.errorString()};
    if (!doc.isObject())
        throw Failed{QStringLiteral("not a JSON object")};
    return doc.object();
}

// An absent key and an explicit null both give nullopt, while an empty string is kept as a value.
// A wrong type throws instead of passing for absent: "summary": 5 fails with "summary" is not a
// string.
std::optional<QString> optString(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw Failed{QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key))};
    return v.toString();
}

// Null counts as missing here, because optString has already folded the two together. An empty
// string still passes.
QString reqString(const QJsonObject &o, const char *key)
{
    auto s = optString(o, key);
    if (!s)
        throw Failed{QStringLiteral("\"%1\" is missing").arg(QLatin1String(key))};
    return *s;
}

// No conversion is done: 1 or "true" throws, and callers can tell an explicit false from a key
// that wasn't sent.
std::optional<bool> optBool(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool())
        throw Failed{QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key))};
    return v.toBool();
}

std::optional<QJsonObject> optObject(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isObject())
        throw Failed{QStringLiteral("\"%1\" is not an object").arg(QLatin1String(key))};
    return v.toObject();
}

// A missing key gives nullopt, whereas [] gives an empty list. Elements keep their JSON order, and
// none is skipped: a non-object, or a throw from the element callback, ends the whole decode.
template <typename T, typename F>
std::optional<QList<T>> optArray(const QJsonObject &o, const char *key, F element)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isArray())
        throw Failed{QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key))};
    QList<T> out;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject())
            throw Failed{QStringLiteral("an element of \"%1\" is not an object").arg(QLatin1String(key))};
        out.append(element(item.toObject()));
    }
    return out;
}

// Which of the keys were present is left for the reader of the struct to sort out; {} gives three
// empty fields without an error.
EventDateTime dateTimeOf(const QJsonObject &o)
{
    return {optString(o, "dateTime"), optString(o, "date"), optString(o, "timeZone")};
}

// Only the id is required. An event with nothing else still decodes, so readers must allow for a
// missing start, end or status.
Event eventOf(const QJsonObject &o)
{
    Event e;
    e.id = reqString(o, "id");
    e.summary = optString(o, "summary");
    e.status = optString(o, "status");
    e.eventType = optString(o, "eventType");
    e.location = optString(o, "location");
    e.hangoutLink = optString(o, "hangoutLink");
    e.colorId = optString(o, "colorId");
    if (auto s = optObject(o, "start")) e.start = dateTimeOf(*s);
    if (auto s = optObject(o, "end")) e.end = dateTimeOf(*s);
    if (auto p = optObject(o, "organizer"))
        e.organizer = Person{optString(*p, "email"), optString(*p, "displayName"), optBool(*p, "self")};
    e.attendees = optArray<Attendee>(o, "attendees", [](const QJsonObject &a) {
        return Attendee{optString(a, "email"), optString(a, "displayName"), optString(a, "responseStatus"),
                        optBool(a, "organizer"), optBool(a, "self")};
    });
    // An empty conferenceData object still sets the field, with entryPoints left as nullopt.
    if (auto c = optObject(o, "conferenceData")) {
        ConferenceData data;
        data.entryPoints = optArray<EntryPoint>(*c, "entryPoints", [](const QJsonObject &p) {
            return EntryPoint{optString(p, "entryPointType"), optString(p, "uri")};
        });
        e.conferenceData = data;
    }
    return e;
}

// The result type follows from what f returns. *error is written only on failure, so a caller
// reusing a string must go by the returned optional, not by the text.
template <typename F>
auto decode(const QByteArray &body, QString *error, F f) -> std::optional<decltype(f(QJsonObject()))>
{
    try {
        return f(parseObject(body));
    } catch (const Failed &failed) {
        if (error)
            *error = failed.why;
        return std::nullopt;
    }
}

} // namespace

std::optional<CalendarListResponse> decodeCalendarList(const QByteArray &body, QString *error)
{
    return decode(body, error, [](const QJsonObject &o) {
        CalendarListResponse r;
        // The values fill the struct by position, so their order must match the field order in the
        // header. Swapping two of the same type would compile and mix them up silently.
        r.items = optArray<CalendarListEntry>(o, "items", [](const QJsonObject &c) {
            return CalendarListEntry{reqString(c, "id"), optString(c, "summary"), optString(c, "summaryOverride"),
                                     optString(c, "backgroundColor"), optBool(c, "primary"), optBool(c, "selected"),
                                     optBool(c, "deleted")};
        });
        return r;
    });
}

std::optional<EventsResponse> decodeEvents(const QByteArray &body, QString *error)
{
    return decode(body, error, [](const QJsonObject &o) {
        EventsResponse r;
        r.items = optArray<Event>(o, "items", eventOf);
        // Stays nullopt when the reply carries no token for a further page.
        r.nextPageToken = optString(o, "nextPageToken");
        return r;
    });
}

// Unlike the two list decoders, which accept {}, this one fails on it with "email" is missing.
std::optional<UserInfo> decodeUserInfo(const QByteArray &body, QString *error)
{
    return decode(body, error, [](const QJsonObject &o) {
        return UserInfo{reqString(o, "email"), optString(o, "name"), optString(o, "picture")};
    });
}

} // namespace GoogleRecords
