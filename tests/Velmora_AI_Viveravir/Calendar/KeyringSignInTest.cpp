/*
 * Exercises KeychainStore against a running keyring, first alone and then as the place where a
 * Google sign-in survives a restart. The fixture turns the store's callbacks into blocking helpers
 * by pumping the event loop until each one has answered. The sign-in test uses those helpers to
 * look at the stored token from outside while CalendarStore connects, is rebuilt and disconnects.
 */
#include "GoogleFake.h"
#include "Calendar/GoogleCalendarProvider.h"
#include "CalendarCore/CalendarStore.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

using namespace UIComponents;

namespace {

// These run against the Secret Service of the private session bus that
// scripts/test starts with a keyring daemon in it.
bool keyringAvailable() { return qEnvironmentVariable("VELMORA_TEST_KEYRING") == u"1"; }

class KeyringTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        if (!keyringAvailable())
            GTEST_SKIP() << "no keyring daemon on a private session bus (scripts/test starts one)";
        TempDirTest::SetUp();
        // The store is built on *backend, and members are destroyed in reverse order of
        // declaration, so the backend outlives it.
        backend = SecretBackend::keychain(QStringLiteral("com.velmora.ai-viveravir.googleoauth.test"));
        keychain = std::make_unique<KeychainStore>(*backend);
    }

    std::optional<QString> read(const QString &name)
    {
        // The outer optional tells whether the callback has run, the inner one whether the item
        // exists. A missing item thus ends the wait with an outer value that holds nothing.
        std::optional<std::optional<QString>> got;
        keychain->read(name, [&](std::optional<QString> v) { got = v; });
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }));
        return got.value_or(std::nullopt);
    }
    void save(const QString &text, const QString &name)
    {
        // Two layers again, but the inner one carries error text, so an answer without text means
        // the save worked.
        std::optional<std::optional<QString>> error;
        keychain->save(text, name, [&](std::optional<QString> e) { error = e; });
        ASSERT_TRUE(pumpUntil([&] { return error.has_value(); }));
        ASSERT_FALSE(*error) << error->value_or(QString()).toStdString();
    }
    void remove(const QString &name)
    {
        bool done = false;
        keychain->remove(name, [&] { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
    }

    std::unique_ptr<SecretBackend> backend;
    std::unique_ptr<KeychainStore> keychain;
};

TEST_F(KeyringTest, ItemsAreReadOverwrittenInPlaceAndDeleted)
{
    EXPECT_FALSE(read(QStringLiteral("never-saved")));
    save(QStringLiteral("first"), QStringLiteral("a"));
    // The second save under "a" has to replace the first, and the non-ASCII text must come back
    // unchanged.
    save(QStringLiteral("zweite Überschrift ✓"), QStringLiteral("a"));
    save(QStringLiteral("other"), QStringLiteral("b"));
    EXPECT_EQ(read(QStringLiteral("a")), QStringLiteral("zweite Überschrift ✓"));
    remove(QStringLiteral("a"));
    EXPECT_FALSE(read(QStringLiteral("a")));
    EXPECT_EQ(read(QStringLiteral("b")), QStringLiteral("other"));
    remove(QStringLiteral("b"));
    // Removing an absent item still has to call back, or the helper's wait fails.
    remove(QStringLiteral("missing"));
}

TEST_F(KeyringTest, SignInLandsInTheKeyringAndARestartRestoresIt)
{
    QNetworkAccessManager network;
    GoogleFake google;
    // Stands in for the browser by fetching the authorization URL itself; the reply deletes itself
    // once finished.
    GoogleOAuth::Client oauth(network, google.endpoints(), QStringLiteral("cid"), QString(), [&](const QUrl &url) {
        QNetworkReply *r = network.get(QNetworkRequest(url));
        QObject::connect(r, &QNetworkReply::finished, r, &QObject::deleteLater);
        return true;
    });
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    // Both stores get providers on the same client and keychain, which is how the second one can
    // find the first one's sign-in.
    auto factory = [&](const std::optional<QString> &email) -> std::shared_ptr<CalendarProvider> {
        return std::make_shared<GoogleCalendarProvider>(oauth, *keychain, network, email, GoogleCalendarProvider::Environment{});
    };
    CalendarStore::Environment env;
    env.makePathMonitor = [] { return std::unique_ptr<NetworkPathMonitor>(); };
    env.observeActivation = false;
    {
        // The inner block destroys this store before the next is built, as quitting the app would.
        CalendarStore store(factory, defaults, env);
        bool done = false;
        store.connect([&] { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }, 20s));
        ASSERT_EQ(store.connection().state, CalendarStore::ConnectionState::connected) << store.lastErrorText().toStdString();
        EXPECT_EQ(store.events().size(), 1);
        EXPECT_EQ(read(QStringLiteral("refresh-token-ana@example.com")), QStringLiteral("rt-1"));
    }
    CalendarStore restarted(factory, defaults, env);
    // Must be checked before the event loop runs again: the account is already known here, and the
    // connected state comes only later, with its event.
    EXPECT_EQ(restarted.connection().state, CalendarStore::ConnectionState::offline);
    ASSERT_TRUE(pumpUntil([&] { return restarted.events().size() == 1; }, 20s));
    EXPECT_EQ(restarted.connection().state, CalendarStore::ConnectionState::connected);

    bool gone = false;
    restarted.disconnect(QStringLiteral("ana@example.com"), [&] { gone = true; });
    ASSERT_TRUE(pumpUntil([&] { return gone; }));
    // Disconnecting has to delete the token as well as drop the account.
    EXPECT_FALSE(read(QStringLiteral("refresh-token-ana@example.com")));
}

} // namespace
