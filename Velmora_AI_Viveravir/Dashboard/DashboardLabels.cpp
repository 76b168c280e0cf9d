#include "Dashboard/DashboardLabels.h"

#include "NoteData/DateFormatter.h"

#include <QCoreApplication>
#include <cmath>

namespace DashboardLabels {

QString liveClockText(const QDateTime &sessionStartedAt, const QDateTime &now, bool paused)
{
    const QDateTime start = sessionStartedAt.isValid() ? sessionStartedAt : now;
    // Toward zero, then never below zero.
    const qint64 elapsed = qMax<qint64>(0, start.msecsTo(now) / 1000);
    const qint64 hours = elapsed / 3600;
    const qint64 minutes = (elapsed - hours * 3600) / 60;
    const qint64 secs = elapsed % 60;
    const QString time = elapsed > 3599 ? QString::asprintf("%lld:%02lld:%02lld", hours, minutes, secs)
                                        : QString::asprintf("%lld:%02lld", minutes, secs);
    const QString word = paused ? QCoreApplication::translate("LiveRecordingRow", "Paused")
                                : QCoreApplication::translate("LiveRecordingRow", "Recording");
    return word + QStringLiteral(" · ") + time;
}

QString liveTitle(const QString &titleDraft)
{
    const QString trimmed = titleDraft.trimmed();
    return trimmed.isEmpty() ? QCoreApplication::translate("DashboardView", "New note") : trimmed;
}

QString deleteDialogTitle(const QString &noteTitle)
{
    return QStringLiteral("Delete \u201C") + noteTitle + QStringLiteral("\u201D?");
}

QString deleteDialogMessage()
{
    return QStringLiteral("This removes the audio, transcript, and note from your computer. This can't be undone.");
}

QString meetingSubtitle(const QString &displayName, const std::optional<QString> &context)
{
    if (context && *context != displayName)
        return displayName + QStringLiteral(" · ") + *context;
    return displayName;
}

qint64 ageSeconds(const QDateTime &savedAt, const QDateTime &now)
{
    return qint64(std::llround(double(savedAt.msecsTo(now)) / 1000.0));
}

QString timeRangeLabel(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    if (!start || !end || !start->isValid() || !end->isValid())
        return QCoreApplication::translate("EventRow", "All day");
    static const DateFormatter withMarker = makeDateFormatter(QStringLiteral("h:mm a"));
    static const DateFormatter bare = makeDateFormatter(QStringLiteral("h:mm"));
    const int startHour = start->toLocalTime().time().hour();
    const int endHour = end->toLocalTime().time().hour();
    const bool crossesHalf = (startHour < 12) != (endHour < 12);
    const QString from = crossesHalf ? withMarker.string(*start) : bare.string(*start);
    return from + QStringLiteral(" \u2013 ") + withMarker.string(*end);
}

QString accentColor(const std::optional<QString> &colorId)
{
    if (colorId) {
        if (*colorId == QLatin1String("design"))
            return QStringLiteral("#A855F7");
        if (*colorId == QLatin1String("accounting"))
            return QStringLiteral("#22C55E");
        if (*colorId == QLatin1String("payments"))
            return QStringLiteral("#F97316");
        if (*colorId == QLatin1String("research"))
            return QStringLiteral("#EC4899");
    }
    return QStringLiteral("#93C5FD");
}

QString nextEventLabel(const QDateTime &start)
{
    return QStringLiteral("Next \u00B7 ") + makeDateFormatter(QStringLiteral("EEE, h:mm a")).string(start);
}

QList<SnippetRun> snippetRuns(const QString &snippet)
{
    QList<SnippetRun> runs;
    QString buffer;
    bool inMatch = false;
    auto flush = [&] {
        if (!buffer.isEmpty()) {
            runs.append({buffer, inMatch});
            buffer.clear();
        }
    };
    for (const QChar c : snippet) {
        if (c == QChar(0x0002)) {
            flush();
            inMatch = true;
        } else if (c == QChar(0x0003)) {
            flush();
            inMatch = false;
        } else {
            buffer.append(c);
        }
    }
    flush();
    return runs;
}

} // namespace DashboardLabels
