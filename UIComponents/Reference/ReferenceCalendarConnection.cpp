/*
 * Adapts a CalendarStore to the CalendarConnection interface, forwarding calls and relaying its
 * signals. The store is not owned, and once it is destroyed both queries answer false.
 */
#include "Reference/ReferenceCalendarConnection.h"

#include "CalendarCore/CalendarStore.h"

ReferenceCalendarConnection::ReferenceCalendarConnection(UIComponents::CalendarStore &store, QObject *parent)
    : CalendarConnection(parent), m_store(&store)
{
    connect(&store, &UIComponents::CalendarStore::isConnectingChanged, this, &CalendarConnection::isConnectingChanged);
    connect(&store, &UIComponents::CalendarStore::accountsChanged, this, &CalendarConnection::connectedAccountChanged);
}

bool ReferenceCalendarConnection::hasConnectedAccount() const { return m_store && m_store->hasConnectedAccount(); }

bool ReferenceCalendarConnection::isConnecting() const { return m_store && m_store->isConnecting(); }

void ReferenceCalendarConnection::connectAccount(std::function<void()> done)
{
    // Without a store the callback still runs, at once, so the caller is not left waiting.
    if (!m_store) {
        if (done)
            done();
        return;
    }
    m_store->connect(std::move(done));
}
