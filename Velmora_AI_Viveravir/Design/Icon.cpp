/*
 * Keeps the properties of an icon item and paints the icon through IconTable. A setter that
 * accepts a new value stores it, emits its signal and asks for a repaint; paint then renders the
 * symbol afresh at the screen's density.
 */
#include "Icon.h"
#include "Foundation/LogCategories.h"

#include "IconTable.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

Icon::Icon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
    setAntialiasing(true);
}

void Icon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    // An unknown name is still stored and announced; it only logs, and paint draws nothing for it.
    if (!m_name.isEmpty() && !IconTable::lookup(m_name))
        qCWarning(lcDesign, "[Icon] no icon for the symbol \"%s\"", qPrintable(m_name));
    emit nameChanged();
    update();
}

void Icon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void Icon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size) || !std::isfinite(size) || size < 0)
        return;
    m_size = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void Icon::setLineWidth(qreal width)
{
    if (qFuzzyCompare(width, m_lineWidth) || !std::isfinite(width) || width <= 0)
        return;
    m_lineWidth = width;
    emit lineWidthChanged();
    update();
}

bool Icon::known() const
{
    return IconTable::lookup(m_name).has_value();
}

void Icon::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up to whole device pixels: a side of 15 at a ratio of 1.25 is 18.75, so 19.
    const int px = std::max(1, int(std::ceil(side * dpr)));
    QImage image = IconTable::render(m_name, QSize(px, px), m_color, m_lineWidth);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(dpr);
    // Centres the square: a 40 by 16 item draws its icon from x 12.
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    painter->drawImage(QRectF(origin, QSizeF(side, side)), image);
}
