#include "Platform/Services/FeedUpdater.h"
#include "support/ServiceTestSupport.h"
#include "Foundation/CrashReporting.h"
#include "Updates/SoftwareUpdater.h"
#include "Updates/UpdateCheck.h"
#include "support/LoopbackHttpServer.h"

#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray feed(const QList<std::tuple<QString, QString, QString>> &items)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:velmora=\"https://velmora.ai/xml/update-feed\"><channel>";
    for (const auto &[shortVersion, build, length] : items)
        xml += QStringLiteral("<item><title>Velmora %1</title>"
                              "<velmora:shortVersionString>%1</velmora:shortVersionString>"
                              "<velmora:version>%2</velmora:version>"
                              "<link>https://velmora.ai/download/%1/</link>"
                              "<enclosure url=\"https://velmora.ai/files/%1.tar.gz\" length=\"%3\"/></item>")
                   .arg(shortVersion, build, length)
                   .toUtf8();
    return xml + "</channel></rss>";
}

class SoftwareUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.route("GET", "/appcast.xml", [this](const auto &) {
            QMutexLocker guard(&lock);
            return LoopbackHttpServer::Response{status, {{"Content-Type", "application/rss+xml"}}, body};
        });
    }

    void serve(int s, const QByteArray &b)
    {
        QMutexLocker guard(&lock);
        status = s;
        body = b;
    }

    std::unique_ptr<AppUpdater> makeUpdater(const QString &feedUrl)
    {
        auto controller = std::make_unique<FeedUpdater>(
            QUrl(feedUrl), "1.2.0", "120", network, scheduler, [this](const QUrl &url) {
                opened << url;
                return true;
            });
        return std::make_unique<AppUpdater>(std::move(controller), reporting);
    }

    // Runs one user-initiated check to its end.
    void check(AppUpdater &updater)
    {
        ASSERT_TRUE(updater.canCheckForUpdates());
        const int before = server.requestCount();
        updater.checkForUpdates();
        EXPECT_FALSE(updater.canCheckForUpdates()) << "no second check while one runs";
        QTRY_VERIFY(updater.canCheckForUpdates());
        EXPECT_EQ(server.requestCount(), before + 1);
        QCoreApplication::processEvents(); // the found item is taken over on a later turn
    }

    LoopbackHttpServer server;
    QMutex lock;
    int status = 200;
    QByteArray body;
    QNetworkAccessManager network;
    ManualScheduler scheduler;
    QList<QUrl> opened;
    FakeReporter *reporter = nullptr;
    AppInfo info = infoWith({{"CrashReporterAddress", "https://reports.example.com/p/1"}});
    CrashReporting reporting{info, [this] {
                                 auto r = std::make_unique<FakeReporter>();
                                 reporter = r.get();
                                 return r;
                             }()};
};

} // namespace

TEST(UpdateFeed, ParsesItemsAndPicksTheNewest)
{
    const auto parsed = UpdateFeed::parse(feed({{"1.3.0", "130", "52428800"}, {"1.10.0", "1100", "0"}, {"1.2.0", "121", ""}}));
    ASSERT_TRUE(parsed.error.isEmpty()) << qPrintable(parsed.error);
    ASSERT_EQ(parsed.items.size(), 3);
    EXPECT_EQ(parsed.items[0].displayVersion, "1.3.0");
    EXPECT_EQ(parsed.items[0].contentLength, 52428800u);
    EXPECT_EQ(parsed.items[0].downloadPage, QUrl("https://velmora.ai/download/1.3.0/"));
    EXPECT_EQ(parsed.items[2].contentLength, 0u) << "no length given";

    EXPECT_EQ(UpdateFeed::newest(parsed.items, "1.2.0", "120")->displayVersion, "1.10.0");
    EXPECT_EQ(UpdateFeed::newest(parsed.items, "1.10.0", "1100"), std::nullopt);
    EXPECT_EQ(UpdateFeed::newest({parsed.items[2]}, "1.2.0", "120")->buildVersion, "121") << "same version, newer build";

    struct Bad
    {
        const char *name;
        QByteArray xml;
    };
    for (const Bad &b : {Bad{"not xml", "<rss><channel><item>"}, Bad{"not rss", "<html><body/></html>"},
                         Bad{"empty", ""}})
        EXPECT_FALSE(UpdateFeed::parse(b.xml).error.isEmpty()) << b.name;

    const QByteArray insecure = QByteArray(feed({{"9.0.0", "900", "1"}})).replace("https://velmora.ai/download", "http://velmora.ai/download").replace("https://velmora.ai/files", "javascript:alert");
    const auto dropped = UpdateFeed::parse(insecure);
    EXPECT_TRUE(dropped.error.isEmpty());
    EXPECT_TRUE(dropped.items.isEmpty()) << "an item without an HTTPS page is never offered";
}

