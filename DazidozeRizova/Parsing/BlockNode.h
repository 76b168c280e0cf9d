#pragma once

#include "BlockScanner.h"
#include "InlineParser.h"
#include "TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

// One line of a list block. Lists are flat: nesting is only the indent.
struct ListItem {
    TextRange range; // the line, terminator included
    TextRange marker;
    bool ordered = false;
    std::optional<qint64> number;
    std::optional<TextRange> checkbox;
    bool checked = false;
    qint64 indent = 0;
    TextRange contentRange;
    QList<InlineNode> inlines;

    friend bool operator==(const ListItem &a, const ListItem &b);
};

// One top-level block of the document tree; all ranges are whole-text
// positions. Fields a case does not use stay at their defaults.
struct BlockNode {
    enum class Kind { paragraph, heading, blockquote, list, codeBlock, blockLatex, table, thematicBreak, blank };

    Kind kind = Kind::paragraph;
    TextRange range;
    qint64 level = 0; // heading
    QList<TextRange> markers; // heading
    QList<InlineNode> inlines; // paragraph, heading, blockquote
    QList<ListItem> items; // list

    friend bool operator==(const BlockNode &a, const BlockNode &b);
};

// Nodes for every block, or, with ranges, only for the blocks overlapping
// one of them (ranges of length 0 select nothing). Any thread.
QList<BlockNode> parseMarkdownAST(const QString &text, const std::optional<QList<TextRange>> &within = std::nullopt);

BlockNode makeBlockNode(BlockKind kind, TextRange range, QStringView text, bool parseInlines);
BlockNode makeHeadingNode(TextRange range, QStringView text, bool parseInlines);
BlockNode makeListNode(TextRange range, QStringView text, bool parseInlines);
ListItem makeListItem(TextRange lineRange, QStringView text, bool parseInlines);

} // namespace DazidozeRizova
