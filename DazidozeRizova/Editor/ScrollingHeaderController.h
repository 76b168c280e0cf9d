#pragma once

#include <QObject>

#include <algorithm>
#include <cmath>
#include <QtQml/qqmlregistration.h>

namespace DazidozeRizova {

// The collapsing header above the text: expanded it takes its natural
// height, collapsed the height the host gives; the change animates, and the
// last request wins.
class ScrollingHeaderController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
    Q_PROPERTY(qreal collapsedHeight READ collapsedHeight WRITE setCollapsedHeight NOTIFY changed)
    Q_PROPERTY(qreal naturalHeight READ naturalHeight WRITE setNaturalHeight NOTIFY changed)
    Q_PROPERTY(qreal targetHeight READ targetHeight NOTIFY changed)
    // Whether a change of target animates: not while the header is first shown.
    Q_PROPERTY(bool animates READ animates NOTIFY animatesChanged)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT)
public:
    using QObject::QObject;
    bool expanded() const { return isExpanded; }
    void setExpanded(bool v)
    {
        if (v == isExpanded)
            return;
        isExpanded = v;
        settle();
    }
    qreal collapsedHeight() const { return collapsed; }
    void setCollapsedHeight(qreal v)
    {
        v = std::max<qreal>(v, 0); // a negative collapsed height counts as none
        if (std::abs(v - collapsed) <= 0.5)
            return;
        collapsed = v;
        settle();
    }
    qreal naturalHeight() const { return natural; }
    void setNaturalHeight(qreal v)
    {
        if (std::abs(v - natural) <= 0.01)
            return;
        natural = v;
        settle();
    }
    qreal targetHeight() const { return isExpanded ? std::max(collapsed, natural) : collapsed; }
    bool animates() const { return shown; }
    int animationDuration() const { return 320; }
    // A header put in place or taken away takes its height at once; only
    // later changes animate.
    Q_INVOKABLE void headerReplaced()
    {
        if (shown) {
            shown = false;
            emit animatesChanged();
        }
    }
    Q_INVOKABLE void markShown()
    {
        if (!shown) {
            shown = true;
            emit animatesChanged();
        }
    }

signals:
    void changed();
    void animatesChanged();

private:
    void settle() { emit changed(); }
    bool isExpanded = true;
    bool shown = false;
    qreal collapsed = 0;
    qreal natural = 0;
};

} // namespace DazidozeRizova
