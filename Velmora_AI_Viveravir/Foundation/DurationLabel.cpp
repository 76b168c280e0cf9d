/*
 * From 60 seconds up, rounds up to whole minutes before splitting off hours, so 3599 becomes 60
 * minutes and reads "1 hr".
 */
#include "Foundation/DurationLabel.h"

QString shortDurationLabel(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1 sec").arg(qMax<qint64>(seconds, 1));
    const qint64 minutes = (seconds + 59) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    const qint64 h = minutes / 60;
    const qint64 m = minutes % 60;
    return m == 0 ? QStringLiteral("%1 hr").arg(h) : QStringLiteral("%1 hr %2 min").arg(h).arg(m);
}
