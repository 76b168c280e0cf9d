/*
 * Holds the calendar state, announces changes to it and derives the views shown to the user, while
 * the account and sync parts write to the same private members as friends. Construction restores
 * saved choices, sets up the schedule, then loads the accounts. Most state passes through setters
 * that compare first and signal only on a real change; those that feed connection() also compare
 * its result with the last announced one. The views filter the stored events anew on each call, so
 * they follow the current calendars, time zone and clock.
 */
#include "CalendarCore/CalendarStore.h"

#include "CalendarCore/CalendarAccounts.h"
#include "CalendarCore/CalendarStoreKeys.h"
#include "CalendarCore/CalendarSync.h"
#include "CalendarCore/CalendarSyncSchedule.h"
#include "Foundation/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace UIComponents {

namespace Keys = CalendarStoreKeys;

void CalendarStore::sortByStart(QList<CalendarEvent> &events)
{
    // A stable sort keeps events with equal starts in their incoming order, so lists don't
    // reshuffle between refreshes.
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent &a, const CalendarEvent &b) { return a.startDate() < b.startDate(); });
}

const QString CalendarStore::connectFailedText = QStringLiteral("Couldn't connect to Google Calendar.");
const QString CalendarStore::loadFailedText = QStringLiteral("Couldn't load your calendar.");

QString CalendarStore::noOfflineAccessText()
{
    return QStringLiteral("Google didn't grant offline access. Remove Velmora from your Google account permissions "
                          "(myaccount.google.com/permissions), then reconnect.");
}

QString CalendarStore::notConfiguredText()
{
    return QStringLiteral("Google Calendar sign-in isn't available in this copy of Velmora, so a calendar can't be "
                          "connected. Everything else works without it.");
}

QString CalendarStore::notConfiguredDetail()
{
    return QStringLiteral("[CalendarStore] calendar sign-in is not set up: no Google OAuth client ID. Set "
                          "GoogleOAuthClientID in Info.json or VELMORA_GoogleOAuthClientID in the environment "
                          "(see the README).");
}

QString CalendarStore::revokeFailedText(const QString &email)
{
    return QStringLiteral("%1 was removed from Velmora, but Google couldn't be told to revoke its access. Remove "
                          "Velmora from your Google account permissions (myaccount.google.com/permissions).")
        .arg(email);
}

CalendarStore::CalendarStore(ProviderFactory providerFactory, UserDefaults &defaults, QObject *parent)
    : CalendarStore(std::move(providerFactory), defaults, Environment{}, parent)
{
}

