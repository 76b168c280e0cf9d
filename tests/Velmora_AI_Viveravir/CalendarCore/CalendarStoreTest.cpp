/*
 * Runs the calendar store against fake providers, virtual time and a settings file in a temporary
 * directory. A test typically saves accounts, fills their providers, creates the store and lets
 * the event loop run, because the store restores saved accounts only after its constructor has
 * returned. From then on the test moves the clock, reports network changes or calls the store, and
 * compares its accounts, events and error text with what the providers were asked and what the
 * settings now hold. The provider a test prepares is the same object the store gets, which ties
 * both ends together.
 */
#include "Foundation/AppLog.h"
#include "CalendarFakes.h"
#include "CalendarCore/MockCalendarProvider.h"
#include "CalendarCore/CalendarStore.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

using namespace UIComponents;
using Kind = CalendarProviderError::Kind;
using State = CalendarStore::AccountState;

namespace {

const QString A = QStringLiteral("ana@example.com");
const QString B = QStringLiteral("ben@example.com");

// The store keeps references to the settings and the clock and calls back into this fixture, so a
// store must not outlive the test that made it. Local stores in the test bodies see to that.
class CalendarStoreTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("d.ini")));
    }

    std::shared_ptr<FakeProvider> providerFor(const QString &email)
    {
        auto &p = providers[email];
        if (!p) {
            p = std::make_shared<FakeProvider>(email);
            p->account = {email, email.section(QLatin1Char('@'), 0, 0), std::nullopt};
        }
        return p;
    }

    std::unique_ptr<CalendarStore> makeStore(const QString &zone = QStringLiteral("Europe/Berlin"))
    {
        CalendarStore::Environment env;
        env.scheduler = &clock;
        env.clock = [this] { return clock.current; };
        env.timeZone = [zone] { return QTimeZone(zone.toUtf8()); };
        env.makePathMonitor = [this] {
            auto m = std::make_unique<FakePathMonitor>();
            m->cancelled = &monitorCancelled;
            // A plain pointer to an object the store owns: it may be used only while the store
            // still holds its monitor. The cancelled flag lives in the fixture for that reason.
            monitor = m.get();
            return m;
        };
        // Keeps a change of focus on the test machine from starting refreshes that would upset the
        // counts.
        env.observeActivation = false;
        auto factory = [this](const std::optional<QString> &email) -> std::shared_ptr<CalendarProvider> {
            if (email)
                return providerFor(*email);
            // No email means a new sign-in. signIn is read when the factory is called, so a test
            // can swap the provider between two connects.
            return signIn;
        };
        return std::make_unique<CalendarStore>(factory, *defaults, env);
    }

    // Has to run before the store is created, since the list is read at construction. Each entry
    // holds just the email.
    void storeAccounts(const QStringList &emails)
    {
        QJsonArray a;
        for (const auto &e : emails)
            a.append(QJsonObject{{QStringLiteral("email"), e}});
        defaults->setData(QStringLiteral("calendar.accounts"), QJsonDocument(a).toJson());
    }

    // The second pass gives work that was queued during the first a chance to run as well.
    static void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

    std::unique_ptr<UserDefaults> defaults;
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone("Europe/Berlin"))};
    std::map<QString, std::shared_ptr<FakeProvider>> providers;
    std::shared_ptr<FakeProvider> signIn;
    FakePathMonitor *monitor = nullptr;
    bool monitorCancelled = false;
};

