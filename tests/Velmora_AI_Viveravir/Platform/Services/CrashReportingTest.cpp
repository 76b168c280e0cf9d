/*
 * Checks crash reporting at two levels: with a fake reporter that records what it is handed, and
 * with the HTTP reporter posting to a loopback server. Settings built for each test supply the
 * address, CrashReporting takes ownership of the reporter, and start has to succeed before errors
 * and breadcrumbs get through. Tests that give a reporter away keep a raw pointer to it, so that
 * they can look at what arrived. The last test drives the HTTP reporter directly, with no
 * CrashReporting in between.
 */
#include "Platform/Services/HttpCrashReporter.h"
#include "support/ServiceTestSupport.h"
#include "Foundation/CrashReporting.h"
#include "support/LoopbackHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Keeps the order in which the server returns its requests, so a test can pick an event by
// position. A body that is not a JSON object turns into an empty object instead of an error, and
// shows up as failed value checks.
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
    // Both settings must end the same way: start returns false and later calls leave no trace in
    // the fake.
    for (const QJsonObject &values : {QJsonObject{}, QJsonObject{{QStringLiteral("CrashReporterAddress"), QStringLiteral("")}}}) {
        const AppInfo info = infoWith(values);
        auto fake = std::make_unique<FakeReporter>();
        // Taken before the move, since the unique_ptr is null afterwards. The checks below read
        // through it, so they rely on CrashReporting keeping the reporter alive even when start
        // has refused.
        FakeReporter *reporter = fake.get();
        CrashReporting reporting(info, std::move(fake));
        EXPECT_FALSE(reporting.start(QStringLiteral("ID")));
        reporting.captureError({QStringLiteral("E"), QStringLiteral("went wrong")}, AppLog::Category::audio, {{QStringLiteral("k"), 1}});
        reporting.addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording);
        EXPECT_FALSE(reporter->started);
        EXPECT_TRUE(reporter->errors.empty());
        EXPECT_TRUE(reporter->crumbs.empty());
        // Owning a reporter is not enough to make it active; after a refused start the accessor
        // gives null.
        EXPECT_EQ(reporting.activeReporter(), nullptr);
    }
}

TEST(CrashReporting, LocalEnvironmentSendsNothing)
{
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.com/p/1")}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    // The address is the one the next test starts with successfully, so only the "local"
    // environment in the third argument can account for the silence.
    CrashReporting reporting(info, std::move(fake), QStringLiteral("local"));
    reporting.start(QStringLiteral("ID"));
    reporting.captureError({QStringLiteral("E"), QStringLiteral("x")}, AppLog::Category::app);
    reporting.addBreadcrumb(QStringLiteral("a: b"), AppLog::Category::app);
    EXPECT_TRUE(reporter->errors.empty());
    EXPECT_TRUE(reporter->crumbs.empty());
}

TEST(CrashReporting, StartSettingsScopeAndBreadcrumbFields)
{
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.com/p/1")}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake));
    ASSERT_TRUE(reporting.start(QStringLiteral("INSTALL-ID")));
    EXPECT_EQ(reporter->options.address, QUrl(QStringLiteral("https://reports.example.com/p/1")));
    // No environment was passed to the constructor, so this is its default.
    EXPECT_EQ(reporter->options.environment, QStringLiteral("production"));
    EXPECT_FALSE(reporter->options.automaticCrashHandling);
    EXPECT_FALSE(reporter->options.automaticInstrumentation);
    EXPECT_EQ(reporter->user, QStringLiteral("INSTALL-ID"));

    reporting.captureError({QStringLiteral("DownloadError"), QStringLiteral("offline")}, AppLog::Category::download);
    reporting.captureError({QStringLiteral("AudioError"), QStringLiteral("no device")}, AppLog::Category::audio, {{QStringLiteral("device"), QStringLiteral("mic")}});
    ASSERT_EQ(reporter->errors.size(), 2u);
    // Comparing the whole map proves that category is the only tag, which a lookup of that one key
    // would not.
    EXPECT_EQ(reporter->errors[0].second.tags, (QMap<QString, QString>{{QStringLiteral("category"), QStringLiteral("download")}}));
    EXPECT_TRUE(reporter->errors[0].second.contexts.isEmpty());
    EXPECT_EQ(reporter->errors[1].second.tags.value(QStringLiteral("category")), QStringLiteral("audio"));
    // Extra fields travel together under one context named "detail": {"device": "mic"} is read
    // back as contexts["detail"]["device"]. With no extra fields, as in the first error, there is
    // no "detail" entry at all.
    EXPECT_EQ(reporter->errors[1].second.contexts.value(QStringLiteral("detail")).toMap().value(QStringLiteral("device")), QStringLiteral("mic"));

    reporting.addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording, {{QStringLiteral("duration_seconds"), 12}});
    reporting.addBreadcrumb(QStringLiteral("download: paused"), AppLog::Category::download);
    ASSERT_EQ(reporter->crumbs.size(), 2u);
    // The caller passes no level; "info" is filled in on the way.
    EXPECT_EQ(reporter->crumbs[0].level, QStringLiteral("info"));
    EXPECT_EQ(reporter->crumbs[0].category, QStringLiteral("recording"));
    EXPECT_EQ(reporter->crumbs[0].message, QStringLiteral("recording: stopped"));
    EXPECT_EQ(reporter->crumbs[0].data.value(QStringLiteral("duration_seconds")), 12);
    EXPECT_TRUE(reporter->crumbs[1].data.isEmpty());
}

