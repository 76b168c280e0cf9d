#include "Platform/Services/HttpCrashReporter.h"
#include "support/ServiceTestSupport.h"
#include "Foundation/CrashReporting.h"
#include "support/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QList<QJsonObject> bodies(const LoopbackHttpServer &server)
{
    QList<QJsonObject> out;
    for (const auto &r : server.requests())
        out << QJsonDocument::fromJson(r.body).object();
    return out;
}

} // namespace

TEST(CrashReporting, NoAddressMeansNothingReachesTheReporter)
{
    for (const QJsonObject &values : {QJsonObject{}, QJsonObject{{"CrashReporterAddress", ""}}}) {
        const AppInfo info = infoWith(values);
        auto fake = std::make_unique<FakeReporter>();
        FakeReporter *reporter = fake.get();
        CrashReporting reporting(info, std::move(fake));
        EXPECT_FALSE(reporting.start(QStringLiteral("ID")));
        reporting.captureError({"E", "went wrong"}, AppLog::Category::audio, {{"k", 1}});
        reporting.addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording);
        EXPECT_FALSE(reporter->started);
        EXPECT_TRUE(reporter->errors.empty());
        EXPECT_TRUE(reporter->crumbs.empty());
        EXPECT_EQ(reporting.activeReporter(), nullptr);
    }
}

TEST(CrashReporting, LocalEnvironmentSendsNothing)
{
    const AppInfo info = infoWith({{"CrashReporterAddress", "https://reports.example.com/p/1"}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake), QStringLiteral("local"));
    reporting.start(QStringLiteral("ID"));
    reporting.captureError({"E", "x"}, AppLog::Category::app);
    reporting.addBreadcrumb(QStringLiteral("a: b"), AppLog::Category::app);
    EXPECT_TRUE(reporter->errors.empty());
    EXPECT_TRUE(reporter->crumbs.empty());
}

TEST(CrashReporting, StartSettingsScopeAndBreadcrumbFields)
{
    const AppInfo info = infoWith({{"CrashReporterAddress", "https://reports.example.com/p/1"}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake));
    ASSERT_TRUE(reporting.start(QStringLiteral("INSTALL-ID")));
    EXPECT_EQ(reporter->options.address, QUrl("https://reports.example.com/p/1"));
    EXPECT_EQ(reporter->options.environment, "production");
    EXPECT_FALSE(reporter->options.automaticCrashHandling);
    EXPECT_FALSE(reporter->options.automaticInstrumentation);
    EXPECT_EQ(reporter->user, "INSTALL-ID");

    reporting.captureError({"DownloadError", "offline"}, AppLog::Category::download);
    reporting.captureError({"AudioError", "no device"}, AppLog::Category::audio, {{"device", "mic"}});
    ASSERT_EQ(reporter->errors.size(), 2u);
    EXPECT_EQ(reporter->errors[0].second.tags, (QMap<QString, QString>{{"category", "download"}}));
    EXPECT_TRUE(reporter->errors[0].second.contexts.isEmpty());
    EXPECT_EQ(reporter->errors[1].second.tags.value("category"), "audio");
    EXPECT_EQ(reporter->errors[1].second.contexts.value("detail").toMap().value("device"), "mic");

    reporting.addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording, {{"duration_seconds", 12}});
    reporting.addBreadcrumb(QStringLiteral("download: paused"), AppLog::Category::download);
    ASSERT_EQ(reporter->crumbs.size(), 2u);
    EXPECT_EQ(reporter->crumbs[0].level, "info");
    EXPECT_EQ(reporter->crumbs[0].category, "recording");
    EXPECT_EQ(reporter->crumbs[0].message, "recording: stopped");
    EXPECT_EQ(reporter->crumbs[0].data.value("duration_seconds"), 12);
    EXPECT_TRUE(reporter->crumbs[1].data.isEmpty());
}

TEST(CrashReporting, TheFreeFunctionsReachOnlyTheInstalledInstanceWhileItIsInstalled)
{
    const AppInfo info = infoWith({{"CrashReporterAddress", "https://reports.example.com/p/1"}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake));
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    captureError({"E", "before"}, AppLog::Category::app); // nothing installed: nowhere
    {
        const CrashReporting::Installation installed(reporting);
        captureError({"E", "during"}, AppLog::Category::audio, {{"stage", "wav_writer_append"}});
        addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording);
    }
    captureError({"E", "after"}, AppLog::Category::app);
    addBreadcrumb(QStringLiteral("recording: started"), AppLog::Category::recording);
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].first.description, "during");
    ASSERT_EQ(reporter->crumbs.size(), 1u);
    EXPECT_EQ(reporter->crumbs[0].message, "recording: stopped");
}

TEST(HttpCrashReporter, DeliversEventsWithBreadcrumbsAndNoLeakingTags)
{
    LoopbackHttpServer server;
    server.route("POST", "/p/7", [](const auto &) { return LoopbackHttpServer::Response::json(200, "{}"); });
    const AppInfo info = infoWith({{"CrashReporterAddress", server.url("/p/7").toString()}});
    auto http = std::make_unique<HttpCrashReporter>();
    HttpCrashReporter *reporter = http.get();
    CrashReporting reporting(info, std::move(http));
    ASSERT_TRUE(reporting.start(QStringLiteral("INSTALL-ID")));

    reporting.addBreadcrumb(QStringLiteral("recording: started"), AppLog::Category::recording);
    reporting.captureError({"RecordingError", "tap failed"}, AppLog::Category::recording, {{"side", "them"}});
    ASSERT_TRUE(reporter->flush(5));
    const QString id = reporter->captureMessage(QStringLiteral("later"), CrashScope{});
    ASSERT_TRUE(reporter->flush(5));
    EXPECT_FALSE(id.isEmpty());

    const auto docs = bodies(server);
    ASSERT_EQ(docs.size(), 2);
    const QJsonObject error = docs[0];
    EXPECT_EQ(error.value("kind"), "error");
    EXPECT_EQ(error.value("environment"), "production");
    EXPECT_EQ(error.value("user").toObject().value("id"), "INSTALL-ID");
    EXPECT_EQ(error.value("exception").toObject().value("value"), "tap failed");
    EXPECT_EQ(error.value("tags").toObject().value("category"), "recording");
    EXPECT_EQ(error.value("contexts").toObject().value("detail").toObject().value("side"), "them");
    const QJsonArray crumbs = error.value("breadcrumbs").toArray();
    ASSERT_EQ(crumbs.size(), 1);
    EXPECT_EQ(crumbs[0].toObject().value("message"), "recording: started");
    EXPECT_FALSE(crumbs[0].toObject().contains("data"));

    const QJsonObject later = docs[1];
    EXPECT_EQ(later.value("event_id").toString(), id);
    EXPECT_TRUE(later.value("tags").toObject().isEmpty()) << "the category tag belongs to its own event only";
    EXPECT_FALSE(later.contains("contexts"));
}

TEST(HttpCrashReporter, FlushReportsUndeliveredItems)
{
    LoopbackHttpServer server;
    server.route("POST", "/p/1", [](const auto &) { return LoopbackHttpServer::Response::json(500, "{}"); });
    HttpCrashReporter reporter;
    EXPECT_FALSE(reporter.flush(1)) << "not started";
    reporter.start({server.url("/p/1"), "production"});
    reporter.captureMessage(QStringLiteral("m"), {});
    EXPECT_FALSE(reporter.flush(5));
}