TEST_F(CalendarStoreTest, PreviewConnectsTheSampleAccountAndServesItsWeek)
{
    CalendarStore::Environment env;
    env.scheduler = &clock;
    env.clock = [this] { return clock.current; };
    env.makePathMonitor = [] { return std::make_unique<FakePathMonitor>(); };
    env.observeActivation = false;
    const auto store = CalendarStore::preview(*defaults, env);
    // The sign-in has begun by the time preview() returns, but the sample provider answers only
    // once the clock moves.
    EXPECT_TRUE(store->isConnecting());
    // Each step covers one delayed answer and what the store queues after it. The limit of 10
    // turns a preview that never fills into a failed check, not an endless loop.
    for (int i = 0; i < 10 && store->visibleEvents().isEmpty(); ++i) {
        clock.advance(1);
        settle();
    }
    EXPECT_EQ(store->connectionState(), CalendarStore::ConnectionState::connected);
    EXPECT_EQ(store->primaryAccountEmail(), MockCalendarProvider::sampleAccount().email);
    EXPECT_EQ(store->visibleEvents().size(), 21);
    // The second sample account follows the first.
    for (int i = 0; i < 10 && store->isConnecting(); ++i) {
        clock.advance(1);
        settle();
    }
    ASSERT_EQ(store->accountEntries().size(), 2);
    EXPECT_EQ(store->accountEntries().at(1).account.email, MockCalendarProvider::sampleAccounts().at(1).email);
    EXPECT_EQ(store->primaryAccountEmail(), MockCalendarProvider::sampleAccount().email);

    // Each further sign-in brings the next sample account, without events of
    // its own, so a preview can show several accounts and change its primary.
    QStringList emails;
    for (int round = 0; round < 3; ++round) {
        // The next sign-in starts only after the inner loop has seen the previous one finish.
        store->connect({});
        for (int i = 0; i < 10 && store->isConnecting(); ++i) {
            clock.advance(1);
            settle();
        }
    }
    for (const auto &e : store->accountEntries())
        emails.append(e.account.email);
    QStringList samples;
    for (const auto &a : MockCalendarProvider::sampleAccounts())
        samples.append(a.email);
    // Same accounts in the same order: a repeated or skipped sample would show up here.
    EXPECT_EQ(emails, samples);
    EXPECT_EQ(store->primaryAccountEmail(), MockCalendarProvider::sampleAccount().email);
    EXPECT_EQ(store->visibleEvents().size(), 21);
}

TEST_F(CalendarStoreTest, FirstLaunchIsDisconnectedAndWritesItsMarkers)
{
    auto store = makeStore();
    EXPECT_EQ(store->connection().state, CalendarStore::ConnectionState::disconnected);
    EXPECT_FALSE(store->primaryAccountEmail());
    // Without an account no primary is written, while the marker for the visibility reset and the
    // empty folder map are.
    EXPECT_FALSE(defaults->contains(QStringLiteral("calendar.primaryEmail")));
    EXPECT_EQ(defaults->intValue(QStringLiteral("calendar.visibilityResetVersion")).value, 1);
    EXPECT_EQ(defaults->dataValue(QStringLiteral("calendar.eventFolders")).value, QByteArray("{}"));
    // No account: a refresh touches nothing.
    QSignalSpy loading(store.get(), &CalendarStore::isLoadingChanged);
    store->refresh();
    EXPECT_EQ(loading.count(), 0);
}

