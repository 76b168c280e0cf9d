/*
 * Declares a painted Qt Quick item that wraps a NotchBarShape and exposes its measures and colours
 * to QML. The shape's properties share shapeChanged and the colours and stroke width share
 * lookChanged, so changing one value re-evaluates the bindings of its whole group. Painting and
 * hit testing both build the path from the item's current size, so neither keeps an outline that
 * could go stale.
 */
#pragma once

#include "Dictation/NotchBarShape.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws the notch bar's outline, hung from this item's top edge and centred
// in it: filled (closed) or as the hairline along its sides and bottom
// (open). Also the bar's hit area: points count only inside the outline.
class NotchBarItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double bodyWidth READ bodyWidth WRITE setBodyWidth NOTIFY shapeChanged)
    Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY shapeChanged)
    Q_PROPERTY(double cove READ cove WRITE setCove NOTIFY shapeChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool closed READ closed WRITE setClosed NOTIFY shapeChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY lookChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY lookChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)

public:
    explicit NotchBarItem(QQuickItem *parent = nullptr);

    double bodyWidth() const { return m_shape.bodyWidth; }
    // Goes through setShapeValue, as the other numeric setters do, so that a change also repaints;
    // writing to m_shape directly would leave the old picture.
    void setBodyWidth(double value) { setShapeValue(m_shape.bodyWidth, value); }
    double barHeight() const { return m_shape.barHeight; }
    void setBarHeight(double value) { setShapeValue(m_shape.barHeight, value); }
    double cove() const { return m_shape.cove; }
    void setCove(double value) { setShapeValue(m_shape.cove, value); }
    double bottomRadius() const { return m_shape.bottomRadius; }
    void setBottomRadius(double value) { setShapeValue(m_shape.bottomRadius, value); }
    bool closed() const { return m_shape.closed; }
    void setClosed(bool closed);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor strokeColor() const { return m_stroke; }
    void setStrokeColor(const QColor &color);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);

    // The outline in this item's coordinates.
    QPainterPath path() const;
    // Qt Quick asks this for pointer hits, with the point in item coordinates; the default would
    // accept the whole bounding rectangle.
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter) override;

signals:
    void shapeChanged();
    void lookChanged();

private:
    void setShapeValue(double &field, double value);

    NotchBarShape m_shape;
    // Both colours start transparent, and paint() skips a colour with zero alpha, so nothing is
    // drawn until QML sets one.
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 1;
};
