#include "MarkdownStyler.h"

namespace DazidozeRizova {

std::optional<MarkdownStyler::Table> MarkdownStyler::parseTable(QStringView source)
{
    return DazidozeRizova::parseTable(source);
}

} // namespace DazidozeRizova
