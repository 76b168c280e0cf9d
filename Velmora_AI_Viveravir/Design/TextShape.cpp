#include "TextShape.h"

#include <QPainter>
#include <QPainterPath>

TextShape::TextShape(QQuickItem *parent)
    : RasterShape(parent)
{
}

void TextShape::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    redraw();
    emit textChanged();
}

void TextShape::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    redraw();
    emit fontChanged();
}

void TextShape::setFillColor(const QColor &color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    redraw();
    emit fillColorChanged();
}

void TextShape::setFillGradient(QObject *gradient)
{
    if (!m_fillGradient.watch(gradient))
        return;
    redraw();
    emit fillGradientChanged();
}

bool TextShape::hasContent() const
{
    return !m_text.isEmpty() && (m_fillGradient.gradient() || m_fillColor.alpha() > 0);
}

void TextShape::paintShape(QPainter &painter) const
{
    QPainterPath path;
    path.addText(0, 0, m_font, m_text);
    // The text is placed by the top of its glyphs, not by its baseline.
    path.translate(0, -path.boundingRect().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(shapeGradientBrush(m_fillGradient.gradient()).value_or(QBrush(m_fillColor)));
    painter.drawPath(path);
}
