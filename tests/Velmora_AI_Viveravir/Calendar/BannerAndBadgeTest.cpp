/*
 * Tests the offline badge and the connect-calendar banner through their models alone. The badge is
 * a plain object switched from offline to needsReauth. The banner reads a real CalendarStore,
 * which BannerTest builds on a temporary defaults file, a fake clock, a fake path monitor and fake
 * providers, so the path from the connect call to a present account runs without Google.
 */
#include "Calendar/ConnectCalendarBannerModel.h"
#include "Calendar/OfflineBadgeContent.h"
#include "CalendarCore/CalendarStore.h"
#include "Foundation/UserDefaults.h"
#include "Velmora_AI_Viveravir/CalendarCore/CalendarFakes.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace UIComponents;
using Mode = OfflineBadgeContent::Mode;

namespace {

// The same activate call is silent in offline mode and emits reconnectRequested in needsReauth
// mode. Setting the mode it already has emits nothing, so two setMode calls give one modeChanged.
TEST(OfflineBadge, ModesTexts)
{
    OfflineBadgeContent badge;
    QSignalSpy asked(&badge, &OfflineBadgeContent::reconnectRequested);
    EXPECT_EQ(badge.mode(), Mode::offline);
    EXPECT_EQ(badge.symbol(), QStringLiteral("wifi.slash"));
    EXPECT_EQ(badge.label(), QStringLiteral("Offline"));
    EXPECT_EQ(badge.tooltip(),
              QStringLiteral("Can't reach Google \u2014 showing your last synced events. We'll reconnect automatically."));
    EXPECT_FALSE(badge.clickable());
    badge.activate();
    EXPECT_EQ(asked.count(), 0) << "the offline badge never runs an action";

    QSignalSpy changed(&badge, &OfflineBadgeContent::modeChanged);
    badge.setMode(Mode::needsReauth);
    badge.setMode(Mode::needsReauth);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(badge.symbol(), QStringLiteral("arrow.clockwise"));
    EXPECT_EQ(badge.label(), QStringLiteral("Reconnect"));
    EXPECT_EQ(badge.tooltip(), QStringLiteral("Your Google session expired \u2014 tap to reconnect."));
    EXPECT_TRUE(badge.clickable());
    badge.activate();
    EXPECT_EQ(asked.count(), 1);
}

class BannerTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("d.ini")));
        signIn = std::make_shared<FakeProvider>(std::nullopt);
        signIn->account = {QStringLiteral("ana@example.com"), QStringLiteral("Ana"), std::nullopt};
        CalendarStore::Environment env;
        env.scheduler = &clock;
        env.clock = [this] { return clock.current; };
        env.makePathMonitor = [] { return std::make_unique<FakePathMonitor>(); };
        env.observeActivation = false;
        store = std::make_unique<CalendarStore>(
            [this](const std::optional<QString> &email) -> std::shared_ptr<CalendarProvider> {
                // No address means a new sign-in, which gets the shared signIn fake so that the
                // test can count its connects. A known address gets a fake of its own that reports
                // the same account.
                if (!email)
                    return signIn;
                auto p = std::make_shared<FakeProvider>(email);
                p->account = signIn->account;
                return p;
            },
            *defaults, env);
        // Lets work that the store queued while it was built run before a test looks at it.
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the store goes first, while the defaults and the
    // clock it was given still exist.
    std::unique_ptr<UserDefaults> defaults;
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc())};
    std::shared_ptr<FakeProvider> signIn;
    std::unique_ptr<CalendarStore> store;
};

TEST_F(BannerTest, WantedUntilDismissedOrConnected)
{
    ConnectCalendarBannerModel banner(store.get());
    EXPECT_TRUE(banner.wanted());

    QSignalSpy wanted(&banner, &ConnectCalendarBannerModel::wantedChanged);
    banner.hide();
    EXPECT_TRUE(store->connectPromptDismissed());
    EXPECT_FALSE(banner.wanted());
    EXPECT_GE(wanted.count(), 1);

    store->setConnectPromptDismissed(false);
    EXPECT_TRUE(banner.wanted());
    banner.connectCalendar();
    // Connecting finishes through the event loop. At most five passes are made, so a sign-in that
    // never completes fails the check below and does not hang the test.
    for (int i = 0; i < 5 && banner.wanted(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(signIn->connects, 1);
    EXPECT_FALSE(banner.wanted()) << "an account is there now";

    ConnectCalendarBannerModel inert;
    EXPECT_FALSE(inert.wanted());
    inert.connectCalendar(); // nothing to reach; no crash
    inert.hide();
}

} // namespace