TEST_F(CalendarStoreTest, StoredAccountsStartOfflineThenRestoreAndRefresh)
{
    storeAccounts({A, B});
    // Names an account that isn't stored. The store must fall back to the first one and write that
    // choice back.
    defaults->setString(QStringLiteral("calendar.primaryEmail"), QStringLiteral("gone@example.com"));
    // Listed latest first, so the order checked below has to come from sorting.
    providerFor(A)->eventList = {timedEvent(QStringLiteral("shared"), clock.current.addSecs(7200), 30),
                                 timedEvent(QStringLiteral("a1"), clock.current.addSecs(3600), 30)};
    providerFor(B)->eventList = {timedEvent(QStringLiteral("shared"), clock.current.addSecs(60), 30),
                                 timedEvent(QStringLiteral("b1"), clock.current.addSecs(3600), 30)};
    // Ana's restore succeeds and Ben's is refused, so one refresh has to deal with both kinds of
    // account.
    providerFor(B)->restoreError = CalendarProviderError::of(Kind::authExpired);

    auto store = makeStore();
    ASSERT_EQ(store->accountEntries().size(), 2);
    // Before the event loop runs, saved accounts are shown as offline and no provider has been
    // asked for events.
    EXPECT_EQ(store->accountEntries()[0].state, State::offline);
    EXPECT_EQ(store->connection().state, CalendarStore::ConnectionState::offline);
    EXPECT_EQ(store->primaryAccountEmail(), A);
    EXPECT_EQ(defaults->stringValue(QStringLiteral("calendar.primaryEmail")).value, A);

    settle();
    EXPECT_EQ(store->accountEntries()[0].state, State::connected);
    EXPECT_EQ(store->accountEntries()[1].state, State::needsReauth);
    EXPECT_TRUE(store->hasAccountNeedingReauth());
    // The calendar list was never loaded by the fake: the fetch asked for "primary" with the limit of 100.
    EXPECT_EQ(providerFor(A)->requestedIds.value(0), QStringList{QStringLiteral("primary")});
    EXPECT_EQ(providerFor(A)->lastLimit, 100);
    // Only Ana's two events: an account that needs a new sign-in is not fetched, though Ben's
    // provider has events ready.
    ASSERT_EQ(store->events().size(), 2);
    EXPECT_EQ(store->events()[0].id, QStringLiteral("a1"));
    EXPECT_EQ(store->events()[0].accountEmail, A);
    // Ben's refused restore shows in his account's state, not as a general error.
    EXPECT_FALSE(store->lastError());
}

TEST_F(CalendarStoreTest, RefreshMergesAccountsKeepsFirstOfEachIdAndSortsStably)
{
    storeAccounts({A, B});
    const QDateTime t = clock.current.addSecs(3600);
    // Ana's "same" starts at t and Ben's ten minutes earlier. If the earlier start decided which
    // copy to keep, Ben's would win.
    providerFor(A)->eventList = {timedEvent(QStringLiteral("a-late"), t.addSecs(60), 10),
                                 timedEvent(QStringLiteral("same"), t, 10), timedEvent(QStringLiteral("a-tie"), t, 10)};
    providerFor(B)->eventList = {timedEvent(QStringLiteral("same"), t.addSecs(-600), 10),
                                 timedEvent(QStringLiteral("b-tie"), t, 10)};
    auto store = makeStore();
    settle();
    QStringList ids;
    for (const auto &e : store->events())
        ids << e.id + QLatin1Char('/') + e.accountEmail.left(1);
    // Ana's copy of "same" stays because her account comes first. Three events start at t and keep
    // the order of accounts and, within an account, of its list; "a-late" follows a minute after.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("same/a"), QStringLiteral("a-tie/a"), QStringLiteral("b-tie/b"), QStringLiteral("a-late/a")}));
}

TEST_F(CalendarStoreTest, AllOfflineRefreshEmptiesEventsAndSaysSo)
{
    storeAccounts({A});
    providerFor(A)->eventList = {timedEvent(QStringLiteral("a1"), clock.current.addSecs(3600), 30)};
    auto store = makeStore();
    settle();
    ASSERT_EQ(store->events().size(), 1);
    monitor->report(NetworkPathMonitor::Status::unsatisfied);
    settle();
    EXPECT_EQ(store->accountEntries()[0].state, State::offline);
    EXPECT_EQ(store->events().size(), 1) << "a lost network keeps the last events";
    // An explicit refresh with no account online differs from losing the network: it clears the
    // events and sets the error text.
    store->refresh();
    EXPECT_TRUE(store->events().isEmpty());
    EXPECT_EQ(store->lastError(), CalendarStore::loadFailedText);

    // The network's return is enough: the account is restored, its events are fetched again and
    // the error goes, with no call from the test.
    monitor->report(NetworkPathMonitor::Status::satisfied);
    settle();
    EXPECT_EQ(store->accountEntries()[0].state, State::connected);
    EXPECT_EQ(store->events().size(), 1);
    EXPECT_FALSE(store->lastError());
}

