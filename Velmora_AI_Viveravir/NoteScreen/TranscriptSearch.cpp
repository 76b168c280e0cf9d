/*
 * Filters transcript rows by a query and marks its occurrences in a row's text. Every function
 * trims the query the same way, directly or through highlightRanges, so a query of blanks alone
 * keeps all rows and marks nothing.
 */
#include "NoteScreen/TranscriptSearch.h"

namespace TranscriptSearch {

QString trimmedQuery(const QString &query)
{
    qsizetype from = 0;
    qsizetype to = query.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(query.at(from)))
        ++from;
    while (to > from && blank(query.at(to - 1)))
        --to;
    return query.mid(from, to - from);
}

QList<TranscriptPanel::Entry> matches(const QList<TranscriptPanel::Entry> &entries, const QString &query)
{
    const QString needle = trimmedQuery(query).toLower();
    if (needle.isEmpty())
        return entries;
    QList<TranscriptPanel::Entry> kept;
    for (const auto &e : entries)
        if (e.text.toLower().contains(needle))
            kept.append(e);
    return kept;
}

QList<Range> highlightRanges(const QString &text, const QString &query)
{
    const QString needle = trimmedQuery(query).toLower();
    QList<Range> ranges;
    if (needle.isEmpty())
        return ranges;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype found = text.indexOf(needle, at, Qt::CaseInsensitive);
        if (found < 0)
            break;
        ranges.append({found, needle.size()});
        // Searching "aaa" for "aa" finds 0 and goes on from 2, which gives one range.
        at = found + needle.size();
    }
    return ranges;
}

QString highlightedMarkup(const QString &text, const QString &query)
{
    auto escape = [](const QString &s) {
        QString out = s.toHtmlEscaped();
        // Done after escaping, or the tag itself would be shown as text.
        out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        return out;
    };
    const auto ranges = highlightRanges(text, query);
    QString out;
    qsizetype at = 0;
    // The text is cut first and each piece escaped on its own, since the ranges count plain
    // characters and "<" grows to "&lt;".
    for (const auto &r : ranges) {
        out += escape(text.mid(at, r.start - at));
        out += QStringLiteral("<span style=\"background-color:#FFE58A;color:#111928;font-weight:600\">");
        out += escape(text.mid(r.start, r.length));
        out += QStringLiteral("</span>");
        at = r.start + r.length;
    }
    out += escape(text.mid(at));
    return out;
}

} // namespace TranscriptSearch
