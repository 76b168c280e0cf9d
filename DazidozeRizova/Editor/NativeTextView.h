#pragma once

#include "EditorTextView.h"
#include "WideTableOverlayModel.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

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
    Q_PROPERTY(QPointF textItemPosition READ textItemPosition WRITE setTextItemPosition NOTIFY textItemPositionChanged)
    Q_PROPERTY(DazidozeRizova::WideTableOverlayModel *wideTables READ wideTables CONSTANT)
    Q_PROPERTY(int decorationRevision READ decorationRevision NOTIFY decorationRevisionChanged)
    Q_PROPERTY(qreal bottomOverscroll READ bottomOverscroll NOTIFY contentHeightChanged)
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
    QPointF textItemPosition() const { return itemPosition; }
    void setTextItemPosition(const QPointF &p);
    WideTableOverlayModel *wideTables() { return &overlays; }
    int decorationRevision() const { return revision; }
    qreal bottomOverscroll() const { return overscroll; }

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

    // The document origin inside the text item (its padding).
    QPointF documentOriginInItem() const;
    QFont baseFont;

    Q_INVOKABLE void copy();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();
    // A click on a wide table puts the caret at its start.
    Q_INVOKABLE void placeCaretAtTable(int row);
    // What the styling left at a position, for checks: font size, weight,
    // whether the character is a hidden marker, colour, node identifier.
    Q_INVOKABLE QVariantMap formatAt(int position) const;
    // The rectangle of a range in the visible area, empty when not laid out.
    Q_INVOKABLE QRectF rectFor(int location, int length) const;
    void removeAllWideTableOverlays() { overlays.removeAll(); }
    void refreshWideTableOverlays();

signals:
    void textItemChanged();
    void placeholderVisibleChanged();
    void contentHeightChanged();
    void viewportHeightChanged();
    void scrollYChanged();
    void textItemPositionChanged();
    void decorationRevisionChanged();
    void pasteRefused(const QString &message);

private slots:
    void selectionMovedSlot() { selectionMoved(); }
    void preeditChangedSlot() { preeditChanged(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectionMoved();
    void preeditChanged();
    bool toggleTaskCheckbox(const QPointF &documentPoint);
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
    QPointF itemPosition;
    int revision = 0;
    bool suppressReveal = false;
    bool pendingOverlayUpdate = false;
    TextRange lastReportedSelection{-1, 0};
    QPointF pressPoint;
    QPointF releasePoint;
    bool pressed = false;
};

} // namespace DazidozeRizova
