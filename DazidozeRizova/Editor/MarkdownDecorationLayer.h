#pragma once

#include "NativeTextViewWrapper.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace DazidozeRizova {


// Draws the editor's decorations under the text for the visible part of the
// document: the item covers the viewport and follows the scroll position.
class MarkdownDecorationLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DazidozeRizova::NativeTextViewWrapper *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // The layer over the text: find matches on the text's own backgrounds.
    Q_PROPERTY(bool findOverlay MEMBER findOverlay NOTIFY editorChanged)
public:
    explicit MarkdownDecorationLayer(QQuickItem *parent = nullptr);
    NativeTextViewWrapper *editor() const { return wrapper; }
    void setEditor(NativeTextViewWrapper *editor);
    void paint(QPainter *painter) override;

signals:
    void editorChanged();

private:
    QPointer<NativeTextViewWrapper> wrapper;
    bool findOverlay = false;
};

} // namespace DazidozeRizova
