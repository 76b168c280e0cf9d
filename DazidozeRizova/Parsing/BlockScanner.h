#pragma once

#include "TextLines.h"
#include "TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

enum class BlockKind : int {
    paragraph = 0,
    heading = 1,
    blockquote = 2,
    list = 3,
    fencedCode = 4,
    blockLatex = 5,
    table = 6,
    thematicBreak = 7,
    blank = 8,
};

struct Block {
    BlockKind kind = BlockKind::paragraph;
    TextRange range;
    friend bool operator==(const Block &, const Block &) = default;
};

// Line tests, each on one line's text (terminator included).
bool isThematicBreakLine(QStringView line);
bool isHeadingLine(QStringView line);
bool isBlockquoteLine(QStringView line);
bool isListItemLine(QStringView line);
bool isTableRowLine(QStringView line);
bool isTableSeparatorLine(QStringView line);

// The full scan: blocks of whole lines that tile the text.
QList<Block> scanBlocks(QStringView text);

// Rescans only the blocks next to the edit; nothing means "do the full scan".
std::optional<QList<Block>> rescanBlocksIncrementally(QStringView previousText,
                                                      const QList<Block> &previousBlocks,
                                                      QStringView newText);

// Same result as scanBlocks, served from a one-entry process-wide cache or the
// incremental rescan when possible. Any thread.
QList<Block> scanBlocksCached(const QString &text);

// Common prefix and suffix of two texts (suffix never overlaps the prefix).
qint64 commonPrefixLength(QStringView a, QStringView b);
qint64 commonSuffixLength(QStringView a, QStringView b, qint64 prefix);

// True when "```" or "$$" lies wholly inside [s - 3, textEnd + 3) of the text.
bool delimiterNearEdit(QStringView text, qint64 s, qint64 editEnd);

} // namespace DazidozeRizova
