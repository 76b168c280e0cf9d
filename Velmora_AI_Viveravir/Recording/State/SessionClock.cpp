/*
 * Keeps the session's start as one atomic number, so another thread can work out the elapsed time
 * without a lock.
 */
#include "Recording/State/SessionClock.h"

#include "Recording/State/RecordingServices.h"

void SessionClock::setStart(const std::optional<QDateTime> &start)
{
    // An invalid date counts as no session.
    m_startMs.store(start && start->isValid() ? start->toMSecsSinceEpoch() : noStart, std::memory_order_release);
}

int SessionClock::elapsedMs() const
{
    const qint64 start = m_startMs.load(std::memory_order_acquire);
    // Pauses are not subtracted.
    return start == noStart ? 0 : int(m_clock.now().toMSecsSinceEpoch() - start);
}
