#pragma once

#include "Parsing/TextRange.h"
#include "Styling/MarkdownEditorConfiguration.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace DazidozeRizova {

// What the text itself does not draw: code-block backgrounds, pictures in
// place of their source, task boxes, bullets, rules and quote bars, read
// from the formats the styling passes set. Document coordinates.
struct MarkdownDecorationPainter {
    const QTextDocument *document = nullptr;
    MarkdownEditorTheme theme = MarkdownEditorTheme::defaults();
    QColor codeBackground;
    QFont baseFont;
    QList<TextRange> selections; // non-empty ones hide bullets and boxes they touch
    qreal devicePixelRatio = 1;

    // Paints every block that meets the rectangle.
    void paint(QPainter &painter, const QRectF &visible) const;

    static qreal taskCheckboxSize(const QFont &font);
    // Where the picture a fragment carries is drawn (wide tables excepted:
    // their overlays show them), in document coordinates.
    static std::optional<QRectF> pictureRect(const QTextBlock &block, const QTextFragment &fragment);
    // Every picture of the document that is laid out, in text order.
    static QList<QRectF> pictureRects(const QTextDocument &document);
};

} // namespace DazidozeRizova
