#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace DazidozeRizova::RequestValues {

// A whole number from a request's fields, whatever integer type carried it.
inline std::optional<qint64> integerValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::Double: {
        // Script hosts hand whole numbers over as doubles.
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 1e15)
            return qint64(d);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

inline std::optional<QString> stringValue(const QVariantMap &info, const char *key)
{
    const QVariant v = info.value(QString::fromLatin1(key));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

} // namespace DazidozeRizova::RequestValues
