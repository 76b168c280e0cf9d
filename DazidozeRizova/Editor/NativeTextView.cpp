/*
 * Joins a Qt Quick text item to the editor's coordinator. Events of the item pass through
 * eventFilter, which handles shortcuts, checkbox and gap clicks, links and drags, and lets the
 * item have what it does not consume. Edits go out through the coordinator, whose undo manager
 * groups them, while caret, height and overlay state is worked out here from the laid-out
 * document. Scrolling is asked for with revealRequested, and the position comes back through
 * setScrollY. Points occur in document, item and viewport coordinates, so padding, item position
 * and scroll must be added or removed exactly once. Caret and later overlay updates wait for the
 * event loop, so bursts of requests collapse into one.
 */
#include "NativeTextView.h"

#include "EditorClipboard.h"
#include "MarkdownListHandler.h"
#include "MarkdownDecorationPainter.h"
#include "NativeTextViewCoordinator.h"
#include "Styling/TextGeometry.h"
#include "TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>

namespace DazidozeRizova {

NativeTextView::NativeTextView(QObject *parent) : QObject(parent) {}

NativeTextView::~NativeTextView()
{
    if (item)
        item->removeEventFilter(this);
}

// Null detaches. Setting the same item again returns early, because a second round of connects
// would make each signal arrive twice.
void NativeTextView::setTextItem(QQuickItem *textItem)
{
    if (textItem == item)
        return;
    if (item) {
        item->removeEventFilter(this);
        disconnect(item, nullptr, this, nullptr);
    }
    item = textItem;
    if (item) {
        item->installEventFilter(this);
        // Connected by name because the item is known here as a plain QQuickItem, whose class
        // lacks these signals; they are looked up at run time. One selection change can raise
        // several of them, and selectionMoved drops the repeats.
        connect(item, SIGNAL(cursorPositionChanged()), this, SLOT(selectionMovedSlot()));
        connect(item, SIGNAL(selectionStartChanged()), this, SLOT(selectionMovedSlot()));
        connect(item, SIGNAL(selectionEndChanged()), this, SLOT(selectionMovedSlot()));
        connect(item, SIGNAL(preeditTextChanged()), this, SLOT(preeditChangedSlot()));
        connect(item, &QQuickItem::widthChanged, this, [this] {
            // A new column width lays tables out again for it.
            if (!coordinator || !document())
                return;
            // Waits for the event loop, so the restyle does not run in the middle of the item's
            // resize. The coordinator is tested again because it may be gone by then.
            QTimer::singleShot(0, this, [this] {
                if (!coordinator)
                    return;
                QList<TextRange> tables;
                for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
                    for (auto it = b.begin(); !it.atEnd(); ++it) {
                        // The property packs a range into a QPoint, x as location and y as length:
                        // QPoint(40, 120) is the 120 characters from 40 on. Several fragments can
                        // carry the same range, so it is looked up in the list before it is added
                        // and the table is restyled once.
                        const QVariant v = it.fragment().charFormat().property(TextFormats::scrollableBlockFullRange);
                        if (v.isValid()) {
                            const QPoint r = v.toPoint();
                            if (!tables.contains(TextRange{r.x(), r.y()}))
                                tables.append({r.x(), r.y()});
                        }
                    }
                if (!tables.isEmpty())
                    coordinator->restyle(tables);
                // Follows the restyle, since overlays, height and caret are all measured from the
                // layout it leaves behind.
                scheduleWideTableOverlayUpdate();
                contentHeightMayHaveChanged();
                bumpDecorations();
                scheduleCaretUpdate(false);
            });
        });
        if (QTextDocument *doc = document()) {
            connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                    [this] { contentHeightMayHaveChanged(); });
            // Any relayout (an edit, a restyle) may move text under the caret.
            connect(doc, &QTextDocument::contentsChange, this, [this] { scheduleCaretUpdate(false); });
        }
        // Without this the item gets no hover events, and updateCursor, which runs on them, would
        // not be called.
        item->setAcceptHoverEvents(true);
        // Idle until a left press starts it with the configured rate; release or a lost grab stops
        // it.
        dragTimer = new QTimer(this);
        connect(dragTimer, &QTimer::timeout, this, &NativeTextView::autoScrollDuringDrag);
        scheduleCaretUpdate(false);
    }
    emit textItemChanged();
}

// The item hands out its document wrapped in a QQuickTextDocument. The result is null without an
// item or when the property holds no such object, so callers test it before use.
QTextDocument *NativeTextView::document() const
{
    if (!item)
        return nullptr;
    auto *quickDocument = item->property("textDocument").value<QQuickTextDocument *>();
    return quickDocument ? quickDocument->textDocument() : nullptr;
}

// The item reports the smaller position as the start, so the direction of a selection is lost
// here. With nothing selected both ends equal the caret, giving a range of length zero at the
// caret.
TextRange NativeTextView::selectedRange() const
{
    if (!item)
        return {};
    const int start = item->property("selectionStart").toInt();
    const int end = item->property("selectionEnd").toInt();
    return rangeFromTo(start, end);
}