// The two parts receive the store while it is still being built. Members are initialized in
// declaration order, so the provider factory, preferences and environment are ready by then, but
// the constructor body has not run yet.
CalendarStore::CalendarStore(ProviderFactory providerFactory, UserDefaults &defaults, Environment environment,
                             QObject *parent)
    : QObject(parent), m_providerFactory(std::move(providerFactory)), m_defaults(defaults), m_env(std::move(environment)),
      m_accounts(std::make_unique<CalendarAccounts>(*this)), m_sync(std::make_unique<CalendarSync>(*this))
{
    m_now = m_env.clock();
    m_isCollapsed = m_defaults.boolValue(Keys::collapsed).valueOr(false);
    m_connectPromptDismissed = m_defaults.boolValue(Keys::promptDismissed).valueOr(false);
    loadEventFolders();
    // Writing straight back stores the cleaned map: entries whose text is not a valid UUID are
    // gone, and the rest have one uniform spelling.
    persistEventFolders();
    // The handlers capture this without a guard, which relies on the store owning the schedule.
    // The clock handler moves m_now on, and the other two pass timer and network events to the
    // sync part.
    m_schedule = std::make_unique<CalendarSyncSchedule>(
        *m_env.scheduler, std::chrono::seconds(clockSeconds), std::chrono::seconds(syncSeconds), m_env.observeActivation,
        CalendarSyncSchedule::Handlers{[this] {
                                           m_now = m_env.clock();
                                           emit nowChanged();
                                       },
                                       [this] { m_sync->tick(); },
                                       [this](NetworkPathMonitor::Status status) { m_sync->handlePathUpdate(status); }});
    // Migration comes before load, and so does the one-time reset, because loadCalendars reads the
    // stored visibility choices that the reset may remove.
    m_accounts->migrateLegacyAccount();
    m_sync->resetVisibilityOnce();
    m_accounts->load();
    m_schedule->watchNetwork(m_env.makePathMonitor ? m_env.makePathMonitor() : nullptr);
    // Takes the state after loading as the baseline, so the next setter signals connectionChanged
    // only for a difference from here.
    m_lastConnection = connection();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types.
CalendarStore::~CalendarStore() = default;

// ---- small setters -------------------------------------------------------

void CalendarStore::setEntries(QList<AccountEntry> entries)
{
    if (entries == m_accountEntries)
        return;
    m_accountEntries = std::move(entries);
    emit accountsChanged();
    // The connection is derived from the entries, so it is recomputed after they are stored. An
    // entry that isn't the one connection() picks can change without connectionChanged being sent.
    const Connection c = connection();
    if (!(c == m_lastConnection)) {
        m_lastConnection = c;
        emit connectionChanged();
    }
}

// With write false only the value in memory changes and the stored choice stays. With write true
// the preference is updated even when the value in memory already matches, which is why the write
// comes before the comparison.
void CalendarStore::setPrimary(const std::optional<QString> &email, bool write)
{
    if (write) {
        if (email)
            m_defaults.setString(Keys::primary, *email);
        else
            m_defaults.remove(Keys::primary);
    }
    if (email == m_primaryAccountEmail)
        return;
    m_primaryAccountEmail = email;
    emit primaryAccountChanged();
    const Connection c = connection();
    if (!(c == m_lastConnection)) {
        m_lastConnection = c;
        emit connectionChanged();
    }
}

// While this flag is set connection() reports connecting whatever the accounts say, so both edges
// of the flag can change the connection.
void CalendarStore::setConnecting(bool v)
{
    if (v == m_isConnecting)
        return;
    m_isConnecting = v;
    emit isConnectingChanged();
    const Connection c = connection();
    if (!(c == m_lastConnection)) {
        m_lastConnection = c;
        emit connectionChanged();
    }
}

void CalendarStore::setLoading(bool v)
{
    if (v == m_isLoading)
        return;
    m_isLoading = v;
    emit isLoadingChanged();
}

void CalendarStore::setLastError(const std::optional<QString> &text)
{
    if (text == m_lastError)
        return;
    m_lastError = text;
    emit lastErrorChanged();
}

void CalendarStore::setAccountState(const QString &email, AccountState state)
{
    // Edits a copy so that setEntries can compare old with new. An unknown email leaves the copy
    // equal, and nothing is signalled.
    auto entries = m_accountEntries;
    for (auto &e : entries)
        if (e.account.email == email)
            e.state = state;
    setEntries(entries);
}

void CalendarStore::setCollapsed(bool collapsed)
{
    if (collapsed != m_isCollapsed) {
        m_isCollapsed = collapsed;
        emit isCollapsedChanged();
    }
    // Stored even when the value is unchanged, so an explicit choice equal to the default is also
    // recorded.
    m_defaults.setBool(Keys::collapsed, collapsed);
}

void CalendarStore::setConnectPromptDismissed(bool dismissed)
{
    if (dismissed != m_connectPromptDismissed) {
        m_connectPromptDismissed = dismissed;
        emit connectPromptDismissedChanged();
    }
    m_defaults.setBool(Keys::promptDismissed, dismissed);
}

// ---- derived -------------------------------------------------------------

std::optional<CalendarStore::AccountEntry> CalendarStore::primaryAccountEntry() const
{
    // Empty both when no primary is set and when the primary email matches no entry; callers then
    // choose their own fallback.
    if (!m_primaryAccountEmail)
        return std::nullopt;
    for (const auto &e : m_accountEntries)
        if (e.account.email == *m_primaryAccountEmail)
            return e;
    return std::nullopt;
}

// Reduces the accounts to the one connection shown to the user. A sign-in in progress outranks the
// accounts, then the primary account decides, then the first in the list.
CalendarStore::Connection CalendarStore::connection() const
{
    if (m_isConnecting)
        return {ConnectionState::connecting, std::nullopt};
    std::optional<AccountEntry> entry = primaryAccountEntry();
    // Without a usable primary the first entry speaks for all: with an offline account first and a
    // connected one second, the result is offline.
    if (!entry && !m_accountEntries.isEmpty())
        entry = m_accountEntries.first();
    if (!entry)
        return {ConnectionState::disconnected, std::nullopt};
    switch (entry->state) {
    case AccountState::connected: return {ConnectionState::connected, entry->account};
    case AccountState::offline: return {ConnectionState::offline, entry->account};
    case AccountState::needsReauth: break;
    }
    return {ConnectionState::needsReauth, entry->account};
}

// Picks the account in the same order as connection(), but still returns it during a sign-in, when
// connection() carries none.
std::optional<CalendarAccount> CalendarStore::currentAccount() const
{
    if (auto e = primaryAccountEntry())
        return e->account;
    if (!m_accountEntries.isEmpty())
        return m_accountEntries.first().account;
    return std::nullopt;
}

bool CalendarStore::hasConnectedAccount() const
{
    return std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                       [](const AccountEntry &e) { return e.state == AccountState::connected; });
}

