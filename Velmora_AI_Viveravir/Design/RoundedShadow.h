#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The soft shadow of a rounded rectangle the size of the item: blurred on the
// processor into one small texture, drawn again only when it changes. It
// looks as ShadowLayer's blurred silhouette of such a rectangle does (the
// same gaussian, at the same reduced resolution for a soft shadow), without
// the effect chain's layers and shaders: those keep several pictures of the
// source and a set of compiled shaders each, which under a software
// rasteriser cost more memory than the window they sit in. Put it beside the
// shape, below it in z, with the shape's geometry; it draws beyond its own
// bounds by the blur's reach and the offset. With a spread it is a glow
// instead: the blur thickened toward the shape's edge the way the effects'
// glow does (spread 0.5 there unless set).
class RoundedShadow : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY offsetXChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY offsetYChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY spreadChanged)
    Q_PROPERTY(bool continuous READ continuous WRITE setContinuous NOTIFY continuousChanged)

public:
    explicit RoundedShadow(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal offset);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offset);
    qreal spread() const { return m_spread; }
    void setSpread(qreal spread);
    // Continuous corners, as ContinuousRectangle draws them, rather than
    // circular ones.
    bool continuous() const { return m_continuous; }
    void setContinuous(bool continuous);

    // The share of full resolution the shadow is drawn at: half for a soft
    // one (blur 8 or more), which has no detail to lose.
    static qreal detail(qreal blur);
    // The blurred silhouette (in its alpha, premultiplied `color`) of a
    // rectangle of `size` logical pixels with corners of `radius`, at
    // `scale` device pixels per logical one; `margin` receives how far, in
    // the picture's pixels, it reaches past the rectangle on each side.
    // `spread` above 0 thickens it into a glow; `continuous` gives the
    // rectangle continuous corners.
    static QImage shadowImage(const QSizeF &size, qreal radius, qreal blur, const QColor &color, qreal scale, int *margin,
                              qreal spread = 0, bool continuous = false);

signals:
    void radiusChanged();
    void colorChanged();
    void blurChanged();
    void offsetXChanged();
    void offsetYChanged();
    void spreadChanged();
    void continuousChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void redraw();

    qreal m_radius = 0;
    QColor m_color = QColor::fromRgbF(0, 0, 0, 0.28f);
    qreal m_blur = 10;
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_spread = 0;
    bool m_continuous = false;
    bool m_dirty = true;
    // Where the picture sits from the item's top left, and its size, in
    // logical pixels: kept to follow an offset without drawing again.
    QRectF m_pictureRect;
};