void NativeTextView::setSelectedRange(TextRange range)
{
    if (!item)
        return;
    // characterCount includes the paragraph separator that ends every Qt document: "abc" counts 4,
    // and its caret positions run from 0 to 3.
    const qint64 length = document() ? document()->characterCount() - 1 : 0;
    const int start = int(std::clamp<qint64>(range.location, 0, length));
    // The lower bound is start, so a range with a negative length collapses to a caret. In "abc"
    // the range at 2 with length 10 becomes 2 to 3.
    const int end = int(std::clamp<qint64>(range.end(), start, length));
    if (start == end)
        item->setProperty("cursorPosition", start);
    QMetaObject::invokeMethod(item, "select", Q_ARG(int, start), Q_ARG(int, end));
}

bool NativeTextView::isEditable() const
{
    return item && !item->property("readOnly").toBool();
}

// Composition text of an input method is shown by the item but is not yet part of the document.
bool NativeTextView::hasMarkedText() const
{
    return item && !item->property("preeditText").toString().isEmpty();
}

// Add this to a document point to get an item point, subtract it for the reverse. Mouse handlers
// subtract it before any hit test.
QPointF NativeTextView::documentOriginInItem() const
{
    if (!item)
        return {};
    return {item->property("leftPadding").toReal(), item->property("topPadding").toReal()};
}

// With the item at y 10, a top padding of 8 and a scroll of 100, the document starts at y -82 of
// the viewport.
QPointF NativeTextView::documentOriginInViewport() const
{
    return itemPosition + documentOriginInItem() - QPointF(0, scroll);
}

// textWidth includes the document margin on both sides, so it is taken off twice.
qreal NativeTextView::textContainerWidth() const
{
    const QTextDocument *doc = document();
    return doc ? doc->textWidth() - 2 * doc->documentMargin() : 0;
}

void NativeTextView::setViewportHeight(qreal h)
{
    if (qFuzzyCompare(h, viewport))
        return;
    viewport = h;
    emit viewportHeightChanged();
    contentHeightMayHaveChanged();
}

void NativeTextView::setBottomInset(qreal h)
{
    h = std::max<qreal>(h, 0);
    // qFuzzyCompare is relative to the size of its operands and of little use next to zero, a
    // usual value here. Adding one to both sides gives it something to measure against.
    if (qFuzzyCompare(h + 1, inset + 1))
        return;
    inset = h;
    emit bottomInsetChanged();
    contentHeightMayHaveChanged();
}

// Records where the surrounding view has scrolled to; it does not scroll by itself. The value is
// stored before the signal, as autoScrollDuringDrag reads it right after its request.
void NativeTextView::setScrollY(qreal y)
{
    if (qFuzzyCompare(y + 1, scroll + 1))
        return;
    scroll = y;
    emit scrollYChanged();
    bumpDecorations();
    // Text has moved within the viewport although the document is unchanged, so positions reported
    // earlier need to be sent again.
    if (coordinator) {
        coordinator->reportInlinePickerAnchor();
        coordinator->reportCodeBlockSelections(std::nullopt);
    }
}

void NativeTextView::setTextItemPosition(const QPointF &p)
{
    if (p == itemPosition)
        return;
    itemPosition = p;
    emit textItemPositionChanged();
}

// The number itself means nothing; its change is the sign that drawings derived from layout,
// scroll or selection must be made anew.
void NativeTextView::bumpDecorations()
{
    ++revision;
    emit decorationRevisionChanged();
}

void NativeTextView::scheduleWideTableOverlayUpdate()
{
    bumpDecorations();
    if (overlays.rowCount() == 0) {
        refreshWideTableOverlays(); // the first overlays appear without delay
        return;
    }
    // Further requests in the same turn of the event loop join the one already queued.
    if (pendingOverlayUpdate)
        return;
    pendingOverlayUpdate = true;
    QPointer<NativeTextView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        // Cleared before the refresh, so a request made while it runs is queued instead of being
        // lost.
        self->pendingOverlayUpdate = false;
        self->refreshWideTableOverlays();
    });
}

void NativeTextView::refreshWideTableOverlays()
{
    QTextDocument *doc = document();
    if (!doc || !coordinator || !coordinator->layoutBridge()) {
        overlays.removeAll();
        return;
    }
    // An item not yet in a window has no pixel ratio to ask for; 2 stands in until a later
    // refresh.
    const qreal dpr = item && item->window() ? item->window()->effectiveDevicePixelRatio() : 2;
    overlays.refresh(doc, *coordinator->layoutBridge(), dpr);
}

