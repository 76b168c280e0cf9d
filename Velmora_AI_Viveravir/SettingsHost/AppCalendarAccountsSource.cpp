/*
 * Adapts the calendar store to the interface the Calendar pane reads. Reads and commands are
 * forwarded to the store, and three store signals are funnelled into the single inherited changed
 * callback. The store is held weakly: once it is gone, reads give empty results and commands do
 * nothing.
 */
#include "SettingsHost/AppCalendarAccountsSource.h"

#include "CalendarCore/CalendarStore.h"

using Store = UIComponents::CalendarStore;

AppCalendarAccountsSource::AppCalendarAccountsSource(Store *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    if (!store)
        return;
    // The connect call is qualified because this class has its own connect member, which hides the
    // one from QObject.
    for (auto signal : {&Store::accountsChanged, &Store::isConnectingChanged, &Store::primaryAccountChanged})
        QObject::connect(store, signal, this, &AppCalendarAccountsSource::notify);
}

void AppCalendarAccountsSource::notify()
{
    if (changed)
        changed();
}

QList<CalendarAccountsSource::Account> AppCalendarAccountsSource::accounts() const
{
    QList<Account> out;
    if (!m_store)
        return out;
    for (const Store::AccountEntry &e : m_store->accountEntries()) {
        // Any state other than connected or offline reads as needsReauth, including one added to
        // the store later.
        const State state = e.state == Store::AccountState::connected ? State::connected
                          : e.state == Store::AccountState::offline   ? State::offline
                                                                      : State::needsReauth;
        out.append({e.account.email, e.account.displayName, state});
    }
    return out;
}

bool AppCalendarAccountsSource::isConnecting() const
{
    return m_store && m_store->isConnecting();
}

std::optional<QString> AppCalendarAccountsSource::primaryEmail() const
{
    return m_store ? m_store->primaryAccountEmail() : std::nullopt;
}

void AppCalendarAccountsSource::connect(std::function<void()> done)
{
    // Without a store, done is dropped and not called.
    if (m_store)
        m_store->connect(std::move(done));
}

std::optional<QString> AppCalendarAccountsSource::connectError() const
{
    // The store's error, set by a connect that failed and cleared by the next one.
    return m_store ? m_store->lastError() : std::nullopt;
}

void AppCalendarAccountsSource::setPrimary(const QString &email)
{
    if (m_store)
        m_store->setPrimaryAccount(email);
}

void AppCalendarAccountsSource::disconnect(const QString &email, std::function<void(std::optional<QString>)> done)
{
    if (!m_store)
        return;
    // The callback may run after the store is destroyed, so it captures a weak pointer and checks
    // it before reading the error.
    QPointer<Store> store(m_store);
    m_store->disconnect(email, [store, email, done = std::move(done)] {
        // The store words a failed revocation itself; only that text is this
        // disconnection's to report.
        std::optional<QString> notRevoked;
        // Comparing with the exact text for this email keeps an error left by another account or
        // by a connect from being reported here.
        if (store && store->lastError() == Store::revokeFailedText(email))
            notRevoked = store->lastError();
        if (done)
            done(notRevoked);
    });
}
