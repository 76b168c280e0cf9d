/*
 * Paints the editor's decorations from the properties in the text's character formats and from the
 * document's layout, in document coordinates. paint has two modes: the overlay mode draws only
 * find matches over opaque backgrounds and the misspelling waves, and the other walks the blocks
 * near the visible area and then lays the find matches on top of them. Line boxes come from
 * LayoutBridge::lineBox, so that decorations fill the height a line reserves and not just its
 * glyphs. The static helpers measure without painting.
 */
#include "MarkdownDecorationPainter.h"

#include "LayoutBridge.h"
#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace DazidozeRizova {

namespace {

// Compares with a tolerance, as a colour may be rounded on its way through a format: 0.03 allows a
// difference of 7 steps in 255 a channel. Alpha is not compared.
bool matches(const QColor &a, const QColor &b)
{
    return std::abs(a.redF() - b.redF()) < 0.03 && std::abs(a.greenF() - b.greenF()) < 0.03
           && std::abs(a.blueF() - b.blueF()) < 0.03;
}

// Scales the colour's own alpha rather than replacing it: 0.5 scaled by 0.4 gives 0.2.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

// Where a character stands, in document coordinates. The baseline is the line's own; lineTop and
// lineHeight describe the box the line reserves, which may be taller than its glyphs.
struct Located {
    QPointF baseline; // x of the character, y of its line's baseline
    qreal lineTop = 0;
    qreal lineHeight = 0;
};

// Gives nothing for a position before the block or one that no laid-out line holds, so callers
// must test the result before drawing.
std::optional<Located> locate(const QTextBlock &block, const QPointF &origin, int position)
{
    const QTextLayout *layout = block.layout();
    const int rel = position - block.position();
    if (!layout || rel < 0)
        return std::nullopt;
    const QTextLine line = layout->lineForTextPosition(rel);
    if (!line.isValid())
        return std::nullopt;
    const QRectF box = LayoutBridge::lineBox(block, line);
    return Located{{origin.x() + line.cursorToX(rel), origin.y() + line.y() + line.ascent()},
                   origin.y() + box.y(),
                   box.height()};
}

} // namespace

qreal MarkdownDecorationPainter::bulletX(qreal markerX, qreal textX, const QFontMetricsF &m)
{
    // The dot's ink ends a clear gap before the text, whatever the widths of
    // the marker and of the dot in the face; it never starts left of the
    // marker's own place by more than its side bearing.
    const QRectF ink = m.tightBoundingRect(QStringLiteral("•"));
    const qreal gap = 0.35 * m.height();
    // With a height of 20 the gap is 7. For ink from 1 to 6, the marker at 10 and the text at 40,
    // the dot is drawn at 40 - 7 - 6 = 27 and its ink ends at 33. With the text at 14 the first
    // term gives 1, and the limit 10 - 1 - 7 = 2 wins.
    return std::max(textX - gap - ink.right(), markerX - ink.left() - gap);
}

qreal MarkdownDecorationPainter::taskCheckboxSize(const QFont &font)
{
    const QFontMetricsF m(font);
    const qreal t = m.horizontalAdvance(QStringLiteral("[ ]"));
    const qreal band = std::max(std::ceil(std::max(m.ascent(), 0.0) + std::max(m.descent(), 0.0)), 1.0);
    // The narrower of the marker's width and the font's height decides, each enlarged by a fifth.
    // A marker 14.5 wide in a band of 19 gives min(17, 22) = 17. The outer max keeps a tiny font
    // from giving a box of size 0.
    return std::max(std::min(std::floor(t * 1.2), std::floor(band * 1.2)), 1.0);
}

QList<MarkdownDecorationPainter::PictureRun> MarkdownDecorationPainter::pictureRuns(const QTextBlock &block)
{
    // Muted markers split a picture's run into several fragments that all
    // carry it: the picture is drawn once, for the whole run.
    QList<PictureRun> out;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat fmt = f.charFormat();
        const auto picture = TextFormats::picture(fmt);
        if (!picture)
            continue;
        // Both conditions matter: the same picture used twice with text in between stays two runs
        // and is drawn twice. A merged run keeps its first fragment's format.
        if (!out.isEmpty() && TextFormats::picture(out.last().format) == picture
            && out.last().run.end() == f.position()) {
            out.last().run.length += f.length();
            continue;
        }
        out.append({fmt, {f.position(), f.length()}});
    }
    return out;
}

