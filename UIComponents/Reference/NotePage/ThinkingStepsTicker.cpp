#include "NotePage/ThinkingStepsTicker.h"

#include <chrono>
#include <cmath>

ThinkingStepsTicker::ThinkingStepsTicker(QObject *parent) : ThinkingStepsTicker(DelayScheduler::qtTimers(), parent) {}

ThinkingStepsTicker::ThinkingStepsTicker(DelayScheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

ThinkingStepsTicker::~ThinkingStepsTicker() { cancelPending(); }

// A handle let go does not stop its call: cancel it first.
void ThinkingStepsTicker::cancelPending()
{
    if (m_pending)
        m_pending->cancel();
    m_pending.reset();
}

void ThinkingStepsTicker::setStepCount(int count)
{
    count = qMax(count, 0);
    if (m_stepCount == count)
        return;
    m_stepCount = count;
    emit stepCountChanged();
}

void ThinkingStepsTicker::setStepDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    if (m_stepDuration == seconds)
        return;
    m_stepDuration = seconds;
    emit stepDurationChanged();
}

void ThinkingStepsTicker::setActive(int active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void ThinkingStepsTicker::show(bool reduceMotion)
{
    const bool wasRunning = running();
    cancelPending();
    setActive(0);
    if (reduceMotion)
        setActive(qMax(m_stepCount - 1, 0));
    else
        scheduleNext();
    if (wasRunning != running())
        emit runningChanged();
}

void ThinkingStepsTicker::hide()
{
    if (!m_pending)
        return;
    cancelPending();
    emit runningChanged();
}

void ThinkingStepsTicker::scheduleNext()
{
    if (m_active >= m_stepCount - 1)
        return;
    // A 0 ms call runs on the next turn of the loop, never inside this one.
    const auto delay = std::chrono::milliseconds(qint64(std::llround(m_stepDuration * 1000)));
    m_pending = m_scheduler.schedule(delay, [this] {
        // The call that fired is over; scheduling the next replaces it.
        m_pending.reset();
        setActive(m_active + 1);
        scheduleNext();
        if (!m_pending)
            emit runningChanged();
    });
}