TEST_F(CalendarStoreTest, ClockTicksEveryThirtySecondsAndSyncRestoresEveryFiveMinutes)
{
    storeAccounts({A});
    // A network failure leaves the account offline, unlike a refused grant, which asks for a new
    // sign-in.
    providerFor(A)->restoreError = CalendarProviderError::network(QStringLiteral("down"));
    auto store = makeStore();
    settle();
    const QDateTime start = store->now();
    EXPECT_EQ(store->accountEntries()[0].state, State::offline);
    clock.advance(29);
    EXPECT_EQ(store->now(), start);
    clock.advance(1);
    EXPECT_EQ(store->now(), start.addSecs(30));
    clock.advance(45);
    // 75 seconds have passed, and the last tick was at 60; the remaining 15 don't show until the
    // next one.
    EXPECT_EQ(store->now(), start.addSecs(60)) << "now moves in steps";

    // Taken after the first failed restore, so only attempts made by the sync timer are counted
    // below.
    const int restoresBefore = providerFor(A)->restores;
    providerFor(A)->restoreError.reset();
    providerFor(A)->eventList = {timedEvent(QStringLiteral("a1"), clock.current.addSecs(3600), 30)};
    // 224 seconds more bring the clock to 299, one short of the five minutes. The next single
    // second sets off the sync.
    clock.advance(300 - 75 - 1);
    EXPECT_EQ(providerFor(A)->restores, restoresBefore);
    clock.advance(1);
    EXPECT_EQ(providerFor(A)->restores, restoresBefore + 1);
    EXPECT_EQ(store->accountEntries()[0].state, State::connected);
    // The restored account is fetched in the same step; no separate refresh is needed.
    EXPECT_EQ(store->events().size(), 1);
}

TEST_F(CalendarStoreTest, ConnectAddsTheAccountOnceAndReportsFailuresAsText)
{
    signIn = std::make_shared<FakeProvider>(std::nullopt);
    signIn->account = {A, QStringLiteral("Ana"), std::nullopt};
    // The flags given here, false for "primary" and true for "team", are the opposite of the
    // visibility expected below, so the provider's values can't pass by accident.
    signIn->calendarList = {{QStringLiteral("primary"), A, 0x112233, false}, {QStringLiteral("team"), QStringLiteral("Team"), 1, true}};
    std::vector<QString> analytics;
    auto store = makeStore();
    store->onAnalyticsEvent = [&](const QString &name, const QVariantMap &p) {
        analytics.push_back(name + QLatin1Char(':') + p.value(QStringLiteral("provider")).toString());
    };
    store->connect({});
    // No settle() is needed: the fake answers inside connect(), and the account is added before
    // the call returns.
    ASSERT_EQ(store->accountEntries().size(), 1);
    EXPECT_EQ(store->primaryAccountEmail(), A);
    EXPECT_EQ(analytics, std::vector<QString>{QStringLiteral("Calendar Connected:google")});
    // The store decides visibility: only "primary" without a saved choice.
    const auto cals = store->accountCalendars().value(A);
    ASSERT_EQ(cals.size(), 2);
    EXPECT_TRUE(cals[0].isVisible);
    EXPECT_FALSE(cals[1].isVisible);

    store->connect({});
    EXPECT_EQ(store->accountEntries().size(), 1) << "the same account is replaced in place";

    // A new provider for the failing attempts; the account added before keeps the old one.
    signIn = std::make_shared<FakeProvider>(std::nullopt);
    signIn->connectError = CalendarProviderError::of(Kind::noOfflineAccess);
    store->connect({});
    EXPECT_EQ(store->lastError(), CalendarStore::noOfflineAccessText());
    EXPECT_TRUE(store->lastError()->startsWith(
        QStringLiteral("Google didn't grant offline access. Remove Velmora from your Google account permissions (")));
    EXPECT_TRUE(store->lastError()->endsWith(QStringLiteral("), then reconnect.")));
    // The provider's own text, "cancelled", must not reach the user; a network failure gets the
    // general message.
    signIn->connectError = CalendarProviderError::network(QStringLiteral("cancelled"));
    store->connect({});
    EXPECT_EQ(store->lastError(), CalendarStore::connectFailedText);
    EXPECT_FALSE(store->isConnecting());
    // Failed sign-ins leave the existing account alone.
    EXPECT_EQ(store->accountEntries().size(), 1);

    // A build without an OAuth client says so in the user's words; how to
    // set one up is for the log, not the screen.
    signIn->connectError = CalendarProviderError::of(Kind::notConfigured);
    // The log buffer is shared by the whole process and may hold entries of other tests, so the
    // check is that it has grown and what its newest entry says.
    const size_t logged = AppLog::sharedBuffer().snapshot().size();
    store->connect({});
    EXPECT_EQ(store->lastError(), CalendarStore::notConfiguredText());
    EXPECT_TRUE(store->lastError()->contains(QStringLiteral("isn't available")));
    EXPECT_FALSE(store->lastError()->contains(QStringLiteral("GoogleOAuthClientID")));
    EXPECT_FALSE(store->lastError()->contains(QStringLiteral("Info.json")));
    const auto entries = AppLog::sharedBuffer().snapshot();
    ASSERT_GT(entries.size(), logged);
    EXPECT_EQ(entries.back().message, CalendarStore::notConfiguredDetail());
    EXPECT_TRUE(CalendarStore::notConfiguredDetail().contains(QStringLiteral("GoogleOAuthClientID")));
}

