#include "Dictation/NotchBarShape.h"

#include <algorithm>

QPainterPath NotchBarShape::path(const QRectF &rect) const
{
    const double c = std::max(cove, 0.0);
    const double h = std::max(barHeight - c, 0.0);
    const double r = std::min(h, bottomRadius);
    const double top = rect.top();
    const double mid = rect.center().x();
    const double right = mid + bodyWidth * 0.5;
    const double left = mid - bodyWidth * 0.5;
    const double outerRight = right + c;
    const double outerLeft = left - c;
    const double bottom = top + barHeight;

    QPainterPath p;
    if (closed) {
        p.moveTo(outerLeft, top);
        p.lineTo(outerRight, top);
    } else {
        p.moveTo(outerRight, top);
    }
    // Qt's arcs are counter-clockwise for positive sweeps in a y-up sense;
    // on screen (y down) a positive sweep turns anticlockwise.
    if (c > 0) // right shoulder: from the top edge down into the right side
        p.arcTo(QRectF(outerRight - c, top, 2 * c, 2 * c), 90, 90);
    p.lineTo(right, bottom - r);
    if (r > 0) {
        p.arcTo(QRectF(right - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 0, -90);
        p.lineTo(left + r, bottom);
        p.arcTo(QRectF(left, bottom - 2 * r, 2 * r, 2 * r), 270, -90);
    } else {
        p.lineTo(left, bottom);
    }
    p.lineTo(left, top + c);
    if (c > 0) // left shoulder
        p.arcTo(QRectF(outerLeft - c, top, 2 * c, 2 * c), 0, 90);
    if (closed)
        p.closeSubpath();
    return p;
}

NotchBarGeometry NotchBarGeometry::forState(bool collapsed, double notchWidth, double notchHeight)
{
    if (collapsed)
        return {notchWidth, notchHeight, 0, 10, 0, 0};
    return {notchWidth + 400, 47, 19, 16, 1, 1};
}
