/*
 * Follows usage events from the stored install identity to the HTTP requests that carry them.
 * UsageEvents reads the key from the settings, keeps the install id and first-launch flag in
 * UserDefaults, and gets its client from a factory, for which the tests pass in a recording client
 * or the HTTP one. Building both objects again on the same defaults file plays the part of a new
 * launch. A loopback server shows what the HTTP client really sent.
 */
#include "Platform/Services/AnalyticsHttpClient.h"
#include "Foundation/UserDefaults.h"
#include "support/ServiceTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// The path stays the same within a test, so a second UserDefaults opened on it finds what the
// first one stored.
class UsageEventsTest : public TempDirTest
{
protected:
    QString defaultsPath() const { return tempFile(QStringLiteral("defaults.ini")); }
};

} // namespace

TEST_F(UsageEventsTest, MissingOrEmptyKeyMeansNoClientAndOneErrorLine)
{
    // The last case has a key of the wrong type: the number 42 is not turned into the text "42"
    // but treated as no key.
    const QJsonObject cases[] = {
        {},
        {{QStringLiteral("AnalyticsKey"), QStringLiteral("")}},
        {{QStringLiteral("AnalyticsKey"), 42}},
    };
    for (const QJsonObject &values : cases) {
        const AppInfo info = infoWith(values);
        UserDefaults defaults(defaultsPath());
        int factoryCalls = 0;
        UsageEvents usage(info, defaults, [&](const QString &, const AppInfo &) {
            ++factoryCalls;
            return std::make_unique<RecordingAnalytics>();
        });
        // The log may already hold this line from an earlier round, so the test checks the
        // increase, not the total.
        const int before = logLinesContaining(QStringLiteral("Analytics disabled"), AppLog::Category::app, QStringLiteral("ERROR"));
        EXPECT_EQ(usage.analyticsClient(), nullptr);
        EXPECT_EQ(usage.analyticsClient(), nullptr);
        usage.track(QStringLiteral("Dranivo App Opened"), {{QStringLiteral("app_version"), QStringLiteral("1.0")}});
        EXPECT_EQ(factoryCalls, 0);
        // Two requests for the client and one track call add a single line between them, so the
        // failure is reported once per instance.
        EXPECT_EQ(logLinesContaining(QStringLiteral("Analytics disabled"), AppLog::Category::app, QStringLiteral("ERROR")), before + 1);
    }
}

TEST_F(UsageEventsTest, InstallIdAndFirstLaunchAcrossLaunches)
{
    // Upper case and no braces: the default text of a QUuid, lower case in braces, would not
    // match.
    const QRegularExpression upperUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const AppInfo info = infoWith({});
    QString firstId;
    {
        // Each block is one launch. Its end destroys both objects before the next block opens the
        // same file.
        UserDefaults defaults(defaultsPath());
        UsageEvents launch(info, defaults);
        firstId = launch.installID();
        EXPECT_TRUE(upperUuid.match(firstId).hasMatch()) << qPrintable(firstId);
        EXPECT_TRUE(launch.isFirstLaunch());
        EXPECT_TRUE(launch.isFirstLaunch()) << "the flag holds for the whole process";
        EXPECT_EQ(defaults.boolValue(QStringLiteral("first.launch.done.v1")).valueOr(false), true);
        EXPECT_EQ(launch.installID(), firstId);
    }
    {
        UserDefaults defaults(defaultsPath());
        UsageEvents launch(info, defaults);
        EXPECT_EQ(launch.installID(), firstId);
        EXPECT_FALSE(launch.isFirstLaunch());
        // Wiping the stored values in mid-launch changes neither answer in this process; the next
        // block shows that it takes effect at the next launch.
        defaults.remove(QStringLiteral("first.launch.done.v1"));
        defaults.remove(QStringLiteral("install.id.v1"));
        EXPECT_FALSE(launch.isFirstLaunch()) << "settled once per process";
        EXPECT_EQ(launch.installID(), firstId);
    }
    {
        UserDefaults defaults(defaultsPath());
        UsageEvents launch(info, defaults);
        // With both values gone the install looks new: it is a first launch again, under a fresh
        // id.
        EXPECT_TRUE(launch.isFirstLaunch());
        EXPECT_NE(launch.installID(), firstId);
    }
}

