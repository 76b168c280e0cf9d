#include "WindowRest.h"

#include "Foundation/ModelMemory.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

WindowRest::WindowRest(DesignTimerFactory &timers, Actions actions, QObject *parent)
    : QObject(parent), m_timer(timers.makeTimer()), m_sinceFrame(timers.makeTimer()), m_actions(std::move(actions))
{
    connect(m_timer.get(), &DesignTimer::timeout, this, &WindowRest::elapsed);
}

WindowRest *WindowRest::watch(QQuickWindow *window)
{
    QPointer<QQuickWindow> target(window);
    auto *rest = new WindowRest(DesignTimerFactory::system(),
                                {[target] {
                                     if (!target)
                                         return;
                                     target->releaseResources();
                                     // The renderer hands what it released
                                     // to the graphics layer, which deletes
                                     // it only when a frame begins: one
                                     // frame, drawn with what the window
                                     // shows now, lets go of the rest (the
                                     // pipelines of pages and layers gone).
                                     target->update();
                                     // The script heap's garbage too: what it
                                     // held is in the heap handed back next.
                                     if (QQmlEngine *engine = qmlEngine(target))
                                         engine->collectGarbage();
                                 },
                                 [] { returnFreedHeapMemory(); }},
                                window);
    // Emitted on the window's own thread for every frame it prepares.
    connect(window, &QQuickWindow::afterAnimating, rest, &WindowRest::frameDrawn);
    return rest;
}

void WindowRest::frameDrawn()
{
    const bool inRun = m_sinceFrame->isActive();
    m_sinceFrame->start(busyGap, false);
    if (!inRun)
        return;
    m_stage = Stage::drawing;
    m_timer->start(restAfter, false);
}

void WindowRest::elapsed()
{
    if (m_stage == Stage::drawing) {
        m_stage = Stage::released;
        if (m_actions.releaseCaches)
            m_actions.releaseCaches();
        m_timer->start(heapAfter, false);
    } else if (m_stage == Stage::released) {
        m_stage = Stage::resting;
        if (m_actions.returnHeap)
            m_actions.returnHeap();
    }
}
