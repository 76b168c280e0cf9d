#pragma once

// Text forms of the engine's structures, shared by the case runner and the
// property tests, so two results compare as strings and a failure shows a
// readable difference.

#include "Parsing/BlockNode.h"
#include "Parsing/BlockScanner.h"
#include "Parsing/HTMLToMarkdownConverter.h"
#include "Parsing/InlineParser.h"
#include "Parsing/MarkdownToken.h"

#include <QString>

namespace CaseDump {

QString range(DazidozeRizova::TextRange r);
QString blocks(const QList<DazidozeRizova::Block> &blocks);
QString inlines(const QList<DazidozeRizova::InlineNode> &nodes);
QString tokens(const QList<DazidozeRizova::MarkdownToken> &tokens);
QString tree(const QList<DazidozeRizova::BlockNode> &nodes);
QString htmlTree(const DazidozeRizova::HTMLToMarkdownConverter::Node &root);

} // namespace CaseDump
