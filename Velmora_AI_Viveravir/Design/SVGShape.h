#pragma once

#include "RasterShape.h"

#include <QColor>
#include <QSizeF>
#include <QString>

// SVG path data drawn from its view box into this item's rectangle, less
// `bleed` on every side: what of the path reaches beyond the view box still
// shows in that margin. Fill it (a colour or a Qt Quick Shapes gradient, in
// the item's coordinates), stroke it, or use it as the source of a MaskLayer.
// `fillRule` takes ShapePath's values, `fitMode` SVGPath's.
class SVGShape : public RasterShape
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pathData READ pathData WRITE setPathData NOTIFY pathDataChanged)
    Q_PROPERTY(QSizeF viewBox READ viewBox WRITE setViewBox NOTIFY viewBoxChanged)
    Q_PROPERTY(int fitMode READ fitMode WRITE setFitMode NOTIFY fitModeChanged)
    Q_PROPERTY(qreal bleed READ bleed WRITE setBleed NOTIFY bleedChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(QObject *fillGradient READ fillGradient WRITE setFillGradient NOTIFY fillGradientChanged)
    Q_PROPERTY(int fillRule READ fillRule WRITE setFillRule NOTIFY fillRuleChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY strokeColorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)

public:
    explicit SVGShape(QQuickItem *parent = nullptr);

    QString pathData() const { return m_pathData; }
    void setPathData(const QString &pathData);
    QSizeF viewBox() const { return m_viewBox; }
    void setViewBox(const QSizeF &viewBox);
    int fitMode() const { return m_fitMode; }
    void setFitMode(int fitMode);
    qreal bleed() const { return m_bleed; }
    void setBleed(qreal bleed);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    QObject *fillGradient() const { return m_fillGradient.gradient(); }
    void setFillGradient(QObject *gradient);
    int fillRule() const { return m_fillRule; }
    void setFillRule(int fillRule);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);

signals:
    void pathDataChanged();
    void viewBoxChanged();
    void fitModeChanged();
    void bleedChanged();
    void fillColorChanged();
    void fillGradientChanged();
    void fillRuleChanged();
    void strokeColorChanged();
    void strokeWidthChanged();

protected:
    bool hasContent() const override;
    void paintShape(QPainter &painter) const override;

private:
    bool hasFill() const { return m_fillColor.alpha() > 0; }
    bool hasStroke() const { return m_strokeWidth > 0 && m_strokeColor.alpha() > 0; }

    QString m_pathData;
    QSizeF m_viewBox{1, 1};
    int m_fitMode = 0;
    qreal m_bleed = 0;
    QColor m_fillColor = Qt::black;
    GradientWatch m_fillGradient{this, "redraw()"};
    int m_fillRule = Qt::WindingFill;
    QColor m_strokeColor = Qt::transparent;
    qreal m_strokeWidth = 0;
};