// True when no account is connected and at least one is offline. One offline account beside one
// needing a new sign-in counts as offline; accounts that all need a new sign-in do not.
bool CalendarStore::isOffline() const
{
    return !m_accountEntries.isEmpty() && !hasConnectedAccount()
        && std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                       [](const AccountEntry &e) { return e.state == AccountState::offline; });
}

bool CalendarStore::hasAccountNeedingReauth() const
{
    return std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                       [](const AccountEntry &e) { return e.state == AccountState::needsReauth; });
}

// ---- event folders ----------------------------------------------------

void CalendarStore::loadEventFolders()
{
    m_eventFolders.clear();
    const auto data = m_defaults.dataValue(Keys::folders);
    if (!data.ok())
        return;
    const QJsonObject map = QJsonDocument::fromJson(data.value).object();
    // One value that isn't a string rejects the whole map, and this pass runs before any entry is
    // taken over. A string that is no UUID only loses its own entry below.
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!it.value().isString()) {
            m_eventFolders.clear();
            return;
        }
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QUuid id = QUuid::fromString(it.value().toString());
        if (!id.isNull())
            m_eventFolders.insert(it.key(), id);
    }
}

void CalendarStore::persistEventFolders()
{
    QJsonObject map;
    // Upper case without braces is the stored spelling; QUuid::fromString reads it back regardless
    // of case.
    for (auto it = m_eventFolders.begin(); it != m_eventFolders.end(); ++it)
        map.insert(it.key(), it.value().toString(QUuid::WithoutBraces).toUpper());
    m_defaults.setData(Keys::folders, QJsonDocument(map).toJson(QJsonDocument::Compact));
}

// Assigning an event that already has a folder replaces it, and an empty folder removes the entry.
// The whole map is rewritten on each call, before the signal, so listeners find memory and
// preferences in agreement.
void CalendarStore::assignFolder(const std::optional<QUuid> &folder, const QString &eventId)
{
    if (folder)
        m_eventFolders.insert(eventId, *folder);
    else
        m_eventFolders.remove(eventId);
    persistEventFolders();
    emit eventFoldersChanged();
}

// ---- accounts and sync ------------------------------------------------------

void CalendarStore::connect(std::function<void()> done) { m_accounts->connect(std::move(done)); }

void CalendarStore::disconnect(const QString &email, std::function<void()> done)
{
    m_accounts->disconnect(email, std::move(done));
}

void CalendarStore::disconnectCurrent(std::function<void()> done) { m_accounts->disconnectCurrent(std::move(done)); }

void CalendarStore::setPrimaryAccount(const QString &email)
{
    // An email that isn't in the list is ignored, so this call can't make an unlisted account
    // primary.
    if (std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                    [&](const AccountEntry &e) { return e.account.email == email; }))
        setPrimary(email, true);
}

void CalendarStore::restoreAccount(const QString &email, std::function<void()> done)
{
    m_accounts->restore(email, std::move(done));
}

void CalendarStore::reconnectStaleAccounts(std::function<void()> done) { m_accounts->reconnectStale(std::move(done)); }

void CalendarStore::loadCalendars(const QString &email, std::function<void()> done)
{
    m_sync->loadCalendars(email, std::move(done));
}

void CalendarStore::setCalendarVisibility(const QString &calendarId, bool visible, const std::optional<QString> &account)
{
    m_sync->setCalendarVisibility(calendarId, visible, account);
}

void CalendarStore::resetCalendarVisibility(const std::optional<QString> &account)
{
    m_sync->resetCalendarVisibility(account);
}

void CalendarStore::refresh(std::function<void()> done) { m_sync->refresh(std::move(done)); }

// Does the same work as the sync timer: reconnects stale accounts, then refreshes.
void CalendarStore::applicationBecameActive() { m_sync->tick(); }

// ---- views ---------------------------------------------------------------

QList<CalendarSource> CalendarStore::allCalendars() const
{
    // The map is ordered by email, so calendars come out grouped by account in that order, each
    // group in its list's own order.
    QList<CalendarSource> all;
    for (const auto &list : m_accountCalendars)
        all.append(list);
    return all;
}

