#pragma once

#include "RasterShape.h"

#include <QColor>

// A rectangle with continuous corners (or a capsule), filled with a colour or
// a gradient, with an optional border drawn inside its edge so it never grows
// the item. The border may be a gradient too. The gradients are Qt Quick
// Shapes' (LinearGradient, RadialGradient, ConicalGradient), in the item's
// coordinates.
class ContinuousRectangle : public RasterShape
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY capsuleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QObject *gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(QObject *borderGradient READ borderGradient WRITE setBorderGradient NOTIFY borderGradientChanged)

public:
    explicit ContinuousRectangle(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool capsule() const { return m_capsule; }
    void setCapsule(bool capsule);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QObject *gradient() const { return m_gradient.gradient(); }
    void setGradient(QObject *gradient);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QObject *borderGradient() const { return m_borderGradient.gradient(); }
    void setBorderGradient(QObject *gradient);

signals:
    void radiusChanged();
    void capsuleChanged();
    void colorChanged();
    void gradientChanged();
    void borderColorChanged();
    void borderWidthChanged();
    void borderGradientChanged();

protected:
    bool hasContent() const override;
    void paintShape(QPainter &painter) const override;

private:
    bool hasFill() const;
    bool hasBorder() const;

    qreal m_radius = 0;
    bool m_capsule = false;
    QColor m_color = Qt::transparent;
    GradientWatch m_gradient{this, "redraw()"};
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    GradientWatch m_borderGradient{this, "redraw()"};
};
