/*
 * Keeps elapsed seconds and a label for a session, both computed from the start time and the last
 * clock reading. While running, each tick reads the clock, refreshes and schedules the next;
 * stopping cancels the pending call. Changing the start or pause state refreshes at once from the
 * last reading.
 */
#include "Dashboard/LiveRecordingClock.h"

#include "Dashboard/DashboardLabels.h"
#include "Foundation/DelayScheduler.h"

#include <chrono>

LiveRecordingClock::LiveRecordingClock(Clock clock, DelayScheduler &scheduler, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_scheduler(scheduler)
{
    m_now = m_clock();
    refresh();
}

LiveRecordingClock::~LiveRecordingClock()
{
    // A pending call outlives its handle unless cancelled.
    if (m_next)
        m_next->cancel();
}

void LiveRecordingClock::setSessionStartedAt(const QDateTime &startedAt)
{
    if (startedAt == m_startedAt)
        return;
    m_startedAt = startedAt;
    emit sessionStartedAtChanged();
    refresh();
}

void LiveRecordingClock::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    emit pausedChanged();
    refresh();
}

void LiveRecordingClock::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
    if (running) {
        // A fresh timeline from the moment the row shows.
        tick();
    } else if (m_next) {
        m_next->cancel();
        m_next.reset();
    }
}

int LiveRecordingClock::elapsedSeconds() const
{
    return m_elapsed;
}

void LiveRecordingClock::tick()
{
    m_now = m_clock();
    refresh();
    scheduleTick();
}

void LiveRecordingClock::scheduleTick()
{
    using namespace std::chrono_literals;
    // Each call is scheduled singly, so the handle must be kept for setRunning(false) or the
    // destructor to cancel it.
    m_next = m_scheduler.schedule(1s, [this] { tick(); });
}

void LiveRecordingClock::refresh()
{
    // Without a valid start the elapsed time is 0. A start later than the last reading also clamps
    // to 0, and 65,900 ms gives 65 because the division drops the fraction.
    const QDateTime start = m_startedAt.isValid() ? m_startedAt : m_now;
    const int elapsed = int(qMax<qint64>(0, start.msecsTo(m_now) / 1000));
    const QString text = DashboardLabels::liveClockText(m_startedAt, m_now, m_paused);
    if (elapsed != m_elapsed) {
        m_elapsed = elapsed;
        emit elapsedSecondsChanged();
    }
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
}
