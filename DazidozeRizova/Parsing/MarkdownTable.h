#pragma once

#include <QList>
#include <QStringList>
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