std::optional<QRectF> MarkdownDecorationPainter::pictureRect(const QTextBlock &block, const PictureRun &pictureRun)
{
    const QTextCharFormat &fmt = pictureRun.format;
    const TextRange run = pictureRun.run;
    const auto picture = TextFormats::picture(fmt);
    // A run that carries a scrollable natural width gets no rectangle, so neither paintBlock nor
    // pictureRects takes it up.
    if (!picture || fmt.hasProperty(TextFormats::scrollableBlockNaturalWidth) || !block.layout())
        return std::nullopt;
    const QPointF origin = block.layout()->position();
    const auto at = locate(block, origin, int(run.location));
    if (!at)
        return std::nullopt;
    const QRectF b = fmt.hasProperty(TextFormats::imageBounds) ? fmt.property(TextFormats::imageBounds).toRectF()
                                                               : QRectF(QPointF(), picture->size());
    // An inline picture stands on the baseline, and b.y() moves its bottom edge from there: with
    // the baseline at 100, y 4 and height 20 it spans 84 to 104.
    if (!fmt.boolProperty(TextFormats::latexIsBlock))
        return QRectF(at->baseline.x(), at->baseline.y() + b.y() - b.height(), b.width(), b.height());
    // A block picture stands in the box its line reserves.
    const auto last = locate(block, origin, int(run.location + std::max<qint64>(run.length - 1, 0)));
    // The run may wrap over several lines. When its last character cannot be located, the first
    // line alone counts.
    const qreal firstTop = at->lineTop;
    const qreal firstHeight = at->lineHeight;
    const qreal lastBottom = last ? last->lineTop + last->lineHeight : firstTop + firstHeight;
    // On one line, lastBottom - firstHeight is the line's top, so the stored offset counts from
    // there; further lines push the picture down by their height. With the first line at 50 and 30
    // high, a last bottom of 110 gives 80 plus the offset. Without an offset the picture is
    // centred in the first line: one 20 high starts at 55.
    const qreal y = fmt.hasProperty(TextFormats::latexBlockOffsetY)
                        ? fmt.doubleProperty(TextFormats::latexBlockOffsetY) + lastBottom - firstHeight
                        : firstTop + (firstHeight - b.height()) / 2;
    return QRectF(at->baseline.x(), y, b.width(), b.height());
}

// Uses the same runs and rectangles as paintBlock, so the answer matches what is drawn.
QList<QRectF> MarkdownDecorationPainter::pictureRects(const QTextDocument &document)
{
    QList<QRectF> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const PictureRun &run : pictureRuns(block))
            if (const auto r = pictureRect(block, run))
                out.append(*r);
    return out;
}

// An opaque background in the text covers a highlight painted beneath it, so this pass paints
// those stretches again from above. Each match is cut to the fragments with such a background;
// elsewhere the highlight beneath already shows, and a second coat would darken it.
void MarkdownDecorationPainter::paintFindMatchesOverBackgrounds(QPainter &p, const QRectF &visible) const
{
    for (qsizetype i = 0; i < findMatches.size(); ++i) {
        const TextRange m = findMatches[i];
        QColor color = i == currentFindMatch ? findCurrentMatchColor : findMatchColor;
        // This coat lies over the glyphs, so it is half as strong to keep them readable.
        color.setAlphaF(color.alphaF() * 0.5);
        for (QTextBlock block = document->findBlock(int(m.location)); block.isValid() && block.position() < m.end();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QTextCharFormat fmt = f.charFormat();
                // A translucent background lets the highlight beneath show.
                if (!fmt.hasProperty(QTextFormat::BackgroundBrush) || fmt.background().color().alpha() < 255)
                    continue;
                const qint64 from = std::max<qint64>(m.location, f.position());
                const qint64 to = std::min<qint64>(m.end(), f.position() + f.length());
                if (from >= to)
                    continue;
                for (const QRectF &r : rangeRects(*document, rangeFromTo(from, to)))
                    if (r.intersects(visible))
                        p.fillRect(r, color);
            }
    }
}

