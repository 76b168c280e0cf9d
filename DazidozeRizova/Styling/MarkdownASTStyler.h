#pragma once

#include "AttributeRun.h"
#include "MarkdownEditorConfiguration.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace DazidozeRizova {

// The first styling pass: the document tree of the text, styled block by
// block and inline by inline, then marker hiding, bare web addresses and
// links still being typed. It returns runs and never changes the text.
namespace MarkdownASTStyler {

using WikiLinkIDLookup = std::function<std::optional<QString>(TextRange linkRange)>;

struct Input {
    QString text;
    QString fontName;
    qreal fontSize = 13;
    qint64 caret = -1; // negative: touches nothing
    WikiLinkIDLookup wikiLinkID;
    std::optional<QList<TextRange>> scopedRanges; // absent: the whole text
    MarkdownEditorConfiguration configuration;
    const TextMeasurer *measurer = nullptr; // absent: the installed fonts
};

AttributeRuns apply(const Input &input);
// The same runs, appended to `into`.
void apply(const Input &input, AttributeRuns &into);

// Whether a caret counts as inside a range: inside it, or just after it
// unless the range ends with a line break.
bool caretTouches(qint64 caret, TextRange range, QStringView text);

// The font with the traits added: bold, italic, both.
FontSpec addingTraits(bool bold, bool italic, FontSpec font);

// The address a link's target opens, when it is one that may be opened:
// web and mail addresses only. A target without a scheme is a web address.
std::optional<QString> openableLinkAddress(QStringView target);

} // namespace MarkdownASTStyler

} // namespace DazidozeRizova
