#include "MarkdownTable.h"

#include "TextLines.h"

namespace DazidozeRizova {

namespace {

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimSpacesAndTabs(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isSpaceOrTab(s[a]))
        ++a;
    while (b > a && isSpaceOrTab(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

QStringList cellsOf(QStringView line)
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

} // namespace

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
    table.header = cellsOf(lines[0]);
    const QStringList alignCells = cellsOf(lines[1]);
    for (const QString &cell : alignCells) {
        if (cell.endsWith(u':'))
            table.alignments.append(cell.startsWith(u':') ? MarkdownTable::Alignment::center : MarkdownTable::Alignment::right);
        else
            table.alignments.append(MarkdownTable::Alignment::left);
    }
    const qsizetype width = qMax(table.header.size(), table.alignments.size());
    while (table.header.size() < width)
        table.header.append(QString());
    while (table.alignments.size() < width)
        table.alignments.append(MarkdownTable::Alignment::left);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = cellsOf(lines[i]);
        row.resize(width);
        table.rows.append(row);
    }
    return table;
}

} // namespace DazidozeRizova
