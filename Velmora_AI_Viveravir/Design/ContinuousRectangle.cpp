/*
 * Paints a smooth-cornered rectangle or capsule as up to two filled paths, the body and then a
 * border ring on top. Each setter ignores an unchanged value, otherwise stores it, asks for a
 * redraw and then emits its signal. What is painted follows from hasFill() and hasBorder(), which
 * also decide whether the item has any content.
 */
#include "ContinuousRectangle.h"

#include "SVGPath.h"

#include <QPainter>

ContinuousRectangle::ContinuousRectangle(QQuickItem *parent)
    : RasterShape(parent)
{
}

void ContinuousRectangle::setRadius(qreal radius)
{
    // The comparison is relative to the values' size, so a radius of 0 matches only exactly 0.
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    redraw();
    emit radiusChanged();
}

void ContinuousRectangle::setCapsule(bool capsule)
{
    if (m_capsule == capsule)
        return;
    m_capsule = capsule;
    redraw();
    emit capsuleChanged();
}

void ContinuousRectangle::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    redraw();
    emit colorChanged();
}

void ContinuousRectangle::setGradient(QObject *gradient)
{
    // When watch() returns false there is neither a redraw nor a signal.
    if (!m_gradient.watch(gradient))
        return;
    redraw();
    emit gradientChanged();
}

void ContinuousRectangle::setBorderColor(const QColor &color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    redraw();
    emit borderColorChanged();
}

void ContinuousRectangle::setBorderWidth(qreal width)
{
    if (qFuzzyCompare(m_borderWidth, width))
        return;
    m_borderWidth = width;
    redraw();
    emit borderWidthChanged();
}

void ContinuousRectangle::setBorderGradient(QObject *gradient)
{
    if (!m_borderGradient.watch(gradient))
        return;
    redraw();
    emit borderGradientChanged();
}

// A gradient paints even where the colour is clear.
bool ContinuousRectangle::hasFill() const
{
    return m_gradient.gradient() || m_color.alpha() > 0;
}

bool ContinuousRectangle::hasBorder() const
{
    return m_borderWidth > 0 && (m_borderGradient.gradient() || m_borderColor.alpha() > 0);
}

bool ContinuousRectangle::hasContent() const
{
    return hasFill() || hasBorder();
}

void ContinuousRectangle::paintShape(QPainter &painter) const
{
    const QRectF outer(0, 0, width(), height());
    const QPainterPath outline = SVGPath::toPainterPath(SVGPath::continuousRect(outer, m_radius, m_capsule));
    // The border is a filled area, not a stroke: a pen would straddle the outline and spill
    // outside the item.
    painter.setPen(Qt::NoPen);
    if (hasFill()) {
        painter.setBrush(shapeGradientBrush(m_gradient.gradient()).value_or(QBrush(m_color)));
        painter.drawPath(outline);
    }
    if (hasBorder()) {
        const qreal inset = m_borderWidth;
        QPainterPath ring = outline;
        // The inner outline shrinks by the border width on each side, and its radius by the same
        // amount but not below 0: radius 12 with width 2 gives 10 inside, radius 1 gives 0.
        ring.addPath(SVGPath::toPainterPath(SVGPath::continuousRect(outer.adjusted(inset, inset, -inset, -inset),
                                                                   qMax<qreal>(0, m_radius - inset), m_capsule)));
        // Odd-even filling leaves the area inside both outlines empty, so only the band between
        // them is painted and the body stays visible.
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(shapeGradientBrush(m_borderGradient.gradient()).value_or(QBrush(m_borderColor)));
        painter.drawPath(ring);
    }
}
