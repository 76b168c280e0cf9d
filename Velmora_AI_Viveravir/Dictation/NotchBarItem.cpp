/*
 * Paints the notch bar's outline and answers hit tests from the same shape. Each setter ignores an
 * unchanged value, otherwise it stores it, schedules a repaint and emits its signal.
 */
#include "Dictation/NotchBarItem.h"

#include <QPainter>
#include <QPen>

NotchBarItem::NotchBarItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void NotchBarItem::setShapeValue(double &field, double value)
{
    // field refers to a member of m_shape, so one function serves the four numeric setters.
    if (field == value)
        return;
    field = value;
    update();
    emit shapeChanged();
}

void NotchBarItem::setClosed(bool closed)
{
    if (m_shape.closed == closed)
        return;
    m_shape.closed = closed;
    update();
    emit shapeChanged();
}

void NotchBarItem::setFillColor(const QColor &color)
{
    if (m_fill == color)
        return;
    m_fill = color;
    update();
    emit lookChanged();
}

void NotchBarItem::setStrokeColor(const QColor &color)
{
    if (m_stroke == color)
        return;
    m_stroke = color;
    update();
    emit lookChanged();
}

void NotchBarItem::setStrokeWidth(double width)
{
    if (m_strokeWidth == width)
        return;
    m_strokeWidth = width;
    update();
    emit lookChanged();
}

QPainterPath NotchBarItem::path() const
{
    return m_shape.path(QRectF(0, 0, width(), height()));
}

bool NotchBarItem::contains(const QPointF &point) const
{
    // Tests a closed copy, so an item that draws only the open hairline has the same hit area as a
    // filled one.
    NotchBarShape closedShape = m_shape;
    closedShape.closed = true;
    return closedShape.path(QRectF(0, 0, width(), height())).contains(point);
}

void NotchBarItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = path();
    // An open outline is left unfilled, because fillPath would close it implicitly and paint the
    // whole body.
    if (m_shape.closed && m_fill.alpha() > 0)
        painter->fillPath(outline, m_fill);
    if (m_stroke.alpha() > 0 && m_strokeWidth > 0) {
        QPen pen(m_stroke, m_strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter->strokePath(outline, pen);
    }
}
