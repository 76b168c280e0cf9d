#pragma once

#include "Parsing/TextRange.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace DazidozeRizova {

// Ranges sorted by start, with the furthest end reached so far: whether any
// of them meets, holds or covers a range is one search, not a walk.
class TextRangeSet {
public:
    TextRangeSet() = default;
    explicit TextRangeSet(QList<TextRange> ranges)
    {
        std::sort(ranges.begin(), ranges.end(), [](TextRange a, TextRange b) { return a.location < b.location; });
        starts.reserve(ranges.size());
        furthest.reserve(ranges.size());
        for (const TextRange &r : ranges) {
            starts.append(r.location);
            furthest.append(furthest.isEmpty() ? r.end() : std::max(furthest.back(), r.end()));
        }
    }

    // The furthest end among the ranges that start before `bound` (or at it, when inclusive).
    std::optional<qint64> furthestEnd(qint64 bound, bool inclusive) const
    {
        const auto at = inclusive ? std::upper_bound(starts.begin(), starts.end(), bound)
                                  : std::lower_bound(starts.begin(), starts.end(), bound);
        if (at == starts.begin())
            return std::nullopt;
        return furthest[at - starts.begin() - 1];
    }

    // A range that overlaps r; for an empty r, one that holds its position, ends included.
    bool meets(TextRange r) const
    {
        if (r.length > 0) {
            const auto e = furthestEnd(r.end(), false);
            return e && *e > r.location;
        }
        const auto e = furthestEnd(r.location, true);
        return e && *e >= r.location;
    }
    bool holds(TextRange r) const
    {
        const auto e = furthestEnd(r.location, true);
        return e && *e >= r.end();
    }
    bool covers(qint64 position) const
    {
        const auto e = furthestEnd(position, true);
        return e && *e > position;
    }

private:
    QList<qint64> starts, furthest;
};

} // namespace DazidozeRizova