// Works out the scrollable height from the document's height, the padding and the room left below
// the text. Called whenever the document size, viewport, inset or column width changes.
void NativeTextView::contentHeightMayHaveChanged()
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    const QPointF pad = documentOriginInItem();
    const qreal bottomPad = item ? item->property("bottomPadding").toReal() : 0;
    const QFontMetricsF m(baseFont);
    const qreal lineHeight = m.ascent() + m.descent() + m.leading();
    // Rounded up so the last row of pixels is not cut: 400.2 of text with paddings of 8 and 8
    // gives 417. One line's height is the least, which gives an empty document a place for its
    // caret.
    const qreal text = std::max(std::ceil(doc->documentLayout()->documentSize().height() + pad.y() + bottomPad),
                                std::ceil(lineHeight));
    // The extra room depends on the text height just found, so it has to be computed after it.
    qreal extra = coordinator ? coordinator->configuration.bottomOverscroll(viewport, text, lineHeight) : 0;
    // Text that reaches under the fade can scroll its last line out of it.
    if (inset > 0 && text + inset > viewport
        && coordinator && coordinator->configuration.heightBehavior != MarkdownEditorConfiguration::HeightBehavior::fitsContent)
        extra = std::max(extra, inset);
    const qreal height = text + extra;
    // Differences up to half a pixel are ignored, which stops rounding noise from setting off new
    // layouts. Both values are compared because text can grow by 20 while the extra shrinks by 20,
    // leaving the sum as it was.
    if (std::abs(height - measuredHeight) > 0.5 || std::abs(extra - overscroll) > 0.5) {
        measuredHeight = height;
        overscroll = extra;
        emit contentHeightChanged();
    }
}

void NativeTextView::setPlaceholderHidden(bool hidden)
{
    if (showsPlaceholder == !hidden)
        return;
    showsPlaceholder = !hidden;
    emit placeholderVisibleChanged();
}

void NativeTextView::makeFirstResponder()
{
    if (item)
        item->forceActiveFocus();
}

// How far across a character the pointer was released: on one 8 wide starting at x 100, a release
// at 106 gives 0.75. Valid just while a click is being handled, since the release handler clears
// `pressed` afterwards. The result is not clamped, so a point beside the character falls outside 0
// to 1.
std::optional<qreal> NativeTextView::clickFraction(qint64 offset) const
{
    if (!coordinator || !coordinator->layoutBridge() || !pressed)
        return std::nullopt;
    const QRectF r = coordinator->layoutBridge()->boundingRect({offset, 1});
    if (!(r.width() > 0))
        return std::nullopt;
    return (releasePoint.x() - r.x()) / r.width();
}

void NativeTextView::selectionMoved()
{
    const TextRange now = selectedRange();
    if (now == lastReportedSelection)
        return;
    // Stored before the coordinator is told, so a signal that comes back with the same selection
    // during that call ends at the test above.
    lastReportedSelection = now;
    if (coordinator)
        coordinator->selectionDidChange();
    bumpDecorations();
    scheduleCaretUpdate(true);
}

void NativeTextView::scheduleCaretUpdate(bool reveal)
{
    // A reveal request is kept when it is merged with plain ones, in whichever order they come.
    // Plain ones, from relayouts, update the caret without scrolling to it.
    revealPending = revealPending || reveal;
    if (caretUpdatePending)
        return;
    caretUpdatePending = true;
    QPointer<NativeTextView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->updateCaret();
    });
}

void NativeTextView::updateCaret()
{
    caretUpdatePending = false;
    // Both flags are taken and cleared before the work begins, so a request raised meanwhile
    // queues a fresh update.
    const bool reveal = revealPending;
    revealPending = false;
    QTextDocument *doc = document();
    if (!doc || !item)
        return;
    const TextRange sel = selectedRange();
    const qint64 length = doc->characterCount() - 1;
    // The end of the selection is taken as the caret. With a selection the caret is not shown, but
    // its place is still needed for the reveal below.
    const int at = int(std::clamp<qint64>(sel.location + sel.length, 0, length));
    QRectF rect;
    bool shown = sel.length == 0;
    const QTextBlock block = doc->findBlock(at);
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const int rel = at - block.position();
        // A position that belongs to no line, as can happen while the layout lags behind the text,
        // falls back to the block's last line.
        const QTextLine line = layout->lineForTextPosition(rel).isValid() ? layout->lineForTextPosition(rel)
                                                                          : layout->lineAt(layout->lineCount() - 1);
        const QPointF origin = layout->position() + documentOriginInItem();
        // In item coordinates: the block's place in the document plus the padding, then the line's
        // offset within the block.
        rect = QRectF(origin.x() + line.cursorToX(rel), origin.y() + line.y(), 1.5, line.height());
        // Beside a block picture the caret is hidden, unless the picture
        // is placed against the line (then the caret fits the line).
        if (shown && at < length)
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                // The whole paragraph is searched, not just the fragment at the caret, since a
                // block picture takes up the line beside it.
                if (f.boolProperty(TextFormats::latexIsBlock) && !f.hasProperty(TextFormats::latexBlockOffsetY)) {
                    shown = false;
                    break;
                }
            }
    } else {
        // Nothing laid out here yet: a caret one line high at the start of the document.
        rect = QRectF(documentOriginInItem(), QSizeF(1.5, QFontMetricsF(baseFont).height()));
    }
    if (rect != caret || shown != caretIsShown) {
        caret = rect;
        caretIsShown = shown;
        emit caretChanged();
    }
    // Comes after caretChanged, so listeners already know the new caret when the scroll request
    // arrives.
    if (reveal)
        scrollRangeToVisible({at, 0});
}

