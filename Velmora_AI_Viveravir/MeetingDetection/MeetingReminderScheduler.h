#pragma once

#include "NoteData/CalendarLink.h"

#include <QDateTime>
#include <QList>
#include <QObject>

// Turns calendar events into prompts that a meeting is about to start; the
// shell hands it the banner that shows them and the latest events.
class MeetingReminderScheduler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setBannerController(QObject *banner) = 0;
    virtual void reschedule(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now) = 0;
};

// No reminders yet.
class NullMeetingReminderScheduler final : public MeetingReminderScheduler
{
public:
    using MeetingReminderScheduler::MeetingReminderScheduler;
    void setBannerController(QObject *) override {}
    void reschedule(const QList<CalendarLink::CalendarEvent> &, const QDateTime &) override {}
};