// The application coming back to the front refreshes the accounts, through
// the real application-state signal, once per activation.
TEST_F(CalendarStoreTest, ActivationOfTheApplicationResyncs)
{
    storeAccounts({A});
    CalendarStore::Environment env;
    env.scheduler = &clock;
    env.clock = [this] { return clock.current; };
    env.timeZone = [] { return QTimeZone("Europe/Berlin"); };
    // There may be no path monitor at all; the store has to start without one.
    env.makePathMonitor = [] { return std::unique_ptr<NetworkPathMonitor>(); };
    env.observeActivation = true;
    CalendarStore store([this](const std::optional<QString> &email) -> std::shared_ptr<CalendarProvider> {
        // Built here without makeStore(), so a sign-in without an email is mapped to Ana as well.
        return providerFor(email.value_or(A));
    }, *defaults, env);
    settle();
    auto fetches = [this] { return providerFor(A)->requestedIds.size(); };
    auto activate = [] {
        using W = QWindowSystemInterface;
        // Goes inactive first, because the application signals a change of state only when the
        // state differs. Synchronous delivery makes both changes take effect before the call
        // returns.
        W::handleApplicationStateChanged<W::SynchronousDelivery>(Qt::ApplicationInactive);
        W::handleApplicationStateChanged<W::SynchronousDelivery>(Qt::ApplicationActive);
        settle();
    };
    ASSERT_EQ(store.accountEntries().value(0).state, State::connected);
    const auto before = fetches();

    activate();
    EXPECT_EQ(fetches(), before + 1);

    clock.advance(300); // the sync tick re-arms its timer; activation stays observed once
    const auto afterTick = fetches();
    // The sync tick accounts for one fetch itself. Checked before the next activation so that the
    // two can't be mixed up.
    ASSERT_EQ(afterTick, before + 2);
    activate();
    // One more, not two: had the tick connected the signal a second time, this activation would
    // fetch twice.
    EXPECT_EQ(fetches(), afterTick + 1);
}