void NativeTextView::scrollRangeToVisible(TextRange range)
{
    // Good for one call: the flag is used up here even if that call would not have scrolled.
    if (suppressReveal) {
        suppressReveal = false;
        return;
    }
    if (!coordinator || !coordinator->layoutBridge() || viewport <= 0)
        return;
    if (coordinator->configuration.heightBehavior == MarkdownEditorConfiguration::HeightBehavior::fitsContent)
        return; // the page around the editor scrolls, not the editor
    const QTextDocument *doc = document();
    if (!doc)
        return;
    const qint64 length = doc->characterCount() - 1;
    // Location first, because the room left for the length is counted from it.
    range.location = std::clamp<qint64>(range.location, 0, length);
    range.length = std::clamp<qint64>(range.length, 0, length - range.location);
    QRectF r = coordinator->layoutBridge()->boundingRect(range);
    // At the very end of the text there may be no character to measure. The last one's position is
    // tried instead: with 3 characters and the caret at 3, position 2 is measured. If that has no
    // height either, there is nothing to scroll to.
    if (r.isEmpty() && r.height() <= 0)
        r = coordinator->layoutBridge()->boundingRect({std::min(range.location, std::max<qint64>(length - 1, 0)), 0});
    if (r.height() <= 0)
        return;
    // Container coordinates: the text item's place and its padding.
    r.translate(itemPosition + documentOriginInItem());
    // The rectangle now counts from the top of the scrolled content, as scroll does, so the two
    // can be compared directly.
    const qreal top = scroll;
    // What shows clearly: the viewport above the faded band.
    const qreal clear = std::max<qreal>(viewport - inset, r.height());
    // The 24 is added once a scroll is due; a caret that is visible but nearer the edge than that
    // does not start one.
    if (coordinator->configuration.readingWidth) {
        // The reading column keeps a margin above and below the caret.
        if (top > r.top())
            emit revealRequested(r.top() - 24);
        else if (r.bottom() > top + clear)
            emit revealRequested(r.bottom() - clear + 24);
        return;
    }
    // With a viewport of 600, an inset of 80 and a scroll of 100, the clear part ends at 620; a
    // caret ending at 700 asks for 180. Because the clear height is at least the rectangle's own,
    // a range taller than the viewport is brought to its top and not scrolled past it.
    if (top > r.top())
        emit revealRequested(r.top());
    else if (r.bottom() > top + clear)
        emit revealRequested(r.bottom() - clear);
}

// Runs on each tick of dragTimer while the left button is down, so scrolling goes on even when the
// pointer rests and no move events come.
void NativeTextView::autoScrollDuringDrag()
{
    if (!item || !dragStartScenePoint || viewport <= 0)
        return;
    const QPointF delta = lastDragScenePoint - *dragStartScenePoint;
    const auto &policy = coordinator ? coordinator->configuration.dragSelection
                                     : MarkdownEditorConfiguration::DragSelectionPolicy{};
    // Measured from the press along the larger axis. Without it a plain click near an edge would
    // begin to scroll.
    if (std::max(std::abs(delta.x()), std::abs(delta.y())) <= policy.movementThreshold)
        return;
    // The pointer's height in the visible area: past the bottom edge (or
    // within the trigger distance of it) scrolls on, past the top back.
    const QPointF local = item->mapFromScene(lastDragScenePoint);
    // Viewport coordinates, the same ones in which the two edges below are given. With a height of
    // 600 and a trigger distance of 20, 580 and below scrolls down and 20 and above scrolls up.
    const qreal y = itemPosition.y() + local.y() - scroll;
    int direction = 0;
    if (y >= viewport - policy.edgeTriggerDistance)
        direction = 1;
    else if (y <= policy.edgeTriggerDistance)
        direction = -1;
    if (direction == 0)
        return;
    const qreal before = scroll;
    emit revealRequested(scroll + policy.scrollStepPerTick * direction);
    // Relies on the request being answered at once through setScrollY. An unchanged scroll means
    // the end was reached or the request was not followed, and the selection is left to the item's
    // own mouse handling.
    if (scroll == before)
        return;
    // The selection follows the text now under the pointer.
    const QPointF afterScroll = item->mapFromScene(lastDragScenePoint) - documentOriginInItem();
    const int at = document()->documentLayout()->hitTest(afterScroll, Qt::FuzzyHit);
    // Moves the caret end and keeps the anchor, so the selection grows from where the drag began.
    if (at >= 0)
        QMetaObject::invokeMethod(item, "moveCursorSelection", Q_ARG(int, at));
}

void NativeTextView::preeditChanged()
{
    // The composition's paragraph is styled as it is typed.
    if (!coordinator || !hasMarkedText())
        return;
    const QString text = coordinator->displayText();
    // The restyle covers the paragraph at the selection's start, which keeps its cost independent
    // of the document's length.
    coordinator->restyle({paragraphRangeFor(text, {selectedRange().location, 0})});
}

