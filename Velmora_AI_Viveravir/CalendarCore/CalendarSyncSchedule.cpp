#include "CalendarCore/CalendarSyncSchedule.h"

#include <QGuiApplication>
#include <QPointer>

namespace UIComponents {

CalendarSyncSchedule::CalendarSyncSchedule(DelayScheduler &scheduler, std::chrono::seconds clockEvery, std::chrono::seconds syncEvery,
                                           bool observeActivation, Handlers handlers, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
    , m_clockEvery(clockEvery)
    , m_syncEvery(syncEvery)
    , m_handlers(std::move(handlers))
{
    startClock();
    startSyncTimer();
    if (observeActivation && qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                m_handlers.syncDue();
        });
}

CalendarSyncSchedule::~CalendarSyncSchedule()
{
    // A dropped handle does not stop its timer.
    if (m_clock)
        m_clock->cancel();
    if (m_syncTimer)
        m_syncTimer->cancel();
    if (m_pathMonitor)
        m_pathMonitor->cancel();
}

void CalendarSyncSchedule::startClock()
{
    m_clock = m_scheduler.schedule(m_clockEvery, [this] {
        m_handlers.clockTick();
        startClock();
    });
}

void CalendarSyncSchedule::startSyncTimer()
{
    m_syncTimer = m_scheduler.schedule(m_syncEvery, [this] {
        startSyncTimer();
        m_handlers.syncDue();
    });
}

void CalendarSyncSchedule::watchNetwork(std::unique_ptr<NetworkPathMonitor> monitor)
{
    m_pathMonitor = std::move(monitor);
    if (!m_pathMonitor)
        return;
    QPointer<CalendarSyncSchedule> self(this);
    m_pathMonitor->start([self](NetworkPathMonitor::Status status) {
        if (!self)
            return;
        QMetaObject::invokeMethod(self, [self, status] { if (self) self->m_handlers.networkChanged(status); }, Qt::QueuedConnection);
    });
}

void CalendarSyncSchedule::stopWatchingNetwork()
{
    if (!m_pathMonitor)
        return;
    m_pathMonitor->cancel();
    m_pathMonitor.reset();
}

} // namespace UIComponents