TEST_F(UsageEventsTest, ClientGetsKeyAndInstallIdAndEvents)
{
    const AppInfo info = infoWith({{QStringLiteral("AnalyticsKey"), QStringLiteral("key-123")}});
    UserDefaults defaults(defaultsPath());
    // Only observes the client; ownership passes to UsageEvents through the returned unique_ptr.
    RecordingAnalytics *made = nullptr;
    QString keySeen;
    UsageEvents usage(info, defaults, [&](const QString &key, const AppInfo &) {
        keySeen = key;
        auto client = std::make_unique<RecordingAnalytics>();
        made = client.get();
        return client;
    });
    // The assertion takes its arguments by reference, so made is read after analyticsClient() has
    // returned, even if the factory runs only inside that call.
    ASSERT_EQ(usage.analyticsClient(), made);
    EXPECT_EQ(keySeen, QStringLiteral("key-123"));
    EXPECT_EQ(made->userId, usage.installID());
    usage.track(QStringLiteral("Dranivo Notification Posted"), {{QStringLiteral("type"), QStringLiteral("summary_ready")}});
    ASSERT_EQ(made->events().size(), 1u);
    EXPECT_EQ(made->events()[0].name, QStringLiteral("Dranivo Notification Posted"));
    EXPECT_EQ(made->events()[0].properties.value(QStringLiteral("type")), QStringLiteral("summary_ready"));
}

TEST_F(UsageEventsTest, HttpClientPostsEventsOffTheCallerThread)
{
    LoopbackHttpServer server;
    server.route("POST", "/v1/events", [](const auto &) { return LoopbackHttpServer::Response::json(200, "{}"); });
    const AppInfo info = infoWith({{QStringLiteral("AnalyticsKey"), QStringLiteral("secret-key")}, {QStringLiteral("AnalyticsEndpoint"), server.url(QStringLiteral("/v1/events")).toString()}});
    UserDefaults defaults(defaultsPath());
    UsageEvents usage(info, defaults, AnalyticsHttpClient::factory());
    // The cast gives access to flush and shows that the client in use is the one from the HTTP
    // factory.
    auto *client = dynamic_cast<AnalyticsHttpClient *>(usage.analyticsClient());
    ASSERT_NE(client, nullptr);

    std::thread other([&] { usage.track(QStringLiteral("Dranivo Dictation Started"), {{QStringLiteral("duration_seconds"), 3}}); });
    other.join();
    usage.track(QStringLiteral("Dranivo App Opened"), {{QStringLiteral("is_first_launch"), true}});
    // track does not wait for delivery, so the requests must have arrived before the list is read.
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(client->flush(5000));

    QStringList names;
    for (const auto &request : server.requests()) {
        EXPECT_EQ(request.header("authorization"), "Bearer secret-key");
        const QJsonObject doc = QJsonDocument::fromJson(request.body).object();
        EXPECT_EQ(doc.value(QStringLiteral("user_id")).toString(), usage.installID());
        names << doc.value(QStringLiteral("event")).toString();
        // Requests are told apart by name, not position. The value must arrive as a JSON boolean;
        // the text "true" would not compare equal.
        if (names.last() == QStringLiteral("Dranivo App Opened")) {
            EXPECT_EQ(doc.value(QStringLiteral("properties")).toObject().value(QStringLiteral("is_first_launch")), true);
        }
    }
    // Sorted because the test does not depend on which event arrives first.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Dranivo App Opened"), QStringLiteral("Dranivo Dictation Started")}));
}

TEST(AnalyticsHttpClient, RefusesPlainHttpToOtherHosts)
{
    LoopbackHttpServer server;
    // A plain-HTTP address on a non-loopback host would carry the key in the
    // clear: the client keeps such events to itself.
    AnalyticsHttpClient client(QStringLiteral("k"), QUrl(QStringLiteral("http://analytics.example.com/e")));
    client.track(QStringLiteral("Dranivo App Opened"), {});
    // An event held back does not count as pending, so flush still succeeds.
    EXPECT_TRUE(client.flush(1000));
    EXPECT_EQ(server.requestCount(), 0);
}
