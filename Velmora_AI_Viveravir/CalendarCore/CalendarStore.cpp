#include "CalendarCore/CalendarStore.h"

#include "CalendarCore/CalendarSyncSchedule.h"
#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace UIComponents {

namespace {
const QString kAccounts = QStringLiteral("calendar.accounts");
const QString kPrimary = QStringLiteral("calendar.primaryEmail");
const QString kConnected = QStringLiteral("calendar.connected");
const QString kCachedAccount = QStringLiteral("calendar.cachedAccount");
const QString kHidden = QStringLiteral("calendar.hiddenCalendarIds");
const QString kResetVersion = QStringLiteral("calendar.visibilityResetVersion");
const QString kVisiblePrefix = QStringLiteral("calendar.visibleCalendarIds.");
const QString kHiddenPrefix = QStringLiteral("calendar.hiddenCalendarIds.");
const QString kFolders = QStringLiteral("calendar.eventFolders");
const QString kCollapsed = QStringLiteral("calendar.card.collapsed");
const QString kPromptDismissed = QStringLiteral("calendar.connectPrompt.dismissed");
const QVariantMap kGoogle{{QStringLiteral("provider"), QStringLiteral("google")}};

void sortByStart(QList<CalendarEvent> &events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent &a, const CalendarEvent &b) { return a.startDate() < b.startDate(); });
}
} // namespace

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

CalendarStore::CalendarStore(ProviderFactory providerFactory, UserDefaults &defaults, Environment environment,
                             QObject *parent)
    : QObject(parent), m_providerFactory(std::move(providerFactory)), m_defaults(defaults), m_env(std::move(environment))
{
    m_now = m_env.clock();
    m_isCollapsed = m_defaults.boolValue(kCollapsed).valueOr(false);
    m_connectPromptDismissed = m_defaults.boolValue(kPromptDismissed).valueOr(false);
    loadEventFolders();
    persistEventFolders();
    m_schedule = std::make_unique<CalendarSyncSchedule>(
        *m_env.scheduler, std::chrono::seconds(clockSeconds), std::chrono::seconds(syncSeconds), m_env.observeActivation,
        CalendarSyncSchedule::Handlers{[this] {
                                           m_now = m_env.clock();
                                           emit nowChanged();
                                       },
                                       [this] { syncTick(); },
                                       [this](NetworkPathMonitor::Status status) { handlePathUpdate(status); }});
    migrateLegacyAccount();
    resetVisibilityOnce();
    loadAccounts();
    m_schedule->watchNetwork(m_env.makePathMonitor ? m_env.makePathMonitor() : nullptr);
    m_lastConnection = connection();
}

CalendarStore::~CalendarStore() = default;

// ---- small setters -------------------------------------------------------

void CalendarStore::setEntries(QList<AccountEntry> entries)
{
    if (entries == m_accountEntries)
        return;
    m_accountEntries = std::move(entries);
    emit accountsChanged();
    const Connection c = connection();
    if (!(c == m_lastConnection)) {
        m_lastConnection = c;
        emit connectionChanged();
    }
}

