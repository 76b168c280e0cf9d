#pragma once

#include "CalendarCore/CalendarStore.h"

namespace UIComponents {

// Keeps the store's calendars and events in step with the accounts: each
// account's calendar list with the user's visibility choices, the merged
// events of every connected account, the periodic sync and the network's
// comings and goings.
class CalendarSync
{
public:
    explicit CalendarSync(CalendarStore &store) : s(store) {}

    // Earlier versions kept visibility choices that no longer apply: they
    // are dropped once.
    void resetVisibilityOnce();
    void loadCalendars(const QString &email, std::function<void()> done);
    void setCalendarVisibility(const QString &calendarId, bool visible, const std::optional<QString> &account);
    void resetCalendarVisibility(const std::optional<QString> &account);
    void refresh(std::function<void()> done);
    // The sync timer, and the application's window becoming active.
    void tick();
    void handlePathUpdate(NetworkPathMonitor::Status status);

private:
    void persistVisibility(const QString &email);
    void refreshAccounts(QList<CalendarStore::AccountEntry> entries, int index,
                         std::shared_ptr<QList<CalendarEvent>> collected, std::function<void()> done);
    void merge(const QList<CalendarEvent> &collected, std::function<void()> done);

    CalendarStore &s;
};

} // namespace UIComponents
