/*
 * Hides the blocks of a long text past its first screen and shows them again in stretches. restart
 * sets `from` to the first hidden block's position, and each step moves it on through reveal until
 * it is -1, which means nothing is left and stops the timer. finish takes the rest in one go,
 * while revealAt shows single blocks and leaves `from` alone.
 */
#include "LayoutReveal.h"

#include "NativeTextViewCoordinator.h"

#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace DazidozeRizova {

void LayoutReveal::restart(qint64 textLength, bool firstScreenFirst)
{
    QTextDocument *document = s.document;
    // Whatever an earlier opening still hides is shown with the rest.
    if (isRevealing())
        for (QTextBlock b = firstHiddenBlock(); b.isValid(); b = b.next())
            b.setVisible(true);
    from = -1;
    if (timer)
        timer->stop();
    const qint64 firstScreen = NativeTextViewCoordinator::firstScreenCharacters;
    // A text whose remainder would fit one step is left whole. The block holding the limit stays
    // visible in full; when it is the last one, nothing is hidden.
    if (firstScreenFirst && textLength > firstScreen + NativeTextViewCoordinator::revealStepCharacters) {
        const QTextBlock last = document->findBlock(int(firstScreen));
        for (QTextBlock b = last.next(); b.isValid(); b = b.next())
            b.setVisible(false);
        from = last.next().isValid() ? last.next().position() : -1;
    }
}

void LayoutReveal::continueOverTurns()
{
    if (!isRevealing())
        return;
    if (!timer) {
        timer = new QTimer(&c);
        // A zero interval fires once pending events are handled, so input gets its turn between
        // stretches.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, &c, [this] {
            if (!step())
                timer->stop();
        });
    }
    timer->start();
}

bool LayoutReveal::step()
{
    if (isRevealing())
        reveal(NativeTextViewCoordinator::revealStepCharacters);
    return isRevealing();
}

void LayoutReveal::finish()
{
    if (isRevealing())
        reveal(std::numeric_limits<qint64>::max());
    if (timer)
        timer->stop();
}

// Edits in the shown part move the hidden blocks; the first of them is
// found again from where it was.
QTextBlock LayoutReveal::firstHiddenBlock() const
{
    QTextDocument *document = s.document;
    // A deletion above leaves `from` past the first hidden block, hence the walk back. After an
    // insertion it falls in the shown part, and the stretch starts there.
    QTextBlock b = document->findBlock(int(std::min<qint64>(from, document->characterCount() - 1)));
    while (b.previous().isValid() && !b.previous().isVisible())
        b = b.previous();
    return b;
}

void LayoutReveal::reveal(qint64 characters)
{
    if (!s.document || !s.view) {
        // Without a document or view, ending the reveal here lets step answer false and the timer
        // stop.
        from = -1;
        return;
    }
    const QTextBlock first = firstHiddenBlock();
    // Adding a position to the maximum would overflow.
    const qint64 upTo = characters == std::numeric_limits<qint64>::max() ? characters : first.position() + characters;
    QTextBlock last = first;
    // Whole blocks are shown, at least one a stretch, so a block longer than the stretch cannot
    // stall the reveal.
    for (QTextBlock b = first; b.isValid() && b.position() < upTo; b = b.next()) {
        b.setVisible(true);
        last = b;
    }
    from = last.next().isValid() ? last.next().position() : -1;
    // An empty change of the shown blocks' format is a change of the
    // document the text item hears of and lays out; it is no edit.
    const bool wasApplying = std::exchange(s.isApplyingStyling, true);
    QTextCursor range(s.document);
    range.setPosition(first.position());
    range.setPosition(last.position(), QTextCursor::KeepAnchor);
    range.mergeBlockFormat(QTextBlockFormat());
    s.isApplyingStyling = wasApplying;
    s.view->contentHeightMayHaveChanged();
    s.view->scheduleWideTableOverlayUpdate();
}

void LayoutReveal::revealAt(TextRange range)
{
    QTextDocument *document = s.document;
    const bool wasApplying = std::exchange(s.isApplyingStyling, true);
    bool shown = false;
    // When both ends lie in one block, the second pass finds it visible and skips it.
    for (const qint64 at : {range.location, range.end()}) {
        QTextBlock b = document->findBlock(int(std::clamp<qint64>(at, 0, document->characterCount() - 1)));
        if (!b.isValid() || b.isVisible())
            continue;
        b.setVisible(true);
        QTextCursor cursor(document);
        cursor.setPosition(b.position());
        cursor.mergeBlockFormat(QTextBlockFormat());
        shown = true;
    }
    s.isApplyingStyling = wasApplying;
    if (shown)
        s.view->contentHeightMayHaveChanged();
}

} // namespace DazidozeRizova
