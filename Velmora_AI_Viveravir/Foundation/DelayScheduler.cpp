#include "DelayScheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// A timer still pending when the application ends goes with it: on the
// application's thread it is the application's child.
QObject *ownerForThisThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread() ? app : nullptr;
}

class TimerCall : public ScheduledCall
{
public:
    TimerCall(std::chrono::milliseconds delay, std::function<void()> fn)
        : m_timer(new QTimer(ownerForThisThread()))
    {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QTimer *timer = m_timer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, fn = std::move(fn)] {
            fn();
            timer->deleteLater();
        });
        timer->start(delay);
    }
    ~TimerCall() override = default; // a fired or pending timer outlives the handle unless cancelled

    void cancel() override
    {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    }

private:
    QPointer<QTimer> m_timer;
};

class QtTimers : public DelayScheduler
{
public:
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        return std::make_unique<TimerCall>(delay, std::move(fn));
    }
};

} // namespace

DelayScheduler &DelayScheduler::qtTimers()
{
    static QtTimers timers;
    return timers;
}
