/*
 * Supplies timers of two kinds behind one interface. The system kind passes on the timeouts of a
 * QTimer, while the manual kind fires only inside ManualClock::advance(). Manual timers enter
 * themselves in their clock's list when made and leave it when destroyed, so the clock must
 * outlive them.
 */
#include "DesignTimer.h"

#include <algorithm>
#include <climits>

namespace {

class SystemTimer : public DesignTimer
{
public:
    SystemTimer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &DesignTimer::timeout);
    }
    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_timer.setSingleShot(!repeating);
        // QTimer counts in int milliseconds.
        m_timer.start(int(std::clamp<long long>(interval.count(), 0, INT_MAX)));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemFactory : public DesignTimerFactory
{
public:
    std::unique_ptr<DesignTimer> makeTimer() override { return std::make_unique<SystemTimer>(); }
};

} // namespace

DesignTimerFactory &DesignTimerFactory::system()
{
    static SystemFactory factory;
    return factory;
}

class ManualClock::Timer : public DesignTimer
{
public:
    explicit Timer(ManualClock *clock) : m_clock(clock) { clock->m_timers.push_back(this); }
    ~Timer() override
    {
        auto &v = m_clock->m_timers;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_interval = std::max(interval, std::chrono::milliseconds(0));
        m_repeating = repeating;
        // Due times are absolute on the clock. Even a zero interval does not fire here but in the
        // next advance().
        m_due = m_clock->m_now + m_interval;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    std::chrono::milliseconds m_interval{0};
    std::chrono::milliseconds m_due{0};
    bool m_repeating = false;
    bool m_active = false;

private:
    ManualClock *m_clock;
};

std::unique_ptr<DesignTimer> ManualClock::makeTimer()
{
    return std::make_unique<Timer>(this);
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const auto target = m_now + by;
    for (;;) {
        Timer *next = nullptr;
        // The list is searched anew for each firing, since a handler may start, stop, make or
        // destroy timers. Of timers due together, the one made first goes first.
        for (Timer *t : m_timers) {
            if (t->m_active && t->m_due <= target && (!next || t->m_due < next->m_due))
                next = t;
        }
        if (!next)
            break;
        // The clock and the timer's state are settled before the signal, so a handler sees the due
        // time as now() and its own start() or stop() is not overwritten. An 80 ms repeating timer
        // started at 0 and advanced by 200 fires at 80 and 160 and is next due at 240.
        m_now = next->m_due;
        // A repeating timer of zero interval fires once and stops; its due time would never move
        // past the target and the loop would not end.
        if (next->m_repeating && next->m_interval.count() > 0)
            next->m_due += next->m_interval;
        else
            next->m_active = false;
        emit next->timeout();
    }
    m_now = target;
}

int ManualClock::activeTimers() const
{
    return int(std::count_if(m_timers.begin(), m_timers.end(), [](Timer *t) { return t->m_active; }));
}
