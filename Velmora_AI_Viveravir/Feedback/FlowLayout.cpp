#include "FlowLayout.h"

#include <algorithm>
#include <limits>

FlowPlacement flowLayout(const QList<QSizeF> &sizes, qreal width, qreal spacing)
{
    const qreal limit = width > 0 ? width : std::numeric_limits<qreal>::infinity();
    FlowPlacement out;
    qreal lineWidth = 0, lineHeight = 0, widest = 0, finishedHeight = 0;
    for (const QSizeF &s : sizes) {
        if (lineWidth > 0 && lineWidth + spacing + s.width() > limit) {
            widest = std::max(widest, lineWidth);
            finishedHeight += lineHeight + spacing;
            lineWidth = 0;
            lineHeight = 0;
        }
        const qreal x = lineWidth > 0 ? lineWidth + spacing : 0;
        out.positions << QPointF(x, finishedHeight);
        lineWidth = x + s.width();
        lineHeight = std::max(lineHeight, s.height());
    }
    out.size = QSizeF(std::min(limit, std::max(widest, lineWidth)), finishedHeight + lineHeight);
    return out;
}

FlowLayoutItem::FlowLayoutItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FlowLayoutItem::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void FlowLayoutItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange) {
        QQuickItem *child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayoutItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayoutItem::updatePolish()
{
    QList<QQuickItem *> placed;
    QList<QSizeF> sizes;
    for (QQuickItem *child : childItems()) {
        // A Repeater is a child too, with no size of its own: it takes no place.
        if (!child->isVisible() || (child->implicitWidth() <= 0 && child->implicitHeight() <= 0))
            continue;
        placed << child;
        sizes << QSizeF(child->implicitWidth(), child->implicitHeight());
    }
    const FlowPlacement p = flowLayout(sizes, width(), m_spacing);
    for (int i = 0; i < placed.size(); ++i) {
        placed[i]->setPosition(p.positions[i]);
        placed[i]->setSize(sizes[i]);
    }
    setImplicitSize(p.size.width(), p.size.height());
}
