#pragma once

#include "MeetingDetection/MeetingReminderScheduler.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class DelayScheduler;
class NotificationSettingsState;
class ScheduledCall;
class UserNotificationCenter;

// Reminds the user of calendar meetings shortly before they start. One timer
// is armed for the nearest reminder; when it fires, every event that has come
// due is handed to the banner controller once. A banner controller that does
// not take calendar reminders (or none at all) leaves the reminder to the
// desktop's notifications, so the user hears of the meeting either way.
// A banner controller takes them through an invokable
//   showCalendarReminder(QString eventId, QString title, QUrl hangoutLink,
//                        QDateTime start, QDateTime end)
// with an empty address for a meeting without one.
class CalendarMeetingReminderScheduler final : public MeetingReminderScheduler
{
    Q_OBJECT

public:
    // What the scheduler needs to know of an event beyond the shared record.
    struct EventFacts
    {
        bool cancelled = false;
        std::optional<QUrl> meetingURL;
    };

    struct Reminder
    {
        QString eventId;
        QString title;
        std::optional<QUrl> hangoutLink;
        QDateTime start;
        QDateTime end;
        bool operator==(const Reminder &) const = default;
    };

    struct Dependencies
    {
        QPointer<NotificationSettingsState> settings;
        DelayScheduler &timers;
        std::function<EventFacts(const CalendarLink::CalendarEvent &)> facts;
        // The desktop notification for a reminder no banner took; may be empty.
        std::function<void(const Reminder &)> notify;
        // The instant a fired timer passes on; the system clock when empty.
        std::function<QDateTime()> clock;
    };

    // Reminders of events that started longer ago than this are dropped.
    static constexpr qint64 lateLimitSeconds = 120;

    explicit CalendarMeetingReminderScheduler(Dependencies dependencies, QObject *parent = nullptr);
    ~CalendarMeetingReminderScheduler() override;

    void setBannerController(QObject *banner) override;
    void reschedule(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now) override;
    void fire(const QDateTime &now);

    static bool isEligible(const CalendarLink::CalendarEvent &event, const EventFacts &facts, bool requiresLink);
    static std::optional<QDateTime> earliestDate(const QList<QDateTime> &instants);

    // The instant the armed timer is for; none when nothing is armed.
    std::optional<QDateTime> armedFor() const { return m_armedFor; }
    QSet<QString> firedEventIds() const { return m_fired; }

signals:
    // Every reminder shown, on the banner or as a notification.
    void reminded(const CalendarMeetingReminderScheduler::Reminder &reminder);

private:
    void cancelTimer();
    void show(const Reminder &reminder);

    Dependencies m_d;
    QPointer<QObject> m_banner;
    std::unique_ptr<ScheduledCall> m_timer;
    std::optional<QDateTime> m_armedFor;
    QList<CalendarLink::CalendarEvent> m_events;
    QSet<QString> m_fired;
};

// The desktop-notification text of a reminder: the title, and the meeting's
// start and end in the user's time.
QString reminderNotificationBody(const CalendarMeetingReminderScheduler::Reminder &reminder);

// Posts the reminder as a desktop notification when the desktop allows
// notifications (never asks); one notification per event, replaced if the
// same event is reminded again.
void postReminderNotification(UserNotificationCenter &center, const CalendarMeetingReminderScheduler::Reminder &reminder);
