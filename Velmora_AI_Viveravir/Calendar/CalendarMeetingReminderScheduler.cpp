#include "Calendar/CalendarMeetingReminderScheduler.h"

#include "Foundation/DelayScheduler.h"
#include "Platform/Services/UserNotificationCenter.h"
#include "Notifications/NotificationSettingsState.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>
#include <algorithm>

namespace {

// Minutes beyond what the settings offer would overflow the seconds; a
// year of lead is already more than any calendar shows.
qint64 leadSeconds(int minutes)
{
    constexpr qint64 maxMinutes = 366LL * 24 * 60;
    const qint64 m = std::clamp<qint64>(minutes, 0, maxMinutes);
    return m * 60;
}

} // namespace

CalendarMeetingReminderScheduler::CalendarMeetingReminderScheduler(Dependencies dependencies, QObject *parent)
    : MeetingReminderScheduler(parent), m_d(std::move(dependencies))
{
}

CalendarMeetingReminderScheduler::~CalendarMeetingReminderScheduler()
{
    cancelTimer();
}

void CalendarMeetingReminderScheduler::setBannerController(QObject *banner)
{
    m_banner = banner;
}

bool CalendarMeetingReminderScheduler::isEligible(const CalendarLink::CalendarEvent &event, const EventFacts &facts,
                                                  bool requiresLink)
{
    if (facts.cancelled)
        return false;
    if (!event.start.dateTime || !event.start.dateTime->isValid())
        return false;
    if (requiresLink && !(facts.meetingURL && facts.meetingURL->isValid() && !facts.meetingURL->isEmpty()))
        return false;
    return true;
}

std::optional<QDateTime> CalendarMeetingReminderScheduler::earliestDate(const QList<QDateTime> &instants)
{
    std::optional<QDateTime> best;
    for (const QDateTime &at : instants)
        if (!best || at < *best)
            best = at;
    return best;
}

void CalendarMeetingReminderScheduler::cancelTimer()
{
    if (m_timer)
        m_timer->cancel();
    m_timer.reset();
    m_armedFor.reset();
}

void CalendarMeetingReminderScheduler::reschedule(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now)
{
    cancelTimer();
    m_events = events;
    QSet<QString> present;
    for (const auto &e : events)
        present.insert(e.id);
    m_fired.intersect(present);

    if (!m_d.settings || !m_d.settings->meetingStartEnabled())
        return;
    const qint64 lead = leadSeconds(m_d.settings->meetingStartLeadMinutes());
    const bool requiresLink = m_d.settings->meetingStartRequiresLink();

    QList<QDateTime> instants;
    for (const auto &e : std::as_const(m_events)) {
        if (m_fired.contains(e.id) || !isEligible(e, m_d.facts ? m_d.facts(e) : EventFacts{}, requiresLink))
            continue;
        const QDateTime at = e.start.dateTime->addSecs(-lead);
        if (at > now)
            instants.append(at);
    }
    const auto next = earliestDate(instants);
    if (!next)
        return;
    m_armedFor = next;
    const auto delay = std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(*next)));
    // The fire runs in a later turn, after the timer's own callback is done
    // (a reschedule from there replaces the very timer that is running).
    QPointer<CalendarMeetingReminderScheduler> self(this);
    m_timer = m_d.timers.schedule(delay, [self] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self] {
            if (self)
                self->fire(self->m_d.clock ? self->m_d.clock() : QDateTime::currentDateTimeUtc());
        }, Qt::QueuedConnection);
    });
}

void CalendarMeetingReminderScheduler::fire(const QDateTime &now)
{
    if (m_d.settings && m_d.settings->meetingStartEnabled()) {
        const qint64 lead = leadSeconds(m_d.settings->meetingStartLeadMinutes());
        const bool requiresLink = m_d.settings->meetingStartRequiresLink();
        QList<Reminder> due;
        for (const auto &e : std::as_const(m_events)) {
            if (m_fired.contains(e.id))
                continue;
            const EventFacts facts = m_d.facts ? m_d.facts(e) : EventFacts{};
            if (!isEligible(e, facts, requiresLink))
                continue;
            const QDateTime start = *e.start.dateTime;
            if (start.addSecs(-lead) > now)
                continue;
            m_fired.insert(e.id);
            if (start.secsTo(now) > lateLimitSeconds)
                continue; // the machine slept through it: too late to remind
            const QDateTime end = e.end.dateTime && e.end.dateTime->isValid() ? *e.end.dateTime : start;
            const QString title = e.summary.isEmpty() ? tr("Untitled meeting") : e.summary;
            due.append({e.id, title, facts.meetingURL, start, end});
        }
        for (const Reminder &r : std::as_const(due))
            show(r);
    }
    reschedule(m_events, now);
}

void CalendarMeetingReminderScheduler::show(const Reminder &r)
{
    bool taken = false;
    if (m_banner) {
        taken = QMetaObject::invokeMethod(m_banner.data(), "showCalendarReminder", Qt::DirectConnection,
                                          Q_ARG(QString, r.eventId), Q_ARG(QString, r.title),
                                          Q_ARG(QUrl, r.hangoutLink.value_or(QUrl())), Q_ARG(QDateTime, r.start),
                                          Q_ARG(QDateTime, r.end));
    }
    if (!taken) {
        if (!m_d.notify)
            return;
        m_d.notify(r);
    }
    emit reminded(r);
}

QString reminderNotificationBody(const CalendarMeetingReminderScheduler::Reminder &r)
{
    const QLocale locale;
    const QString from = locale.toString(r.start.toLocalTime().time(), QLocale::ShortFormat);
    if (r.end <= r.start)
        return from;
    const QString to = locale.toString(r.end.toLocalTime().time(), QLocale::ShortFormat);
    return from + QStringLiteral(" \u2013 ") + to;
}

void postReminderNotification(UserNotificationCenter &center, const CalendarMeetingReminderScheduler::Reminder &r)
{
    NotificationRequest request;
    request.identifier = QStringLiteral("velmora.meeting-reminder.") + r.eventId;
    request.title = r.title;
    request.body = reminderNotificationBody(r);
    request.categoryIdentifier = QStringLiteral("MEETING_REMINDER");
    request.userInfo = {{QStringLiteral("calendarEventId"), r.eventId}};
    QPointer<UserNotificationCenter> target(&center);
    center.authorizationStatus([target, request](NotificationAuthorization status) {
        if (!target)
            return;
        if (status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional
            || status == NotificationAuthorization::ephemeral)
            target->add(request, [](bool) {});
    });
}
