/*
 * Turns pointer movements over a row and its card into one delayed show or hide. Both hover
 * handlers record the new state first and then replace the pending step, so the delay counts from
 * the latest movement.
 */
#include "Participants/HoverCardTimer.h"

#include "Foundation/DelayScheduler.h"

HoverCardTimer::HoverCardTimer(QObject *parent)
    : HoverCardTimer(DelayScheduler::qtTimers(), parent)
{
}

HoverCardTimer::HoverCardTimer(DelayScheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler)
{
}

// The pending steps capture this object, so they are cancelled before it goes.
HoverCardTimer::~HoverCardTimer()
{
    if (m_openTask)
        m_openTask->cancel();
    if (m_closeTask)
        m_closeTask->cancel();
}

void HoverCardTimer::rowHoverChanged(bool hovering)
{
    if (m_hoveringRow != hovering) {
        m_hoveringRow = hovering;
        emit hoverChanged();
    }
    if (hovering)
        scheduleOpen();
    else
        scheduleClose();
}

void HoverCardTimer::cardHoverChanged(bool hovering)
{
    if (m_hoveringCard != hovering) {
        m_hoveringCard = hovering;
        emit hoverChanged();
    }
    // Reaching the card only keeps it open by dropping the pending close; opening is left to the
    // row.
    if (hovering) {
        if (m_closeTask)
            m_closeTask->cancel();
        m_closeTask.reset();
    } else {
        scheduleClose();
    }
}

void HoverCardTimer::scheduleOpen()
{
    if (m_closeTask)
        m_closeTask->cancel();
    if (m_openTask)
        m_openTask->cancel();
    m_closeTask.reset();
    m_openTask = m_scheduler.schedule(std::chrono::milliseconds(openDelayMs), [this] { setShowCard(true); });
}

void HoverCardTimer::scheduleClose()
{
    if (m_openTask)
        m_openTask->cancel();
    if (m_closeTask)
        m_closeTask->cancel();
    m_openTask.reset();
    m_closeTask = m_scheduler.schedule(std::chrono::milliseconds(closeDelayMs), [this] { closeIfNotHovered(); });
}

// The flags are read when the delay ends. If the row reports the pointer's arrival before the card
// reports its leaving, a close is still scheduled, but it finds the row hovered and does nothing.
void HoverCardTimer::closeIfNotHovered()
{
    if (!m_hoveringRow && !m_hoveringCard)
        setShowCard(false);
}

void HoverCardTimer::setShowCard(bool show)
{
    if (m_showCard == show)
        return;
    m_showCard = show;
    emit showCardChanged();
}
