/*
 * Publishes a moment that is read from the injected clock. Changes to the interval or running
 * state both end in restart, which either stops the timer or reads at once and begins a fresh
 * period. Each timeout then reads again, and an unchanged moment sends no signal.
 */
#include "ExploreTranscript/TXTimeline.h"

#include "ExploreTranscript/TXPhases.h"

#include <algorithm>

TXTimeline::TXTimeline(QObject *parent)
    : TXTimeline(DesignTimerFactory::system(), [] { return QDateTime::currentDateTimeUtc(); }, parent)
{
}

TXTimeline::TXTimeline(DesignTimerFactory &timers, Clock clock, QObject *parent)
    : QObject(parent), m_timer(timers.makeTimer()), m_clock(std::move(clock))
{
    // Goes through m_clock because the parameter has been moved from; time is thus valid before
    // the first run.
    m_time = TXPhases::secondsSinceReference(m_clock());
    connect(m_timer.get(), &DesignTimer::timeout, this, &TXTimeline::read);
}

void TXTimeline::setInterval(int ms)
{
    // A zero or negative period would spin the main thread.
    ms = std::max(ms, 16);
    if (ms == m_interval)
        return;
    m_interval = ms;
    emit intervalChanged();
    restart();
}

void TXTimeline::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
    restart();
}

void TXTimeline::restart()
{
    if (!m_running) {
        m_timer->stop();
        return;
    }
    read();
    m_timer->start(std::chrono::milliseconds(m_interval), true);
}

void TXTimeline::read()
{
    const double now = TXPhases::secondsSinceReference(m_clock());
    if (now == m_time)
        return;
    m_time = now;
    emit timeChanged();
}
