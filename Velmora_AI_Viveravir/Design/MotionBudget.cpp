/*
 * Starts a timer when the view becomes active and drops `running` when it fires or the view goes
 * inactive, with every change of state passing through setRunning.
 */
#include "MotionBudget.h"

MotionBudget::MotionBudget(QObject *parent) : MotionBudget(DesignTimerFactory::system(), parent) {}

MotionBudget::MotionBudget(DesignTimerFactory &timers, QObject *parent) : QObject(parent), m_timer(timers.makeTimer())
{
    connect(m_timer.get(), &DesignTimer::timeout, this, [this] { setRunning(false); });
}

void MotionBudget::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

void MotionBudget::setDuration(int milliseconds)
{
    if (m_duration == milliseconds)
        return;
    m_duration = milliseconds;
    emit durationChanged();
    // Once the time is used up, a new duration waits for the next activation instead of starting
    // the motion again.
    if (m_running)
        update();
}

void MotionBudget::update()
{
    m_timer->stop();
    if (!m_active || m_duration <= 0) {
        setRunning(false);
        return;
    }
    m_timer->start(std::chrono::milliseconds(m_duration), false);
    setRunning(true);
}

void MotionBudget::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}
