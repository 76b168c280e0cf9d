#pragma once

#include "CalendarCore/CalendarStore.h"

#include <QString>
#include <functional>

namespace UIComponents {

// The store's connected accounts: signing one in, signing one out (and
// telling the user when Google may still hold its grant), restoring the
// stored ones' sessions, and the list as the preferences keep it.
class CalendarAccounts
{
public:
    explicit CalendarAccounts(CalendarStore &store) : s(store) {}

    // The list an earlier version kept as one account, in today's form.
    void migrateLegacyAccount();
    // The stored accounts, offline until their sessions are restored (on the
    // next turn).
    void load();
    void persist();

    void connect(std::function<void()> done);
    void disconnect(const QString &email, std::function<void()> done);
    void disconnectCurrent(std::function<void()> done);
    void restore(const QString &email, std::function<void()> done);
    void reconnectStale(std::function<void()> done);

private:
    void connected(const CalendarAccount &account, std::shared_ptr<CalendarProvider> provider,
                   std::function<void()> done);
    void forget(const QString &email, DisconnectOutcome outcome, std::function<void()> done);
    void reconnectFrom(QList<CalendarStore::AccountEntry> entries, int index, std::function<void()> done);

    CalendarStore &s;
};

} // namespace UIComponents
