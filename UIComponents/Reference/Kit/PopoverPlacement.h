#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which side of its anchor an arrowed popover opens on. It prefers below
// the anchor (the arrow on the card's top edge); it opens above when it
// does not fit below and does above; when it fits on neither side it takes
// the side with more room. Measured when the popover opens.
class PopoverPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Window coordinates: the anchor spans [anchorTop, anchorBottom], the
    // window is `windowHeight` tall; `height` is the whole popover with its
    // arrow, `gap` lies between it and the anchor, and `margin` is what it
    // keeps from the window's edges. Qt::TopEdge (below) or Qt::BottomEdge.
    Q_INVOKABLE static Qt::Edge arrowEdge(double anchorTop, double anchorBottom, double height, double gap,
                                          double windowHeight, double margin = 8);
};