// The visible area widened to whole blocks. hitTest may answer -1, which is taken as the
// document's start.
TextRange MarkdownDecorationPainter::visibleRange(const QTextDocument &document, const QRectF &visible)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QTextBlock first = document.findBlock(std::max(0, layout->hitTest(visible.topLeft(), Qt::FuzzyHit)));
    const QTextBlock last = document.findBlock(std::max(0, layout->hitTest(visible.bottomRight(), Qt::FuzzyHit)));
    if (!first.isValid())
        return {};
    const QTextBlock end = last.isValid() ? last : document.lastBlock();
    // A block's length includes its separator, which is left out here: a last block at 120 of
    // length 11 ends the range at 130.
    return rangeFromTo(first.position(), std::max(end.position() + end.length() - 1, first.position()));
}

void MarkdownDecorationPainter::paintMisspellings(QPainter &p, const QRectF &visible) const
{
    if (misspellings.isEmpty())
        return;
    QPen pen(misspellingColor, 1);
    // Not cosmetic, so the line's width scales with the painter along with the text.
    pen.setCosmetic(false);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const TextRange word : misspellings) {
        const QTextBlock block = document->findBlock(int(word.location));
        const QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
        if (!layout)
            continue;
        const QPointF origin = layout->position();
        // A word that wraps gets a separate wave on each line it touches.
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qint64 lineStart = block.position() + line.textStart();
            const qint64 from = std::max(word.location, lineStart);
            const qint64 to = std::min(word.end(), lineStart + line.textLength());
            if (from >= to)
                continue;
            const qreal x1 = origin.x() + line.cursorToX(int(from - block.position()));
            const qreal x2 = origin.x() + line.cursorToX(int(to - block.position()));
            // Just under the baseline, in the descenders' room.
            const qreal y = origin.y() + line.y() + line.ascent() + std::max(line.descent() * 0.55, 1.5);
            // The slack keeps a wave whose middle lies just outside the visible area from being
            // cut off at the edge.
            if (y < visible.top() - 4 || y > visible.bottom() + 4)
                continue;
            // A wave of 4-point periods, 1.5 points high.
            QPainterPath wave({std::min(x1, x2), y});
            const qreal right = std::max(x1, x2);
            qreal x = std::min(x1, x2);
            bool up = true;
            while (x < right) {
                // The last half-wave is shortened to end exactly with the word: a width of 7 is
                // drawn as steps of 2, 2, 2 and 1.
                const qreal step = std::min<qreal>(2, right - x);
                wave.quadTo(x + step / 2, y + (up ? -1.5 : 1.5), x + step, y);
                x += step;
                up = !up;
            }
            p.drawPath(wave);
        }
    }
    p.restore();
}

// One rectangle per line the range covers, as high as the line's box. Unlike
// LayoutBridge::boundingRect it keeps the lines apart, so a highlight does not fill the unused
// ends of wrapped lines.
QList<QRectF> MarkdownDecorationPainter::rangeRects(const QTextDocument &document, TextRange range)
{
    QList<QRectF> out;
    if (range.length <= 0)
        return out;
    for (QTextBlock block = document.findBlock(int(range.location)); block.isValid() && block.position() < range.end();
         block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qint64 lineStart = block.position() + line.textStart();
            const qint64 lineEnd = lineStart + line.textLength();
            const qint64 from = std::max(range.location, lineStart);
            const qint64 to = std::min(range.end(), lineEnd);
            // Skips lines outside the range, and also empty lines: a range over nothing but a
            // paragraph separator has no rectangle.
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(int(from - block.position()));
            const qreal x2 = line.cursorToX(int(to - block.position()));
            const QRectF box = LayoutBridge::lineBox(block, line);
            out.append(QRectF(origin.x() + std::min(x1, x2), origin.y() + box.y(), std::abs(x2 - x1), box.height()));
        }
    }
    return out;
}

void MarkdownDecorationPainter::paint(QPainter &p, const QRectF &visible) const
{
    if (!document)
        return;
    if (findOverlayOnly) {
        paintFindMatchesOverBackgrounds(p, visible);
        paintMisspellings(p, visible);
        return;
    }
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    // textWidth is -1 while no width is set; the laid-out size stands in for it.
    const qreal width = document->textWidth() > 0 ? document->textWidth() : document->size().width();
    const qreal margin = document->documentMargin();
    const Column column{margin, std::max(width - 2 * margin, 0.0), devicePixelRatio > 0 ? devicePixelRatio : 1};

    QTextBlock block = document->findBlock(std::max(0, layout->hitTest(visible.topLeft(), Qt::FuzzyHit)));
    if (!block.isValid())
        block = document->begin();
    // Start a block early: a picture may reach into the visible area from above.
    if (block.previous().isValid())
        block = block.previous();
    for (; block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        // Blocks follow each other downwards, so the first one below the visible area ends the
        // walk.
        if (rect.top() > visible.bottom())
            break;
        // A block may end up to 400 above the visible area and still be painted, as its picture
        // can be taller than the block's own rectangle.
        if (rect.bottom() < visible.top() - 400)
            continue;
        paintBlock(p, block, column);
    }
    // Comes after the blocks, whose code backgrounds would otherwise cover the highlights.
    paintFindMatches(p, visible);
}