// Every account's main calendar is "primary": hiding it for one account
// must not hide (or show) the other account's.
TEST_F(CalendarStoreTest, VisibilityBelongsToAccountAndCalendarTogether)
{
    storeAccounts({A, B});
    for (const auto &email : {A, B}) {
        providerFor(email)->calendarList = {{QStringLiteral("primary"), email, 1, true}};
        // Names the events "a-main" and "b-main", so they differ by id and neither is dropped as a
        // duplicate.
        providerFor(email)->eventList = {timedEvent(email.left(1) + QStringLiteral("-main"), clock.current.addSecs(3600), 30)};
    }
    auto store = makeStore();
    settle();
    ASSERT_EQ(store->visibleEvents().size(), 2);

    store->setCalendarVisibility(QStringLiteral("primary"), false, A);
    // An empty list is saved, which is not the same as no list: without one the store would show
    // "primary" by default.
    EXPECT_EQ(defaults->stringListValue(QStringLiteral("calendar.visibleCalendarIds.") + A).value, QStringList());
    // Cleared after the change and before the event loop runs, so the list holds only what the
    // queued refresh asks for.
    providerFor(A)->requestedIds.clear();
    settle(); // the visibility change refreshes
    EXPECT_TRUE(providerFor(A)->requestedIds.isEmpty()) << "nothing is fetched for an account with nothing visible";
    const auto visible = store->visibleEvents();
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible[0].accountEmail, B);
}

// A refused grant during an ordinary refresh means only a new sign-in helps.
TEST_F(CalendarStoreTest, ExpiredGrantDuringRefreshAsksForReconnect)
{
    storeAccounts({A});
    providerFor(A)->eventList = {timedEvent(QStringLiteral("a1"), clock.current.addSecs(3600), 30)};
    auto store = makeStore();
    settle();
    ASSERT_EQ(store->connection().state, CalendarStore::ConnectionState::connected);
    // Set after a successful start: the restore worked, and it is the later fetch that is refused.
    providerFor(A)->eventsError = CalendarProviderError::of(Kind::authExpired);
    store->refresh();
    EXPECT_EQ(store->accountEntries()[0].state, State::needsReauth);
    EXPECT_EQ(store->connection().state, CalendarStore::ConnectionState::needsReauth);

    // Other failures change no state.
    providerFor(A)->eventsError.reset();
    // Brings the account back to connected, without which the next check would say nothing about
    // network failures.
    store->restoreAccount(A);
    providerFor(A)->eventsError = CalendarProviderError::network(QStringLiteral("500"));
    store->refresh();
    EXPECT_EQ(store->accountEntries()[0].state, State::connected);
}

TEST_F(CalendarStoreTest, DisconnectTellsTheUserWhenAccessCouldNotBeRevoked)
{
    storeAccounts({A, B});
    auto store = makeStore();
    settle();
    // The provider reports that it could not revoke the access. The account still has to go from
    // the store, with a message naming it.
    providerFor(A)->disconnectOutcome = DisconnectOutcome::notRevoked;
    store->disconnect(A);
    EXPECT_EQ(providerFor(A)->disconnects, 1);
    ASSERT_EQ(store->accountEntries().size(), 1);
    // Ana was the primary; the remaining account takes her place.
    EXPECT_EQ(store->primaryAccountEmail(), B);
    EXPECT_EQ(store->lastError(), CalendarStore::revokeFailedText(A));

    store->disconnect(B);
    EXPECT_TRUE(store->accountEntries().isEmpty());
    // With the last account gone the primary's key is removed, not left empty, and the network is
    // no longer watched.
    EXPECT_FALSE(defaults->contains(QStringLiteral("calendar.primaryEmail")));
    EXPECT_TRUE(monitorCancelled);
    EXPECT_EQ(store->connection().state, CalendarStore::ConnectionState::disconnected);
}