// Takes a document point and answers -1 when no text lies exactly under it, unlike the fuzzy hits
// below, which settle on the nearest position.
qint64 NativeTextView::characterAt(const QPointF &p) const
{
    const QTextDocument *doc = document();
    if (!doc)
        return -1;
    return doc->documentLayout()->hitTest(p, Qt::ExactHit);
}

// Takes a document point. The format property marks the run, and its value tells whether the box
// is checked.
std::optional<NativeTextView::TaskCheckboxHit> NativeTextView::taskCheckboxAt(const QPointF &p) const
{
    QTextDocument *doc = document();
    if (!doc || !coordinator || !coordinator->layoutBridge())
        return std::nullopt;
    // The painter's own measure, so the area that reacts agrees with the box that is drawn.
    const qreal side = MarkdownDecorationPainter::taskCheckboxSize(baseFont);
    // Fuzzy because the box lies beside the text, where an exact hit would find nothing.
    const int near = doc->documentLayout()->hitTest(p, Qt::FuzzyHit);
    if (near < 0)
        return std::nullopt;
    // The box is drawn left of its run, inside the run's paragraph.
    const QTextBlock block = doc->findBlock(near);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat fmt = f.charFormat();
        if (!fmt.hasProperty(TextFormats::taskCheckbox))
            continue;
        const QRectF r = coordinator->layoutBridge()->boundingRect({f.position(), f.length()});
        // For a run starting at x 40 and a side of 16 the area spans 22 to 38, leaving a gap of 2
        // before the text. On a line lower than the box the area keeps the box's full height.
        if (QRectF(r.left() - side - 2, r.top(), side, std::max(side, r.height())).contains(p))
            return TaskCheckboxHit{{f.position(), f.length()}, fmt.property(TextFormats::taskCheckbox).toBool(), f.text()};
    }
    return std::nullopt;
}

// False leaves the press to the other mouse handling. A hit implies a coordinator, as
// taskCheckboxAt finds none without it, so it is used below without a test.
bool NativeTextView::toggleTaskCheckbox(const QPointF &p)
{
    if (!isEditable())
        return false;
    const auto hit = taskCheckboxAt(p);
    if (!hit)
        return false;
    static const QRegularExpression box(QStringLiteral("\\[[ xX]\\]"));
    const auto m = box.match(hit->text);
    if (!m.hasMatch())
        return false;
    // Breaking the undo grouping before and after makes the toggle a step of its own, not merged
    // with typing around it.
    coordinator->undoManager().breakCoalescing();
    // Three characters make way for three, so no later position shifts. If the run starts at 50
    // and reads "- [ ]", the match is at 2 and the range replaced starts at 52.
    coordinator->replaceText({hit->range.location + m.capturedStart(), 3},
                             hit->checked ? QStringLiteral("[ ]") : QStringLiteral("[x]"));
    coordinator->undoManager().breakCoalescing();
    return true;
}

// Puts the caret on the nearer line when a click lands in the spacing between paragraphs. Returns
// false for a point on a line, which leaves ordinary clicks to the item.
bool NativeTextView::handleParagraphGapClick(const QPointF &p)
{
    QTextDocument *doc = document();
    if (!doc)
        return false;
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    const int hit = layout->hitTest(p, Qt::FuzzyHit);
    if (hit < 0)
        return false;
    QTextBlock block = doc->findBlock(hit);
    // The fuzzy hit may name the next block when the point lies above it.
    if (block.isValid() && block.layout() && p.y() < block.layout()->position().y() && block.previous().isValid())
        block = block.previous();
    const QTextLayout *text = block.layout();
    if (!text || text->lineCount() == 0)
        return false;
    const QPointF origin = text->position();
    const QTextLine lastLine = text->lineAt(text->lineCount() - 1);
    // The gap runs from the bottom of this paragraph's last line to the top of the next one's
    // first line, or to the bottom of the block when there is no next line. Line boxes are
    // relative to their block, hence the added positions.
    const qreal gapTop = origin.y() + LayoutBridge::lineBox(block, lastLine).bottom();
    const QTextBlock next = block.next();
    const QTextLayout *nextText = next.isValid() ? next.layout() : nullptr;
    const qreal gapBottom = nextText && nextText->lineCount() > 0
                                ? nextText->position().y() + LayoutBridge::lineBox(next, nextText->lineAt(0)).top()
                                : origin.y() + layout->blockBoundingRect(block).height();
    // Both ends are excluded, so a point on the edge of a line still belongs to the line.
    if (!(p.y() > gapTop && p.y() < gapBottom))
        return false;
    // The nearer line wins; halfway goes to the upper paragraph.
    const bool toNext = nextText && nextText->lineCount() > 0 && gapBottom - p.y() < p.y() - gapTop;
    // In a gap from 100 to 120, y 110 is a tie and stays with the upper paragraph, while 111 is 9
    // from the next and 11 from this one and goes down.
    const QTextBlock target = toNext ? next : block;
    const QTextLayout *targetText = toNext ? nextText : text;
    const QTextLine line = toNext ? nextText->lineAt(0) : lastLine;
    const qreal x = p.x() - targetText->position().x();
    int rel = line.xToCursor(x);
    // Keeps a click far to the left or right on the chosen line.
    rel = std::clamp(rel, line.textStart(), line.textStart() + line.textLength());
    const qint64 at = std::clamp<qint64>(target.position() + rel, 0, doc->characterCount() - 1);
    makeFirstResponder();
    if (coordinator)
        coordinator->selectionCause = SelectionCause::mouseUp;
    // Last, because changing the selection sets off the reports that read the cause set above.
    setSelectedRange({at, 0});
    return true;
}

