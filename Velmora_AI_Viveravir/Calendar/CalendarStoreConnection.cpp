#include "Calendar/CalendarStoreConnection.h"

#include "Calendar/CalendarEvents.h"
#include "CalendarCore/CalendarStore.h"

CalendarStoreConnection::CalendarStoreConnection(CalendarEvents &store, QObject *parent) : CalendarConnection(parent), m_store(&store)
{
    if (auto *shared = store.sharedStore())
        connect(shared, &UIComponents::CalendarStore::isConnectingChanged, this, &CalendarConnection::isConnectingChanged);
}

bool CalendarStoreConnection::isConnecting() const
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    return shared && shared->isConnecting();
}

void CalendarStoreConnection::connectAccount(std::function<void()> done)
{
    auto *shared = m_store ? m_store->sharedStore() : nullptr;
    if (!shared) {
        if (done)
            done();
        return;
    }
    shared->connect(std::move(done));
}
