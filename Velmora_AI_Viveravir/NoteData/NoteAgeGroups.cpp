#include "NoteData/NoteAgeGroups.h"

#include <algorithm>

namespace {

qint64 startOf(const QDate &day, const QTimeZone &zone)
{
    return day.startOfDay(zone).toMSecsSinceEpoch();
}

} // namespace

NoteAgeGroups::NoteAgeGroups(const QDateTime &now, const DateContext &dates)
    : m_dates(dates)
    , m_today(now.toTimeZone(dates.zone).date())
    , m_yearFormatter(makeDateFormatter(QStringLiteral("yyyy"), dates))
{
    const QTimeZone &zone = dates.zone;
    m_todayStart = startOf(m_today, zone);
    m_tomorrowStart = startOf(m_today.addDays(1), zone);
    m_starts.push_back({m_todayStart, {0, QStringLiteral("Today")}});
    m_starts.push_back({startOf(m_today.addDays(-1), zone), {1, QStringLiteral("Yesterday")}});
    const qint64 weekStart = startOf(m_today.addDays(-6), zone);
    m_starts.push_back({weekStart, {2, QStringLiteral("This week")}});
    // Each group below starts before the one above it; a month whose first
    // day lies within the week has no days of its own left in its group.
    const qint64 monthStart = startOf(QDate(m_today.year(), m_today.month(), 1), zone);
    if (monthStart < weekStart)
        m_starts.push_back({monthStart, {3, QStringLiteral("Earlier this month")}});
    const DateFormatter monthFormatter = makeDateFormatter(QStringLiteral("LLLL"), dates);
    for (int month = m_today.month() - 1; month >= 1; --month) {
        const QDateTime first = QDate(m_today.year(), month, 1).startOfDay(zone);
        m_starts.push_back({first.toMSecsSinceEpoch(), {100 + (m_today.month() - month), monthFormatter.string(first)}});
    }
    m_nextYear = m_today.year() - 1;
}

void NoteAgeGroups::addYearBefore()
{
    if (m_nextYear == 0) // the calendar has no year 0
        m_nextYear = -1;
    const QDateTime first = QDate(m_nextYear, 1, 1).startOfDay(m_dates.zone);
    m_starts.push_back({first.toMSecsSinceEpoch(), {1000 + (m_today.year() - m_nextYear), m_yearFormatter.string(first)}});
    --m_nextYear;
}

NoteAgeGroups::Group NoteAgeGroups::groupOf(const QDateTime &date)
{
    if (!date.isValid())
        return m_starts.front().group;
    const qint64 msecs = date.toMSecsSinceEpoch();
    // Years are added as far back as the notes reach; QDate ends before year -4713 makes trouble.
    while (msecs < m_starts.back().msecs && m_nextYear > -4000)
        addYearBefore();
    const auto it = std::partition_point(m_starts.begin(), m_starts.end(), [&](const Start &s) { return s.msecs > msecs; });
    return it == m_starts.end() ? m_starts.back().group : it->group;
}

bool NoteAgeGroups::sameDay(const QDateTime &now) const
{
    const qint64 msecs = now.toMSecsSinceEpoch();
    return msecs >= m_todayStart && msecs < m_tomorrowStart;
}
