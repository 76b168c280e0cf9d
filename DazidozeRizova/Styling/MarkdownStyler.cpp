#include "MarkdownStyler.h"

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

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace

std::optional<MarkdownStyler::Table> MarkdownStyler::parseTable(QStringView source)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= source.size(); ++i) {
        if (i < source.size() && !isLineBreak(source[i]))
            continue;
        const QStringView line = source.mid(start, i - start);
        if (!trimSpacesAndTabs(line).isEmpty())
            lines.append(line);
        if (i < source.size() && source[i] == u'\r' && i + 1 < source.size() && source[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (lines.size() < 2)
        return std::nullopt;

    Table table;
    table.header = cellsOf(lines[0]);
    const QStringList alignCells = cellsOf(lines[1]);
    for (const QString &cell : alignCells) {
        if (cell.endsWith(u':'))
            table.alignments.append(cell.startsWith(u':') ? TableAlignment::center : TableAlignment::right);
        else
            table.alignments.append(TableAlignment::left);
    }
    const qsizetype width = qMax(table.header.size(), table.alignments.size());
    while (table.header.size() < width)
        table.header.append(QString());
    while (table.alignments.size() < width)
        table.alignments.append(TableAlignment::left);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList row = cellsOf(lines[i]);
        row.resize(width);
        table.rows.append(row);
    }
    return table;
}

} // namespace DazidozeRizova