// An account without a loaded list, or a calendar missing from it, counts as hidden.
bool CalendarStore::isCalendarVisible(const QString &accountEmail, const QString &calendarId) const
{
    for (const auto &c : m_accountCalendars.value(accountEmail))
        if (c.id == calendarId)
            return c.isVisible;
    return false;
}

QList<CalendarEvent> CalendarStore::visibleEvents() const
{
    // Every account's main calendar is "primary": visibility belongs to the
    // pair of account and calendar.
    bool anyListed = false;
    // The calendar filter applies only once some account has a non-empty list. Until then events
    // pass without it, so they aren't hidden merely because no calendars have been loaded.
    for (const auto &list : m_accountCalendars)
        anyListed = anyListed || !list.isEmpty();
    QList<CalendarEvent> out;
    for (const auto &e : m_events) {
        if (e.isCancelled() || e.isDeclinedBySelf())
            continue;
        if (anyListed && !isCalendarVisible(e.accountEmail, e.calendarId))
            continue;
        out.append(e);
    }
    return out;
}

QList<CalendarEvent> CalendarStore::sortedVisibleEvents() const
{
    auto list = visibleEvents();
    sortByStart(list);
    return list;
}

// Converts to the environment's zone before taking the date, so an instant falls on the user's
// local day. QDate::startOfDay gives the day's first valid moment, which need not be 00:00 where
// clocks change at midnight.
QDateTime CalendarStore::startOfDay(const QDateTime &t) const
{
    const QTimeZone zone = m_env.timeZone();
    return t.toTimeZone(zone).date().startOfDay(zone);
}

// Groups the visible events by local start day, from the reference, or now, up to the fourteenth
// midnight after it. The result is in day order and contains today even when it has no events.
QList<EventDayGroup> CalendarStore::upcomingDayGroups(const std::optional<QDateTime> &reference) const
{
    const QDateTime ref = reference.value_or(m_now);
    const QTimeZone zone = m_env.timeZone();
    const QDate todayDate = ref.toTimeZone(zone).date();
    const QDateTime today = todayDate.startOfDay(zone);
    // The horizon is exclusive and counted in calendar days, not in 24-hour steps. For a reference
    // of 10 March 15:00 it is 24 March 00:00, so the last day included is 23 March.
    QDateTime horizon = todayDate.addDays(14).startOfDay(zone);
    if (!horizon.isValid())
        horizon = today;
    QList<CalendarEvent> kept;
    // Testing the end against the reference keeps events that are still running. One that began
    // yesterday lands in yesterday's group, ahead of today's.
    for (const auto &e : visibleEvents())
        if (e.endDate() >= ref && e.startDate() < horizon)
            kept.append(e);
    // Sorting before grouping leaves each day's list in start order, since events are appended in
    // turn.
    sortByStart(kept);
    QMap<QDateTime, QList<CalendarEvent>> byDay;
    for (const auto &e : kept)
        byDay[startOfDay(e.startDate())].append(e);
    if (!byDay.contains(today))
        byDay.insert(today, {});
    QList<EventDayGroup> groups;
    for (auto it = byDay.begin(); it != byDay.end(); ++it)
        groups.append(EventDayGroup(it.key(), it.value()));
    return groups;
}

std::optional<CalendarEvent> CalendarStore::nextUpcomingEvent(const std::optional<QDateTime> &reference) const
{
    const QDateTime ref = reference.value_or(m_now);
    std::optional<CalendarEvent> best;
    // The strict comparison keeps the first of several events with the same start. Events already
    // running are left out, because their start lies before the reference.
    for (const auto &e : visibleEvents())
        if (e.startDate() >= ref && (!best || e.startDate() < best->startDate()))
            best = e;
    return best;
}

// Looks through the stored events directly, without the visibility filter, and returns the first
// match.
std::optional<CalendarEvent> CalendarStore::eventInProgress(const QDateTime &at, double leewaySeconds) const
{
    for (const auto &e : m_events) {
        // Events lacking a clock time at either end, such as all-day ones, are never in progress.
        if (!e.start.dateTime || !e.end.dateTime)
            continue;
        // The leeway moves only the start, and both bounds are inclusive. With 300 seconds, an
        // event from 10:00 to 10:30 matches from 9:55 to 10:30.
        if (e.start.dateTime->addMSecs(qint64(-leewaySeconds * 1000)) <= at && at <= *e.end.dateTime)
            return e;
    }
    return std::nullopt;
}

std::optional<CalendarEvent> CalendarStore::event(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    // CalendarSync::merge keeps one event per id, so the first match in a merged list is the only
    // one.
    for (const auto &e : m_events)
        if (e.id == *id)
            return e;
    return std::nullopt;
}

} // namespace UIComponents
