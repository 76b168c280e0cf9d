#pragma once

#include "Parsing/TextRange.h"

#include <QPointer>
#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace DazidozeRizova {

// Between the editor's character ranges and the document's layout: a range
// as document positions, and the rectangle a range occupies, in document
// coordinates. It measures what is laid out and never forces layout.
class LayoutBridge {
public:
    struct Positions {
        int start = 0;
        int end = 0;
    };

    explicit LayoutBridge(QTextDocument *document) : document(document) {}

    QTextDocument *textDocument() const { return document; }
    std::optional<Positions> textRange(TextRange range) const;
    // Union of the line segments the range covers; an empty rectangle when
    // none is laid out. An empty range gives the caret's line segment.
    QRectF boundingRect(TextRange range) const;
    // The box the layout reserves for a line, in its block layout's
    // coordinates: a line given a fixed or minimum height is that tall,
    // although the line itself reports only its glyphs' height. Pictures,
    // overlays, bars and the caret all stand in this box.
    static QRectF lineBox(const QTextBlock &block, const QTextLine &line);
    // The top and bottom of the lines a range's blocks take, from the first
    // line of its first block to the last line of its last: what a whole
    // block (a code block) covers, without measuring characters.
    std::optional<std::pair<qreal, qreal>> verticalExtent(TextRange range) const;

private:
    QPointer<QTextDocument> document;
};

} // namespace DazidozeRizova
