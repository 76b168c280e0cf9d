#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"

#include <QList>
#include <QString>

// Searching a finished transcript: which rows a query keeps and which
// stretches of a row it marks.
namespace TranscriptSearch {

struct Range
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Range &, const Range &) = default;
};

// The query without blanks and tabs at its ends (line breaks stay).
QString trimmedQuery(const QString &query);
// Rows whose text holds the query, in order; every row for an empty query.
QList<TranscriptPanel::Entry> matches(const QList<TranscriptPanel::Entry> &entries, const QString &query);
// Every occurrence of the query in the text, ignoring case; a match
// resumes the search at its end, so matches never overlap.
QList<Range> highlightRanges(const QString &text, const QString &query);
// The text as rich-text markup for a view, with the matches marked and
// everything else escaped, so the line's own characters show as typed.
QString highlightedMarkup(const QString &text, const QString &query);

} // namespace TranscriptSearch
