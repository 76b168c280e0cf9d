#include "MarkdownTable.h"

#include "TextLines.h"

#include <QStringTokenizer>

namespace DazidozeRizova {

namespace {

// Blanks: spaces, tabs and the other space separators, never a line break.
bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimSpacesAndTabs(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isSpaceOrTab(s[a]))
        ++a;
    while (b > a && isSpaceOrTab(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// A row's cells as views of the line, in order. Every table is read again
// on each styling pass that meets it, so this makes no list of its own.
template<typename Visit>
void forEachTableCell(QStringView line, Visit visit)
{
    QStringView t = trimSpacesAndTabs(line);
    if (t.startsWith(u'|'))
        t = t.mid(1);
    if (t.endsWith(u'|'))
        t = t.chopped(1);
    for (QStringView cell : qTokenize(t, u'|'))
        visit(trimSpacesAndTabs(cell));
}

} // namespace

QStringList splitTableRow(QStringView line)
{
    QStringList cells;
    cells.reserve(line.count(u'|') + 1);
    forEachTableCell(line, [&](QStringView cell) { cells.append(cell.toString()); });
    return cells;
}

QList<MarkdownTable::Alignment> parseTableAlignments(QStringView line)
{
    QList<MarkdownTable::Alignment> out;
    out.reserve(line.count(u'|') + 1);
    forEachTableCell(line, [&](QStringView cell) {
        if (cell.endsWith(u':'))
            out.append(cell.startsWith(u':') ? MarkdownTable::Alignment::center : MarkdownTable::Alignment::right);
        else
            out.append(MarkdownTable::Alignment::left);
    });
    return out;
}

std::optional<MarkdownTable> parseTable(QStringView source)
{
    const QList<TextLine> split = splitLines(source);
    QList<QStringView> lines;
    lines.reserve(split.size());
    for (const TextLine &l : split) {
        const QStringView line = source.mid(l.start, l.contentEnd - l.start);
        if (!trimSpacesAndTabs(line).isEmpty())
            lines.append(line);
    }
    if (lines.size() < 2)
        return std::nullopt;

    MarkdownTable table;
    table.header = splitTableRow(lines[0]);
    table.alignments = parseTableAlignments(lines[1]);
    const qsizetype width = qMax(table.header.size(), table.alignments.size());
    while (table.header.size() < width)
        table.header.append(QString());
    while (table.alignments.size() < width)
        table.alignments.append(MarkdownTable::Alignment::left);
    table.rows.reserve(lines.size() - 2);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = splitTableRow(lines[i]);
        row.resize(width);
        table.rows.append(std::move(row));
    }
    return table;
}

} // namespace DazidozeRizova
