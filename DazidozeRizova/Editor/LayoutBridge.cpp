#include "LayoutBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace DazidozeRizova {

std::optional<LayoutBridge::Positions> LayoutBridge::textRange(TextRange range) const
{
    if (!document || range.location < 0 || range.length < 0)
        return std::nullopt;
    const qint64 length = document->characterCount() - 1; // without the final separator
    if (range.end() > length)
        return std::nullopt;
    return Positions{int(range.location), int(range.end())};
}

QRectF LayoutBridge::boundingRect(TextRange range) const
{
    const auto positions = textRange(range);
    if (!positions)
        return {};
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    QRectF united;
    bool any = false;
    QTextBlock block = document->findBlock(positions->start);
    while (block.isValid() && block.position() <= positions->end) {
        const QTextLayout *text = block.layout();
        if (!text || text->lineCount() == 0) {
            block = block.next();
            continue;
        }
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const int blockStart = block.position();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const int lineStart = blockStart + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const int from = qMax(lineStart, positions->start);
            const int to = qMin(lineEnd, positions->end);
            const bool caret = positions->start == positions->end && from == to && from >= lineStart && from <= lineEnd;
            if (from > to || (from == to && !caret))
                continue;
            const qreal x1 = line.cursorToX(from - blockStart);
            const qreal x2 = line.cursorToX(to - blockStart);
            QRectF r(origin.x() + qMin(x1, x2), origin.y() + line.y(), qAbs(x2 - x1), line.height());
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
