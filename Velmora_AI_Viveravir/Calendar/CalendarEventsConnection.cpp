#include "Calendar/CalendarEventsConnection.h"

#include "Calendar/CalendarEvents.h"
#include "CalendarCore/CalendarStore.h"

CalendarEventsConnection::CalendarEventsConnection(CalendarEvents &store, QObject *parent) : CalendarConnection(parent), m_store(&store)
{
    if (auto *shared = store.sharedStore()) {
        connect(shared, &UIComponents::CalendarStore::isConnectingChanged, this, &CalendarConnection::isConnectingChanged);
        connect(shared, &UIComponents::CalendarStore::accountsChanged, this, &CalendarConnection::connectedAccountChanged);
    }
}

bool CalendarEventsConnection::hasConnectedAccount() const
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    return shared && shared->hasConnectedAccount();
}

QString CalendarEventsConnection::lastError() const
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    return shared ? shared->lastErrorText() : QString();
}

bool CalendarEventsConnection::isConnecting() const
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    return shared && shared->isConnecting();
}

void CalendarEventsConnection::connectAccount(std::function<void()> done)
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    if (!shared) {
        if (done)
            done();
        return;
    }
    shared->connect(std::move(done));
}
