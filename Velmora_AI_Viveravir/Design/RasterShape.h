#pragma once

#include <QBrush>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QPainter;

// The brush a Qt Quick Shapes gradient (LinearGradient, RadialGradient or
// ConicalGradient of QtQuick.Shapes) paints with, in the coordinates it
// names; none for anything else. Read through the gradient's properties.
std::optional<QBrush> shapeGradientBrush(const QObject *gradient);

// Calls `changed` whenever a watched gradient, or one of its stops, changes.
class GradientWatch
{
public:
    GradientWatch(QObject *receiver, const char *slot);
    ~GradientWatch();
    GradientWatch(const GradientWatch &) = delete;
    GradientWatch &operator=(const GradientWatch &) = delete;

    QObject *gradient() const { return m_gradient; }
    // False when it was already the one watched.
    bool watch(QObject *gradient);

private:
    void disconnectAll();

    QObject *m_receiver;
    QMetaMethod m_slot;
    QPointer<QObject> m_gradient;
    QList<QMetaObject::Connection> m_connections;
};

// An item that draws its shape with the raster painter, antialiased, into one
// texture of its own size, drawn again only when the shape changes. Cheaper
// than the vector renderer with a multisampled layer: a quarter of a layer's
// pixels in memory, nothing redrawn while it stands still, and the same
// edges under every scene graph backend.
class RasterShape : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit RasterShape(QQuickItem *parent = nullptr);

protected:
    // Draws the shape in item coordinates; the painter is already scaled to
    // the texture's pixels. False when there is nothing to draw.
    virtual bool hasContent() const { return false; }
    virtual void paintShape(QPainter &painter) const;

    // The shape changed: draws it again before the next frame.
    Q_SLOT void redraw();

    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_dirty = true;
};
