/*
 * Declares the calendar store, the object that the interface observes through properties and
 * signals and commands through methods taking an optional completion callback. Account and sync
 * commands are handed to two helper parts, which are friends and write their results into the
 * store's private state. A schedule drives the clock and periodic sync, and everything external
 * (timers, time, zone, network) arrives through a replaceable environment. Several members depend
 * on their declaration order.
 */
#pragma once

#include "CalendarCore/CalendarProvider.h"
#include "CalendarCore/NetworkPathMonitor.h"
#include "Foundation/DelayScheduler.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QVariantMap>
#include <functional>
#include <memory>

class UserDefaults;

namespace UIComponents {

// Forward declarations are enough for the unique_ptr members, as long as the destructor is defined
// where these types are complete.
class CalendarAccounts;
class CalendarSync;
class CalendarSyncSchedule;

// The one holder of calendar state: connected accounts and their states, the
// primary account, each account's calendars with the user's visibility
// choices, the merged events, and the event-to-folder map. Main thread only;
// asynchronous operations never fail to their callers. The accounts' sign-in
// and sessions, and the sync of calendars and events, are parts of their own
// over this state.
class CalendarStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(ConnectionState connectionState READ connectionState NOTIFY connectionChanged)
    Q_PROPERTY(bool isCollapsed READ isCollapsed WRITE setCollapsed NOTIFY isCollapsedChanged)
    Q_PROPERTY(bool connectPromptDismissed READ connectPromptDismissed WRITE setConnectPromptDismissed NOTIFY connectPromptDismissedChanged)
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    struct AccountEntry
    {
        // CalendarSync requests events only for connected accounts. A lost network turns connected
        // into offline, and an expired grant turns into needsReauth.
        enum class AccountState { connected, offline, needsReauth };
        CalendarAccount account;
        // An entry starts offline until something sets its state to connected, so it isn't asked
        // for events before that.
        AccountState state = AccountState::offline;
        // The comparison covers account and state, and setEntries relies on it to drop assignments
        // that change nothing.
        bool operator==(const AccountEntry &) const = default;
    };
    using AccountState = AccountEntry::AccountState;

    // Extends the account states with two that belong to no single account: disconnected when
    // there are no entries, and connecting during a sign-in.
    enum class ConnectionState { connected, offline, needsReauth, disconnected, connecting };
    Q_ENUM(ConnectionState)
    struct Connection
    {
        ConnectionState state = ConnectionState::disconnected;
        // Empty exactly in the connecting and disconnected states that connection() returns.
        std::optional<CalendarAccount> account;
        bool operator==(const Connection &) const = default;
    };

    using ProviderFactory = std::function<std::shared_ptr<CalendarProvider>(const std::optional<QString> &email)>;
    using AnalyticsHook = std::function<void(const QString &name, const QVariantMap &properties)>;

    // What the store runs on; tests pass fakes for every part.
    struct Environment
    {
        // A plain pointer that the environment doesn't own. The store dereferences it while
        // constructing, so it must not be null, and the scheduler must outlive the store.
        DelayScheduler *scheduler = &DelayScheduler::qtTimers();
        // Called in the constructor and on each clock tick, so it must not be empty.
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
        // Asked again on each use, so a changed system zone takes effect the next time the day
        // views are computed.
        std::function<QTimeZone()> timeZone = [] { return QTimeZone::systemTimeZone(); };
        // May be left empty; the schedule is then given a null monitor.
        std::function<std::unique_ptr<NetworkPathMonitor>()> makePathMonitor = [] { return NetworkPathMonitor::system(); };
        // Whether to follow the application's activation (tests call applicationBecameActive()).
        bool observeActivation = true;
    };

    // Seconds between updates of now().
    static constexpr int clockSeconds = 30;
    // Seconds between periodic syncs, which is five minutes.
    static constexpr int syncSeconds = 300;
    // Passed with each account's own request, so it doesn't cap the merged list of several
    // accounts.
    static constexpr int eventsLimit = 100;
    // Colour of the single primary calendar entered for an account whose calendar list can't be
    // loaded.
    static constexpr quint32 fallbackColor = 0x7FB5D8;
    static const QString connectFailedText;
    static const QString loadFailedText;
    static QString noOfflineAccessText();
    // What the user reads when this copy has no OAuth client; the log gets the detail.
    static QString notConfiguredText();
    static QString notConfiguredDetail();
    static QString revokeFailedText(const QString &email);

    // Uses the default Environment, meaning real timers, the system clock and zone, and the system
    // network monitor.
    CalendarStore(ProviderFactory providerFactory, UserDefaults &defaults, QObject *parent = nullptr);
    CalendarStore(ProviderFactory providerFactory, UserDefaults &defaults, Environment environment,
                  QObject *parent = nullptr);
    ~CalendarStore() override;

    // A store over the mock provider that connects its sample account at
    // once and serves the sample week, for previews and the reference build.
    static std::unique_ptr<CalendarStore> preview(UserDefaults &defaults, Environment environment);
    static std::unique_ptr<CalendarStore> preview(UserDefaults &defaults) { return preview(defaults, Environment()); }

    AnalyticsHook onAnalyticsEvent;

    // State.
    const QList<AccountEntry> &accountEntries() const { return m_accountEntries; }
    bool isConnecting() const { return m_isConnecting; }
    std::optional<QString> primaryAccountEmail() const { return m_primaryAccountEmail; }
    const QList<CalendarEvent> &events() const { return m_events; }
    bool isLoading() const { return m_isLoading; }
    std::optional<QString> lastError() const { return m_lastError; }
    // The property is a plain string, so no error reads as an empty text. Use lastError() to tell
    // the two apart.
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    QDateTime now() const { return m_now; }
    const QMap<QString, QList<CalendarSource>> &accountCalendars() const { return m_accountCalendars; }
    const QHash<QString, QUuid> &eventFolders() const { return m_eventFolders; }
    // An account can be listed without a provider; refreshes and calendar loads then pass it over.
    bool hasProvider(const QString &email) const { return m_providers.contains(email); }

