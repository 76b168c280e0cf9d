#pragma once

#include "Dashboard/DashboardCalendar.h"

#include <QPointer>

namespace UIComponents {
class CalendarStore;
struct CalendarEvent;
}

// The dashboard's view of the shared calendar store: its connection, its
// coming events by day, the next one and its connect action. Without a
// store it reads as never connected.
class SharedDashboardCalendar final : public DashboardCalendar
{
    Q_OBJECT

public:
    explicit SharedDashboardCalendar(UIComponents::CalendarStore *store, QObject *parent = nullptr);

    Connection connection() const override;
    QList<EventDayGroup> upcomingDayGroups() const override;
    std::optional<UpcomingEvent> nextUpcomingEvent() const override;
    void connectAccount() override;
    QString lastError() const override;
    bool isLoadingFirstEvents() const override;

    static UpcomingEvent upcomingEventOf(const UIComponents::CalendarEvent &event);

private:
    QPointer<UIComponents::CalendarStore> m_store;
};
