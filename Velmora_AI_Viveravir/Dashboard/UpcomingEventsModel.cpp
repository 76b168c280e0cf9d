/*
 * Turns the calendar's coming events into a card of pages, with a connection badge, a folded state
 * and a label for the next event. Each change of the calendar runs reload(), which takes in the
 * connection state and rebuilds the pages; the getters then derive what is shown from those
 * members. Turning a page changes only the index. The folded state, the clock and the usage
 * reports come from the hooks, while connecting is left to the calendar.
 */
#include "Dashboard/UpcomingEventsModel.h"

#include "CalendarCore/CalendarModel.h"
#include "Dashboard/DashboardLabels.h"
#include "Foundation/MeetingLinks.h"
#include "MeetingDetection/BannerProvider.h"
#include "NoteData/DateFormatter.h"

UpcomingEventsModel::UpcomingEventsModel(DashboardCalendar &calendar, Hooks hooks, QObject *parent)
    : UpcomingEventsModel(calendar, std::move(hooks), Options(), parent)
{
}

UpcomingEventsModel::UpcomingEventsModel(DashboardCalendar &calendar, Hooks hooks, Options options, QObject *parent)
    : QObject(parent)
    , m_calendar(calendar)
    , m_hooks(std::move(hooks))
    , m_options(options)
    , m_connection(calendar.connection())
{
    // days() calls the clock without checking it, so one must be set before anything is read.
    if (!m_hooks.clock)
        m_hooks.clock = [] { return QDateTime::currentDateTime(); };
    connect(&calendar, &DashboardCalendar::changed, this, &UpcomingEventsModel::reload);
    // Fills the pages at once instead of waiting for the calendar's first change. Nobody can be
    // connected to the signals emitted here yet.
    reload();
}

// Fills pages in order and splits a day that does not fit, repeating its date on the next page.
// With 3 per page and days of 2 and 4 events, the first page holds 2 and 1, the second the other
// 3. A day without events takes no room, but moves to a new page when the current one is full.
QList<QList<EventDayGroup>> UpcomingEventsModel::pages(const QList<EventDayGroup> &groups, int perPage)
{
    // With zero per page, the loop below would take nothing each time and never end.
    perPage = qMax(1, perPage);
    QList<QList<EventDayGroup>> out;
    QList<EventDayGroup> page;
    int count = 0;
    auto close = [&] {
        out.append(page);
        page.clear();
        count = 0;
    };
    for (const EventDayGroup &group : groups) {
        if (group.events.isEmpty()) {
            if (count >= perPage && !page.isEmpty())
                close();
            page.append(group);
            continue;
        }
        qsizetype start = 0;
        while (start < group.events.size()) {
            if (count >= perPage && !page.isEmpty())
                close();
            // A full page has just been closed, so there is room for at least one event and the
            // loop always moves on.
            const qsizetype take = qMin<qsizetype>(perPage - count, group.events.size() - start);
            page.append(EventDayGroup{group.day, group.events.mid(start, take)});
            count += int(take);
            start += take;
        }
    }
    if (!page.isEmpty())
        out.append(page);
    return out;
}

void UpcomingEventsModel::reload()
{
    const auto connection = m_calendar.connection();
    const bool loadingNow = connection == DashboardCalendar::Connection::connecting
        || (m_options.loadingUntilFirstEvents && connection == DashboardCalendar::Connection::connected
            && m_calendar.isLoadingFirstEvents());
    // Compared before the members are overwritten below; an ordinary change of events leaves the
    // reader on the same page.
    const bool stateChange = connection != m_connection || loadingNow != m_loading;
    m_connection = connection;
    m_loading = loadingNow;
    // Each connection state is a fresh card: first page, forward.
    if (stateChange) {
        m_pageIndex = 0;
        m_pageForward = true;
    }
    // Old pages must not show through while loading or after a disconnect, so they are dropped,
    // not merely hidden.
    if (loading() || !shown()) {
        m_pages.clear();
        m_next.reset();
    } else {
        m_pages = pages(m_calendar.upcomingDayGroups(), maxEventsPerPage);
        m_next = m_calendar.nextUpcomingEvent();
    }
    // Both signals wait until the pages and the next event are rebuilt, so that listeners read one
    // consistent state. pagesChanged is emitted even when the pages came out the same.
    if (stateChange)
        emit stateChanged();
    emit pagesChanged();
}

bool UpcomingEventsModel::shown() const
{
    return m_connection != DashboardCalendar::Connection::disconnected;
}

bool UpcomingEventsModel::loading() const
{
    return m_loading;
}

UpcomingEventsModel::Badge UpcomingEventsModel::badge() const
{
    switch (m_connection) {
    case DashboardCalendar::Connection::offline: return Badge::offline;
    case DashboardCalendar::Connection::needsReauth: return Badge::needsReauth;
    default: return Badge::none;
    }
}

bool UpcomingEventsModel::collapsed() const
{
    if (m_options.unfoldedWhileConnecting && m_connection == DashboardCalendar::Connection::connecting)
        return false;
    // Without the hook the card counts as unfolded.
    return m_hooks.collapsed && m_hooks.collapsed();
}