TEST_F(CalendarStoreTest, LegacyAccountAndStoredPreferencesAreCleanedOnce)
{
    // Settings in the older form, with a flag and a single cached account. They become one entry
    // in the account list, and both old keys are removed.
    defaults->setBool(QStringLiteral("calendar.connected"), true);
    defaults->setData(QStringLiteral("calendar.cachedAccount"), R"({"email":"old@example.com","displayName":"Old"})");
    defaults->setStringList(QStringLiteral("calendar.visibleCalendarIds.old@example.com"), {QStringLiteral("x")});
    // Only the entry whose value is a UUID survives; "e2" is dropped without taking "e1" with it.
    defaults->setData(QStringLiteral("calendar.eventFolders"),
                      R"({"e1":"6a2f41a3-c54c-fce8-32d2-0324e1c32e22","e2":"not-a-uuid"})");
    auto store = makeStore();
    ASSERT_EQ(store->accountEntries().size(), 1);
    EXPECT_EQ(store->accountEntries()[0].account.displayName, QStringLiteral("Old"));
    EXPECT_FALSE(defaults->contains(QStringLiteral("calendar.connected")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("calendar.cachedAccount")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("calendar.visibleCalendarIds.old@example.com")));
    EXPECT_EQ(store->eventFolders().size(), 1);
    EXPECT_TRUE(store->eventFolders().contains(QStringLiteral("e1")));

    // A folder that isn't a string is dropped too, so this map ends up empty.
    defaults->setData(QStringLiteral("calendar.eventFolders"), R"({"e1":3})");
    // Saved again after the first store has written its reset marker. The second store must read
    // the marker and leave the choice in place.
    defaults->setStringList(QStringLiteral("calendar.visibleCalendarIds.old@example.com"), {QStringLiteral("x")});
    auto again = makeStore();
    EXPECT_TRUE(again->eventFolders().isEmpty());
    EXPECT_TRUE(defaults->contains(QStringLiteral("calendar.visibleCalendarIds.old@example.com"))) << "reset runs once";
}