TEST_F(SoftwareUpdaterTest, FoundNoneAndFailedChecks)
{
    auto updater = makeUpdater(server.url("/appcast.xml").toString());
    EXPECT_TRUE(updater->canCheckForUpdates()) << "holds the controller's flag once created";
    QSignalSpy pending(updater.get(), &AppUpdater::pendingUpdateChanged);

    serve(200, feed({{"1.3.0", "130", "1048576"}}));
    check(*updater);
    ASSERT_TRUE(updater->hasPendingUpdate());
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, "1.3.0");
    EXPECT_EQ(updater->pendingUpdate()->contentLength, 1048576u);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://velmora.ai/download/1.3.0/")}) << "the user's check opens the page";

    serve(200, feed({{"1.1.0", "110", "1"}}));
    check(*updater);
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, "1.3.0") << "no update keeps the pending one";
    EXPECT_TRUE(reporter->errors.empty()) << "no update is not an error";

    serve(200, feed({{"1.4.0", "140", "1"}}));
    check(*updater);
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, "1.4.0") << "a later update replaces the earlier";
    EXPECT_EQ(pending.count(), 2);

    for (const auto &[s, b] : {std::pair{503, QByteArray("busy")}, std::pair{200, QByteArray("<rss><channel>")}}) {
        reporter->errors.clear();
        serve(s, b);
        check(*updater);
        ASSERT_EQ(reporter->errors.size(), 1u) << s;
        EXPECT_EQ(reporter->errors[0].second.tags.value("category"), "update");
        EXPECT_FALSE(reporter->errors[0].second.contexts.contains("detail"));
        EXPECT_EQ(updater->pendingUpdate()->displayVersion, "1.4.0");
    }
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(SoftwareUpdaterTest, ScheduledChecksReportWithoutOpeningThePage)
{
    auto updater = makeUpdater(server.url("/appcast.xml").toString());
    serve(200, feed({{"2.0.0", "200", "5"}}));
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries[0].delay, std::chrono::hours(24));
    EXPECT_EQ(server.requestCount(), 0) << "no check before its time";
    scheduler.fireAll();
    QTRY_VERIFY(updater->hasPendingUpdate());
    EXPECT_EQ(updater->pendingVersion(), "2.0.0");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(scheduler.live(), 1) << "the next check is scheduled";
}

