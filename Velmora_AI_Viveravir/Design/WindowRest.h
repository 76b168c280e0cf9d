#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QQuickWindow;

// A window that has drawn no run of frames for a while is at rest: what its
// renderer keeps for the frames to come (pipelines, cached images) is
// released, and one frame is drawn so that the graphics layer really deletes
// it, its engine's script garbage is collected, and a moment later,
// once the renderer has let go of it, the freed heap is handed back to the
// system. The next frame builds again what it needs. A frame with no other
// within `busyGap` of it (a clock ticking once a second, a caret blinking)
// neither wakes the window nor keeps it from resting: only a run of frames
// (an animation, a page coming in) does.
class WindowRest : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> releaseCaches;
        std::function<void()> returnHeap;
    };
    static constexpr std::chrono::milliseconds restAfter{5000};
    static constexpr std::chrono::milliseconds heapAfter{1000};
    static constexpr std::chrono::milliseconds busyGap{250};

    WindowRest(DesignTimerFactory &timers, Actions actions, QObject *parent = nullptr);

    // Watches a real window's frames; owned by the window.
    static WindowRest *watch(QQuickWindow *window);

    // Each frame starts the wait for rest again.
    void frameDrawn();

private:
    void elapsed();

    std::unique_ptr<DesignTimer> m_timer;
    // Runs for busyGap after each frame.
    std::unique_ptr<DesignTimer> m_sinceFrame;
    Actions m_actions;
    enum class Stage { resting, drawing, released } m_stage = Stage::resting;
};
