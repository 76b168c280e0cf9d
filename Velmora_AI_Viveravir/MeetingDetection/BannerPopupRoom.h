#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// A popup of a floating banner window, kept whole on the screen. Qt Quick
// draws a popup inside its own window, and a banner's window is hardly
// larger than its card: while the popup is open the window grows to hold
// it, and it shrinks back when the popup has closed. In any other window
// (a gallery showing the banner) the popup stays inside the window. The popup opens below
// its anchor, above it when the screen ends first, and shifts sideways to
// stay inside the screen. The popup is set not to be pushed into the window
// (its margins -1): its place is this object's.
class BannerPopupRoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A Qt Quick Controls popup (a Menu).
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY popupChanged)
    // The item the popup hangs from.
    Q_PROPERTY(QQuickItem *anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    // Between the anchor and the popup.
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY gapChanged)

public:
    struct Placement
    {
        QRect window;          // the window's frame while the popup is open (screen coordinates)
        QPointF popupPosition; // the popup's top left in that window
    };

    // Where a popup of `popupSize` goes for an anchor at `anchor` (in the
    // coordinates of a window at `window`) so that it stays inside `area`
    // (the screen's usable area for a floating window, else the window's
    // part of it), and the window that holds both it and the window's content.
    static Placement place(const QRect &window, const QRect &area, const QRectF &anchor, const QSizeF &popupSize,
                           qreal gap);

    explicit BannerPopupRoom(QObject *parent = nullptr);
    ~BannerPopupRoom() override;

    QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);
    QQuickItem *anchor() const;
    void setAnchor(QQuickItem *anchor);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);

    // Opens the popup at its place.
    Q_INVOKABLE void open();

signals:
    void popupChanged();
    void anchorChanged();
    void gapChanged();

private slots:
    // Its place for the popup's present size; the window back when it closed.
    void placePopup();

private:
    void follow();
    void giveBack();
    QQuickItem *windowRoot() const;

    QPointer<QObject> m_popup;
    QPointer<QQuickItem> m_anchor;
    qreal m_gap = 0;
    QList<QMetaObject::Connection> m_connections;
    // While the popup is open: the window it grew, by how much on each side,
    // and the window's content item shifted by the growth above and left.
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    QMargins m_growth;
    bool m_placing = false;
};