// A fragment's position counts from the start of the document, as the hit does, so the two compare
// without an offset.
bool NativeTextView::isPointOverLink(const QPointF &p) const
{
    const qint64 at = characterAt(p);
    const QTextDocument *doc = document();
    if (at < 0 || !doc)
        return false;
    const QTextBlock block = doc->findBlock(int(at));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= at && at < f.position() + f.length())
            return f.charFormat().isAnchor();
    }
    return false;
}

void NativeTextView::updateCursor(const QPointF &itemPoint)
{
    if (!item)
        return;
    const bool editable = isEditable();
    // The callback gets the point in item coordinates, before the padding comes off. In an
    // excluded area a read-only view leaves the cursor as it is.
    if (isCursorExcluded && isCursorExcluded(itemPoint)) {
        if (editable)
            item->setCursor(Qt::ArrowCursor);
        return;
    }
    const QPointF p = itemPoint - documentOriginInItem();
    // Editable text shows a beam except over checkboxes; read-only text shows a hand over links,
    // since a click there does not place a caret for typing.
    if (editable)
        item->setCursor(taskCheckboxAt(p).has_value() ? Qt::ArrowCursor : Qt::IBeamCursor);
    else
        item->setCursor(isPointOverLink(p) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Returning true keeps an event from the item; a plain break lets the item handle it as well. The
// selection cause is noted before the item acts, so changes that follow are reported with the
// right one.
bool NativeTextView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != item || !coordinator)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        coordinator->selectionCause = SelectionCause::keyDown;
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::InputMethod:
        coordinator->selectionCause = SelectionCause::keyDown;
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        coordinator->selectionCause = SelectionCause::mouseDown;
        pressPoint = mouse->position();
        // Set for any button and cleared on release; clickFraction answers while it holds.
        pressed = true;
        if (mouse->button() != Qt::LeftButton)
            break;
        // Checkbox and gap clicks return before the drag is set up, so neither can start the
        // auto-scroll.
        if (toggleTaskCheckbox(mouse->position() - documentOriginInItem()))
            return true;
        // With Shift held the click extends the selection, which placing a caret in the gap would
        // collapse.
        if (!(mouse->modifiers() & Qt::ShiftModifier) && handleParagraphGapClick(mouse->position() - documentOriginInItem()))
            return true;
        // Scene coordinates, because the item itself moves under the pointer while scrolling.
        dragStartScenePoint = mouse->scenePosition();
        lastDragScenePoint = mouse->scenePosition();
        if (dragTimer) {
            const double ticks = coordinator->configuration.dragSelection.ticksPerSecond;
            // 60 ticks a second give 16.67, rounded to 17 milliseconds. A rate of zero or less
            // would divide badly, so 60 takes its place.
            dragTimer->start(int(std::round(1000.0 / (ticks > 0 ? ticks : 60))));
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton)
            coordinator->selectionCause = SelectionCause::drag;
        lastDragScenePoint = mouse->scenePosition();
        break;
    }
    case QEvent::UngrabMouse:
        // The press ended elsewhere (a popup took the pointer): no more scrolling.
        if (dragTimer)
            dragTimer->stop();
        dragStartScenePoint.reset();
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        updateCursor(static_cast<QHoverEvent *>(event)->position());
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (dragTimer)
            dragTimer->stop();
        dragStartScenePoint.reset();
        // Read before the next line overwrites the cause.
        const bool wasDrag = coordinator->selectionCause == SelectionCause::drag;
        coordinator->selectionCause = SelectionCause::mouseUp;
        releasePoint = mouse->position() - documentOriginInItem();
        const QPointF moved = mouse->position() - pressPoint;
        const TextRange before = selectedRange();
        if (wasDrag)
            QTimer::singleShot(0, this, [this] { // the restyle a drag owed
                // No real selection starts at -1, so selectionMoved sees a change and reports even
                // if the last drag step already had. The delay lets the item finish its own
                // release first.
                lastReportedSelection = {-1, 0};
                selectionMoved();
            });
        // A click is a left release less than 2 pixels from its press with no modifier; anything
        // else is a drag or a selection and must not open a link.
        if (mouse->button() == Qt::LeftButton && std::hypot(moved.x(), moved.y()) < 2
            && mouse->modifiers() == Qt::NoModifier) {
            const qint64 at = characterAt(releasePoint);
            if (at >= 0) {
                const QTextBlock block = document()->findBlock(int(at));
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (f.position() <= at && at < f.position() + f.length() && f.charFormat().isAnchor()) {
                        const bool handled = coordinator->clickedOnLink(at);
                        // Cleared after the coordinator's call, which may still ask for
                        // clickFraction.
                        pressed = false;
                        // The release is kept from the item just when the link was handled and the
                        // selection stayed put. If the selection moved, the item still gets to
                        // finish the click.
                        if (handled && selectedRange() == before)
                            return true;
                        break;
                    }
                }
            }
        }
        pressed = false;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NativeTextView::copy()
{
    const TextRange sel = selectedRange();
    if (sel.length <= 0 || !coordinator)
        return;
    const QString markdown = coordinator->displayText().mid(sel.location, sel.length);
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(EditorClipboard::mimeData(markdown).release());
}

