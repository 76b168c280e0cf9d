/*
 * Keeps an open popup whole on the screen by growing the window that holds it and moving the
 * window's content back by the same amount. The popup's change signals lead to placePopup, which
 * measures the window as it was before growing, lets place() work out the geometry and applies the
 * difference. Once the popup is hidden, giveBack undoes this. Both subtract m_growth, so it has to
 * match the growth the window has at that moment.
 */
#include "BannerPopupRoom.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

BannerPopupRoom::Placement BannerPopupRoom::place(const QRect &window, const QRect &area, const QRectF &anchor,
                                                  const QSizeF &popupSize, qreal gap)
{
    const QRectF on = anchor.translated(window.topLeft());
    const QRectF room(area);
    const qreal w = popupSize.width();
    const qreal h = popupSize.height();

    // Hung from the anchor's leading edge; from its trailing edge when the
    // screen ends first; then pushed inside the screen.
    qreal x = on.left();
    // With the room ending at 1920, an anchor from 1800 to 1850 and a popup 200 wide, 2000 is too
    // far, so x becomes 1850 - 200 = 1650.
    if (x + w > room.right())
        x = on.right() - w;
    // The left limit is applied last, so a popup wider than the room starts at its left edge and
    // runs over on the right.
    x = std::max(room.left(), std::min(x, room.right() - w));

    qreal y = on.bottom() + gap;
    if (y + h > room.bottom()) {
        // With the room from 0 to 1000, an anchor from 920 to 950, a gap of 4 and a height of 200,
        // below would end at 1154, so the popup goes to 716. If it does not fit above either, it
        // is pushed up from the bottom edge and may cover the anchor.
        const qreal above = on.top() - gap - h;
        y = above >= room.top() ? above : std::max(room.top(), room.bottom() - h);
    }

    const QRectF popup(x, y, w, h);
    Placement placement;
    placement.window = window.united(popup.toAlignedRect());
    placement.popupPosition = popup.topLeft() - QPointF(placement.window.topLeft());
    return placement;
}

BannerPopupRoom::BannerPopupRoom(QObject *parent) : QObject(parent) {}

BannerPopupRoom::~BannerPopupRoom()
{
    // The window may outlive this object and would otherwise stay grown.
    giveBack();
}

void BannerPopupRoom::setPopup(QObject *popup)
{
    if (popup == m_popup)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // Done while the members still describe the old popup's window; its signals are already
    // disconnected, so they cannot start another placement.
    giveBack();
    m_popup = popup;
    if (m_popup)
        follow();
    emit popupChanged();
}

QQuickItem *BannerPopupRoom::anchor() const
{
    return m_anchor;
}

void BannerPopupRoom::setAnchor(QQuickItem *anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    emit anchorChanged();
}

void BannerPopupRoom::setGap(qreal gap)
{
    if (qFuzzyCompare(gap, m_gap))
        return;
    m_gap = gap;
    emit gapChanged();
}

void BannerPopupRoom::follow()
{
    // The popup types are Qt's private ones: followed through their
    // properties' change signals.
    const QMetaObject *meta = m_popup->metaObject();
    for (const char *name : {"visible", "implicitWidth", "implicitHeight"}) {
        const int index = meta->indexOfProperty(name);
        if (index < 0 || !meta->property(index).hasNotifySignal())
            continue;
        const QMetaMethod signal = meta->property(index).notifySignal();
        // A string-based connect expects what the SIGNAL macro makes: a code digit in front of the
        // signature. The slot takes no arguments, so it fits whatever the signal carries.
        const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
        m_connections << connect(m_popup, signature.constData(), this, SLOT(placePopup()));
    }
}

void BannerPopupRoom::open()
{
    if (!m_popup)
        return;
    m_popup->setProperty("margins", -1);
    QMetaObject::invokeMethod(m_popup, "open");
    // Harmless if the visibility signal has already placed the popup: with the same sizes the
    // growth is equal and the window is left alone.
    placePopup();
}

QQuickItem *BannerPopupRoom::windowRoot() const
{
    if (!m_anchor || !m_anchor->window())
        return nullptr;
    QQuickItem *content = m_anchor->window()->contentItem();
    QQuickItem *item = m_anchor;
    // Climbs to the ancestor directly below the window's content item. The result is null when the
    // anchor does not lie under that item.
    while (item && item->parentItem() != content)
        item = item->parentItem();
    return item;
}

void BannerPopupRoom::placePopup()
{
    // Setting the geometry and the popup's size below can raise the very signals that lead here;
    // the flag stops that recursion.
    if (m_placing || !m_popup || !m_anchor || !m_anchor->window())
        return;
    if (!m_popup->property("visible").toBool()) {
        giveBack();
        return;
    }
    QQuickWindow *window = m_anchor->window();
    QQuickItem *root = windowRoot();
    auto *parent = m_popup->property("parent").value<QQuickItem *>();
    if (!root || !parent || !window->screen())
        return;
    // The anchor has changed windows: the former one gets its size back, which also resets
    // m_growth before the new one is measured.
    if (m_window && m_window != window)
        giveBack();
    m_placing = true;

    // Measured against the window as it was before it grew.
    const QRect base = window->geometry().marginsRemoved(m_growth);
    const QRectF anchor = m_anchor->mapRectToScene(QRectF(0, 0, m_anchor->width(), m_anchor->height()))
                              .translated(-m_growth.left(), -m_growth.top());
    // Its whole size: a popup's height once cut to a smaller window
    // would stay cut.
    const QSizeF size(m_popup->property("implicitWidth").toReal(), m_popup->property("implicitHeight").toReal());
    // Only a floating window grows; a main window keeps its popups inside.
    const QRect screen = window->screen()->availableGeometry();
    const QRect area = window->type() == Qt::Tool ? screen : screen.intersected(base);
    const Placement placement = place(base, area, anchor, size, m_gap);

    // QRect's right() and bottom() lie one short of the true edge, but on both sides of each
    // subtraction, so the differences are exact.
    const QMargins growth(base.left() - placement.window.left(), base.top() - placement.window.top(),
                          placement.window.right() - base.right(), placement.window.bottom() - base.bottom());
    if (growth != m_growth) {
        // Only the change since the last placement: if the left growth goes from 30 to 50, the
        // content moves 20 further.
        const QPointF shift(growth.left() - m_growth.left(), growth.top() - m_growth.top());
        m_window = window;
        m_root = root;
        m_growth = growth;
        window->setGeometry(placement.window);
        // The content stays where it was on the screen.
        root->setPosition(root->position() + shift);
    }
    // Mapped after the content has moved, since the popup's parent may have moved with it.
    const QPointF local = parent->mapFromScene(placement.popupPosition);
    m_popup->setProperty("x", local.x());
    m_popup->setProperty("y", local.y());
    m_popup->setProperty("width", size.width());
    m_popup->setProperty("height", size.height());
    m_placing = false;
}

void BannerPopupRoom::giveBack()
{
    if (m_window && !m_growth.isNull()) {
        // Starts from the present geometry, so a window that was moved while the popup was open
        // keeps its new position.
        m_window->setGeometry(m_window->geometry().marginsRemoved(m_growth));
        if (m_root)
            m_root->setPosition(m_root->position() - QPointF(m_growth.left(), m_growth.top()));
    }
    m_window.clear();
    m_root.clear();
    m_growth = {};
}
