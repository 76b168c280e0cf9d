/*
 * Keeps the signed-in calendar accounts and their session states on behalf of CalendarStore, whose
 * entries, providers, primary address and preferences it changes directly. Migration has to run
 * before loading, which enters the stored accounts as offline and queues a restore for each.
 * Signing in adds or replaces an entry, then loads its calendars and refreshes; signing out ends
 * in forget, which drops the account and picks a new primary if needed. Providers answer later, so
 * the callbacks hold a QPointer to the store and check it before touching anything.
 */
#include "CalendarCore/CalendarAccounts.h"

#include "CalendarCore/CalendarStoreKeys.h"
#include "CalendarCore/CalendarSyncSchedule.h"
#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>

namespace UIComponents {

namespace Keys = CalendarStoreKeys;
using AccountEntry = CalendarStore::AccountEntry;
using AccountState = CalendarStore::AccountState;

// ---- the stored list ------------------------------------------------------

void CalendarAccounts::persist()
{
    // Only the accounts are written, not their states, so a loaded account starts out offline.
    // Order is kept, since the first one serves as the fallback primary. An empty list is still
    // written as an empty array, which keeps the key present and the legacy migration from running
    // again.
    QJsonArray array;
    for (const auto &e : s.m_accountEntries)
        array.append(e.account.toJson());
    s.m_defaults.setData(Keys::accounts, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void CalendarAccounts::migrateLegacyAccount()
{
    UserDefaults &defaults = s.m_defaults;
    // The presence of the new key marks the migration as done, even when its list is empty.
    if (defaults.contains(Keys::accounts))
        return;
    if (defaults.boolValue(Keys::connected).valueOr(false)) {
        const auto data = defaults.dataValue(Keys::cachedAccount);
        if (data.ok()) {
            const QJsonDocument doc = QJsonDocument::fromJson(data.value);
            if (auto account = doc.isObject() ? CalendarAccount::fromJson(doc.object()) : std::nullopt) {
                // The new list and primary are written before the old keys go, so stopping halfway
                // loses no account.
                defaults.setData(Keys::accounts, QJsonDocument(QJsonArray{account->toJson()}).toJson(QJsonDocument::Compact));
                defaults.setString(Keys::primary, account->email);
                defaults.remove(Keys::hidden);
                defaults.remove(Keys::connected);
                defaults.remove(Keys::cachedAccount);
                return;
            }
        }
    }
    // Reached when there was no legacy connection or its account could not be read; dropping the
    // flag keeps later runs from trying again.
    defaults.remove(Keys::connected);
}

void CalendarAccounts::load()
{
    const auto data = s.m_defaults.dataValue(Keys::accounts);
    if (!data.ok())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(data.value);
    if (!doc.isArray())
        return;
    // Accounts are collected first, and a single unreadable one abandons the whole load before the
    // store has been changed at all.
    QList<CalendarAccount> accounts;
    for (const auto &v : doc.array()) {
        auto account = CalendarAccount::fromJson(v);
        if (!account)
            return;
        accounts.append(*account);
    }
    if (accounts.isEmpty())
        return;
    QList<AccountEntry> entries;
    for (const auto &a : accounts)
        entries.append({a, AccountState::offline});
    s.setEntries(entries);
    const auto stored = s.m_defaults.stringValue(Keys::primary);
    // The stored primary counts only if it is still one of the loaded accounts; otherwise the
    // first account takes its place.
    const bool known = stored.ok() && std::any_of(accounts.begin(), accounts.end(), [&](const CalendarAccount &a) {
                           return a.email == stored.value;
                       });
    if (known)
        s.setPrimary(stored.value, false);
    else
        s.setPrimary(accounts.first().email, true);
    for (const auto &a : accounts) {
        s.m_providers.insert(a.email, s.m_providerFactory(a.email));
        // The restores start once construction has returned.
        CalendarStore *store = &s;
        // The store is the context object of the queued call, so Qt drops the call if the store is
        // destroyed before it runs.
        QMetaObject::invokeMethod(store, [store, email = a.email] { store->restoreAccount(email); }, Qt::QueuedConnection);
    }
}

// ---- signing in and out ---------------------------------------------------

void CalendarAccounts::connect(std::function<void()> done)
{
    s.setConnecting(true);
    s.setLastError(std::nullopt);
    // No address is passed because the account is unknown until sign-in succeeds. The callback
    // captures the provider, which keeps it alive until it answers; only connected() puts it into
    // the store.
    std::shared_ptr<CalendarProvider> provider = s.m_providerFactory(std::nullopt);
    QPointer<CalendarStore> self(&s);
    provider->connect([self, provider, done](ProviderResult<CalendarAccount> result) {
        if (!self)
            return;
        // A failure leaves entries and providers as they were. Two kinds get their own text, and
        // all others share the general one.
        if (!result.ok()) {
            self->setConnecting(false);
            switch (result.error().kind) {
            case CalendarProviderError::Kind::noOfflineAccess: self->setLastError(CalendarStore::noOfflineAccessText()); break;
            case CalendarProviderError::Kind::notConfigured:
                // The user reads that sign-in is not available; whoever builds this copy reads how to set it up.
                AppLog::log(AppLog::Category::app, CalendarStore::notConfiguredDetail(), AppLog::Level::Error);
                self->setLastError(CalendarStore::notConfiguredText());
                break;
            default: self->setLastError(CalendarStore::connectFailedText); break;
            }
            if (done)
                done();
            return;
        }
        self->m_accounts->connected(result.value(), provider, done);
    });
}

void CalendarAccounts::connected(const CalendarAccount &account, std::shared_ptr<CalendarProvider> provider,
                                 std::function<void()> done)
{
    s.setConnecting(false);
    // The provider is registered before loadCalendars is called for the same address.
    s.m_providers.insert(account.email, provider);
    auto entries = s.m_accountEntries;
    // Signing in again with a known address replaces its entry in place, so a needsReauth account
    // becomes connected without a duplicate and keeps its position.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const AccountEntry &e) { return e.account.email == account.email; });
    if (it != entries.end())
        *it = {account, AccountState::connected};
    else
        entries.append({account, AccountState::connected});
    s.setEntries(entries);
    // An existing primary is kept; only the first sign-in, or one made while there is none, sets
    // it.
    if (!s.m_primaryAccountEmail)
        s.setPrimary(account.email, true);
    persist();
    if (s.onAnalyticsEvent)
        s.onAnalyticsEvent(QStringLiteral("Calendar Connected"), Keys::google);
    QPointer<CalendarStore> self(&s);
    // The refresh waits for the calendar list, and done is handed on to run after the refresh.
    s.loadCalendars(account.email, [self, done] {
        if (!self)
            return;
        self->refresh(done);
    });
}

void CalendarAccounts::disconnect(const QString &email, std::function<void()> done)
{
    QPointer<CalendarStore> self(&s);
    auto finish = [self, email, done](DisconnectOutcome outcome) {
        if (self)
            self->m_accounts->forget(email, outcome, done);
    };
    // The local account is forgotten whatever the provider answers. Without a provider there is
    // nobody to ask, so forget runs at once with an outcome that raises no message.
    if (auto p = s.provider(email))
        p->disconnect([p, finish](DisconnectOutcome outcome) { finish(outcome); });
    else
        finish(DisconnectOutcome::nothingToRevoke);
}

void CalendarAccounts::forget(const QString &email, DisconnectOutcome outcome, std::function<void()> done)
{
    s.m_providers.remove(email);
    QList<AccountEntry> rest;
    for (const auto &e : s.m_accountEntries)
        if (e.account.email != email)
            rest.append(e);
    s.m_accountCalendars.remove(email);
    emit s.calendarsChanged();
    s.m_defaults.remove(Keys::visiblePrefix + email);
    s.setEntries(rest);
    // With accounts a, b and c and a as primary, forgetting a makes b primary; forgetting b leaves
    // a. When none remain, the primary becomes empty.
    if (s.m_primaryAccountEmail == email)
        s.setPrimary(rest.isEmpty() ? std::nullopt : std::optional<QString>(rest.first().account.email), true);
    persist();
    if (s.onAnalyticsEvent)
        s.onAnalyticsEvent(QStringLiteral("Calendar Disconnected"), Keys::google);
    // The local token is gone either way; the user must know when Google
    // may still hold a grant.
    const bool notRevoked = outcome == DisconnectOutcome::notRevoked;
    QPointer<CalendarStore> self(&s);
    auto tell = [self, email, notRevoked] {
        if (self && notRevoked)
            self->setLastError(CalendarStore::revokeFailedText(email));
    };
    // While accounts remain, the events are fetched again without the forgotten one. The revoke
    // message is set after that refresh, so nothing the refresh does to the last error can replace
    // it.
    if (!rest.isEmpty()) {
        s.refresh([tell, done] {
            tell();
            if (done)
                done();
        });
        return;
    }
    tell();
    // With no account left there is nothing to refresh, so the events are emptied here, signalling
    // only if there were some, and the network watch ends.
    if (!s.m_events.isEmpty()) {
        s.m_events.clear();
        emit s.eventsChanged();
    }
    s.m_schedule->stopWatchingNetwork();
    if (done)
        done();
}

void CalendarAccounts::disconnectCurrent(std::function<void()> done)
{
    // With a primary, only that account is signed out; without one, every account is.
    if (s.m_primaryAccountEmail) {
        disconnect(*s.m_primaryAccountEmail, std::move(done));
        return;
    }
    // The addresses are copied up front because each disconnect shortens the entry list, which
    // would shift the indexes.
    QStringList emails;
    for (const auto &e : s.m_accountEntries)
        emails.append(e.account.email);
    // Signs out one account at a time. With two addresses, step 0 disconnects the first, its
    // callback runs step 1, and step 2 finds the end and calls done. The function holds a pointer
    // to itself to survive between answers, so the last step empties it to break that cycle.
    auto next = std::make_shared<std::function<void(int)>>();
    QPointer<CalendarStore> self(&s);
    *next = [self, emails, done, next](int i) {
        if (!self || i >= emails.size()) {
            if (done)
                done();
            *next = nullptr;
            return;
        }
        self->disconnect(emails[i], [next, i] { if (*next) (*next)(i + 1); });
    };
    (*next)(0);
}

// ---- sessions -------------------------------------------------------------

void CalendarAccounts::restore(const QString &email, std::function<void()> done)
{
    auto entry = std::find_if(s.m_accountEntries.begin(), s.m_accountEntries.end(),
                              [&](const AccountEntry &e) { return e.account.email == email; });
    auto p = s.provider(email);
    // An unknown, providerless or already connected account needs no work, but done still runs so
    // that chains such as reconnectFrom go on.
    if (entry == s.m_accountEntries.end() || !p || entry->state == AccountState::connected) {
        if (done)
            done();
        return;
    }
    QPointer<CalendarStore> self(&s);
    p->restoreSession([self, p, email, done](ProviderResult<CalendarAccount> result) {
        if (!self)
            return;
        // The entries are copied and searched again because the list may have changed while the
        // provider was working; an iterator from before could be stale.
        auto entries = self->m_accountEntries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const AccountEntry &e) { return e.account.email == email; });
        if (it == entries.end()) {
            // Disconnected meanwhile: nothing to update.
            if (done)
                done();
            return;
        }
        if (!result.ok()) {
            // Only an expired authorization asks the user to sign in again; every other error
            // counts as offline and can be retried.
            it->state = result.error().kind == CalendarProviderError::Kind::authExpired ? AccountState::needsReauth
                                                                                         : AccountState::offline;
            self->setEntries(entries);
            if (done)
                done();
            return;
        }
        *it = {result.value(), AccountState::connected};
        self->setEntries(entries);
        self->m_accounts->persist();
        // Calendars already loaded are reused, so a reconnect goes straight to the refresh.
        if (self->m_accountCalendars.contains(email)) {
            self->refresh(done);
            return;
        }
        self->loadCalendars(email, [self, done] {
            if (self)
                self->refresh(done);
        });
    });
}

void CalendarAccounts::reconnectStale(std::function<void()> done)
{
    reconnectFrom(s.m_accountEntries, 0, std::move(done));
}

// Walks a copy of the entries taken at the start, one restore at a time. For connected, offline,
// needsReauth it skips index 0, restores 1, then 2, and calls done at 3. Since the copied states
// may be out of date, restore checks the live entry again.
void CalendarAccounts::reconnectFrom(QList<AccountEntry> entries, int index, std::function<void()> done)
{
    while (index < entries.size() && entries[index].state == AccountState::connected)
        ++index;
    if (index >= entries.size()) {
        if (done)
            done();
        return;
    }
    QPointer<CalendarStore> self(&s);
    const QString email = entries[index].account.email;
    restore(email, [self, entries, index, done] {
        if (self)
            self->m_accounts->reconnectFrom(entries, index + 1, done);
    });
}

} // namespace UIComponents
