#pragma once

#include "Parsing/MarkdownTable.h"

#include <QStringView>

#include <optional>

namespace DazidozeRizova {

// The styling layer of the markdown engine. The table parser it draws with
// lives in the parsing layer, which the HTML renderer shares.
class MarkdownStyler {
public:
    using TableAlignment = MarkdownTable::Alignment;
    using Table = MarkdownTable;

    static std::optional<Table> parseTable(QStringView source);

    MarkdownStyler() = delete;
};

} // namespace DazidozeRizova