TEST(CrashReporting, TheFreeFunctionsReachOnlyTheInstalledInstanceWhileItIsInstalled)
{
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.com/p/1")}});
    auto fake = std::make_unique<FakeReporter>();
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake));
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    captureError({QStringLiteral("E"), QStringLiteral("before")}, AppLog::Category::app); // nothing installed: nowhere
    {
        // Scope guard: the free functions forward to this instance until the closing brace. The
        // instance itself stays started after that, so "after" is dropped because the installation
        // ended, not because reporting stopped.
        const CrashReporting::Installation installed(reporting);
        captureError({QStringLiteral("E"), QStringLiteral("during")}, AppLog::Category::audio, {{QStringLiteral("stage"), QStringLiteral("wav_writer_append")}});
        addBreadcrumb(QStringLiteral("recording: stopped"), AppLog::Category::recording);
    }
    captureError({QStringLiteral("E"), QStringLiteral("after")}, AppLog::Category::app);
    addBreadcrumb(QStringLiteral("recording: started"), AppLog::Category::recording);
    // Of three errors and two breadcrumbs sent through the free functions, one of each arrives,
    // and the texts below show that they are the ones from inside the block.
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].first.description, QStringLiteral("during"));
    ASSERT_EQ(reporter->crumbs.size(), 1u);
    EXPECT_EQ(reporter->crumbs[0].message, QStringLiteral("recording: stopped"));
}

TEST(HttpCrashReporter, DeliversEventsWithBreadcrumbsAndNoLeakingTags)
{
    LoopbackHttpServer server;
    server.route("POST", "/p/7", [](const auto &) { return LoopbackHttpServer::Response::json(200, "{}"); });
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/7")).toString()}});
    auto http = std::make_unique<HttpCrashReporter>();
    HttpCrashReporter *reporter = http.get();
    CrashReporting reporting(info, std::move(http));
    ASSERT_TRUE(reporting.start(QStringLiteral("INSTALL-ID")));

    // Has to come before the error, because an event carries the breadcrumbs gathered up to then.
    reporting.addBreadcrumb(QStringLiteral("recording: started"), AppLog::Category::recording);
    reporting.captureError({QStringLiteral("RecordingError"), QStringLiteral("tap failed")}, AppLog::Category::recording, {{QStringLiteral("side"), QStringLiteral("them")}});
    // Waiting here puts the error on the server before the message is captured, so docs[0] and
    // docs[1] below have a fixed order.
    ASSERT_TRUE(reporter->flush(5));
    // Goes straight to the reporter with an empty scope, so a tag or context found on this event
    // could only be left over from the error before it.
    const QString id = reporter->captureMessage(QStringLiteral("later"), CrashScope{});
    ASSERT_TRUE(reporter->flush(5));
    EXPECT_FALSE(id.isEmpty());

    const auto docs = bodies(server);
    ASSERT_EQ(docs.size(), 2);
    const QJsonObject error = docs[0];
    EXPECT_EQ(error.value(QStringLiteral("kind")), QStringLiteral("error"));
    EXPECT_EQ(error.value(QStringLiteral("environment")), QStringLiteral("production"));
    EXPECT_EQ(error.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")), QStringLiteral("INSTALL-ID"));
    EXPECT_EQ(error.value(QStringLiteral("exception")).toObject().value(QStringLiteral("value")), QStringLiteral("tap failed"));
    EXPECT_EQ(error.value(QStringLiteral("tags")).toObject().value(QStringLiteral("category")), QStringLiteral("recording"));
    EXPECT_EQ(error.value(QStringLiteral("contexts")).toObject().value(QStringLiteral("detail")).toObject().value(QStringLiteral("side")), QStringLiteral("them"));
    const QJsonArray crumbs = error.value(QStringLiteral("breadcrumbs")).toArray();
    ASSERT_EQ(crumbs.size(), 1);
    EXPECT_EQ(crumbs[0].toObject().value(QStringLiteral("message")), QStringLiteral("recording: started"));
    // A breadcrumb without fields leaves the key out instead of sending an empty object.
    EXPECT_FALSE(crumbs[0].toObject().contains(QStringLiteral("data")));

    const QJsonObject later = docs[1];
    // The id returned to the caller is the one in the posted body, so the two can be matched.
    EXPECT_EQ(later.value(QStringLiteral("event_id")).toString(), id);
    EXPECT_TRUE(later.value(QStringLiteral("tags")).toObject().isEmpty()) << "the category tag belongs to its own event only";
    EXPECT_FALSE(later.contains(QStringLiteral("contexts")));
}

TEST(HttpCrashReporter, FlushReportsUndeliveredItems)
{
    LoopbackHttpServer server;
    // The server answers, but with status 500, so the event arrives and still counts as
    // undelivered.
    server.route("POST", "/p/1", [](const auto &) { return LoopbackHttpServer::Response::json(500, "{}"); });
    HttpCrashReporter reporter;
    // Before start, flush gives false even with nothing captured.
    EXPECT_FALSE(reporter.flush(1)) << "not started";
    reporter.start({server.url(QStringLiteral("/p/1")), QStringLiteral("production")});
    reporter.captureMessage(QStringLiteral("m"), {});
    EXPECT_FALSE(reporter.flush(5));
}