void NativeTextView::cut()
{
    const TextRange sel = selectedRange();
    if (sel.length <= 0 || !coordinator || !isEditable())
        return;
    // Copy reads the current selection, so it has to come before the text is removed.
    copy();
    coordinator->undoManager().breakCoalescing();
    coordinator->replaceText(sel, QString());
    coordinator->undoManager().breakCoalescing();
}

// Tries a picture first if the host has a store, then text. A refused picture ends the paste with
// a message, while one the store gives no text for falls through to the text on the clipboard.
void NativeTextView::paste()
{
    if (!coordinator || !isEditable())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // A picture goes to the host's store, which answers the text to show it.
    if (imageStore) {
        const auto image = PasteboardImageReader::pastedImage(*data);
        if (image.refusal) {
            emit pasteRefused(*image.refusal);
            return;
        }
        if (image.image)
            if (const auto embed = imageStore->storePastedImage(*image.image); embed && !embed->isEmpty()) {
                insertOnOwnLine(*embed);
                return;
            }
    }
    const auto result = EditorClipboard::pastedText(*data);
    if (result.text.isEmpty()) {
        if (result.refusal)
            emit pasteRefused(*result.refusal);
        return;
    }
    // Pasted into a quote, every pasted line stays quoted.
    QString text = MarkdownListHandler::quotePastedText(result.text, selectedRange().location, coordinator->displayText());
    // A table row pasted without its line break gets one.
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    // Without a line break lastIndexOf gives -1, and the whole text is the last line. "| a | b |"
    // gets a break appended; the size test leaves a bare "||" alone.
    const QString lastLine = text.mid(lastBreak + 1).trimmed();
    if (!text.endsWith(u'\n') && lastLine.size() > 2 && lastLine.startsWith(u'|') && lastLine.endsWith(u'|'))
        text += u'\n';
    replaceSelectionForPaste(text);
}

// Inserts the clipboard's text as it is, without the picture store, the quote prefixes or the line
// break added after a table row.
void NativeTextView::pasteAsPlainText()
{
    if (!coordinator || !isEditable())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || data->text().isEmpty())
        return;
    replaceSelectionForPaste(data->text());
}

// Adds a break on a side just where other text touches it: at the start or end of the document, or
// beside an existing break, none is needed. The caller must have checked the coordinator.
void NativeTextView::insertOnOwnLine(const QString &text)
{
    const QString current = coordinator->displayText();
    const TextRange sel = selectedRange();
    const bool lineBefore = sel.location > 0 && current.at(sel.location - 1) != u'\n';
    const bool lineAfter = sel.end() < current.size() && current.at(sel.end()) != u'\n';
    replaceSelectionForPaste((lineBefore ? QStringLiteral("\n") : QString()) + text
                             + (lineAfter ? QStringLiteral("\n") : QString()));
}

void NativeTextView::replaceSelectionForPaste(const QString &text)
{
    // A paste is one undo step of its own, never merged with typing.
    const TextRange sel = selectedRange();
    // The name is set between the edit and the closing break, while the paste is still the current
    // undo step. The selection was read beforehand, so 5 characters pasted at 10 leave the caret
    // at 15.
    coordinator->undoManager().breakCoalescing();
    coordinator->replaceText(sel, text);
    coordinator->undoManager().setActionName(tr("Paste"));
    coordinator->undoManager().breakCoalescing();
    setSelectedRange({sel.location + text.size(), 0});
}

