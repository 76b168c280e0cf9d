// Grouping of the notes list by age and the date and duration labels.
#include "NoteData/NotesStore.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <mutex>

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
    const DateFormatter monthFormatter = makeDateFormatter(QStringLiteral("LLLL"), dates);
    const DateFormatter yearFormatter = makeDateFormatter(QStringLiteral("yyyy"), dates);
    const QDate today = now.toTimeZone(dates.zone).date();

    QHash<QString, qint64> ordinals;
    QHash<QString, QList<Sample::Note>> members;
    for (const Sample::Note &n : notes) {
        const qint64 age = ageInDays(n.savedAt, now, dates.zone);
        const QDate day = n.savedAt.toTimeZone(dates.zone).date();
        qint64 ordinal;
        QString label;
        if (age < 1) {
            ordinal = 0;
            label = QStringLiteral("Today");
        } else if (age == 1) {
            ordinal = 1;
            label = QStringLiteral("Yesterday");
        } else if (age <= 6) {
            ordinal = 2;
            label = QStringLiteral("This week");
        } else if (day.year() == today.year() && day.month() == today.month()) {
            ordinal = 3;
            label = QStringLiteral("Earlier this month");
        } else if (day.year() == today.year()) {
            ordinal = 100 + (today.month() - day.month());
            label = monthFormatter.string(n.savedAt);
        } else {
            ordinal = 1000 + (today.year() - day.year());
            label = yearFormatter.string(n.savedAt);
        }
        const auto it = ordinals.find(label);
        if (it == ordinals.end())
            ordinals.insert(label, ordinal);
        else
            *it = std::min(*it, ordinal);
        members[label].append(n);
    }

    QStringList labels = ordinals.keys();
    std::sort(labels.begin(), labels.end(), [&](const QString &a, const QString &b) { return ordinals[a] < ordinals[b]; });
    QList<Sample::NoteGroup> groups;
    for (const QString &label : labels) {
        QList<Sample::Note> group = members.value(label);
        std::stable_sort(group.begin(), group.end(), [](const Sample::Note &a, const Sample::Note &b) { return a.savedAt > b.savedAt; });
        groups.append(Sample::NoteGroup{QUuid::createUuid(), label, group});
    }
    return groups;
}
