/*
 * Turns a timer from the given factory into stepped() signals; starting, stopping or changing the
 * interval acts on that one timer, and setting an unchanged value neither restarts it nor emits
 * anything.
 */
#include "AnimationStep.h"

#include <algorithm>

AnimationStep::AnimationStep(QObject *parent) : AnimationStep(DesignTimerFactory::system(), parent) {}

AnimationStep::AnimationStep(DesignTimerFactory &timers, QObject *parent) : QObject(parent), m_timer(timers.makeTimer())
{
    connect(m_timer.get(), &DesignTimer::timeout, this, &AnimationStep::stepped);
}

void AnimationStep::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    if (m_running)
        m_timer->start(m_period, true);
    else
        m_timer->stop();
    emit runningChanged();
}

void AnimationStep::setIntervalMs(int ms)
{
    // Clamping comes before the comparison, so going from 0 to -5 is 1 ms both times and changes
    // nothing.
    const std::chrono::milliseconds period{std::max(ms, 1)};
    if (period == m_period)
        return;
    m_period = period;
    // The next step comes a whole new period after the change.
    if (m_running)
        m_timer->start(m_period, true);
    emit intervalMsChanged();
}
