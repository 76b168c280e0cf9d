#pragma once

#include "Platform/Desktop/WindowShape.h"

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <memory>

class QQuickItem;
class QQuickWindow;

// The shape of a floating view's window, kept by a WindowShape: the view's
// root item declares what it draws as `shownArea` (a rect in its own
// coordinates, with `shownRadius` for its corners when it has any), and the
// popups open in the window are drawn too. Follows the root as it moves in
// the window (a content slide) and popups as they open and close.
class FloatingViewShape : public QObject
{
    Q_OBJECT

public:
    // `compositor`: none, the desktop's.
    FloatingViewShape(QQuickWindow &window, QQuickItem *root, std::unique_ptr<CompositorWatch> compositor = {},
                      QObject *parent = nullptr);
    ~FloatingViewShape() override;

    // What the view draws, in the window's coordinates: its shown area,
    // rounded as it declares, and its open popups.
    static QRegion drawnRegion(QQuickWindow &window, QQuickItem *root);
    // The root's shown area in the window's coordinates; empty when it
    // declares none.
    static QRectF shownArea(QQuickItem *root);

    WindowShape &shape() { return *m_shape; }

private slots:
    void refresh();

private:
    void followPopups();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    std::unique_ptr<WindowShape> m_shape;
};
