#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

// Timers behind an interface, so timed views (toasts, the dot spinner) run
// in tests on a hand-driven clock instead of real time.
class DesignTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // (Re)starts the timer; a running one starts over.
    virtual void start(std::chrono::milliseconds interval, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
signals:
    void timeout();
};

class DesignTimerFactory
{
public:
    virtual ~DesignTimerFactory() = default;
    virtual std::unique_ptr<DesignTimer> makeTimer() = 0;
    // QTimer on the calling thread's event loop.
    static DesignTimerFactory &system();
};

// A clock that moves only when told to; its timers fire in due order.
class ManualClock : public DesignTimerFactory
{
public:
    std::unique_ptr<DesignTimer> makeTimer() override;
    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return m_now; }
    int activeTimers() const;

private:
    class Timer;
    friend class Timer;
    std::chrono::milliseconds m_now{0};
    std::vector<Timer *> m_timers;
};
