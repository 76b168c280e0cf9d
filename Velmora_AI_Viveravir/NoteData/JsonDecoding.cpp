/*
 * Reads typed values out of a JSON object and turns each fault into a Decoding error that names
 * the key. The required readers look the key up once, tell a missing key from a wrong type, and
 * then convert; the optional ones first ask isPresent and answer with an empty optional for a
 * missing or null key. Dates build on the string reader: requiredDate passes its text to
 * parseIsoDate, and optionalDate goes through requiredDate. isoDateText writes a form that
 * parseIsoDate reads back.
 */
#include "NoteData/JsonDecoding.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

namespace JsonDecoding {

DataError keyNotFound(const QString &key)
{
    return {DataError::Kind::Decoding, QStringLiteral("key not found: \"%1\"").arg(key)};
}

DataError typeMismatch(const QString &key, const QString &expected)
{
    return {DataError::Kind::Decoding, QStringLiteral("type mismatch for \"%1\": expected %2").arg(key, expected)};
}

DataError invalidValue(const QString &key, const QString &what)
{
    return {DataError::Kind::Decoding, QStringLiteral("value not valid for \"%1\": %2").arg(key, what)};
}

// A null under the key counts as absent here, whereas the required readers report it as a type
// mismatch.
bool isPresent(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    return it != object.constEnd() && !it->isNull() && !it->isUndefined();
}

DataResult<QString> requiredString(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return keyNotFound(key);
    if (!it->isString())
        return typeMismatch(key, QStringLiteral("a string"));
    return it->toString();
}

DataResult<bool> requiredBool(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return keyNotFound(key);
    if (!it->isBool())
        return typeMismatch(key, QStringLiteral("a Boolean"));
    return it->toBool();
}

DataResult<qint64> requiredInteger(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return keyNotFound(key);
    if (!it->isDouble())
        return typeMismatch(key, QStringLiteral("a whole number"));
    // toInteger() falls back to its argument when the number is not a whole
    // number in 64 bits; two different fallbacks tell that case apart.
    const qint64 a = it->toInteger(0);
    const qint64 b = it->toInteger(1);
    // For 7 both calls give 7; for 2.5 they give 0 and 1, so the value is refused instead of
    // rounded.
    if (a != b)
        return typeMismatch(key, QStringLiteral("a whole number"));
    return a;
}

DataResult<double> requiredNumber(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return keyNotFound(key);
    if (!it->isDouble())
        return typeMismatch(key, QStringLiteral("a number"));
    return it->toDouble();
}

DataResult<QStringList> requiredStringList(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return keyNotFound(key);
    if (!it->isArray())
        return typeMismatch(key, QStringLiteral("an array of strings"));
    QStringList list;
    for (const QJsonValue &v : it->toArray()) {
        // One element of another type fails the whole list; an empty array gives an empty list.
        if (!v.isString())
            return typeMismatch(key, QStringLiteral("an array of strings"));
        list.append(v.toString());
    }
    return list;
}

// A present value of another type is an error, not an absent value, so a damaged field does not
// pass for one that was not set.
DataResult<std::optional<QString>> optionalString(const QJsonObject &object, const QString &key)
{
    if (!isPresent(object, key))
        return std::optional<QString>{};
    const QJsonValue v = object.value(key);
    if (!v.isString())
        return typeMismatch(key, QStringLiteral("a string"));
    return std::optional<QString>(v.toString());
}

// Converts to UTC first because the Z is a fixed letter in the format; milliseconds are dropped,
// so 09:05:07.900 becomes 09:05:07.
QString isoDateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseIsoDate(const QString &text)
{
    // The zone is mandatory and a fraction of a second has no place in the pattern, so text with
    // the one missing or the other present gives no date.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(Z|[+-]\\d{2}:\\d{2})$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks digits only and lets 2025-02-30 or 25:00:00 through; these checks refuse
    // them.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    const QString zone = m.captured(7);
    if (zone != QLatin1String("Z")) {
        // Seconds east of UTC: +02:30 gives (2 * 60 + 30) * 60 = 9000, so 09:05:07+02:30 comes
        // back as 06:35:07 UTC.
        offset = (zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt()) * 60;
        if (zone.startsWith(QLatin1Char('-')))
            offset = -offset;
    }
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

DataResult<QDateTime> requiredDate(const QJsonObject &object, const QString &key)
{
    const auto text = requiredString(object, key);
    if (!text)
        return text.error();
    const auto date = parseIsoDate(*text);
    if (!date)
        return invalidValue(key, QStringLiteral("not an ISO 8601 date-time"));
    return *date;
}

DataResult<std::optional<QDateTime>> optionalDate(const QJsonObject &object, const QString &key)
{
    if (!isPresent(object, key))
        return std::optional<QDateTime>{};
    const auto date = requiredDate(object, key);
    if (!date)
        return date.error();
    return std::optional<QDateTime>(*date);
}

} // namespace JsonDecoding
