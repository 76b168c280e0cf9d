/*
 * Adapts the shared calendar store to the interface the dashboard reads. Nothing is cached: each
 * getter asks the store afresh and converts its types, and the store's signals are merged into the
 * single changed() that tells listeners to read again. The store is not owned, and its guarded
 * pointer turns null when it is destroyed, so each method that uses it checks it first and falls
 * back to a disconnected, empty answer.
 */
#include "Dashboard/SharedDashboardCalendar.h"

#include "CalendarCore/CalendarStore.h"

SharedDashboardCalendar::SharedDashboardCalendar(UIComponents::CalendarStore *store, QObject *parent)
    : DashboardCalendar(parent)
    , m_store(store)
{
    if (!store)
        return;
    using S = UIComponents::CalendarStore;
    // The signals must share one signature to fit in this list. Listeners are not told which of
    // them fired.
    for (auto signal : {&S::connectionChanged, &S::eventsChanged, &S::nowChanged, &S::accountsChanged,
                        &S::isConnectingChanged, &S::calendarsChanged, &S::lastErrorChanged, &S::isLoadingChanged})
        QObject::connect(store, signal, this, &DashboardCalendar::changed);
}

DashboardCalendar::Connection SharedDashboardCalendar::connection() const
{
    if (!m_store)
        return Connection::disconnected;
    using State = UIComponents::CalendarStore::ConnectionState;
    // Having no default lets the compiler warn when the store gains a state that is not mapped
    // here.
    switch (m_store->connection().state) {
    case State::connected: return Connection::connected;
    case State::offline: return Connection::offline;
    case State::needsReauth: return Connection::needsReauth;
    case State::connecting: return Connection::connecting;
    case State::disconnected: break;
    }
    return Connection::disconnected;
}

UpcomingEvent SharedDashboardCalendar::upcomingEventOf(const UIComponents::CalendarEvent &event)
{
    // The values are matched by position, so their order must follow the fields of UpcomingEvent.
    return UpcomingEvent{event.id,           event.summary,  event.start.dateTime, event.end.dateTime,
                         event.location,     event.colorId,  event.hangoutLink,    event.startDate()};
}

QList<EventDayGroup> SharedDashboardCalendar::upcomingDayGroups() const
{
    QList<EventDayGroup> days;
    if (!m_store)
        return days;
    for (const UIComponents::EventDayGroup &group : m_store->upcomingDayGroups()) {
        EventDayGroup day{group.day.date(), {}};
        for (const UIComponents::CalendarEvent &e : group.events)
            day.events.append(upcomingEventOf(e));
        days.append(day);
    }
    return days;
}

std::optional<UpcomingEvent> SharedDashboardCalendar::nextUpcomingEvent() const
{
    if (!m_store)
        return std::nullopt;
    const auto next = m_store->nextUpcomingEvent();
    return next ? std::optional<UpcomingEvent>(upcomingEventOf(*next)) : std::nullopt;
}

void SharedDashboardCalendar::connectAccount()
{
    // The store records the outcome in its own state; the page only follows it.
    if (m_store)
        m_store->connectAccount();
}

QString SharedDashboardCalendar::lastError() const
{
    return m_store ? m_store->lastErrorText() : QString();
}

bool SharedDashboardCalendar::isLoadingFirstEvents() const
{
    // True only for a load that starts with no events. A later refresh, with events already held,
    // does not bring back the loading state.
    return m_store && m_store->isLoading() && m_store->events().isEmpty();
}
