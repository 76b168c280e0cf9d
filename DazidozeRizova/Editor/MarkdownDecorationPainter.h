#pragma once

#include "Parsing/TextRange.h"
#include "Styling/MarkdownEditorConfiguration.h"

#include <QFont>
#include <QFontMetricsF>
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
    // Find matches, the current one stronger; painted over the code
    // backgrounds, under the text.
    QList<TextRange> findMatches;
    qsizetype currentFindMatch = -1;
    QColor findMatchColor;
    QColor findCurrentMatchColor;
    // Over the text: only the parts of matches that lie on an opaque
    // background of the text's own (code), which would hide a highlight
    // drawn beneath them; lighter, so the glyphs stay readable.
    bool findOverlayOnly = false;
    // Misspelt words, underlined with a wavy line on the layer over the text.
    // The desktop's usual red for spelling, readable in light and dark.
    QList<TextRange> misspellings;
    QColor misspellingColor = QColor(0xe0, 0x3e, 0x3e);

    // Paints every block that meets the rectangle.
    void paint(QPainter &painter, const QRectF &visible) const;

    void paintFindMatchesOverBackgrounds(QPainter &p, const QRectF &visible) const;
    void paintMisspellings(QPainter &p, const QRectF &visible) const;
    // The text of the blocks that meet the rectangle.
    static TextRange visibleRange(const QTextDocument &document, const QRectF &visible);

    static qreal taskCheckboxSize(const QFont &font);
    // Where a list bullet is drawn (its pen position) for a marker at
    // `markerX` whose item text starts at `textX`.
    static qreal bulletX(qreal markerX, qreal textX, const QFontMetricsF &metrics);
    // A stretch of a block that carries one picture, and its format.
    struct PictureRun {
        QTextCharFormat format;
        TextRange run;
    };
    static QList<PictureRun> pictureRuns(const QTextBlock &block);
    // Where a run's picture is drawn (wide tables excepted: their overlays
    // show them), in document coordinates.
    static std::optional<QRectF> pictureRect(const QTextBlock &block, const PictureRun &run);
    // Every picture of the document that is laid out, in text order.
    static QList<QRectF> pictureRects(const QTextDocument &document);
    // The boxes a range covers, one per line it spans.
    static QList<QRectF> rangeRects(const QTextDocument &document, TextRange range);

private:
    // The text column, in document coordinates, and the device pixels per
    // point that snapping rounds to.
    struct Column {
        qreal left = 0;
        qreal width = 0;
        qreal pixelRatio = 1;
    };
    void paintBlock(QPainter &p, const QTextBlock &block, const Column &column) const;
    void paintCodeBackground(QPainter &p, const QTextBlock &block, const QTextCharFormat &first, const Column &column) const;
    void paintTaskCheckbox(QPainter &p, const QPointF &markerBaseline, bool checked, qreal pixelRatio) const;
    void paintBullet(QPainter &p, const QTextBlock &block, const QTextFragment &marker) const;
    void paintRulesAndQuoteBars(QPainter &p, const QTextBlock &block, const QList<QTextFragment> &fragments,
                                const Column &column) const;
    void paintFindMatches(QPainter &p, const QRectF &visible) const;
};

} // namespace DazidozeRizova
