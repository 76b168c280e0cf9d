/*
 * Fetches calendars and events for the connected accounts and writes them into the store. A
 * refresh walks the accounts one at a time, each answer starting the next request, and then merges
 * what was collected into one list. Which calendars are asked for comes from the lists that
 * loadCalendars fills in, so these should be loaded before a refresh. Callbacks hold a guarded
 * pointer to the store, and once it is gone they stop without running the completion.
 */
#include "CalendarCore/CalendarSync.h"

#include "CalendarCore/CalendarAccounts.h"
#include "CalendarCore/CalendarStoreKeys.h"
#include "Foundation/UserDefaults.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace UIComponents {

using AccountEntry = CalendarStore::AccountEntry;
using AccountState = CalendarStore::AccountState;

void CalendarSync::resetVisibilityOnce()
{
    UserDefaults &defaults = s.m_defaults;
    // The version marks the reset as done: the first run finds 0, clears the per-account choices
    // and stores 1, and later runs return here.
    if (defaults.intValue(CalendarStoreKeys::resetVersion).valueOr(0) > 0)
        return;
    for (const QString &key : defaults.keys())
        if (key.startsWith(CalendarStoreKeys::visiblePrefix) || key.startsWith(CalendarStoreKeys::hiddenPrefix))
            defaults.remove(key);
    defaults.setInt(CalendarStoreKeys::resetVersion, 1);
}

// Saves the visible ids rather than the hidden ones, so a calendar that appears later starts out
// hidden for an account with a saved choice.
void CalendarSync::persistVisibility(const QString &email)
{
    QStringList ids;
    for (const auto &c : s.m_accountCalendars.value(email))
        if (c.isVisible)
            ids.append(c.id);
    s.m_defaults.setStringList(CalendarStoreKeys::visiblePrefix + email, ids);
}

void CalendarSync::loadCalendars(const QString &email, std::function<void()> done)
{
    auto p = s.provider(email);
    const bool listed = std::any_of(s.m_accountEntries.begin(), s.m_accountEntries.end(),
                                    [&](const AccountEntry &e) { return e.account.email == email; });
    // An unknown account is not an error: the completion still runs, at once, and the stored lists
    // stay as they are.
    if (!p || !listed) {
        if (done)
            done();
        return;
    }
    const auto stored = s.m_defaults.stringListValue(CalendarStoreKeys::visiblePrefix + email);
    // Keeps no saved choice apart from an empty one. Without a choice only the primary calendar is
    // shown; an empty set hides them all.
    std::optional<QSet<QString>> visible;
    if (stored.ok())
        visible = QSet<QString>(stored.value.begin(), stored.value.end());
    QPointer<CalendarStore> self(&s);
    p->calendars([self, p, email, visible, done](ProviderResult<QList<CalendarSource>> result) {
        if (!self)
            return;
        QList<CalendarSource> list;
        if (result.ok()) {
            list = result.value();
            for (auto &c : list)
                c.isVisible = visible ? visible->contains(c.id) : c.id == CalendarEvent::primaryCalendarId;
        } else {
            // A failed request still leaves one visible primary calendar, so the account's events
            // can be requested and pass the visibility filter.
            list = {{CalendarEvent::primaryCalendarId, email, CalendarStore::fallbackColor, true}};
        }
        self->m_accountCalendars.insert(email, list);
        emit self->calendarsChanged();
        if (done)
            done();
    });
}

void CalendarSync::setCalendarVisibility(const QString &calendarId, bool visible, const std::optional<QString> &account)
{
    const QString email = account ? *account : s.m_primaryAccountEmail.value_or(QString());
    auto it = s.m_accountCalendars.find(email);
    if (it == s.m_accountCalendars.end())
        return;
    auto cal = std::find_if(it->begin(), it->end(), [&](const CalendarSource &c) { return c.id == calendarId; });
    if (cal == it->end())
        return;
    // The list changes before the save, because persistVisibility reads it back from there.
    cal->isVisible = visible;
    emit s.calendarsChanged();
    persistVisibility(email);
    QPointer<CalendarStore> self(&s);
    // Queued, so the caller returns before the refresh begins.
    QMetaObject::invokeMethod(&s, [self] { if (self) self->refresh(); }, Qt::QueuedConnection);
}

void CalendarSync::resetCalendarVisibility(const std::optional<QString> &account)
{
    const QString email = account ? *account : s.m_primaryAccountEmail.value_or(QString());
    // The saved choice must go before the reload, which would otherwise apply it again.
    s.m_defaults.remove(CalendarStoreKeys::visiblePrefix + email);
    QPointer<CalendarStore> self(&s);
    QMetaObject::invokeMethod(
        &s,
        [self, email] {
            // The refresh waits for the reload, since it takes the visible ids from the new list.
            if (self)
                self->loadCalendars(email, [self] { if (self) self->refresh(); });
        },
        Qt::QueuedConnection);
}

