#pragma once

#include "NoteData/DateFormatter.h"

#include <QDateTime>
#include <QString>
#include <limits>
#include <vector>

// The age group ("Today", "Yesterday", "This week", "Earlier this month", a
// month of this year, an earlier year) of a date, seen from one moment. The
// groups' starts are worked out once, so placing a note costs a comparison
// or two instead of time-zone conversions and date formatting per note.
class NoteAgeGroups
{
public:
    struct Group
    {
        qint64 ordinal = 0; // display order: smaller first
        QString label;
    };

    NoteAgeGroups(const QDateTime &now, const DateContext &dates);

    // An invalid date counts as today, as a date with no age.
    Group groupOf(const QDateTime &date);

    // Newest first within a group; an invalid date sorts after every valid one.
    static qint64 sortTime(const QDateTime &date)
    {
        return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    }

    // Whether `now` still falls on the day these groups were made for.
    bool sameDay(const QDateTime &now) const;

private:
    struct Start
    {
        qint64 msecs;
        Group group;
    };
    void addYearBefore();

    DateContext m_dates;
    QDate m_today;
    qint64 m_todayStart = 0;
    qint64 m_tomorrowStart = 0;
    int m_nextYear = 0; // the year whose start addYearBefore() adds next
    DateFormatter m_yearFormatter;
    std::vector<Start> m_starts; // latest start first
};
