#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The dashboard's derived texts, kept out of the views so they can be checked.
namespace DashboardLabels {

// "Recording · 1:05" or "Paused · 1:00:00"; no start (or a future one) reads 0:00.
QString liveClockText(const QDateTime &sessionStartedAt, const QDateTime &now, bool paused);

// A trimmed title, or "New note" when nothing is left.
QString liveTitle(const QString &titleDraft);

// "Delete “<title>”?"
QString deleteDialogTitle(const QString &noteTitle);
QString deleteDialogMessage();

// The detected application's name, and " · <context>" when the context says more.
QString meetingSubtitle(const QString &displayName, const std::optional<QString> &context);

// A note's age in whole seconds, rounded to the nearest.
qint64 ageSeconds(const QDateTime &savedAt, const QDateTime &now);

// Event rows of the upcoming-events card.
QString timeRangeLabel(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);
QString accentColor(const std::optional<QString> &colorId);
QString nextEventLabel(const QDateTime &start);

// One piece of a search snippet: matched text is highlighted, the markers are gone.
struct SnippetRun
{
    QString text;
    bool highlighted = false;
    friend bool operator==(const SnippetRun &, const SnippetRun &) = default;
};
// Splits a snippet at the store's markers U+0002 (match starts) and U+0003 (match ends).
QList<SnippetRun> snippetRuns(const QString &snippet);

} // namespace DashboardLabels
