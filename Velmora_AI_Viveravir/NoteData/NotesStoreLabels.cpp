// Grouping of the notes list by age and the date and duration labels.
#include "NoteData/NotesStore.h"

#include "NoteData/NoteAgeGroups.h"

#include <algorithm>
#include <cmath>
#include <vector>

qint64 NotesStore::ageInDays(const QDateTime &date, const QDateTime &now, const QTimeZone &zone)
{
    return date.toTimeZone(zone).date().daysTo(now.toTimeZone(zone).date());
}

QString NotesStore::timeLabel(const QDateTime &date, const QDateTime &now, const DateContext &dates)
{
    const qint64 age = ageInDays(date, now, dates.zone);
    if (age == 1)
        return QStringLiteral("Yesterday");
    QString pattern;
    if (age <= 0)
        pattern = QStringLiteral("h:mm a");
    else if (age <= 6)
        pattern = QStringLiteral("EEE");
    else if (date.toTimeZone(dates.zone).date().year() == now.toTimeZone(dates.zone).date().year())
        pattern = QStringLiteral("MMM d");
    else
        pattern = QStringLiteral("MMM d, yyyy");
    return makeDateFormatter(pattern, dates).string(date);
}

std::optional<QString> NotesStore::durationLabel(double seconds)
{
    // Past 2^63 seconds there is nothing sensible to show.
    if (!(seconds >= 1) || !(seconds < 9.2e18))
        return std::nullopt;
    const qint64 s = static_cast<qint64>(std::round(seconds));
    if (s < 60)
        return QStringLiteral("%1 sec").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min").arg((s % 3600) / 60);
    return QStringLiteral("%1h %2m").arg(s / 3600).arg((s % 3600) / 60);
}

QList<Sample::NoteGroup> NotesStore::groupedByDate(const QList<Sample::Note> &notes, const QDateTime &now,
                                                  const DateContext &dates)
{
    if (notes.isEmpty())
        return {};
    NoteAgeGroups ages(now, dates);
    struct Placed
    {
        qint64 ordinal;
        qint64 time;
        int index;
        QString label;
    };
    std::vector<Placed> placed;
    placed.reserve(notes.size());
    for (int i = 0; i < notes.size(); ++i) {
        const QDateTime &savedAt = notes.at(i).savedAt;
        NoteAgeGroups::Group group = ages.groupOf(savedAt);
        placed.push_back({group.ordinal, NoteAgeGroups::sortTime(savedAt), i, std::move(group.label)});
    }
    // Groups in display order, newest first within each, the list's order among equal times.
    const auto before = [](const Placed &a, const Placed &b) {
        if (a.ordinal != b.ordinal)
            return a.ordinal < b.ordinal;
        if (a.time != b.time)
            return a.time > b.time;
        return a.index < b.index;
    };
    if (!std::is_sorted(placed.begin(), placed.end(), before))
        std::sort(placed.begin(), placed.end(), before);
    QList<Sample::NoteGroup> groups;
    qint64 ordinal = -1;
    for (const Placed &p : placed) {
        if (groups.isEmpty() || p.ordinal != ordinal) {
            groups.append(Sample::NoteGroup{QUuid::createUuid(), p.label, {}});
            ordinal = p.ordinal;
        }
        groups.last().notes.append(notes.at(p.index));
    }
    return groups;
}
