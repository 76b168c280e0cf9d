#pragma once

#include "Parsing/MarkdownToken.h"
#include "Parsing/TextRange.h"

#include <QList>
#include <QString>

#include <optional>

namespace DazidozeRizova {

// The editor's formatting commands over the markdown source: five inline
// toggles, headings, the two list prefixes, the quote toggle and four
// insertions. Each answers the edit to make (range, new text, selection
// afterwards) from the text, the selection and the text's tokens, or nothing
// when it refuses. Whether the caret is inside bold text is read from the
// tokens, never from styling.
namespace MarkdownFormattingCommands {

enum class Command {
    bold, italic, highlight, strikethrough, inlineCode,
    heading, unorderedList, orderedList, blockquote,
    link, codeBlock, horizontalRule, image,
};

struct Edit {
    TextRange range;
    QString replacement;
    TextRange selection;
    friend bool operator==(const Edit &, const Edit &) = default;
};

// What the command takes besides the selection: a heading's level, a link's
// or an image's address.
struct Arguments {
    int level = 1;
    QString url;
};

std::optional<Edit> apply(Command command, const QString &text, TextRange selection,
                          const QList<MarkdownToken> &tokens, const Arguments &arguments = {});

// The word at the caret: letters, digits and "_"; a surrogate ends it.
std::optional<TextRange> wordRange(qint64 caret, const QString &text);
// The whole lines a selection touches, the last one's line feed included.
TextRange lineRange(const QString &text, TextRange selection);

} // namespace MarkdownFormattingCommands

} // namespace DazidozeRizova
