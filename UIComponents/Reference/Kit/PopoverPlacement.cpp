/*
 * Measures the free room below and above an anchor and returns the edge of the popover that
 * carries the arrow.
 */
#include "Kit/PopoverPlacement.h"

Qt::Edge PopoverPlacement::arrowEdge(double anchorTop, double anchorBottom, double height, double gap,
                                     double windowHeight, double margin)
{
    const double roomBelow = windowHeight - margin - (anchorBottom + gap);
    const double roomAbove = anchorTop - gap - margin;
    if (roomBelow >= height)
        return Qt::TopEdge;
    if (roomAbove >= height)
        return Qt::BottomEdge;
    // Equal room on both sides goes below.
    return roomAbove > roomBelow ? Qt::BottomEdge : Qt::TopEdge;
}
