#include "AnimationStep.h"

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
        m_timer->start(interval, true);
    else
        m_timer->stop();
    emit runningChanged();
}
