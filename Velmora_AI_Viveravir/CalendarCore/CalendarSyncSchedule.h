#pragma once

#include "CalendarCore/NetworkPathMonitor.h"
#include "Foundation/DelayScheduler.h"

#include <QObject>
#include <functional>
#include <memory>

namespace UIComponents {

// When the calendar looks again: the clock it shows ticks every half minute,
// a sync falls due every five minutes and whenever the application becomes
// active, and the network's coming and going is passed on. It says when;
// the store does the work. Main thread only.
class CalendarSyncSchedule : public QObject
{
public:
    struct Handlers
    {
        std::function<void()> clockTick;
        std::function<void()> syncDue;
        std::function<void(NetworkPathMonitor::Status)> networkChanged; // queued after the monitor's report
    };

    CalendarSyncSchedule(DelayScheduler &scheduler, std::chrono::seconds clockEvery, std::chrono::seconds syncEvery,
                         bool observeActivation, Handlers handlers, QObject *parent = nullptr);
    ~CalendarSyncSchedule() override;

    // Starts following the network through `monitor` (none: not followed).
    void watchNetwork(std::unique_ptr<NetworkPathMonitor> monitor);
    // With no account left there is nothing to reconnect.
    void stopWatchingNetwork();

private:
    void startClock();
    void startSyncTimer();

    DelayScheduler &m_scheduler;
    const std::chrono::seconds m_clockEvery;
    const std::chrono::seconds m_syncEvery;
    Handlers m_handlers;
    std::unique_ptr<ScheduledCall> m_clock;
    std::unique_ptr<ScheduledCall> m_syncTimer;
    std::unique_ptr<NetworkPathMonitor> m_pathMonitor;
};

} // namespace UIComponents
