#include "MarkdownTable.h"

#include "TextLines.h"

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

} // namespace

QStringList splitTableRow(QStringView line)
{
    QStringView t = trimSpacesAndTabs(line);
    if (t.startsWith(u'|'))
        t = t.mid(1);
    if (t.endsWith(u'|'))
        t = t.chopped(1);
    QStringList cells;
    for (QStringView cell : t.split(u'|'))
        cells.append(trimSpacesAndTabs(cell).toString());
    return cells;
}

QList<MarkdownTable::Alignment> parseTableAlignments(QStringView line)
{
    QList<MarkdownTable::Alignment> out;
    for (const QString &cell : splitTableRow(line)) {
        if (cell.endsWith(u':'))
            out.append(cell.startsWith(u':') ? MarkdownTable::Alignment::center : MarkdownTable::Alignment::right);
        else
            out.append(MarkdownTable::Alignment::left);
    }
    return out;
}

std::optional<MarkdownTable> parseTable(QStringView source)
{
    QList<QStringView> lines;
    for (const TextLine &l : splitLines(source)) {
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
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = splitTableRow(lines[i]);
        row.resize(width);
        table.rows.append(row);
    }
    return table;
}

} // namespace DazidozeRizova