void CalendarStore::setPrimary(const std::optional<QString> &email, bool write)
{
    if (write) {
        if (email)
            m_defaults.setString(kPrimary, *email);
        else
            m_defaults.remove(kPrimary);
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
    m_defaults.setBool(kCollapsed, collapsed);
}

void CalendarStore::setConnectPromptDismissed(bool dismissed)
{
    if (dismissed != m_connectPromptDismissed) {
        m_connectPromptDismissed = dismissed;
        emit connectPromptDismissedChanged();
    }
    m_defaults.setBool(kPromptDismissed, dismissed);
}

// ---- derived -------------------------------------------------------------

std::optional<CalendarStore::AccountEntry> CalendarStore::primaryAccountEntry() const
{
    if (!m_primaryAccountEmail)
        return std::nullopt;
    for (const auto &e : m_accountEntries)
        if (e.account.email == *m_primaryAccountEmail)
            return e;
    return std::nullopt;
}

CalendarStore::Connection CalendarStore::connection() const
{
    if (m_isConnecting)
        return {ConnectionState::connecting, std::nullopt};
    std::optional<AccountEntry> entry = primaryAccountEntry();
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

// ---- persistence ---------------------------------------------------------

void CalendarStore::persistAccounts()
{
    QJsonArray array;
    for (const auto &e : m_accountEntries)
        array.append(e.account.toJson());
    m_defaults.setData(kAccounts, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void CalendarStore::migrateLegacyAccount()
{
    if (m_defaults.contains(kAccounts))
        return;
    if (m_defaults.boolValue(kConnected).valueOr(false)) {
        const auto data = m_defaults.dataValue(kCachedAccount);
        if (data.ok()) {
            const QJsonDocument doc = QJsonDocument::fromJson(data.value);
            if (auto account = doc.isObject() ? CalendarAccount::fromJson(doc.object()) : std::nullopt) {
                m_defaults.setData(kAccounts, QJsonDocument(QJsonArray{account->toJson()}).toJson(QJsonDocument::Compact));
                m_defaults.setString(kPrimary, account->email);
                m_defaults.remove(kHidden);
                m_defaults.remove(kConnected);
                m_defaults.remove(kCachedAccount);
                return;
            }
        }
    }
    m_defaults.remove(kConnected);
}

void CalendarStore::resetVisibilityOnce()
{
    if (m_defaults.intValue(kResetVersion).valueOr(0) > 0)
        return;
    for (const QString &key : m_defaults.keys())
        if (key.startsWith(kVisiblePrefix) || key.startsWith(kHiddenPrefix))
            m_defaults.remove(key);
    m_defaults.setInt(kResetVersion, 1);
}

void CalendarStore::loadAccounts()
{
    const auto data = m_defaults.dataValue(kAccounts);
    if (!data.ok())
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(data.value);
    if (!doc.isArray())
        return;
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
    setEntries(entries);
    const auto stored = m_defaults.stringValue(kPrimary);
    const bool known = stored.ok() && std::any_of(accounts.begin(), accounts.end(), [&](const CalendarAccount &a) {
                           return a.email == stored.value;
                       });
    if (known)
        setPrimary(stored.value, false);
    else
        setPrimary(accounts.first().email, true);
    for (const auto &a : accounts) {
        m_providers.insert(a.email, m_providerFactory(a.email));
        // The restores start once construction has returned.
        QMetaObject::invokeMethod(this, [this, email = a.email] { restoreAccount(email); }, Qt::QueuedConnection);
    }
}

void CalendarStore::loadEventFolders()
{
    m_eventFolders.clear();
    const auto data = m_defaults.dataValue(kFolders);
    if (!data.ok())
        return;
    const QJsonObject map = QJsonDocument::fromJson(data.value).object();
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
    for (auto it = m_eventFolders.begin(); it != m_eventFolders.end(); ++it)
        map.insert(it.key(), it.value().toString(QUuid::WithoutBraces).toUpper());
    m_defaults.setData(kFolders, QJsonDocument(map).toJson(QJsonDocument::Compact));
}

void CalendarStore::assignFolder(const std::optional<QUuid> &folder, const QString &eventId)
{
    if (folder)
        m_eventFolders.insert(eventId, *folder);
    else
        m_eventFolders.remove(eventId);
    persistEventFolders();
    emit eventFoldersChanged();
}

void CalendarStore::persistVisibility(const QString &email)
{
    QStringList ids;
    for (const auto &c : m_accountCalendars.value(email))
        if (c.isVisible)
            ids.append(c.id);
    m_defaults.setStringList(kVisiblePrefix + email, ids);
}

// ---- accounts ------------------------------------------------------------

void CalendarStore::connect(std::function<void()> done)
{
    setConnecting(true);
    setLastError(std::nullopt);
    std::shared_ptr<CalendarProvider> provider = m_providerFactory(std::nullopt);
    QPointer<CalendarStore> self(this);
    provider->connect([self, provider, done](ProviderResult<CalendarAccount> result) {
        if (!self)
            return;
        if (!result.ok()) {
            self->setConnecting(false);
            switch (result.error().kind) {
            case CalendarProviderError::Kind::noOfflineAccess: self->setLastError(noOfflineAccessText()); break;
            case CalendarProviderError::Kind::notConfigured:
                // The user reads that sign-in is not available; whoever builds this copy reads how to set it up.
                AppLog::log(AppLog::Category::app, notConfiguredDetail(), AppLog::Level::Error);
                self->setLastError(notConfiguredText());
                break;
            default: self->setLastError(connectFailedText); break;
            }
            if (done)
                done();
            return;
        }
        const CalendarAccount account = result.value();
        self->setConnecting(false);
        self->m_providers.insert(account.email, provider);
        auto entries = self->m_accountEntries;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const AccountEntry &e) { return e.account.email == account.email; });
        if (it != entries.end())
            *it = {account, AccountState::connected};
        else
            entries.append({account, AccountState::connected});
        self->setEntries(entries);
        if (!self->m_primaryAccountEmail)
            self->setPrimary(account.email, true);
        self->persistAccounts();
        if (self->onAnalyticsEvent)
            self->onAnalyticsEvent(QStringLiteral("Calendar Connected"), kGoogle);
        self->loadCalendars(account.email, [self, done] {
            if (!self)
                return;
            self->refresh(done);
        });
    });
}

void CalendarStore::disconnect(const QString &email, std::function<void()> done)
{
    QPointer<CalendarStore> self(this);
    auto finish = [self, email, done](DisconnectOutcome outcome) {
        if (!self)
            return;
        self->m_providers.remove(email);
        QList<AccountEntry> rest;
        for (const auto &e : self->m_accountEntries)
            if (e.account.email != email)
                rest.append(e);
        self->m_accountCalendars.remove(email);
        emit self->calendarsChanged();
        self->m_defaults.remove(kVisiblePrefix + email);
        self->setEntries(rest);
        if (self->m_primaryAccountEmail == email)
            self->setPrimary(rest.isEmpty() ? std::nullopt : std::optional<QString>(rest.first().account.email), true);
        self->persistAccounts();
        if (self->onAnalyticsEvent)
            self->onAnalyticsEvent(QStringLiteral("Calendar Disconnected"), kGoogle);
        // The local token is gone either way; the user must know when Google
        // may still hold a grant.
        const bool notRevoked = outcome == DisconnectOutcome::notRevoked;
        auto tell = [self, email, notRevoked] {
            if (self && notRevoked)
                self->setLastError(revokeFailedText(email));
        };
        if (!rest.isEmpty()) {
            self->refresh([tell, done] {
                tell();
                if (done)
                    done();
            });
            return;
        }
        tell();
        if (!self->m_events.isEmpty()) {
            self->m_events.clear();
            emit self->eventsChanged();
        }
        self->m_schedule->stopWatchingNetwork();
        if (done)
            done();
    };
    if (auto p = provider(email))
        p->disconnect([p, finish](DisconnectOutcome outcome) { finish(outcome); });
    else
        finish(DisconnectOutcome::nothingToRevoke);
}

void CalendarStore::disconnectCurrent(std::function<void()> done)
{
    if (m_primaryAccountEmail) {
        disconnect(*m_primaryAccountEmail, std::move(done));
        return;
    }
    QStringList emails;
    for (const auto &e : m_accountEntries)
        emails.append(e.account.email);
    auto next = std::make_shared<std::function<void(int)>>();
    QPointer<CalendarStore> self(this);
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

void CalendarStore::setPrimaryAccount(const QString &email)
{
    if (std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                    [&](const AccountEntry &e) { return e.account.email == email; }))
        setPrimary(email, true);
}

void CalendarStore::restoreAccount(const QString &email, std::function<void()> done)
{
    auto entry = std::find_if(m_accountEntries.begin(), m_accountEntries.end(),
                              [&](const AccountEntry &e) { return e.account.email == email; });
    auto p = provider(email);
    if (entry == m_accountEntries.end() || !p || entry->state == AccountState::connected) {
        if (done)
            done();
        return;
    }
    QPointer<CalendarStore> self(this);
    p->restoreSession([self, p, email, done](ProviderResult<CalendarAccount> result) {
        if (!self)
            return;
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
            it->state = result.error().kind == CalendarProviderError::Kind::authExpired ? AccountState::needsReauth
                                                                                         : AccountState::offline;
            self->setEntries(entries);
            if (done)
                done();
            return;
        }
        *it = {result.value(), AccountState::connected};
        self->setEntries(entries);
        self->persistAccounts();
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

void CalendarStore::reconnectStaleAccounts(std::function<void()> done)
{
    reconnectFrom(m_accountEntries, 0, std::move(done));
}

void CalendarStore::reconnectFrom(QList<AccountEntry> entries, int index, std::function<void()> done)
{
    while (index < entries.size() && entries[index].state == AccountState::connected)
        ++index;
    if (index >= entries.size()) {
        if (done)
            done();
        return;
    }
    QPointer<CalendarStore> self(this);
    const QString email = entries[index].account.email;
    restoreAccount(email, [self, entries, index, done] {
        if (self)
            self->reconnectFrom(entries, index + 1, done);
    });
}

// ---- calendars and refresh -----------------------------------------------

void CalendarStore::loadCalendars(const QString &email, std::function<void()> done)
{
    auto p = provider(email);
    const bool listed = std::any_of(m_accountEntries.begin(), m_accountEntries.end(),
                                    [&](const AccountEntry &e) { return e.account.email == email; });
    if (!p || !listed) {
        if (done)
            done();
        return;
    }
    const auto stored = m_defaults.stringListValue(kVisiblePrefix + email);
    std::optional<QSet<QString>> visible;
    if (stored.ok())
        visible = QSet<QString>(stored.value.begin(), stored.value.end());
    QPointer<CalendarStore> self(this);
    p->calendars([self, p, email, visible, done](ProviderResult<QList<CalendarSource>> result) {
        if (!self)
            return;
        QList<CalendarSource> list;
        if (result.ok()) {
            list = result.value();
            for (auto &c : list)
                c.isVisible = visible ? visible->contains(c.id) : c.id == CalendarEvent::primaryCalendarId;
        } else {
            list = {{CalendarEvent::primaryCalendarId, email, fallbackColor, true}};
        }
        self->m_accountCalendars.insert(email, list);
        emit self->calendarsChanged();
        if (done)
            done();
    });
}

void CalendarStore::setCalendarVisibility(const QString &calendarId, bool visible, const std::optional<QString> &account)
{
    const QString email = account ? *account : m_primaryAccountEmail.value_or(QString());
    auto it = m_accountCalendars.find(email);
    if (it == m_accountCalendars.end())
        return;
    auto cal = std::find_if(it->begin(), it->end(), [&](const CalendarSource &c) { return c.id == calendarId; });
    if (cal == it->end())
        return;
    cal->isVisible = visible;
    emit calendarsChanged();
    persistVisibility(email);
    QPointer<CalendarStore> self(this);
    QMetaObject::invokeMethod(this, [self] { if (self) self->refresh(); }, Qt::QueuedConnection);
}

void CalendarStore::resetCalendarVisibility(const std::optional<QString> &account)
{
    const QString email = account ? *account : m_primaryAccountEmail.value_or(QString());
    m_defaults.remove(kVisiblePrefix + email);
    QPointer<CalendarStore> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, email] {
            if (self)
                self->loadCalendars(email, [self] { if (self) self->refresh(); });
        },
        Qt::QueuedConnection);
}

void CalendarStore::refresh(std::function<void()> done)
{
    if (m_accountEntries.isEmpty()) {
        if (done)
            done();
        return;
    }
    setLoading(true);
    setLastError(std::nullopt);
    refreshAccounts(m_accountEntries, 0, std::make_shared<QList<CalendarEvent>>(), std::move(done));
}

void CalendarStore::refreshAccounts(QList<AccountEntry> entries, int index,
                                    std::shared_ptr<QList<CalendarEvent>> collected, std::function<void()> done)
{
    for (; index < entries.size(); ++index) {
        const AccountEntry &entry = entries[index];
        if (entry.state != AccountState::connected)
            continue;
        auto p = provider(entry.account.email);
        if (!p)
            continue;
        const auto calendars = m_accountCalendars.find(entry.account.email);
        QStringList ids;
        if (calendars != m_accountCalendars.end())
            for (const auto &c : *calendars)
                if (c.isVisible)
                    ids.append(c.id);
        if (ids.isEmpty()) {
            // A loaded list with every calendar hidden means the user wants
            // nothing from this account.
            if (calendars != m_accountCalendars.end() && !calendars->isEmpty())
                continue;
            ids = {CalendarEvent::primaryCalendarId};
        }
        QPointer<CalendarStore> self(this);
        const QString email = entry.account.email;
        p->events(ids, eventsLimit, [self, p, email, entries, index, collected, done](ProviderResult<QList<CalendarEvent>> r) {
            if (!self)
                return;
            if (r.ok()) {
                for (CalendarEvent e : r.value()) {
                    e.accountEmail = email;
                    collected->append(e);
                }
            } else if (r.error().kind == CalendarProviderError::Kind::authExpired) {
                // The grant is gone: only a new sign-in helps.
                self->setAccountState(email, AccountState::needsReauth);
            }
            self->refreshAccounts(entries, index + 1, collected, done);
        });
        return;
    }
    QSet<QString> seen;
    QList<CalendarEvent> merged;
    for (const auto &e : *collected)
        if (!seen.contains(e.id)) {
            seen.insert(e.id);
            merged.append(e);
        }
    sortByStart(merged);
    if (merged != m_events) {
        m_events = merged;
        emit eventsChanged();
    }
    if (m_events.isEmpty() && !hasConnectedAccount())
        setLastError(loadFailedText);
    setLoading(false);
    if (done)
        done();
}

// ---- timers and network --------------------------------------------------

void CalendarStore::applicationBecameActive()
{
    syncTick();
}

void CalendarStore::syncTick()
{
    QPointer<CalendarStore> self(this);
    reconnectStaleAccounts([self] {
        if (self)
            self->refresh();
    });
}

void CalendarStore::handlePathUpdate(NetworkPathMonitor::Status status)
{
    switch (status) {
    case NetworkPathMonitor::Status::satisfied:
        reconnectStaleAccounts();
        break;
    case NetworkPathMonitor::Status::unsatisfied:
    case NetworkPathMonitor::Status::requiresConnection: {
        auto entries = m_accountEntries;
        for (auto &e : entries)
            if (e.state == AccountState::connected)
                e.state = AccountState::offline;
        setEntries(entries);
        break;
    }
    case NetworkPathMonitor::Status::other:
        break;
    }
}

// ---- views ---------------------------------------------------------------

QList<CalendarSource> CalendarStore::allCalendars() const
{
    QList<CalendarSource> all;
    for (const auto &list : m_accountCalendars)
        all.append(list);
    return all;
}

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

QDateTime CalendarStore::startOfDay(const QDateTime &t) const
{
    const QTimeZone zone = m_env.timeZone();
    return t.toTimeZone(zone).date().startOfDay(zone);
}

QList<EventDayGroup> CalendarStore::upcomingDayGroups(const std::optional<QDateTime> &reference) const
{
    const QDateTime ref = reference.value_or(m_now);
    const QTimeZone zone = m_env.timeZone();
    const QDate todayDate = ref.toTimeZone(zone).date();
    const QDateTime today = todayDate.startOfDay(zone);
    QDateTime horizon = todayDate.addDays(14).startOfDay(zone);
    if (!horizon.isValid())
        horizon = today;
    QList<CalendarEvent> kept;
    for (const auto &e : visibleEvents())
        if (e.endDate() >= ref && e.startDate() < horizon)
            kept.append(e);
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
    for (const auto &e : visibleEvents())
        if (e.startDate() >= ref && (!best || e.startDate() < best->startDate()))
            best = e;
    return best;
}

std::optional<CalendarEvent> CalendarStore::eventInProgress(const QDateTime &at, double leewaySeconds) const
{
    for (const auto &e : m_events) {
        if (!e.start.dateTime || !e.end.dateTime)
            continue;
        if (e.start.dateTime->addMSecs(qint64(-leewaySeconds * 1000)) <= at && at <= *e.end.dateTime)
            return e;
    }
    return std::nullopt;
}

std::optional<CalendarEvent> CalendarStore::event(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    for (const auto &e : m_events)
        if (e.id == *id)
            return e;
    return std::nullopt;
}

} // namespace UIComponents
