#pragma once

#include <QList>
#include <QStringList>
#include <QStringTokenizer>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

// A markdown table read from its source: drawing and the HTML renderer share it.
struct MarkdownTable {
    enum class Alignment { left, center, right };

    QStringList header;
    QList<Alignment> alignments;
    QList<QStringList> rows;
    friend bool operator==(const MarkdownTable &, const MarkdownTable &) = default;
};

// The lines of a table's source that hold anything but blanks, without
// their terminators: the header, the delimiter line, then the body rows.
QList<QStringView> tableLines(QStringView source);

// A cell's text without the blanks around it: spaces, tabs and the other
// space separators, never a line break.
QStringView trimTableBlanks(QStringView text);

// Calls `visit` with each cell of one row line, as a view of the line, in
// order: the cells splitTableRow gives, with no list made. Every table is
// read again on each styling pass that meets it.
template<typename Visit>
void forEachTableCell(QStringView line, Visit visit)
{
    QStringView t = trimTableBlanks(line);
    if (t.startsWith(u'|'))
        t = t.mid(1);
    if (t.endsWith(u'|'))
        t = t.chopped(1);
    for (QStringView cell : qTokenize(t, u'|'))
        visit(trimTableBlanks(cell));
}

// Header, alignments and body rows of a markdown table's source, every row
// as wide as the header; nothing with fewer than two non-blank lines.
std::optional<MarkdownTable> parseTable(QStringView source);

// One row line's cells: one outer pipe dropped at each end, split at every
// pipe, each cell trimmed of blanks.
QStringList splitTableRow(QStringView line);

// One alignment per cell of the delimiter line: ":-:" center, "-:" right,
// anything else left.
QList<MarkdownTable::Alignment> parseTableAlignments(QStringView line);

} // namespace DazidozeRizova