TEST_F(SoftwareUpdaterTest, NoUsableFeedMeansNoChecks)
{
    for (const QString &address : {QString(), QStringLiteral("http://updates.example.com/feed.xml")}) {
        scheduler.entries.clear();
        auto updater = makeUpdater(address);
        EXPECT_FALSE(updater->canCheckForUpdates()) << qPrintable(address);
        updater->checkForUpdates();
        EXPECT_EQ(scheduler.live(), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(reporter->errors.empty());
}

// The window's check: what it shows at each outcome, that only its Update
// action opens the page, and that Try Again runs the check anew.
TEST_F(SoftwareUpdaterTest, WindowCheckShowsEachOutcome)
{
    using Phase = UpdateCheck::Phase;
    auto updater = makeUpdater(server.url("/appcast.xml").toString());
    QList<QUrl> pages;
    UpdateCheck window(updater->controller(), "1.2.0", [&](const QUrl &url) {
        pages << url;
        return true;
    });
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        Phase phase;
        QString title;
        QString detailPart;
        QString primary;
        QString secondary;
    };
    const QList<Case> cases = {
        {"newer version", 200, feed({{"1.3.0", "130", "1"}}), Phase::updateAvailable,
         "Velmora AI Viveravir 1.3.0 is available", "You have 1.2.0.", "Update", "Later"},
        {"none newer", 200, feed({{"1.1.0", "110", "1"}}), Phase::upToDate, "You're up to date",
         "1.2.0 is the newest version", "OK", ""},
        {"server fault", 503, "busy", Phase::failed, "Couldn't check for updates", "status 503", "Try Again", "Close"},
        {"not a feed", 200, "<rss><channel>", Phase::failed, "Couldn't check for updates", "could not be read",
         "Try Again", "Close"},
    };
    for (const Case &c : cases) {
        serve(c.status, c.body);
        QSignalSpy phases(&window, &UpdateCheck::phaseChanged);
        window.start();
        EXPECT_EQ(window.phase(), Phase::checking) << c.name;
        EXPECT_EQ(window.title(), "Checking for Updates\u2026");
        EXPECT_EQ(window.secondaryTitle(), "Cancel");
        QTRY_VERIFY(window.phase() != Phase::checking);
        EXPECT_EQ(window.phase(), c.phase) << c.name;
        EXPECT_EQ(window.title(), c.title) << c.name;
        EXPECT_TRUE(window.detail().contains(c.detailPart)) << c.name << ": " << qPrintable(window.detail());
        EXPECT_EQ(window.primaryTitle(), c.primary) << c.name;
        EXPECT_EQ(window.secondaryTitle(), c.secondary) << c.name;
        EXPECT_EQ(phases.count(), 2) << c.name;
        window.dismiss();
        EXPECT_EQ(window.phase(), Phase::idle);
    }
    EXPECT_TRUE(opened.isEmpty()) << "the window's check opens nothing by itself";
    EXPECT_TRUE(pages.isEmpty());

    // Try Again after a failure, then Update: the found version's page opens once.
    serve(503, "busy");
    window.start();
    QTRY_COMPARE(window.phase(), Phase::failed);
    serve(200, feed({{"1.4.0", "140", "1"}}));
    window.performPrimary();
    QTRY_COMPARE(window.phase(), Phase::updateAvailable);
    EXPECT_EQ(window.version(), "1.4.0");
    window.performPrimary();
    EXPECT_EQ(pages, QList<QUrl>{QUrl("https://velmora.ai/download/1.4.0/")});
    EXPECT_EQ(window.phase(), Phase::idle);
    window.openDownloadPage();
    EXPECT_EQ(pages.size(), 1) << "nothing to open once closed";

    // A scheduled check's outcome does not open the card.
    scheduler.fireAll();
    QTRY_VERIFY(updater->canCheckForUpdates());
    EXPECT_EQ(window.phase(), Phase::idle);
}

TEST_F(SoftwareUpdaterTest, WindowCheckWithoutAFeedSaysSo)
{
    auto updater = makeUpdater(QString());
    UpdateCheck window(updater->controller(), "1.2.0", {});
    EXPECT_FALSE(window.canStart());
    window.start();
    EXPECT_EQ(window.phase(), UpdateCheck::Phase::failed);
    EXPECT_FALSE(window.failureReason().isEmpty());
    EXPECT_TRUE(reporter->errors.empty()) << "a missing address is not reported as a fault";
}

// The card over the window shows what the check holds, and its buttons act on it.
TEST_F(SoftwareUpdaterTest, WindowCheckCardShowsTheOutcomeAndRetries)
{
    auto updater = makeUpdater(server.url("/appcast.xml").toString());
    UpdateCheck window(updater->controller(), "1.2.0", [](const QUrl &) { return true; });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl("qrc:/Velmora/Updates/CheckForUpdatesView.qml"));
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{"check", QVariant::fromValue(&window)}}));
    ASSERT_TRUE(view) << qPrintable(component.errorString());
    auto text = [&](const char *name, const char *property = "text") {
        auto *item = view->findChild<QQuickItem *>(QString::fromLatin1(name));
        return item && item->isVisible() ? item->property(property).toString() : QString();
    };

    serve(503, "busy");
    window.start();
    EXPECT_EQ(text("updateCheckTitle"), "Checking for Updates\u2026");
    EXPECT_TRUE(view->findChild<QQuickItem *>("updateCheckSpinner")->isVisible());
    EXPECT_EQ(text("updateCheckPrimary"), QString()) << "nothing to press while it runs but Cancel";
    EXPECT_EQ(text("updateCheckSecondary"), "Cancel");
    QTRY_COMPARE(window.phase(), UpdateCheck::Phase::failed);
    EXPECT_EQ(text("updateCheckTitle"), "Couldn't check for updates");
    EXPECT_EQ(text("updateCheckDetail"), window.failureReason());
    EXPECT_EQ(text("updateCheckPrimary"), "Try Again");
    EXPECT_EQ(text("updateCheckSecondary"), "Close");

    serve(200, feed({{"1.3.0", "130", "1"}}));
    QMetaObject::invokeMethod(view->findChild<QQuickItem *>("updateCheckPrimary"), "clicked");
    QTRY_COMPARE(window.phase(), UpdateCheck::Phase::updateAvailable);
    EXPECT_EQ(text("updateCheckTitle"), "Velmora AI Viveravir 1.3.0 is available");
    EXPECT_EQ(text("updateCheckPrimary"), "Update");
    QMetaObject::invokeMethod(view->findChild<QQuickItem *>("updateCheckSecondary"), "clicked");
    EXPECT_EQ(window.phase(), UpdateCheck::Phase::idle) << "Later closes it";
}
