#pragma once

#include <QRectF>

// Frames of floating windows are worked out with the origin at the bottom
// left of the primary screen and y growing upward; Qt places windows with the
// origin at its top left and y growing downward. These two convert.
namespace FloatingFrames {

inline QRectF toQt(const QRectF &bottomLeft, qreal primaryHeight)
{
    return {bottomLeft.x(), primaryHeight - bottomLeft.y() - bottomLeft.height(), bottomLeft.width(),
            bottomLeft.height()};
}

inline QRectF fromQt(const QRectF &topLeft, qreal primaryHeight)
{
    // The same reflection both ways.
    return toQt(topLeft, primaryHeight);
}

} // namespace FloatingFrames
