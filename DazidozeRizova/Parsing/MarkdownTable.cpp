/*
 * Reads a markdown table's source into a header, alignments and body rows of one common width.
 * parseTable takes the non-blank lines from tableLines, reads the first as the header, the second
 * as the alignments and the rest as body rows, with forEachTableCell cutting every line into
 * cells. Lines are views into the source, but cells are copied into strings, so a MarkdownTable
 * does not depend on the source staying alive.
 */
#include "MarkdownTable.h"

#include "TextLines.h"

namespace DazidozeRizova {

namespace {

// Blanks: spaces, tabs and the other space separators, never a line break
// (in ASCII the space is the only separator).
bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t' || (c.unicode() >= 0x80 && c.category() == QChar::Separator_Space);
}

} // namespace

QStringView trimTableBlanks(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isSpaceOrTab(s[a]))
        ++a;
    while (b > a && isSpaceOrTab(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

QList<QStringView> tableLines(QStringView source)
{
    const QList<TextLine> split = splitLines(source);
    QList<QStringView> lines;
    lines.reserve(split.size());
    for (const TextLine &l : split) {
        const QStringView line = source.mid(l.start, l.contentEnd - l.start);
        if (!trimTableBlanks(line).isEmpty())
            lines.append(line);
    }
    return lines;
}

QStringList splitTableRow(QStringView line)
{
    QStringList cells;
    // An upper bound that spares regrowth: "| a | b |" has three pipes, so four places are
    // reserved for two cells.
    cells.reserve(line.count(u'|') + 1);
    forEachTableCell(line, [&](QStringView cell) { cells.append(cell.toString()); });
    return cells;
}

QList<MarkdownTable::Alignment> parseTableAlignments(QStringView line)
{
    QList<MarkdownTable::Alignment> out;
    out.reserve(line.count(u'|') + 1);
    forEachTableCell(line, [&](QStringView cell) {
        // Cells arrive trimmed, so the colons are at the very ends. A lone ":" passes both tests
        // and is centred.
        if (cell.endsWith(u':'))
            out.append(cell.startsWith(u':') ? MarkdownTable::Alignment::center : MarkdownTable::Alignment::right);
        else
            out.append(MarkdownTable::Alignment::left);
    });
    return out;
}

std::optional<MarkdownTable> parseTable(QStringView source)
{
    const QList<QStringView> lines = tableLines(source);
    if (lines.size() < 2)
        return std::nullopt;

    MarkdownTable table;
    table.header = splitTableRow(lines[0]);
    table.alignments = parseTableAlignments(lines[1]);
    // The wider of the two lines sets the width: two header cells over three delimiters give three
    // columns, the last header empty.
    const qsizetype width = qMax(table.header.size(), table.alignments.size());
    while (table.header.size() < width)
        table.header.append(QString());
    while (table.alignments.size() < width)
        table.alignments.append(MarkdownTable::Alignment::left);
    table.rows.reserve(lines.size() - 2);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = splitTableRow(lines[i]);
        // Pads a short row with null strings and cuts the cells of a long one beyond the width.
        row.resize(width);
        table.rows.append(std::move(row));
    }
    return table;
}

} // namespace DazidozeRizova
