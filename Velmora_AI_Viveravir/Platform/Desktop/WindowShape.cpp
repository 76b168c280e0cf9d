#include "WindowShape.h"

#include <QEvent>

WindowShape::WindowShape(QWindow &window, std::function<QRegion()> drawn, std::unique_ptr<CompositorWatch> compositor,
                         QObject *parent)
    : QObject(parent), m_window(&window), m_drawnNow(std::move(drawn)),
      m_compositor(compositor ? std::move(compositor) : CompositorWatch::forDesktop())
{
    connect(m_compositor.get(), &CompositorWatch::runningChanged, this, &WindowShape::refresh);
    // The pointer's area needs the window on the server, and the window
    // system sets its own as the window comes on screen: it is set again
    // once the window is shown.
    window.installEventFilter(this);
    refresh();
}

bool WindowShape::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(this, &WindowShape::refresh, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void WindowShape::refresh()
{
    if (!m_window)
        return;
    m_drawn = m_drawnNow ? m_drawnNow() : QRegion();
    m_cut = !m_compositor->isRunning();
    if (!m_cut) {
        m_window->setMask(QRegion());
    } else if (m_drawn.isEmpty()) {
        // An empty mask is none at all (the whole window): a single point
        // off the window's edge shows nothing instead.
        m_window->setMask(QRegion(-1, -1, 1, 1));
    } else {
        m_window->setMask(m_drawn);
    }
    CompositorWatch::sendWindowRequests();
    m_compositor->takeInputOnlyIn(*m_window, m_drawn);
    emit applied();
}
