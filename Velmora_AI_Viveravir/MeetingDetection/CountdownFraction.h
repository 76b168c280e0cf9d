#pragma once

#include <QDateTime>
#include <algorithm>
#include <cmath>

// How much of a countdown bar is left at `nowMs` (milliseconds since the
// epoch): 1 at the start (and before it, and for a time that is not a
// number), 0 once `seconds` have passed or when there is no countdown.
inline double countdownFraction(const QDateTime &start, double nowMs, double seconds)
{
    if (!(seconds > 0))
        return 0;
    const double f = 1.0 - (nowMs - double(start.toMSecsSinceEpoch())) / 1000.0 / seconds;
    if (std::isnan(f))
        return 1;
    return std::clamp(f, 0.0, 1.0);
}
