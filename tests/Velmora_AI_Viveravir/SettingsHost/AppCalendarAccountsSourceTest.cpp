/*
 * Drives the calendar pane through its application source and a real calendar store, with the
 * provider, clock and network monitor replaced by fakes. Connecting and disconnecting go from the
 * pane through the source to the store, and finish only once queued events have run, so each
 * action is followed by settle. Restarts are played by destroying the store and its defaults and
 * building new ones on the same file. The tests cover both an account kept across restarts and a
 * revocation that fails.
 */
#include "SettingsHost/AppCalendarAccountsSource.h"

#include "CalendarFakes.h"
#include "CalendarCore/CalendarStore.h"
#include "Foundation/UserDefaults.h"
#include "Settings/CalendarPaneModel.h"
#include "support/TempDir.h"

#include <QCoreApplication>

using namespace UIComponents;

class AppCalendarAccountsSourceTest : public TempDirTest
{
protected:
    std::unique_ptr<UIComponents::CalendarStore> makeStore(UserDefaults &defaults)
    {
        UIComponents::CalendarStore::Environment env;
        // The store is handed the address of the fixture's clock, so it must be gone before the
        // fixture is.
        env.scheduler = &clock;
        env.clock = [this] { return clock.current; };
        env.makePathMonitor = [] { return std::make_unique<FakePathMonitor>(); };
        env.observeActivation = false;
        // The account id is ignored and the one shared provider is returned, so a test can change
        // the provider's behaviour after the store was built.
        auto factory = [this](const std::optional<QString> &) -> std::shared_ptr<CalendarProvider> { return provider; };
        return std::make_unique<UIComponents::CalendarStore>(factory, defaults, env);
    }
    static void settle()
    {
        // One pass may queue work for the next, so the event loop is run several times. A longer
        // chain of queued steps would need more passes.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::shared_ptr<FakeProvider> provider = [] {
        auto p = std::make_shared<FakeProvider>(std::nullopt);
        p->account = {QStringLiteral("ana@example.com"), QStringLiteral("Ana"), std::nullopt};
        return p;
    }();
};

TEST_F(AppCalendarAccountsSourceTest, ConnectedThenDisconnectedAccountHoldsAfterARestart)
{
    const QString file = tempFile(QStringLiteral("d.ini"));
    {
        // Declaration order carries the lifetimes: the store uses the defaults and the source gets
        // a raw store pointer, so the pane goes first and the defaults last.
        UserDefaults defaults(file);
        auto store = makeStore(defaults);
        CalendarPaneModel pane(std::make_shared<AppCalendarAccountsSource>(store.get()));
        pane.connectAccount();
        settle();
        ASSERT_EQ(pane.accounts().size(), 1);
        EXPECT_EQ(pane.accounts()[0].toMap().value(QStringLiteral("name")), QStringLiteral("Ana"));
    }
    {
        // The earlier scope has ended, so whatever this store knows about the account came from
        // the file.
        UserDefaults defaults(file);
        auto store = makeStore(defaults);
        CalendarPaneModel pane(std::make_shared<AppCalendarAccountsSource>(store.get()));
        ASSERT_EQ(pane.accounts().size(), 1) << "the connected account was not kept";
        pane.requestDisconnect(QStringLiteral("ana@example.com"));
        settle();
        EXPECT_TRUE(pane.accounts().isEmpty());
        EXPECT_EQ(pane.notice(), QString()) << "a clean revocation leaves no notice";
    }
    UserDefaults defaults(file);
    auto store = makeStore(defaults);
    EXPECT_TRUE(AppCalendarAccountsSource(store.get()).accounts().isEmpty()) << "the disconnection was not kept";
}

TEST_F(AppCalendarAccountsSourceTest, AFailedRevocationIsToldWithWhereToRevoke)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    auto store = makeStore(defaults);
    CalendarPaneModel pane(std::make_shared<AppCalendarAccountsSource>(store.get()));
    pane.connectAccount();
    settle();
    // Set after connecting and before the request, so only the revocation fails.
    provider->disconnectOutcome = DisconnectOutcome::notRevoked;
    pane.requestDisconnect(QStringLiteral("ana@example.com"));
    settle();
    EXPECT_TRUE(pane.accounts().isEmpty()) << "the local session is forgotten whatever the service says";
    EXPECT_EQ(pane.notice(), UIComponents::CalendarStore::revokeFailedText(QStringLiteral("ana@example.com")));
    EXPECT_TRUE(pane.notice().contains(QStringLiteral("myaccount.google.com/permissions")));
}