bool UpcomingEventsModel::showsEmptyMessage() const
{
    // The message is for a working, loaded and open card only; a badge already explains why events
    // may be lacking. A day group without events still makes a page, so it also keeps the message
    // away.
    return m_options.emptyMessage && shown() && !loading() && !collapsed() && badge() == Badge::none && m_pages.isEmpty();
}

// Fewer pages than before keep the last one on screen.
int UpcomingEventsModel::pageIndex() const
{
    // The stored index is left as it is. With index 3 and only 2 pages left this gives 1, and if
    // the pages return before the reader turns one, index 3 shows again.
    return m_pages.isEmpty() ? 0 : qMin(m_pageIndex, pageCount() - 1);
}

QList<EventDayGroup> UpcomingEventsModel::currentPage() const
{
    return m_pages.isEmpty() ? QList<EventDayGroup>() : m_pages.at(pageIndex());
}

namespace {

std::optional<UIComponents::MeetingProvider> providerOf(const UpcomingEvent &e)
{
    // The service of the link Join opens, named from its own host.
    const auto link = MeetingLinks::meetingLink(e.hangoutLink, e.location);
    return link ? UIComponents::detectMeetingProvider(link->toString()) : std::nullopt;
}

} // namespace

QVariantList UpcomingEventsModel::days() const
{
    // Made on the first call and reused, as days() runs for each reading of the page.
    static const DateFormatter month = makeDateFormatter(QStringLiteral("MMMM"));
    static const DateFormatter weekday = makeDateFormatter(QStringLiteral("EEE"));
    // Group days are plain dates, so the clock's time is brought to local time before its date is
    // compared with them.
    const QDate today = m_hooks.clock().toLocalTime().date();
    QVariantList out;
    for (const EventDayGroup &group : currentPage()) {
        const QDateTime dayStart = group.day.startOfDay();
        QVariantList events;
        for (const UpcomingEvent &e : group.events) {
            // A location in which a meeting service is recognised, such as a pasted link, is not
            // shown as a place; the provider fields stand for the service.
            const bool locationNamesService = UIComponents::detectMeetingProvider(e.location).has_value();
            const auto provider = providerOf(e);
            events.append(QVariantMap{
                {QStringLiteral("id"), e.id},
                {QStringLiteral("summary"), e.summary},
                {QStringLiteral("timeRange"), DashboardLabels::timeRangeLabel(e.start, e.end)},
                {QStringLiteral("accent"), DashboardLabels::accentColor(e.colorId)},
                {QStringLiteral("provider"), provider ? UIComponents::meetingProviderTitle(*provider) : QString()},
                {QStringLiteral("providerMark"), int(bannerProvider(provider))},
                {QStringLiteral("location"), e.location && !locationNamesService ? *e.location : QString()},
                {QStringLiteral("help"), tr("Open note for \"%1\"").arg(e.summary)},
            });
        }
        out.append(QVariantMap{
            {QStringLiteral("key"), group.day.toString(Qt::ISODate)},
            {QStringLiteral("dayNumber"), QString::number(group.day.day())},
            {QStringLiteral("month"), month.string(dayStart)},
            {QStringLiteral("weekday"), weekday.string(dayStart)},
            {QStringLiteral("isToday"), group.day == today},
            {QStringLiteral("events"), events},
        });
    }
    return out;
}

QString UpcomingEventsModel::nextLabel() const
{
    return m_next ? DashboardLabels::nextEventLabel(m_next->startDate) : QString();
}

void UpcomingEventsModel::turn(bool forward, int index)
{
    m_pageForward = forward;
    if (m_hooks.usage)
        m_hooks.usage(QStringLiteral("Dranivo Upcoming Events Viewed"), {});
    // Taken before the index changes, so that pageTurned can hand over the page being left. By the
    // time it is emitted, days() already gives the new one.
    const QVariantList previous = days();
    m_pageIndex = index;
    emit pagesChanged();
    emit pageTurned(forward, previous);
}

void UpcomingEventsModel::showPreviousPage()
{
    // Steps from the clamped index, not the stored one. With 5 stored and 2 pages left, the reader
    // is on page 1 and goes back to 0, not to 4.
    if (canGoBack())
        turn(false, qMax(pageIndex() - 1, 0));
}

void UpcomingEventsModel::showNextPage()
{
    if (canGoForward())
        turn(true, qMin(pageIndex() + 1, pageCount() - 1));
}

void UpcomingEventsModel::toggleCollapsed()
{
    // collapsed() is forced to false in this state, so a toggle would write true whatever the real
    // setting was.
    if (m_options.unfoldedWhileConnecting && m_connection == DashboardCalendar::Connection::connecting)
        return;
    if (m_hooks.setCollapsed)
        m_hooks.setCollapsed(!collapsed());
}

void UpcomingEventsModel::openEvent(const QString &eventId)
{
    // In these states reload() has cleared the pages, so an id arriving now belongs to a card no
    // longer on offer.
    if (!loading() && shown())
        emit eventOpened(eventId);
}

void UpcomingEventsModel::reconnect()
{
    // Nothing is returned here; the outcome arrives through the calendar's changed signal and
    // reload().
    m_calendar.connectAccount();
}
