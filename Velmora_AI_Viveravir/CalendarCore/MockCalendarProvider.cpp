#include "CalendarCore/MockCalendarProvider.h"

namespace UIComponents {

namespace {
const QString kZone = QStringLiteral("Europe/Berlin");

EventAttendee person(const QString &email, const QString &name, const QString &reply, bool self = false,
                     bool organizer = false, const QString &photo = {})
{
    EventAttendee a{email, name, reply, organizer, self, std::nullopt};
    if (!photo.isEmpty())
        a.photoURL = QUrl(photo);
    return a;
}
} // namespace

MockCalendarProvider::MockCalendarProvider(DelayScheduler &scheduler, std::function<QDateTime()> now, CalendarAccount account)
    : m_scheduler(scheduler), m_now(std::move(now)), m_account(std::move(account))
{
}

MockCalendarProvider::~MockCalendarProvider()
{
    for (auto &call : m_pending)
        call->cancel();
}

CalendarAccount MockCalendarProvider::sampleAccount()
{
    return {QStringLiteral("sam.rivers@example.com"), QStringLiteral("Sam Rivers"), std::nullopt};
}

QList<CalendarAccount> MockCalendarProvider::sampleAccounts()
{
    return {
        sampleAccount(),
        {QStringLiteral("sam@rivers-studio.example"), QStringLiteral("Rivers Studio"), std::nullopt},
        {QStringLiteral("sam.rivers.home@example.com"), std::nullopt, std::nullopt},
    };
}

QList<CalendarSource> MockCalendarProvider::sampleCalendars()
{
    return {
        {CalendarEvent::primaryCalendarId, sampleAccount().email, 0x7FB5D8, true},
        {QStringLiteral("holidays.north@example.com"), QStringLiteral("Holidays in Northland"), 0x16A34A, false},
        {QStringLiteral("holidays.south@example.com"), QStringLiteral("Holidays in Southland"), 0x16A34A, false},
    };
}

QList<CalendarEvent> MockCalendarProvider::sampleEvents(const QDateTime &now)
{
    struct Row { int day, sh, sm, eh, em; const char *topic; const char *title; int kind; };
    // kind: 0 focus block, 1 meet link, 2 zoom in location, 3 teams in location, 4 room
    static const Row rows[] = {
        {1, 8, 15, 9, 45, "focus", "Focus time", 0},       {1, 9, 15, 9, 45, "standup", "Team standup", 1},
        {1, 10, 0, 10, 30, "design", "Design review", 2},  {1, 11, 0, 11, 15, "break", "Coffee break", 0},
        {1, 11, 15, 11, 45, "sync", "Weekly sync", 1},     {1, 12, 0, 13, 0, "lunch", "Lunch", 0},
        {1, 12, 30, 13, 0, "vendor", "Vendor call", 3},    {1, 14, 0, 14, 45, "planning", "Sprint planning", 4},
        {1, 16, 30, 17, 0, "wrap", "Daily wrap-up", 1},    {2, 13, 45, 14, 45, "interview", "Candidate interview", 2},
        {2, 16, 30, 17, 0, "wrap", "Daily wrap-up", 1},    {3, 8, 15, 9, 45, "focus", "Focus time", 0},
        {3, 11, 0, 11, 15, "break", "Coffee break", 0},    {3, 12, 0, 13, 0, "lunch", "Lunch", 0},
        {3, 14, 0, 14, 30, "oneonone", "One-on-one", 1},   {3, 16, 30, 17, 0, "wrap", "Daily wrap-up", 1},
        {4, 10, 0, 11, 0, "roadmap", "Roadmap review", 4}, {4, 11, 0, 12, 0, "customer", "Customer call", 3},
        {4, 11, 0, 11, 15, "break", "Coffee break", 0},    {4, 12, 0, 13, 0, "lunch", "Lunch", 0},
        {5, 14, 0, 15, 0, "retro", "Retrospective", 2},
    };
    const EventAttendee self = person(sampleAccount().email, QStringLiteral("Sam Rivers"), QStringLiteral("accepted"), true);
    const QList<EventAttendee> cast = {
        person(QStringLiteral("ada.moss@example.com"), QStringLiteral("Ada Moss"), QStringLiteral("accepted"), false, true,
               QStringLiteral("https://images.example.com/ada.png")),
        person(QStringLiteral("lee.fern@example.com"), QStringLiteral("Lee Fern"), QStringLiteral("tentative"), false, false,
               QStringLiteral("https://images.example.com/lee.png")),
        person(QStringLiteral("kim.oak@example.com"), QStringLiteral("Kim Oak"), QStringLiteral("needsAction"), false, false,
               QStringLiteral("https://images.example.com/kim.png")),
    };
    const QDate today = now.date();
    QList<CalendarEvent> out;
    for (const Row &r : rows) {
        const QDate day = today.addDays(r.day);
        CalendarEvent e;
        e.id = QStringLiteral("evt_%1_d%2").arg(QLatin1String(r.topic)).arg(r.day);
        e.summary = QString::fromLatin1(r.title);
        e.start = {QDateTime(day, QTime(r.sh, r.sm)), std::nullopt, kZone};
        e.end = {QDateTime(day, QTime(r.eh, r.em)), std::nullopt, kZone};
        e.status = QStringLiteral("confirmed");
        e.calendarId = CalendarEvent::primaryCalendarId;
        if (r.kind == 0) {
            e.organizer = self;
            e.attendees = {self};
            e.colorId = QStringLiteral("focus");
        } else {
            e.organizer = cast[0];
            e.attendees = {cast[0], self, cast[1], cast[2]};
            if (r.kind == 1) e.hangoutLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
            if (r.kind == 2) e.location = QStringLiteral("https://example.zoom.us/j/123456789");
            if (r.kind == 3) e.location = QStringLiteral("https://teams.microsoft.com/l/meetup-join/sample");
            if (r.kind == 4) e.location = QStringLiteral("Room Juniper, 3rd floor");
        }
        out.append(e);
    }
    return out;
}

void MockCalendarProvider::later(std::chrono::milliseconds delay, std::function<void()> fn)
{
    m_pending.push_back(m_scheduler.schedule(delay, std::move(fn)));
}

void MockCalendarProvider::connect(Done<CalendarAccount> done)
{
    later(latency, [done = std::move(done), account = m_account] { done(account); });
}

void MockCalendarProvider::disconnect(std::function<void(DisconnectOutcome)> done)
{
    later(std::chrono::milliseconds(120), [done = std::move(done)] { done(DisconnectOutcome::revoked); });
}

void MockCalendarProvider::calendars(Done<QList<CalendarSource>> done)
{
    // Only the first sample account has the sample week; the others show
    // their own empty calendar.
    QList<CalendarSource> sources = sampleCalendars();
    if (m_account.email != sampleAccount().email)
        sources = {{CalendarEvent::primaryCalendarId, m_account.email, 0x7FB5D8, true}};
    later(std::chrono::milliseconds(120), [done = std::move(done), sources] { done(sources); });
}

void MockCalendarProvider::events(const QStringList &calendarIds, int maxResults, Done<QList<CalendarEvent>> done)
{
    const bool hasEvents = m_account.email == sampleAccount().email;
    later(latency, [this, calendarIds, maxResults, hasEvents, done = std::move(done)] {
        QList<CalendarEvent> kept;
        if (!hasEvents) {
            done(kept);
            return;
        }
        for (const auto &e : sampleEvents(m_now()))
            if (calendarIds.contains(e.calendarId) && kept.size() < maxResults)
                kept.append(e);
        done(kept);
    });
}

} // namespace UIComponents
