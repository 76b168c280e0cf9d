#include "ScreenGeometry.h"

#include <cmath>

QRectF ScreenGeometry::toBottomLeft(const QRect &qtRect, const QRect &screen)
{
    const qreal bottom = screen.y() + screen.height();
    return QRectF(qtRect.x(), bottom - (qtRect.y() + qtRect.height()), qtRect.width(), qtRect.height());
}

QRect ScreenGeometry::fromBottomLeft(const QRectF &r, const QRect &screen)
{
    const qreal bottom = screen.y() + screen.height();
    return QRect(int(std::lround(r.x())), int(std::lround(bottom - (r.y() + r.height()))), int(std::lround(r.width())),
                 int(std::lround(r.height())));
}

QRectF ScreenGeometry::topRightPanel(const QRectF &v, qreal cardWidth, qreal cardHeight, qreal gap, qreal inset)
{
    return QRectF(v.x() + v.width() - cardWidth - gap - inset, v.y() + v.height() - cardHeight - gap - inset,
                  cardWidth + 2 * inset, cardHeight + 2 * inset);
}
