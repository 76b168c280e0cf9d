#pragma once

#include "EditorTextView.h"
#include "PastedImageStore.h"
#include "WideTableOverlayModel.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace DazidozeRizova {

class NativeTextViewCoordinator;


// The editor's text view: a Qt Quick text item (TextEdit) whose document
// the coordinator styles. It reports edits, selection moves and clicks to
// the coordinator, handles copy, paste and undo itself, measures the
// content and keeps the wide-table overlays in step.
class NativeTextView : public QObject, public EditorTextView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor wrapper makes its text view")
    Q_PROPERTY(QQuickItem *textItem READ textItem WRITE setTextItem NOTIFY textItemChanged)
    Q_PROPERTY(bool placeholderVisible READ placeholderVisible NOTIFY placeholderVisibleChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(qreal viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY viewportHeightChanged)
    Q_PROPERTY(qreal scrollY READ scrollY WRITE setScrollY NOTIFY scrollYChanged)
    // The band at the bottom of the viewport that a fade covers: the caret is
    // revealed above it, and the text can scroll that far past its end.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
    Q_PROPERTY(QPointF textItemPosition READ textItemPosition WRITE setTextItemPosition NOTIFY textItemPositionChanged)
    Q_PROPERTY(DazidozeRizova::WideTableOverlayModel *wideTables READ wideTables CONSTANT)
    Q_PROPERTY(int decorationRevision READ decorationRevision NOTIFY decorationRevisionChanged)
    Q_PROPERTY(qreal bottomOverscroll READ bottomOverscroll NOTIFY contentHeightChanged)
    Q_PROPERTY(QRectF caretRect READ caretRect NOTIFY caretChanged)
    Q_PROPERTY(bool caretShown READ caretShown NOTIFY caretChanged)
public:
    explicit NativeTextView(QObject *parent = nullptr);
    ~NativeTextView() override;

    void setCoordinator(NativeTextViewCoordinator *c) { coordinator = c; }

    QQuickItem *textItem() const { return item; }
    void setTextItem(QQuickItem *textItem);
    bool placeholderVisible() const { return showsPlaceholder; }
    qreal contentHeight() const { return measuredHeight; }
    qreal viewportHeight() const { return viewport; }
    void setViewportHeight(qreal h);
    qreal scrollY() const { return scroll; }
    void setScrollY(qreal y);
    qreal bottomInset() const { return inset; }
    void setBottomInset(qreal h);
    QPointF textItemPosition() const { return itemPosition; }
    void setTextItemPosition(const QPointF &p);
    WideTableOverlayModel *wideTables() { return &overlays; }
    int decorationRevision() const { return revision; }
    qreal bottomOverscroll() const { return overscroll; }
    // The caret as the settled layout places it, in the text item's
    // coordinates, and whether it is drawn at all (not with a selection,
    // not beside a block picture it cannot fit).
    QRectF caretRect() const { return caret; }
    bool caretShown() const { return caretIsShown; }
    // Brings the range into the visible area, by the reading column's
    // rules when one is set; the next call is skipped after
    // suppressAutoRevealOnce.
    void scrollRangeToVisible(TextRange range);
    // One tick of scrolling while a drag selection is held at the edge of
    // the visible area (a timer drives it during the press).
    void autoScrollDuringDrag();
    // Host hook: points (in the text item's coordinates) where the view
    // leaves the pointer's shape alone.
    std::function<bool(const QPointF &)> isCursorExcluded;
    // Where pasted pictures go; without one a picture is not pasted.
    std::shared_ptr<PastedImageStore> imageStore;

    // EditorTextView
    QTextDocument *document() const override;
    TextRange selectedRange() const override;
    void setSelectedRange(TextRange range) override;
    bool isEditable() const override;
    bool hasMarkedText() const override;
    QPointF documentOriginInViewport() const override;
    qreal textContainerWidth() const override;
    void scheduleWideTableOverlayUpdate() override;
    void contentHeightMayHaveChanged() override;
    void setPlaceholderHidden(bool hidden) override;
    void suppressAutoRevealOnce() override { suppressReveal = true; }
    void makeFirstResponder() override;
    std::optional<qreal> clickFraction(qint64 offset) const override;
    void scrollFindMatchIntoView(TextRange range) override;
    void findHighlightsChanged() override { bumpDecorations(); }

    // The document origin inside the text item (its padding).
    QPointF documentOriginInItem() const;
    QFont baseFont;

    Q_INVOKABLE void copy();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    // The clipboard's plain text as it stands: no conversion, no cleaning.
    Q_INVOKABLE void pasteAsPlainText();
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();
    // A click on a wide table puts the caret at its start.
    Q_INVOKABLE void placeCaretAtTable(int row);
    // What the styling left at a position, for checks: font size, weight,
    // whether the character is a hidden marker, colour, node identifier.
    Q_INVOKABLE QVariantMap formatAt(int position) const;
    // The rectangle of a range in the visible area, empty when not laid out.
    Q_INVOKABLE QRectF rectFor(int location, int length) const;
    // Where the pictures (tables, formulas, images) are drawn, in the
    // visible area's coordinates, in text order.
    Q_INVOKABLE QVariantList pictureRects() const;
    void removeAllWideTableOverlays() { overlays.removeAll(); }
    void refreshWideTableOverlays();

signals:
    void textItemChanged();
    void placeholderVisibleChanged();
    void contentHeightChanged();
    void viewportHeightChanged();
    void scrollYChanged();
    void bottomInsetChanged();
    void textItemPositionChanged();
    void decorationRevisionChanged();
    void pasteRefused(const QString &message);
    void caretChanged();
    // The scroll position the view wants (the host clamps it).
    void revealRequested(qreal y);

private slots:
    void selectionMovedSlot() { selectionMoved(); }
    void preeditChangedSlot() { preeditChanged(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionMoved();
    void preeditChanged();
    // The task box under a point: its run (the "[ ]" marker), state and text.
    struct TaskCheckboxHit {
        TextRange range;
        bool checked = false;
        QString text;
    };
    std::optional<TaskCheckboxHit> taskCheckboxAt(const QPointF &documentPoint) const;
    bool toggleTaskCheckbox(const QPointF &documentPoint);
    // A key the editor answers itself: the typing helpers' keys, Shift+Tab,
    // the formatting keys, undo and redo, copy and paste.
    bool handleKey(QKeyEvent *key);
    void insertOnOwnLine(const QString &text);
    void replaceSelectionForPaste(const QString &text);
    bool handleParagraphGapClick(const QPointF &documentPoint);
    bool isPointOverLink(const QPointF &documentPoint) const;
    void updateCursor(const QPointF &itemPoint);
    // The caret is placed once the layout has settled (next turn), so a
    // restyle that moves text under a standing caret moves the caret too.
    void scheduleCaretUpdate(bool reveal);
    void updateCaret();
    qint64 characterAt(const QPointF &documentPoint) const;
    void bumpDecorations();

    QPointer<QQuickItem> item;
    NativeTextViewCoordinator *coordinator = nullptr;
    WideTableOverlayModel overlays;
    bool showsPlaceholder = true;
    qreal measuredHeight = 0;
    qreal viewport = 0;
    qreal scroll = 0;
    qreal overscroll = 0;
    qreal inset = 0;
    QPointF itemPosition;
    int revision = 0;
    bool suppressReveal = false;
    bool pendingOverlayUpdate = false;
    TextRange lastReportedSelection{-1, 0};
    QPointF pressPoint;
    std::optional<QPointF> dragStartScenePoint;
    QPointF lastDragScenePoint;
    QTimer *dragTimer = nullptr;
    QRectF caret;
    bool caretIsShown = false;
    bool caretUpdatePending = false;
    bool revealPending = false;
    QPointF releasePoint;
    bool pressed = false;
};

} // namespace DazidozeRizova