// True means the key is used up and the item must not see it. Clipboard and undo chords come
// before the editable test, so copying works in a read-only view and the others are swallowed
// there.
bool NativeTextView::handleKey(QKeyEvent *key)
{
    using Command = MarkdownFormattingCommands::Command;
    // The keypad flag is dropped so that Enter on the keypad counts as unmodified.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const auto chord = [&](Qt::KeyboardModifiers m, Qt::Key k) { return mods == m && key->key() == k; };
    if (key == QKeySequence::Copy) {
        copy();
        return true;
    }
    if (key == QKeySequence::Cut) {
        cut();
        return true;
    }
    if (chord(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V)) {
        pasteAsPlainText();
        return true;
    }
    if (key == QKeySequence::Paste) {
        paste();
        return true;
    }
    // Redo answers both of the desktop's chords.
    if (chord(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) || chord(Qt::ControlModifier, Qt::Key_Y)
        || key == QKeySequence::Redo) {
        // Consumed even when there is nothing to redo, which keeps the item's built-in undo
        // history from acting beside the coordinator's.
        redo();
        return true;
    }
    if (key == QKeySequence::Undo) {
        undo();
        return true;
    }
    // During a composition the keys belong to the input method.
    if (!isEditable() || hasMarkedText())
        return false;
    if (chord(Qt::ControlModifier, Qt::Key_B))
        return (void)coordinator->runFormattingCommand(Command::bold), true;
    if (chord(Qt::ControlModifier, Qt::Key_I))
        return (void)coordinator->runFormattingCommand(Command::italic), true;
    if (chord(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_X))
        return (void)coordinator->runFormattingCommand(Command::strikethrough), true;
    // Shift+Tab may arrive as its own key or as Tab with Shift, depending on the platform. When
    // the line is no list item the coordinator answers false and the item gets the key.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier))
        return coordinator->outdentListLine();
    // What the key would type: Return and Tab as their characters, other
    // keys as their text when no command modifier is held.
    QString typed;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        typed = QStringLiteral("\n");
    else if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier)
        typed = QStringLiteral("\t");
    else if (!(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !key->text().isEmpty()
             && key->text().at(0).isPrint())
        typed = key->text();
    // Arrows, function keys and Shift+Return, whose text is not printable, end here and go to the
    // item.
    if (typed.isEmpty())
        return false;
    // Refused: the coordinator made its own edit instead, or swallowed it.
    return !coordinator->shouldChangeText(selectedRange(), typed);
}

void NativeTextView::scrollFindMatchIntoView(TextRange range)
{
    if (!coordinator || !coordinator->layoutBridge() || viewport <= 0)
        return;
    if (coordinator->configuration.heightBehavior == MarkdownEditorConfiguration::HeightBehavior::fitsContent)
        return; // the page around the editor scrolls, not the editor
    const QRectF r = coordinator->layoutBridge()->boundingRect(range).translated(itemPosition + documentOriginInItem());
    if (r.height() <= 0)
        return;
    // A match already in full view stays where it is. Otherwise it lands a fifth of the way down,
    // leaving context above: with a viewport of 600 a match at 2000 asks for 1880.
    if (r.top() < scroll || r.bottom() > scroll + viewport)
        emit revealRequested(r.top() - 0.2 * viewport);
}

bool NativeTextView::undo()
{
    return coordinator && isEditable() && coordinator->undo();
}

bool NativeTextView::redo()
{
    return coordinator && isEditable() && coordinator->redo();
}

void NativeTextView::placeCaretAtTable(int row)
{
    const int anchor = overlays.anchorAt(row);
    const QTextDocument *doc = document();
    // Overlays are refreshed with a delay, so an anchor can point past the end of text that has
    // just been shortened.
    if (anchor < 0 || !doc || anchor > doc->characterCount() - 1)
        return;
    makeFirstResponder();
    setSelectedRange({anchor, 0});
}

} // namespace DazidozeRizova

namespace DazidozeRizova {

// Describes the fragment holding the position as plain values. The map is empty past the last
// character, because the closing paragraph separator belongs to no fragment.
QVariantMap NativeTextView::formatAt(int position) const
{
    const QTextDocument *doc = document();
    if (!doc || position < 0 || position >= doc->characterCount() - 1)
        return {};
    const QTextBlock block = doc->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= position && position < f.position() + f.length()) {
            const QTextCharFormat fmt = f.charFormat();
            // Hidden means a font size above 0 but below 1 point. Qt reports 0 when no point size
            // is set, and such text counts as visible.
            return {{QStringLiteral("pointSize"), fmt.fontPointSize()},
                    {QStringLiteral("bold"), fmt.fontWeight() >= QFont::Bold},
                    {QStringLiteral("italic"), fmt.fontItalic()},
                    {QStringLiteral("hidden"), fmt.fontPointSize() > 0 && fmt.fontPointSize() < 1},
                    {QStringLiteral("color"), fmt.foreground().color()},
                    {QStringLiteral("link"), fmt.anchorHref()},
                    {QStringLiteral("nodeLinkID"), fmt.property(TextFormats::nodeLinkID).toString()},
                    {QStringLiteral("checkbox"), fmt.hasProperty(TextFormats::taskCheckbox)},
                    {QStringLiteral("picture"), TextFormats::picture(fmt) != nullptr}};
        }
    }
    return {};
}

// An empty rectangle stands for a range the coordinator has no place for.
QRectF NativeTextView::rectFor(int location, int length) const
{
    if (!coordinator)
        return {};
    return coordinator->viewRect({location, length}).value_or(QRectF());
}

QVariantList NativeTextView::pictureRects() const
{
    QVariantList out;
    const QTextDocument *doc = document();
    if (!doc)
        return out;
    const QPointF origin = documentOriginInViewport();
    // The painter's rectangles are in document coordinates; the shift takes them to the viewport,
    // so the result is out of date after the next scroll.
    for (const QRectF &r : MarkdownDecorationPainter::pictureRects(*doc))
        out.append(r.translated(origin));
    return out;
}

} // namespace DazidozeRizova