void CalendarSync::refresh(std::function<void()> done)
{
    if (s.m_accountEntries.isEmpty()) {
        if (done)
            done();
        return;
    }
    s.setLoading(true);
    // An old error is cleared at the start, and merge sets a new one if this round ends with
    // nothing to show.
    s.setLastError(std::nullopt);
    refreshAccounts(s.m_accountEntries, 0, std::make_shared<QList<CalendarEvent>>(), std::move(done));
}

// Handles the accounts from index on, with at most one request open per refresh. For connected,
// offline, connected, the answer to account 0 continues at index 1, skips it and requests account
// 2, whose answer continues at 3 and merges. The entries are a snapshot, so accounts added
// meanwhile wait for the next refresh.
void CalendarSync::refreshAccounts(QList<AccountEntry> entries, int index,
                                   std::shared_ptr<QList<CalendarEvent>> collected, std::function<void()> done)
{
    for (; index < entries.size(); ++index) {
        const AccountEntry &entry = entries[index];
        if (entry.state != AccountState::connected)
            continue;
        auto p = s.provider(entry.account.email);
        if (!p)
            continue;
        const auto calendars = s.m_accountCalendars.find(entry.account.email);
        QStringList ids;
        if (calendars != s.m_accountCalendars.end())
            for (const auto &c : *calendars)
                if (c.isVisible)
                    ids.append(c.id);
        if (ids.isEmpty()) {
            // A loaded list with every calendar hidden means the user wants
            // nothing from this account.
            if (calendars != s.m_accountCalendars.end() && !calendars->isEmpty())
                continue;
            // No list, or an empty one, says nothing about the user's wishes, so the primary
            // calendar is requested.
            ids = {CalendarEvent::primaryCalendarId};
        }
        QPointer<CalendarStore> self(&s);
        const QString email = entry.account.email;
        p->events(ids, CalendarStore::eventsLimit,
                  [self, p, email, entries, index, collected, done](ProviderResult<QList<CalendarEvent>> r) {
                      if (!self)
                          return;
                      if (r.ok()) {
                          for (CalendarEvent e : r.value()) {
                              // Visibility is looked up by account and calendar together, so each
                              // event must carry the account it came from.
                              e.accountEmail = email;
                              collected->append(e);
                          }
                      } else if (r.error().kind == CalendarProviderError::Kind::authExpired) {
                          // The grant is gone: only a new sign-in helps.
                          self->setAccountState(email, AccountState::needsReauth);
                      }
                      // Continues after a failure too, so one failing account doesn't hold back
                      // the others. Errors other than an expired grant leave the account's state
                      // alone.
                      self->m_sync->refreshAccounts(entries, index + 1, collected, done);
                  });
        // The loop ends here; the callback resumes it with the next index.
        return;
    }
    merge(*collected, std::move(done));
}

void CalendarSync::merge(const QList<CalendarEvent> &collected, std::function<void()> done)
{
    QSet<QString> seen;
    QList<CalendarEvent> merged;
    // An event present in several accounts is kept once, in the copy from the account that comes
    // first in the list.
    for (const auto &e : collected)
        if (!seen.contains(e.id)) {
            seen.insert(e.id);
            merged.append(e);
        }
    CalendarStore::sortByStart(merged);
    // An unchanged result sends no signal, so periodic syncs don't make views rebuild.
    if (merged != s.m_events) {
        s.m_events = merged;
        emit s.eventsChanged();
    }
    // An empty calendar is normal while an account is connected; it is reported as a failure only
    // when none is.
    if (s.m_events.isEmpty() && !s.hasConnectedAccount())
        s.setLastError(CalendarStore::loadFailedText);
    // Loading ends before the completion runs, so the caller already sees the finished state.
    s.setLoading(false);
    if (done)
        done();
}

void CalendarSync::tick()
{
    QPointer<CalendarStore> self(&s);
    // Reconnecting comes first because a refresh skips accounts that aren't connected.
    s.m_accounts->reconnectStale([self] {
        if (self)
            self->refresh();
    });
}

void CalendarSync::handlePathUpdate(NetworkPathMonitor::Status status)
{
    switch (status) {
    case NetworkPathMonitor::Status::satisfied:
        s.m_accounts->reconnectStale({});
        break;
    case NetworkPathMonitor::Status::unsatisfied:
    case NetworkPathMonitor::Status::requiresConnection: {
        auto entries = s.m_accountEntries;
        // Only connected accounts become offline. One needing a new sign-in keeps that state,
        // since a returning network wouldn't cure it.
        for (auto &e : entries)
            if (e.state == AccountState::connected)
                e.state = AccountState::offline;
        s.setEntries(entries);
        break;
    }
    case NetworkPathMonitor::Status::other:
        break;
    }
}

} // namespace UIComponents
