#pragma once

#include "BlockScanner.h"
#include "TextRange.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <optional>

namespace DazidozeRizova {

enum class MarkdownTokenKind : int {
    italic = 0,
    boldItalic = 1,
    bold = 2,
    link = 3,
    wikiLink = 4,
    heading = 5,
    blockquote = 6,
    codeBlock = 7,
    inlineCode = 8,
    blockLatex = 9,
    inlineLatex = 10,
    imageEmbed = 11,
    imageLink = 12,
    strikethrough = 13,
    highlight = 14,
    table = 15,
    backslashEscape = 16,
};

// One styled construct: the whole construct, its visible content and its
// syntax markers, in text order.
struct MarkdownToken {
    MarkdownTokenKind kind = MarkdownTokenKind::italic;
    TextRange range;
    TextRange contentRange;
    QList<TextRange> markerRanges;

    MarkdownToken shifted(qint64 by) const;
};

// Text-attribute names shared with the styling and editor code.
const QString &nodeLinkIDAttributeName(); // "NodeLinkID"
const QString &taskCheckboxAttributeName(); // "TaskCheckbox"

// Tokens of one block, relative to the block's start; cached by block text.
QList<MarkdownToken> tokenizeBlock(BlockKind kind, QStringView text);

// The same tokens built afresh, without the cache.
QList<MarkdownToken> buildBlockTokens(BlockKind kind, QStringView text);

// Tokens of every block, moved into text positions.
QList<MarkdownToken> tokenizeAll(const QList<Block> &blocks, QStringView text);

// Rebuilds only the blocks next to the edit. Nothing sends the caller to
// tokenizeAll. With the previous text's blocks the result is checked to come
// from the same block boundaries as a full tokenization would.
std::optional<QList<MarkdownToken>> retokenizeIncrementally(QStringView previousText,
                                                            const QList<MarkdownToken> &previousTokens,
                                                            QStringView newText,
                                                            const QList<Block> &newBlocks,
                                                            const QList<Block> *previousBlocks = nullptr);

// The tokens of a whole note, rebuilt incrementally from the last call's.
// Any thread.
QList<MarkdownToken> parseDocumentCached(const QString &text);

// Indices of the tokens whose markers the caret or selection reveals.
QSet<qsizetype> activeTokenIndices(qint64 caret, qint64 selectionLength, const QList<MarkdownToken> &tokens,
                                   QStringView text, bool readOnly);

bool isRangeInsideAnyOf(TextRange range, const QList<MarkdownToken> &tokens);
bool isLocationInsideAnyOf(qint64 location, const QList<MarkdownToken> &tokens);
bool isRangeInsideCode(TextRange range, const QString &text);
bool isLocationInsideLatex(qint64 location, const QString &text);

// The paragraph holding the range when nothing but white space is left in it
// once the range is removed.
std::optional<TextRange> soleContentParagraphRange(TextRange range, QStringView text);

} // namespace DazidozeRizova
