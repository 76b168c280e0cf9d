#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

// One beat for a page's small looping animations (a spinner's frame, a
// waveform's ripple): each advances on the same step, so the window draws
// once per step rather than once for each of them, out of phase. A step
// every `intervalMs` (80 ms, the braille spinner's frame, unless set) while
// `running`; a page that redraws a large window on each step may space them
// wider, and what moves on it keeps its speed by the time a step stands for.
class AnimationStep : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int intervalMs READ intervalMs WRITE setIntervalMs NOTIFY intervalMsChanged)
public:
    static constexpr std::chrono::milliseconds interval{80};

    explicit AnimationStep(QObject *parent = nullptr);
    explicit AnimationStep(DesignTimerFactory &timers, QObject *parent = nullptr);

    bool running() const { return m_running; }
    void setRunning(bool running);
    // The time between two steps: at least 1 ms.
    std::chrono::milliseconds period() const { return m_period; }
    int intervalMs() const { return int(m_period.count()); }
    void setIntervalMs(int ms);

signals:
    void runningChanged();
    void intervalMsChanged();
    void stepped();

private:
    std::unique_ptr<DesignTimer> m_timer;
    bool m_running = false;
    std::chrono::milliseconds m_period = interval;
};