void MarkdownDecorationPainter::paintBlock(QPainter &p, const QTextBlock &block, const Column &column) const
{
    const QTextLayout *text = block.layout();
    if (!text || block.length() <= 1 || text->lineCount() == 0)
        return; // an empty paragraph shows no decoration
    const QPointF origin = text->position();

    QList<QTextFragment> fragments;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        fragments.append(it.fragment());
    if (fragments.isEmpty())
        return;

    // Goes first, as the block's other decorations stand on it.
    paintCodeBackground(p, block, fragments.first().charFormat(), column);

    for (const QTextFragment &f : fragments) {
        const QTextCharFormat fmt = f.charFormat();
        const TextRange run{f.position(), f.length()};
        // A fragment that a selection touches gets neither box nor bullet. Pictures, rules and
        // quote bars are painted below whatever the selection.
        bool selected = false;
        for (const TextRange &sel : selections)
            selected = selected || (sel.length > 0 && sel.intersects(run));
        if (selected)
            continue;

        // Task boxes to the left of the marker.
        if (fmt.hasProperty(TextFormats::taskCheckbox)) {
            if (const auto at = locate(block, origin, f.position()))
                paintTaskCheckbox(p, at->baseline, fmt.property(TextFormats::taskCheckbox).toBool(), column.pixelRatio);
        }
        // A bullet over its hidden marker.
        if (fmt.boolProperty(TextFormats::bulletListMarker))
            paintBullet(p, block, f);
    }

    // Pictures: formulas, images and narrow tables.
    for (const PictureRun &run : pictureRuns(block))
        if (const auto target = pictureRect(block, run))
            p.drawImage(*target, TextFormats::picture(run.format)->image(column.pixelRatio));

    paintRulesAndQuoteBars(p, block, fragments, column);
}

void MarkdownDecorationPainter::paintCodeBackground(QPainter &p, const QTextBlock &block, const QTextCharFormat &first,
                                                    const Column &column) const
{
    // Code-block background across the column, snapped outward to pixels.
    if (!first.hasProperty(QTextFormat::BackgroundBrush) || codeBackground.alpha() <= 0
        || !matches(first.background().color(), codeBackground))
        return;
    const QTextLayout *text = block.layout();
    const QPointF origin = text->position();
    const qreal s = column.pixelRatio;
    // The block's reserved height, spacing after it included, so
    // consecutive code lines join.
    const QRectF firstBox = LayoutBridge::lineBox(block, text->lineAt(0));
    const QRectF lastBox = LayoutBridge::lineBox(block, text->lineAt(text->lineCount() - 1));
    // At a pixel ratio of 1.5 a top of 10.5 becomes floor(15.75) / 1.5 = 10. Rounding the top down
    // and the bottom up leaves no seam between neighbouring code lines.
    const qreal top = std::floor((origin.y() + firstBox.top()) * s) / s;
    const qreal bottom = std::ceil((origin.y() + lastBox.bottom() + block.blockFormat().bottomMargin()) * s) / s;
    p.fillRect(QRectF(column.left, top, column.width, bottom - top), first.background().color());
}

