#pragma once

#include <QtGlobal>

namespace DazidozeRizova {

// A stretch of text: location and length in UTF-16 code units, which is what
// QString indexes. Signed 64-bit so offsets can be added without casts.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;

    constexpr qint64 end() const { return location + length; }
    constexpr TextRange shifted(qint64 by) const { return {location + by, length}; }
    constexpr bool contains(const TextRange &other) const
    {
        return other.location >= location && other.end() <= end();
    }
    constexpr bool intersects(const TextRange &other) const
    {
        return qMax(location, other.location) < qMin(end(), other.end());
    }
    friend constexpr bool operator==(const TextRange &, const TextRange &) = default;
};

constexpr TextRange rangeFromTo(qint64 from, qint64 to) { return {from, to - from}; }

} // namespace DazidozeRizova
