#pragma once

#include "Parsing/TextRange.h"
#include "Styling/MarkdownEditorConfiguration.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QTextDocument>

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
};

} // namespace DazidozeRizova
