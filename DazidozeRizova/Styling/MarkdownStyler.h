#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

// The styling layer of the markdown engine. For now it holds the table
// parser, which drawing and the HTML renderer share.
class MarkdownStyler {
public:
    enum class TableAlignment { left, center, right };

    struct Table {
        QStringList header;
        QList<TableAlignment> alignments;
        QList<QStringList> rows;
        friend bool operator==(const Table &, const Table &) = default;
    };

    // Header, alignments and body rows of a markdown table's source, every
    // row as wide as the header; nothing with fewer than two non-blank lines.
    static std::optional<Table> parseTable(QStringView source);

    MarkdownStyler() = delete;
};

} // namespace DazidozeRizova
