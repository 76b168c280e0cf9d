/*
 * Holds the path text and its styling as properties and paints them through QPainter when the
 * RasterShape base calls paintShape. Each setter ignores an unchanged value, and otherwise stores
 * the new one, calls redraw and then emits its signal. The text is parsed anew at each paint, not
 * when it is set.
 */
#include "SVGShape.h"

#include "SVGPath.h"

#include <QPainter>
#include <QPen>

SVGShape::SVGShape(QQuickItem *parent)
    : RasterShape(parent)
{
}

void SVGShape::setPathData(const QString &pathData)
{
    if (m_pathData == pathData)
        return;
    m_pathData = pathData;
    redraw();
    emit pathDataChanged();
}

void SVGShape::setViewBox(const QSizeF &viewBox)
{
    if (m_viewBox == viewBox)
        return;
    m_viewBox = viewBox;
    redraw();
    emit viewBoxChanged();
}

void SVGShape::setFitMode(int fitMode)
{
    if (m_fitMode == fitMode)
        return;
    m_fitMode = fitMode;
    redraw();
    emit fitModeChanged();
}

void SVGShape::setBleed(qreal bleed)
{
    // Against a stored 0 qFuzzyCompare matches only an exact 0, so even a tiny first bleed counts
    // as a change.
    if (qFuzzyCompare(m_bleed, bleed))
        return;
    m_bleed = bleed;
    redraw();
    emit bleedChanged();
}

void SVGShape::setFillColor(const QColor &color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    redraw();
    emit fillColorChanged();
}

// Here watch, not a comparison in the setter, decides whether anything changed.
void SVGShape::setFillGradient(QObject *gradient)
{
    if (!m_fillGradient.watch(gradient))
        return;
    redraw();
    emit fillGradientChanged();
}

void SVGShape::setFillRule(int fillRule)
{
    if (m_fillRule == fillRule)
        return;
    m_fillRule = fillRule;
    redraw();
    emit fillRuleChanged();
}

void SVGShape::setStrokeColor(const QColor &color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    redraw();
    emit strokeColorChanged();
}

void SVGShape::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(m_strokeWidth, width))
        return;
    m_strokeWidth = width;
    redraw();
    emit strokeWidthChanged();
}

bool SVGShape::hasContent() const
{
    // A gradient under a clear fill colour does not count as a fill, in step with paintShape.
    return !m_pathData.isEmpty() && (hasFill() || hasStroke());
}

void SVGShape::paintShape(QPainter &painter) const
{
    const auto fit = m_fitMode == SVGPathQml::Fill      ? SVGPath::FitMode::fill
                     : m_fitMode == SVGPathQml::Stretch ? SVGPath::FitMode::stretch
                                                        : SVGPath::FitMode::fit;
    // A 24 wide item with bleed 2 gets a target from 2 to 22; with a 20 wide view box, a point at
    // -1 lands at 1, still inside the item.
    const QRectF target(m_bleed, m_bleed, width() - 2 * m_bleed, height() - 2 * m_bleed);
    QPainterPath path = SVGPath::path(m_pathData, m_viewBox, target, fit);
    // Must be set each time, since QPainterPath starts out odd-even; other values count as
    // winding.
    path.setFillRule(m_fillRule == Qt::OddEvenFill ? Qt::OddEvenFill : Qt::WindingFill);
    // As Qt Quick Shapes draws a path: a clear fill colour skips the fill,
    // gradient or not; strokes with bevelled joins and square caps.
    painter.setBrush(hasFill() ? shapeGradientBrush(m_fillGradient.gradient()).value_or(QBrush(m_fillColor)) : QBrush());
    // The path is already mapped, so the width is in item units and does not grow with the fit.
    // NoPen is needed because a default QPen draws a black line.
    painter.setPen(hasStroke() ? QPen(m_strokeColor, m_strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin) : QPen(Qt::NoPen));
    painter.drawPath(path);
}
