#pragma once

#include <QRect>
#include <QRectF>

// Window frames are worked out with the origin at the bottom left of the
// screen (y grows upwards); Qt places windows from the top left. These two
// convert between them, given the whole screen's rectangle in Qt's terms.
namespace ScreenGeometry {
QRectF toBottomLeft(const QRect &qtRect, const QRect &screen);
QRect fromBottomLeft(const QRectF &bottomLeftRect, const QRect &screen);

// A floating card's panel at the top right of the visible frame: the card
// sits `gap` from the top and right edges and the panel reaches `inset`
// beyond it on every side (for its shadow). In bottom-left coordinates.
QRectF topRightPanel(const QRectF &visibleFrame, qreal cardWidth, qreal cardHeight, qreal gap, qreal inset);
}
