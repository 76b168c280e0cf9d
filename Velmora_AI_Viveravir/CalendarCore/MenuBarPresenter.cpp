#include "CalendarCore/MenuBarPresenter.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace UIComponents::MenuBarPresenter {

namespace {
struct Span
{
    CalendarEvent event;
    QDateTime start, end;
};

QStringList graphemes(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype to = finder.position();
        out.append(text.mid(from, to - from));
        from = to;
    }
    return out;
}

void byStart(QList<Span> &spans)
{
    std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
}
} // namespace

QString eventTitle(const CalendarEvent &event, std::optional<int> maxLength)
{
    QString title = event.summary.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Untitled event");
    if (!maxLength)
        return title;
    const QStringList chars = graphemes(title);
    if (chars.size() <= *maxLength)
        return title;
    return chars.mid(0, std::max(1, *maxLength - 1)).join(QString()) + QChar(0x2026);
}

QString relativeTime(double seconds)
{
    const qint64 minutes = qint64(std::ceil(std::max(seconds, 0.0) / 60.0));
    const qint64 m = std::max<qint64>(minutes, 1);
    if (minutes <= 59)
        return QStringLiteral("in %1m").arg(m);
    const qint64 hours = minutes / 60, rest = minutes % 60;
    return rest ? QStringLiteral("in %1h %2m").arg(hours).arg(rest) : QStringLiteral("in %1h").arg(hours);
}


MenuBarViewState makeViewState(const QList<CalendarEvent> &events, const QDateTime &now, const QTimeZone &zone,
                               const QLocale &locale)
{
    const QDate today = now.toTimeZone(zone).date();
    const QDateTime todayStart = today.startOfDay(zone);
    const QDateTime tomorrowStart = today.addDays(1).startOfDay(zone);
    const QDateTime dayAfterStart = today.addDays(2).startOfDay(zone);
    const QString clock = locale.timeFormat(QLocale::ShortFormat);
    auto clockText = [&](const QDateTime &t) { return locale.toString(t.toTimeZone(zone).time(), clock); };

    QList<Span> timed, allDay;
    for (const auto &e : events) {
        if (e.isCancelled())
            continue;
        if (e.start.dateTime && e.end.dateTime && *e.start.dateTime < *e.end.dateTime)
            timed.append({e, *e.start.dateTime, *e.end.dateTime});
        else if (e.isAllDay() && e.end.date) {
            const QDateTime s = e.start.date->toTimeZone(zone).date().startOfDay(zone);
            const QDateTime x = e.end.date->toTimeZone(zone).date().startOfDay(zone);
            if (s < x)
                allDay.append({e, s, x});
        }
    }

    QList<Span> active, todays, tomorrows, todayAll, tomorrowAll;
    std::optional<Span> next;
    for (const auto &s : timed) {
        if (s.start <= now && now < s.end)
            active.append(s);
        if (s.start > now && (!next || s.start < next->start || (s.start == next->start && s.end < next->end)))
            next = s;
        if (s.start > now && s.start >= todayStart && s.start < tomorrowStart)
            todays.append(s);
        if (s.start >= tomorrowStart && s.start < dayAfterStart)
            tomorrows.append(s);
    }
    std::stable_sort(active.begin(), active.end(), [](const Span &a, const Span &b) {
        return a.end != b.end ? a.end < b.end : a.start < b.start;
    });
    byStart(todays);
    byStart(tomorrows);
    for (const auto &s : allDay) {
        if (s.start <= todayStart && todayStart < s.end)
            todayAll.append(s);
        if (s.start <= tomorrowStart && tomorrowStart < s.end)
            tomorrowAll.append(s);
    }
    byStart(todayAll);
    byStart(tomorrowAll);

    const QString dot = QStringLiteral(" \u00B7 ");
    MenuBarViewState state;
    if (!active.isEmpty() || next) {
        const Span focus = active.isEmpty() ? *next : active.first();
        const QString rel = active.isEmpty() ? relativeTime(now.msecsTo(focus.start) / 1000.0)
                                             : QStringLiteral("Ends ") + relativeTime(now.msecsTo(focus.end) / 1000.0);
        state.statusTitle = eventTitle(focus.event, std::nullopt) + dot + rel;
        state.displayTitle = eventTitle(focus.event, 30) + dot + rel;
    }
    auto row = [&](const Span &s, MenuBarEventKind kind) {
        MenuBarEventRow r;
        r.eventId = s.event.id;
        r.title = eventTitle(s.event, 50);
        r.hangoutLink = s.event.hangoutLink;
        r.provider = meetingProviderOf(s.event);
        r.kind = kind;
        if (kind == MenuBarEventKind::allDay) {
            r.timeRangeText = QStringLiteral("All day");
        } else {
            r.timeRangeText = clockText(s.start) + QStringLiteral(" \u2013 ") + clockText(s.end);
            r.relativeText = s.start <= now ? QStringLiteral("Ends ") + relativeTime(now.msecsTo(s.end) / 1000.0)
                                            : relativeTime(now.msecsTo(s.start) / 1000.0);
        }
        return r;
    };
    for (const auto &s : active) state.activeEvents.append(row(s, MenuBarEventKind::timed));
    for (const auto &s : todays) state.today.append(row(s, MenuBarEventKind::timed));
    for (const auto &s : todayAll) state.today.append(row(s, MenuBarEventKind::allDay));
    for (const auto &s : tomorrows) state.tomorrow.append(row(s, MenuBarEventKind::timed));
    for (const auto &s : tomorrowAll) state.tomorrow.append(row(s, MenuBarEventKind::allDay));
    state.hasAnyEvents = !state.activeEvents.isEmpty() || !state.today.isEmpty() || !state.tomorrow.isEmpty();
    return state;
}

MenuBarEventAction action(const QString &eventId, const QList<CalendarEvent> &events, const QDateTime &now)
{
    auto it = std::find_if(events.begin(), events.end(), [&](const CalendarEvent &e) { return e.id == eventId; });
    if (it == events.end() || it->isAllDay() || !it->start.dateTime || !it->end.dateTime
        || !(*it->start.dateTime < *it->end.dateTime))
        return {};
    if (it->start.dateTime->addSecs(-300) <= now && now < *it->end.dateTime)
        return {it->meetingURL().has_value(), true};
    return {};
}

} // namespace UIComponents::MenuBarPresenter
