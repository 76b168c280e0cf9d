/*
 * Keeps an event filter on the area's window only while it is needed, and turns a left press and
 * release into one report. The setters and the area's window changes all lead to update(), which
 * compares the window it wants with the one it holds and swaps the filter when they differ. The
 * filter notes on the press whether the click began outside, and on the release queues the report
 * and another update().
 */
#include "Dashboard/OutsideClickWatch.h"

#include <QMouseEvent>
#include <QQuickWindow>

OutsideClickWatch::OutsideClickWatch(QObject *parent) : QObject(parent) {}

OutsideClickWatch::~OutsideClickWatch()
{
    uninstall();
}

void OutsideClickWatch::setArea(QQuickItem *area)
{
    if (area == m_area)
        return;
    // This connection belongs to the old area. Left in place, a window change of an item no longer
    // watched would still run update().
    if (m_area)
        disconnect(m_windowChange);
    m_area = area;
    if (m_area)
        m_windowChange = connect(m_area, &QQuickItem::windowChanged, this, [this] { update(); });
    emit areaChanged();
    update();
}

void OutsideClickWatch::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

void OutsideClickWatch::update()
{
    // A click that began outside is followed to its release, even when the
    // press itself ended the editing.
    QQuickWindow *wanted = (m_active || m_pressedOutside) && m_area ? m_area->window() : nullptr;
    if (wanted == m_window)
        return;
    // Installing always drops the previous filter first.
    uninstall();
    if (!wanted)
        return;
    m_window = wanted;
    m_window->installEventFilter(this);
    emit installedChanged();
}

void OutsideClickWatch::uninstall()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    m_window = nullptr;
    // With the filter gone the matching release would not be seen, so a press left pending must
    // not carry over to the next window.
    m_pressedOutside = false;
    emit installedChanged();
}

bool OutsideClickWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_area)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // contains() tests points in the item's own coordinates, hence the mapping from the scene.
        // Only the press decides: a drag that starts inside and ends outside is not reported.
        if (press->button() == Qt::LeftButton)
            m_pressedOutside = !m_area->contains(m_area->mapFromScene(press->scenePosition()));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Reported once the whole click has reached what it landed on.
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton && m_pressedOutside) {
            m_pressedOutside = false;
            QMetaObject::invokeMethod(this, &OutsideClickWatch::clickedOutside, Qt::QueuedConnection);
            // Queued after the report, this drops a filter that was kept only for the release, and
            // does so outside the filter's own call.
            QMetaObject::invokeMethod(this, &OutsideClickWatch::update, Qt::QueuedConnection);
        }
    }
    return false;
}
