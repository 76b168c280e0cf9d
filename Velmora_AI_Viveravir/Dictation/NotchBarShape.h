#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

// The outline of the dictation bar that grows out of a notch: hung from the
// top edge of its rect, centred, with concave shoulders of radius `cove` and
// rounded bottom corners. Coordinates grow downwards. Closed: with the top
// edge (fill, clip, hit area); open: without it (the hairline never runs
// along the screen edge).
struct NotchBarShape
{
    double bodyWidth = 0;
    double barHeight = 0;
    double cove = 0;
    double bottomRadius = 0;
    bool closed = true;

    QPainterPath path(const QRectF &rect) const;
};

// The bar's geometry for a state of the pill.
struct NotchBarGeometry
{
    double bodyWidth = 0;
    double barHeight = 0;
    double cove = 0;
    double bottomRadius = 0;
    double contentOpacity = 0;
    double chromeOpacity = 0;

    friend bool operator==(const NotchBarGeometry &, const NotchBarGeometry &) = default;

    // Collapsed over the notch while idle without the resting pill; widened
    // by 400 and dropped to 47 points otherwise.
    static NotchBarGeometry forState(bool collapsed, double notchWidth, double notchHeight);
};