    bool isCollapsed() const { return m_isCollapsed; }
    void setCollapsed(bool collapsed);
    bool connectPromptDismissed() const { return m_connectPromptDismissed; }
    void setConnectPromptDismissed(bool dismissed);

    // Derived.
    Connection connection() const;
    // Derived on each read. Its notify signal also fires when only the account changes and the
    // state stays the same.
    ConnectionState connectionState() const { return connection().state; }
    std::optional<AccountEntry> primaryAccountEntry() const;
    std::optional<CalendarAccount> currentAccount() const;
    bool hasConnectedAccount() const;
    bool isOffline() const;
    bool hasAccountNeedingReauth() const;

    // Accounts. `done` runs when the operation has finished.
    Q_INVOKABLE void connectAccount() { connect({}); }
    void connect(std::function<void()> done);
    void disconnect(const QString &email, std::function<void()> done = {});
    void disconnectCurrent(std::function<void()> done = {});
    void setPrimaryAccount(const QString &email);
    void restoreAccount(const QString &email, std::function<void()> done = {});
    void reconnectStaleAccounts(std::function<void()> done = {});

    // Calendars and events.
    void loadCalendars(const QString &email, std::function<void()> done = {});
    // Without an account this applies to the primary one. It does nothing if that account's list
    // isn't loaded or lacks the calendar.
    void setCalendarVisibility(const QString &calendarId, bool visible, const std::optional<QString> &account = {});
    void resetCalendarVisibility(const std::optional<QString> &account = {});
    void refresh(std::function<void()> done = {});
    // The application's window became active.
    void applicationBecameActive();

    // Views.
    QList<CalendarSource> allCalendars() const;
    bool isCalendarVisible(const QString &accountEmail, const QString &calendarId) const;
    QList<CalendarEvent> visibleEvents() const;
    QList<CalendarEvent> sortedVisibleEvents() const;
    // Without a reference the stored now() is used, which moves in clock steps, so bindings should
    // recompute on nowChanged.
    QList<EventDayGroup> upcomingDayGroups(const std::optional<QDateTime> &reference = {}) const;
    std::optional<CalendarEvent> nextUpcomingEvent(const std::optional<QDateTime> &reference = {}) const;
    std::optional<CalendarEvent> eventInProgress(const QDateTime &at, double leewaySeconds) const;
    // Looked up by id; QObject's event handler stays reachable beside it.
    using QObject::event;
    std::optional<CalendarEvent> event(const std::optional<QString> &id) const;

    void assignFolder(const std::optional<QUuid> &folder, const QString &eventId);

signals:
    void accountsChanged();
    void isConnectingChanged();
    void primaryAccountChanged();
    void eventsChanged();
    void isLoadingChanged();
    void lastErrorChanged();
    void connectionChanged();
    void isCollapsedChanged();
    void connectPromptDismissedChanged();
    void nowChanged();
    void calendarsChanged();
    void eventFoldersChanged();

private:
    // These parts assign some private members directly, bypassing the setters, and must then emit
    // the matching signal themselves.
    friend class CalendarAccounts;
    friend class CalendarSync;

    void persistEventFolders();
    void loadEventFolders();
    static void sortByStart(QList<CalendarEvent> &events);

    void setEntries(QList<AccountEntry> entries);
    void setPrimary(const std::optional<QString> &email, bool write);
    void setConnecting(bool v);
    void setLoading(bool v);
    void setLastError(const std::optional<QString> &text);
    void setAccountState(const QString &email, AccountState state);
    QDateTime startOfDay(const QDateTime &t) const;
    // Null when the account has no provider, so callers check before use.
    std::shared_ptr<CalendarProvider> provider(const QString &email) const { return m_providers.value(email); }

    ProviderFactory m_providerFactory;
    // Kept as a reference, so the preferences must outlive the store.
    UserDefaults &m_defaults;
    Environment m_env;

    QList<AccountEntry> m_accountEntries;
    bool m_isConnecting = false;
    // Can name an email that has no entry; primaryAccountEntry() is empty in that case.
    std::optional<QString> m_primaryAccountEmail;
    // CalendarSync::merge leaves this ordered by start, with no id twice.
    QList<CalendarEvent> m_events;
    bool m_isLoading = false;
    std::optional<QString> m_lastError;
    bool m_isCollapsed = false;
    bool m_connectPromptDismissed = false;
    QDateTime m_now;
    // Keyed by account email. No list and an empty list both make a refresh ask for the primary
    // calendar, while a list with everything hidden makes it skip the account.
    QMap<QString, QList<CalendarSource>> m_accountCalendars;
    QHash<QString, QUuid> m_eventFolders;
    // Shared because a running request holds its provider too, so removing an entry here doesn't
    // destroy a provider before it answers.
    QHash<QString, std::shared_ptr<CalendarProvider>> m_providers;

    const std::unique_ptr<CalendarAccounts> m_accounts;
    const std::unique_ptr<CalendarSync> m_sync;
    // Declared after the two parts, so it is destroyed before them and its handlers don't outlive
    // what they call.
    std::unique_ptr<CalendarSyncSchedule> m_schedule; // the clock, the sync timer and the network
    // The connection last announced; setters compare against it to decide whether to emit
    // connectionChanged.
    Connection m_lastConnection;
};

} // namespace UIComponents