// Days are those of the user's zone, also across a daylight-saving change.
TEST_F(CalendarStoreTest, DayGroupsFollowTheUsersZoneAcrossDaylightSaving)
{
    storeAccounts({A});
    const QTimeZone berlin("Europe/Berlin");
    // 29 March 2026: clocks go from 02:00 to 03:00 in Berlin.
    const QDateTime reference(QDate(2026, 3, 29), QTime(1, 30), berlin);
    providerFor(A)->eventList = {
        // Lasts 30 hours, from 22:00 on the 28th to 05:00 on the 30th in Berlin, because the
        // skipped hour moves the end on the clock.
        timedEvent(QStringLiteral("yesterday-to-tomorrow"), QDateTime(QDate(2026, 3, 28), QTime(22, 0), berlin), 60 * 30),
        timedEvent(QStringLiteral("after-change"), QDateTime(QDate(2026, 3, 29), QTime(3, 30), berlin), 30),
        timedEvent(QStringLiteral("late-utc"), QDateTime(QDate(2026, 3, 29), QTime(23, 30), Qt::UTC), 30),
        timedEvent(QStringLiteral("day-13"), QDateTime(QDate(2026, 4, 11), QTime(23, 0), berlin), 30),
        timedEvent(QStringLiteral("day-14"), QDateTime(QDate(2026, 4, 12), QTime(0, 0), berlin), 30),
        timedEvent(QStringLiteral("ended"), QDateTime(QDate(2026, 3, 29), QTime(0, 30), berlin), 30),
    };
    // "late-utc" starts at 23:30 UTC, which is 01:30 on the 30th in Berlin but 16:30 on the 29th
    // in Los Angeles.
    for (const auto &[zone, lateDay] : {std::pair{QStringLiteral("Europe/Berlin"), QDate(2026, 3, 30)},
                                        std::pair{QStringLiteral("America/Los_Angeles"), QDate(2026, 3, 29)}}) {
        SCOPED_TRACE(zone.toStdString());
        auto store = makeStore(zone);
        settle();
        const QTimeZone tz(zone.toUtf8());
        const auto groups = store->upcomingDayGroups(reference);
        std::map<QDate, QStringList> byDay;
        for (const auto &g : groups) {
            // A group's day must be the first moment of that day in the user's zone, not midnight
            // in UTC or in the zone of the machine.
            EXPECT_EQ(g.day, g.day.toTimeZone(tz).date().startOfDay(tz));
            for (const auto &e : g.events)
                byDay[g.day.toTimeZone(tz).date()] << e.id;
        }
        EXPECT_EQ(byDay[lateDay].count(QStringLiteral("late-utc")), 1);
        // The range covers today and the 13 days after it. From 29 March in Berlin that includes
        // 11 April; from 28 March in Los Angeles it stops at 10 April, so the same event falls
        // out. Looking up an absent day adds an empty list, which the checks below pass over.
        EXPECT_EQ(byDay[QDate(2026, 4, 11)].count(QStringLiteral("day-13")), zone == u"Europe/Berlin" ? 1 : 0);
        for (const auto &[day, ids] : byDay) {
            // "ended" finished at 01:00, half an hour before the reference time.
            EXPECT_FALSE(ids.contains(QStringLiteral("ended")));
            EXPECT_FALSE(ids.contains(QStringLiteral("day-14")));
        }
        const QDate refDay = reference.toTimeZone(tz).date();
        // Both zones agree here: 22:00 on the 28th in Berlin is 14:00 on the 28th in Los Angeles.
        EXPECT_EQ(groups.first().day.toTimeZone(tz).date(), QDate(2026, 3, 28)) << "an event under way keeps the day it began";
        bool hasToday = false;
        for (const auto &g : groups)
            hasToday = hasToday || g.day.toTimeZone(tz).date() == refDay;
        EXPECT_TRUE(hasToday);
    }
    // A fresh build makes new identities.
    auto store = makeStore();
    settle();
    // Two calls on the same store with the same reference, so the ids can't be used to recognise a
    // group from one build to the next.
    EXPECT_NE(store->upcomingDayGroups(reference).first().id, store->upcomingDayGroups(reference).first().id);
}

TEST_F(CalendarStoreTest, ViewsSkipCancelledAndDeclinedButInProgressSeesAll)
{
    storeAccounts({A});
    const QDateTime now = clock.current;
    // Starts in 240 seconds, between the two lead times of 200 and 300 tried below.
    auto cancelled = timedEvent(QStringLiteral("cancelled"), now.addSecs(240), 30);
    cancelled.status = QStringLiteral("cancelled");
    auto declined = timedEvent(QStringLiteral("declined"), now.addSecs(600), 30);
    declined.attendees = {{A, std::nullopt, QStringLiteral("declined"), false, true, std::nullopt}};
    auto tentative = timedEvent(QStringLiteral("tentative"), now.addSecs(900), 30);
    // A tentative reply is not a refusal, so this event stays visible and is the next one although
    // it starts last.
    tentative.attendees = {{A, std::nullopt, QStringLiteral("tentative"), false, true, std::nullopt}};
    providerFor(A)->eventList = {cancelled, declined, tentative};
    auto store = makeStore();
    settle();
    ASSERT_EQ(store->visibleEvents().size(), 1);
    EXPECT_EQ(store->nextUpcomingEvent()->id, QStringLiteral("tentative"));
    // The start lies 240 seconds ahead and within the 300 allowed, so the event is found even
    // though the views leave it out as cancelled. With 200 seconds it is still too far off.
    EXPECT_EQ(store->eventInProgress(now, 300)->id, QStringLiteral("cancelled"));
    EXPECT_FALSE(store->eventInProgress(now, 200));
    // Asking for no id gives no event.
    EXPECT_FALSE(store->event(std::nullopt));
}

} // namespace
