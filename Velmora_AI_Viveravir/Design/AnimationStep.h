#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

// One beat for a page's small looping animations (a spinner's frame, a
// waveform's ripple): each advances on the same step, so the window draws
// once per step rather than once for each of them, out of phase. A step
// every 80 ms, the braille spinner's frame, while `running`.
class AnimationStep : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    static constexpr std::chrono::milliseconds interval{80};

    explicit AnimationStep(QObject *parent = nullptr);
    explicit AnimationStep(DesignTimerFactory &timers, QObject *parent = nullptr);

    bool running() const { return m_running; }
    void setRunning(bool running);

signals:
    void runningChanged();
    void stepped();

private:
    std::unique_ptr<DesignTimer> m_timer;
    bool m_running = false;
};
