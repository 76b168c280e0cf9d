/*
 * Turns character ranges into places in the laid-out document. textRange checks a range against
 * the text first, and both measuring methods go through it, so a range outside the text gives no
 * result rather than a clipped one. Heights come from lineBox, which works out what the layout
 * reserved for a line, and the block layout's position then moves the line into document
 * coordinates.
 */
#include "LayoutBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace DazidozeRizova {

std::optional<LayoutBridge::Positions> LayoutBridge::textRange(TextRange range) const
{
    if (!document || range.location < 0 || range.length < 0)
        return std::nullopt;
    // An empty document counts one character, so its length is 0 and the range {0, 0} is still
    // valid.
    const qint64 length = document->characterCount() - 1; // without the final separator
    if (range.end() > length)
        return std::nullopt;
    return Positions{int(range.location), int(range.end())};
}

QRectF LayoutBridge::lineBox(const QTextBlock &block, const QTextLine &line)
{
    // The document layout sets a fixed-height line with its baseline four
    // fifths down the height, and a taller-than-natural minimum-height line
    // against the bottom of its height; the box undoes those placements.
    const QTextBlockFormat format = block.blockFormat();
    const qreal natural = line.height();
    qreal top = line.y();
    qreal height = natural;
    switch (format.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        height = format.lineHeight();
        // With line y 0, ascent 12, no leading and a fixed height of 30, the baseline is at 12 and
        // the top at 12 - 24 = -12.
        top = line.y() + line.ascent() + std::max(line.leading(), 0.0) - height * 4 / 5;
        break;
    case QTextBlockFormat::MinimumHeight:
        height = std::max<qreal>(std::ceil(line.ascent() + line.descent() + line.leading()), format.lineHeight());
        // A line of natural height 16 with a minimum of 24 sits at y 8; the box starts 8 higher,
        // at 0.
        top = line.y() - (height - natural);
        break;
    default:
        break;
    }
    return QRectF(line.x(), top, line.width(), height);
}

std::optional<std::pair<qreal, qreal>> LayoutBridge::verticalExtent(TextRange range) const
{
    const auto positions = textRange(range);
    if (!positions)
        return std::nullopt;
    const QTextBlock first = document->findBlock(positions->start);
    // The end is exclusive: a range that stops just after a paragraph separator must not take in
    // the next block. The max keeps an empty range in its own block.
    const QTextBlock last = document->findBlock(std::max(positions->start, positions->end - 1));
    const QTextLayout *top = first.layout();
    const QTextLayout *bottom = last.layout();
    if (!top || !bottom || top->lineCount() == 0 || bottom->lineCount() == 0)
        return std::nullopt;
    return std::pair{top->position().y() + lineBox(first, top->lineAt(0)).top(),
                     bottom->position().y() + lineBox(last, bottom->lineAt(bottom->lineCount() - 1)).bottom()};
}

QRectF LayoutBridge::boundingRect(TextRange range) const
{
    const auto positions = textRange(range);
    if (!positions)
        return {};
    document->documentLayout(); // blocks have layouts once the document has one
    QRectF united;
    bool any = false;
    QTextBlock block = document->findBlock(positions->start);
    while (block.isValid() && block.position() <= positions->end) {
        const QTextLayout *text = block.layout();
        if (!text || text->lineCount() == 0) {
            block = block.next();
            continue;
        }
        const QPointF origin = text->position();
        const int blockStart = block.position();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const int lineStart = blockStart + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const int from = qMax(lineStart, positions->start);
            const int to = qMin(lineEnd, positions->end);
            // A line that only touches the range's edge also gives from == to, so the caret case
            // needs an empty range. At a wrap the caret belongs to two lines, and the earlier one
            // wins through the return below.
            const bool caret = positions->start == positions->end && from == to && from >= lineStart && from <= lineEnd;
            if (from > to || (from == to && !caret))
                continue;
            const qreal x1 = line.cursorToX(from - blockStart);
            const qreal x2 = line.cursorToX(to - blockStart);
            const QRectF box = lineBox(block, line);
            // In right-to-left text the later character has the smaller x.
            QRectF r(origin.x() + qMin(x1, x2), origin.y() + box.y(), qAbs(x2 - x1), box.height());
            united = any ? united.united(r) : r;
            any = true;
            if (caret)
                return united;
        }
        block = block.next();
    }
    return any ? united : QRectF();
}

} // namespace DazidozeRizova