void MarkdownDecorationPainter::paintTaskCheckbox(QPainter &p, const QPointF &markerBaseline, bool checked, qreal s) const
{
    const QFontMetricsF m(baseFont);
    const qreal z = taskCheckboxSize(baseFont);
    // The box ends 2 before the marker and is rounded to device pixels.
    const qreal x = std::round((markerBaseline.x() - z - 2) * s) / s;
    // Centred between ascent and descent: with the baseline at 100, ascent 14 and descent 4 the
    // middle is at 95, so a size of 17 starts at 86.5, rounded to 87 at ratio 1.
    const qreal y = std::round((markerBaseline.y() + (m.descent() - m.ascent()) * 0.5 - z * 0.5) * s) / s;
    QRectF box(x, y, z, z);
    // The inset leaves the drawn box 84 percent of the nominal size, with room for the outline's
    // stroke.
    box.adjust(z * 0.08, z * 0.08, -z * 0.08, -z * 0.08);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = box.width() * 0.22;
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme.bodyText);
        p.drawRoundedRect(box, radius, radius);
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        // The box is filled with the body text's colour, so the tick takes black on a light fill
        // and white on a dark one.
        QPen pen(theme.bodyText.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white), std::max(box.width() * 0.12, 1.0));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(theme.mutedText, std::max(box.width() * 0.08, 1.0)));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
    }
    p.restore();
}

void MarkdownDecorationPainter::paintBullet(QPainter &p, const QTextBlock &block, const QTextFragment &marker) const
{
    const QPointF origin = block.layout()->position();
    const auto at = locate(block, origin, marker.position());
    if (!at)
        return;
    QFont font = marker.charFormat().font();
    // A marker font below one point would give a dot too small to see. A font sized in pixels
    // reports -1 here and also falls back to the base font.
    if (font.pointSizeF() < 1)
        font = baseFont;
    const QFontMetricsF m(font);
    // The item's text starts after the marker and its spaces.
    const QString blockText = block.text();
    // An index within the block. For "- item" with the marker as its own fragment it starts at 1
    // and moves past the space to 2.
    int content = marker.position() + marker.length() - block.position();
    while (content < blockText.size() && (blockText.at(content) == u' ' || blockText.at(content) == u'\t'))
        ++content;
    const auto text = locate(block, origin, block.position() + content);
    // The text's x counts only on the marker's own line; after a wrap, or with no text located,
    // the place just after the marker stands in.
    const qreal textX =
        text && text->lineTop == at->lineTop ? text->baseline.x() : at->baseline.x() + m.horizontalAdvance(marker.text());
    p.setFont(font);
    p.setPen(theme.bodyText);
    p.drawText(QPointF(bulletX(at->baseline.x(), textX, m), at->baseline.y()), QStringLiteral("•"));
}

void MarkdownDecorationPainter::paintRulesAndQuoteBars(QPainter &p, const QTextBlock &block,
                                                       const QList<QTextFragment> &fragments, const Column &column) const
{
    // Per line: the format at the line's start says what it carries.
    const QTextLayout *text = block.layout();
    const QPointF origin = text->position();
    for (int i = 0; i < text->lineCount(); ++i) {
        const QTextLine line = text->lineAt(i);
        const int k = block.position() + line.textStart();
        // Stays an empty format when no fragment holds the line's start, and then neither test
        // below passes.
        QTextCharFormat fmt;
        for (const QTextFragment &f : fragments)
            if (f.position() <= k && k < f.position() + f.length()) {
                fmt = f.charFormat();
                break;
            }
        const QRectF box = LayoutBridge::lineBox(block, line);
        const qreal top = origin.y() + box.y();
        if (fmt.boolProperty(TextFormats::thematicBreak))
            p.fillRect(QRectF(column.left, top + box.height() * 0.5 - 0.5, column.width, 1),
                       withAlpha(theme.strikethroughColor, 0.4));
        if (fmt.hasProperty(TextFormats::blockquoteLevel)) {
            const int n = fmt.intProperty(TextFormats::blockquoteLevel);
            // One bar a level, 18 apart: level 2 puts bars at 4.5 and 22.5 from the column's left.
            // They are as tall as the line's box, so the bars of wrapped lines meet.
            for (int j = 0; j < n; ++j)
                p.fillRect(QRectF(column.left + 18 * j + 4.5, top, 3, box.height()), withAlpha(theme.mutedText, 0.5));
        }
    }
}

void MarkdownDecorationPainter::paintFindMatches(QPainter &p, const QRectF &visible) const
{
    for (qsizetype i = 0; i < findMatches.size(); ++i) {
        // An index of -1 equals no match, so all of them then get the plain colour.
        const QColor color = i == currentFindMatch ? findCurrentMatchColor : findMatchColor;
        for (const QRectF &r : rangeRects(*document, findMatches[i]))
            if (r.intersects(visible))
                p.fillRect(r, color);
    }
}

} // namespace DazidozeRizova
