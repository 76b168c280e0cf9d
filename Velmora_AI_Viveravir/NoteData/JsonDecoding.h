#pragma once

#include "NoteData/DataResult.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// Small helpers for strict decoding: a required key must be there with the
// right type; an optional key may be missing or null.
namespace JsonDecoding {

DataError keyNotFound(const QString &key);
DataError typeMismatch(const QString &key, const QString &expected);
DataError invalidValue(const QString &key, const QString &what);

bool isPresent(const QJsonObject &object, const QString &key);
DataResult<QString> requiredString(const QJsonObject &object, const QString &key);
DataResult<bool> requiredBool(const QJsonObject &object, const QString &key);
DataResult<qint64> requiredInteger(const QJsonObject &object, const QString &key);
DataResult<double> requiredNumber(const QJsonObject &object, const QString &key);
DataResult<QStringList> requiredStringList(const QJsonObject &object, const QString &key);
DataResult<std::optional<QString>> optionalString(const QJsonObject &object, const QString &key);

// ISO 8601 internet date-time without a fraction of a second ("2025-03-14T09:05:07Z").
QString isoDateText(const QDateTime &date);
std::optional<QDateTime> parseIsoDate(const QString &text);
DataResult<QDateTime> requiredDate(const QJsonObject &object, const QString &key);
DataResult<std::optional<QDateTime>> optionalDate(const QJsonObject &object, const QString &key);

} // namespace JsonDecoding
