/*
 * Works out which part of a floating window is really drawn and has a WindowShape look again
 * whenever that may have changed. The constructor gives the WindowShape a callback that ends in
 * drawnRegion, which joins the root's shown area with the rectangles of the visible popups.
 * Signals of the root, the popup layer and the popups all lead to refresh, which only passes the
 * request on to the WindowShape.
 */
#include "Design/FloatingViewShape.h"

#include <QMetaProperty>
#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Where Qt Quick Controls put a window's popups: a child of its content item.
QQuickItem *popupLayer(QQuickWindow &window)
{
    // None while the window is taken down.
    if (!window.contentItem())
        return nullptr;
    const QList<QQuickItem *> children = window.contentItem()->childItems();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

} // namespace

FloatingViewShape::FloatingViewShape(QQuickWindow &window, QQuickItem *root, std::unique_ptr<CompositorWatch> compositor,
                                     QObject *parent)
    : QObject(parent), m_window(&window), m_root(root)
{
    // Guarded pointers, captured by value: if the callback runs after the window is gone it gives
    // an empty region, and without the root it gives the popups alone.
    QPointer<QQuickWindow> target(&window);
    QPointer<QQuickItem> item(root);
    m_shape = std::make_unique<WindowShape>(
        window, [target, item] { return target ? drawnRegion(*target, item) : QRegion(); }, std::move(compositor));
    if (root) {
        const int index = root->metaObject()->indexOfProperty("shownArea");
        if (index >= 0 && root->metaObject()->property(index).hasNotifySignal()) {
            const QMetaMethod changed = root->metaObject()->property(index).notifySignal();
            // The signal is known only at run time, so both ends are meta-methods. refresh() is
            // found by its text and must stay a slot with this signature.
            connect(root, changed, this, metaObject()->method(metaObject()->indexOfSlot("refresh()")));
        }
        connect(root, &QQuickItem::xChanged, this, &FloatingViewShape::refresh);
        connect(root, &QQuickItem::yChanged, this, &FloatingViewShape::refresh);
    }
    // The popup layer comes with the first popup.
    connect(window.contentItem(), &QQuickItem::childrenChanged, this, &FloatingViewShape::followPopups);
    // Picks up a layer that already exists and makes the first refresh, so m_shape has to be set
    // by now.
    followPopups();
}

FloatingViewShape::~FloatingViewShape() = default;

QRectF FloatingViewShape::shownArea(QQuickItem *root)
{
    if (!root)
        return {};
    const QRectF area = root->property("shownArea").toRectF();
    return area.isEmpty() ? QRectF() : root->mapRectToScene(area);
}

QRegion FloatingViewShape::drawnRegion(QQuickWindow &window, QQuickItem *root)
{
    QRegion region;
    const QRectF area = shownArea(root);
    if (!area.isEmpty()) {
        // A quarter more than the drawn corner: the cut passes inside the
        // corner's smoothed edge, whose half-clear pixels would show dark.
        const qreal radius =
            std::min(root->property("shownRadius").toReal() * 1.25, std::min(area.width(), area.height()) / 2);
        // A 200 by 40 area with a shownRadius of 12 gives 15; a shownRadius of 30 gives 37.5, held
        // to 20, half the shorter side.
        if (radius > 0) {
            QPainterPath outline;
            outline.addRoundedRect(area, radius, radius);
            region = QRegion(outline.toFillPolygon().toPolygon());
        } else {
            region = QRegion(area.toAlignedRect());
        }
    }
    if (QQuickItem *layer = popupLayer(window)) {
        const QList<QQuickItem *> popups = layer->childItems();
        for (QQuickItem *popup : popups) {
            if (popup->isVisible())
                region += popup->mapRectToScene(popup->boundingRect()).toAlignedRect();
        }
    }
    return region;
}

void FloatingViewShape::followPopups()
{
    if (!m_window)
        return;
    if (QQuickItem *layer = popupLayer(*m_window)) {
        // This method runs again at every change of children, so without unique connections each
        // run would add another call per signal.
        connect(layer, &QQuickItem::childrenChanged, this, &FloatingViewShape::followPopups, Qt::UniqueConnection);
        const QList<QQuickItem *> popups = layer->childItems();
        for (QQuickItem *popup : popups) {
            for (auto signal : {&QQuickItem::visibleChanged, &QQuickItem::xChanged, &QQuickItem::yChanged,
                                &QQuickItem::widthChanged, &QQuickItem::heightChanged})
                connect(popup, signal, this, &FloatingViewShape::refresh, Qt::UniqueConnection);
        }
    }
    // Needed even when nothing was connected: a popup that left the layer changes the region too.
    refresh();
}

void FloatingViewShape::refresh()
{
    m_shape->refresh();
}
