/*
 * Runs the page's two actions against a calendar connection that may be absent or go away. A press
 * sets the in-flight flag, the connection's completion clears it, and the outcome is either an
 * error text or `continued`.
 */
#include "Onboarding/ConnectCalendarPageModel.h"

ConnectCalendarPageModel::ConnectCalendarPageModel(QObject *parent) : QObject(parent) {}

void ConnectCalendarPageModel::setCalendar(CalendarConnection *calendar)
{
    if (m_calendar == calendar)
        return;
    if (m_calendar)
        disconnect(m_calendar, nullptr, this, nullptr);
    m_calendar = calendar;
    if (m_calendar)
        connect(m_calendar, &CalendarConnection::isConnectingChanged, this, &ConnectCalendarPageModel::busyChanged);
    emit calendarChanged();
    emit busyChanged();
}

bool ConnectCalendarPageModel::busy() const
{
    // The connection stops reporting itself busy just before its completion runs; the page's own
    // flag covers that gap.
    return m_inFlight || (m_calendar && m_calendar->isConnecting());
}

void ConnectCalendarPageModel::connectCalendar()
{
    if (busy())
        return;
    if (!m_calendar) {
        emit continued();
        return;
    }
    setInFlight(true);
    setError(QString());
    // The page may be destroyed while the sign-in runs, so the completion checks a guarded pointer
    // first.
    QPointer<ConnectCalendarPageModel> self(this);
    m_calendar->connectAccount([self] {
        if (!self)
            return;
        self->setInFlight(false);
        const QString failure = self->m_calendar ? self->m_calendar->lastError() : QString();
        // A failure with an account already connected still moves on.
        if (!failure.isEmpty() && !(self->m_calendar && self->m_calendar->hasConnectedAccount())) {
            self->setError(failure);
            return;
        }
        emit self->continued();
    });
}

void ConnectCalendarPageModel::skip()
{
    if (busy())
        return;
    emit continued();
}

void ConnectCalendarPageModel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void ConnectCalendarPageModel::setInFlight(bool value)
{
    if (m_inFlight == value)
        return;
    // Listeners hear only a real change: while the connection itself reports busy, flipping the
    // flag changes nothing.
    const bool was = busy();
    m_inFlight = value;
    if (was != busy())
        emit busyChanged();
}
