/*
 * Runs update checks against a local HTTP server and follows their results from feed text to
 * pending update, opened page, error report and the window's card. The fixture sets the server's
 * answer with serve(), and makeUpdater() joins a feed controller for installed version 1.2.0,
 * build 120, to the app's updater. A manual scheduler stands in for waiting, so timed checks run
 * when a test fires them. Pages opened by the updater and by the window's check go to separate
 * lists, which shows who opened what.
 */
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

// Each tuple is version, build and length, all as text, so a test can pass an empty length. The
// version is also part of the page address, which lets a test tell from an opened URL which item
// was chosen.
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
        // Status and body are read when a request arrives, so serve() changes the next answer
        // without a new route. The lock keeps a request from seeing the status of one answer with
        // the body of another.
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
        // The opener records the URL and reports success, so no browser is started. It writes to
        // the fixture's list, so the updater must not outlive the fixture.
        auto controller = std::make_unique<FeedUpdater>(
            QUrl(feedUrl), QStringLiteral("1.2.0"), QStringLiteral("120"), network, scheduler, [this](const QUrl &url) {
                opened << url;
                return true;
            });
        return std::make_unique<AppUpdater>(std::move(controller), reporting);
    }

    // Runs one user-initiated check to its end.
    void check(AppUpdater &updater)
    {
        ASSERT_TRUE(updater.canCheckForUpdates());
        // The server counts over the whole test, so the check is measured as a difference of one.
        const int before = server.requestCount();
        updater.checkForUpdates();
        // The flag must drop within the call itself, before any event is processed.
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
    // Declared before reporting, whose initializer assigns it. Members are initialized in order of
    // declaration, so placed after reporting, this nullptr would overwrite the pointer.
    FakeReporter *reporter = nullptr;
    AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.com/p/1")}});
    // The unique_ptr moves into CrashReporting, while the raw pointer kept in reporter lets the
    // tests read the errors without owning the object.
    CrashReporting reporting{info, [this] {
                                 auto r = std::make_unique<FakeReporter>();
                                 reporter = r.get();
                                 return r;
                             }()};
};

} // namespace

TEST(UpdateFeed, ParsesItemsAndPicksTheNewest)
{
    // The order and values are chosen for comparison: 1.10.0 is newer than 1.3.0 by number but
    // would sort below it as text, and 1.2.0 carries build 121, one above the installed 120.
    const auto parsed = UpdateFeed::parse(feed({{QStringLiteral("1.3.0"), QStringLiteral("130"), QStringLiteral("52428800")}, {QStringLiteral("1.10.0"), QStringLiteral("1100"), QStringLiteral("0")}, {QStringLiteral("1.2.0"), QStringLiteral("121"), QStringLiteral("")}}));
    ASSERT_TRUE(parsed.error.isEmpty()) << qPrintable(parsed.error);
    ASSERT_EQ(parsed.items.size(), 3);
    EXPECT_EQ(parsed.items[0].displayVersion, QStringLiteral("1.3.0"));
    EXPECT_EQ(parsed.items[0].contentLength, 52428800u);
    EXPECT_EQ(parsed.items[0].downloadPage, QUrl(QStringLiteral("https://velmora.ai/download/1.3.0/")));
    EXPECT_EQ(parsed.items[2].contentLength, 0u) << "no length given";

    EXPECT_EQ(UpdateFeed::newest(parsed.items, QStringLiteral("1.2.0"), QStringLiteral("120"))->displayVersion, QStringLiteral("1.10.0"));
    // Nothing is newer than the highest item in the feed, so the result is empty rather than the
    // installed version or an older one.
    EXPECT_EQ(UpdateFeed::newest(parsed.items, QStringLiteral("1.10.0"), QStringLiteral("1100")), std::nullopt);
    EXPECT_EQ(UpdateFeed::newest({parsed.items[2]}, QStringLiteral("1.2.0"), QStringLiteral("120"))->buildVersion, QStringLiteral("121")) << "same version, newer build";

    struct Bad
    {
        const char *name;
        QByteArray xml;
    };
    // Unclosed XML, well-formed XML of another kind and no bytes at all must each set an error,
    // which keeps them distinct from a readable feed with no items.
    for (const Bad &b : {Bad{"not xml", "<rss><channel><item>"}, Bad{"not rss", "<html><body/></html>"},
                         Bad{"empty", ""}})
        EXPECT_FALSE(UpdateFeed::parse(b.xml).error.isEmpty()) << b.name;

    // Starts from a valid feed and changes just the addresses: the page becomes plain HTTP and the
    // enclosure gets another scheme. The document stays well formed, so parsing reports no error
    // while the item is left out.
    const QByteArray insecure = QByteArray(feed({{QStringLiteral("9.0.0"), QStringLiteral("900"), QStringLiteral("1")}})).replace("https://velmora.ai/download", "http://velmora.ai/download").replace("https://velmora.ai/files", "javascript:alert");
    const auto dropped = UpdateFeed::parse(insecure);
    EXPECT_TRUE(dropped.error.isEmpty());
    EXPECT_TRUE(dropped.items.isEmpty()) << "an item without an HTTPS page is never offered";
}

TEST_F(SoftwareUpdaterTest, FoundNoneAndFailedChecks)
{
    auto updater = makeUpdater(server.url(QStringLiteral("/appcast.xml")).toString());
    EXPECT_TRUE(updater->canCheckForUpdates()) << "holds the controller's flag once created";
    // Counts changes over the whole test. Finding 1.3.0 and then 1.4.0 makes two; the older
    // version adds none.
    QSignalSpy pending(updater.get(), &AppUpdater::pendingUpdateChanged);

    serve(200, feed({{QStringLiteral("1.3.0"), QStringLiteral("130"), QStringLiteral("1048576")}}));
    check(*updater);
    ASSERT_TRUE(updater->hasPendingUpdate());
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, QStringLiteral("1.3.0"));
    EXPECT_EQ(updater->pendingUpdate()->contentLength, 1048576u);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://velmora.ai/download/1.3.0/"))}) << "the user's check opens the page";

    // Older than the installed 1.2.0, so the check ends with no update.
    serve(200, feed({{QStringLiteral("1.1.0"), QStringLiteral("110"), QStringLiteral("1")}}));
    check(*updater);
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, QStringLiteral("1.3.0")) << "no update keeps the pending one";
    EXPECT_TRUE(reporter->errors.empty()) << "no update is not an error";

    serve(200, feed({{QStringLiteral("1.4.0"), QStringLiteral("140"), QStringLiteral("1")}}));
    check(*updater);
    EXPECT_EQ(updater->pendingUpdate()->displayVersion, QStringLiteral("1.4.0")) << "a later update replaces the earlier";
    EXPECT_EQ(pending.count(), 2);

    // One failure in the transport and one in the content: a 503 status, and a 200 whose XML
    // breaks off. Both must give one report and leave the pending 1.4.0 in place.
    for (const auto &[s, b] : {std::pair{503, QByteArray("busy")}, std::pair{200, QByteArray("<rss><channel>")}}) {
        // Cleared each round so that the size below counts the reports of one check.
        reporter->errors.clear();
        serve(s, b);
        check(*updater);
        ASSERT_EQ(reporter->errors.size(), 1u) << s;
        EXPECT_EQ(reporter->errors[0].second.tags.value(QStringLiteral("category")), QStringLiteral("update"));
        EXPECT_FALSE(reporter->errors[0].second.contexts.contains(QStringLiteral("detail")));
        EXPECT_EQ(updater->pendingUpdate()->displayVersion, QStringLiteral("1.4.0"));
    }
    // One page for 1.3.0 and one for 1.4.0; the other three checks opened none.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(SoftwareUpdaterTest, ScheduledChecksReportWithoutOpeningThePage)
{
    auto updater = makeUpdater(server.url(QStringLiteral("/appcast.xml")).toString());
    serve(200, feed({{QStringLiteral("2.0.0"), QStringLiteral("200"), QStringLiteral("5")}}));
    // Creating the updater is enough to schedule the first check; nothing has been called on it
    // yet.
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries[0].delay, std::chrono::hours(24));
    EXPECT_EQ(server.requestCount(), 0) << "no check before its time";
    // Runs the 24-hour entry at once. The request still goes over the network, so the result has
    // to be waited for.
    scheduler.fireAll();
    QTRY_VERIFY(updater->hasPendingUpdate());
    EXPECT_EQ(updater->pendingVersion(), QStringLiteral("2.0.0"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(scheduler.live(), 1) << "the next check is scheduled";
}

TEST_F(SoftwareUpdaterTest, NoUsableFeedMeansNoChecks)
{
    // Two ways to have no usable feed: an empty address and one that is not HTTPS.
    for (const QString &address : {QString(), QStringLiteral("http://updates.example.com/feed.xml")}) {
        // Drops what the previous round left, so live() counts entries made by this updater.
        scheduler.entries.clear();
        auto updater = makeUpdater(address);
        EXPECT_FALSE(updater->canCheckForUpdates()) << qPrintable(address);
        updater->checkForUpdates();
        EXPECT_EQ(scheduler.live(), 0);
    }
    // Gives queued work a chance to run before the test concludes that no request was made.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(reporter->errors.empty());
}

// The window's check: what it shows at each outcome, that only its Update
// action opens the page, and that Try Again runs the check anew.
TEST_F(SoftwareUpdaterTest, WindowCheckShowsEachOutcome)
{
    using Phase = UpdateCheck::Phase;
    auto updater = makeUpdater(server.url(QStringLiteral("/appcast.xml")).toString());
    QList<QUrl> pages;
    // Shares the updater's controller but has its own opener, so a page opened by the window lands
    // in pages and one opened by the updater in opened.
    UpdateCheck window(updater->controller(), QStringLiteral("1.2.0"), [&](const QUrl &url) {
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
    // The installed version is 1.2.0, so 1.3.0 is offered and 1.1.0 is not. The detail is matched
    // by a part of its text, the titles in full.
    const QList<Case> cases = {
        {"newer version", 200, feed({{QStringLiteral("1.3.0"), QStringLiteral("130"), QStringLiteral("1")}}), Phase::updateAvailable,
         QStringLiteral("Velmora AI Viveravir 1.3.0 is available"), QStringLiteral("You have 1.2.0."), QStringLiteral("Update"), QStringLiteral("Later")},
        {"none newer", 200, feed({{QStringLiteral("1.1.0"), QStringLiteral("110"), QStringLiteral("1")}}), Phase::upToDate, QStringLiteral("You're up to date"),
         QStringLiteral("1.2.0 is the newest version"), QStringLiteral("OK"), QStringLiteral("")},
        {"server fault", 503, "busy", Phase::failed, QStringLiteral("Couldn't check for updates"), QStringLiteral("status 503"), QStringLiteral("Try Again"), QStringLiteral("Close")},
        {"not a feed", 200, "<rss><channel>", Phase::failed, QStringLiteral("Couldn't check for updates"), QStringLiteral("could not be read"),
         QStringLiteral("Try Again"), QStringLiteral("Close")},
    };
    for (const Case &c : cases) {
        serve(c.status, c.body);
        // A fresh spy for each case, made before start(), sees two changes: to checking and to the
        // outcome. The count is read before dismiss(), which changes the phase again.
        QSignalSpy phases(&window, &UpdateCheck::phaseChanged);
        window.start();
        // Read straight after start(), before the event loop can deliver an answer.
        EXPECT_EQ(window.phase(), Phase::checking) << c.name;
        EXPECT_EQ(window.title(), QStringLiteral("Checking for Updates\u2026"));
        EXPECT_EQ(window.secondaryTitle(), QStringLiteral("Cancel"));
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
    serve(200, feed({{QStringLiteral("1.4.0"), QStringLiteral("140"), QStringLiteral("1")}}));
    // The primary action depends on the phase. After a failure it starts another check, which is
    // why the new answer is served first; with an update available, the second call opens the page
    // and returns to idle.
    window.performPrimary();
    QTRY_COMPARE(window.phase(), Phase::updateAvailable);
    EXPECT_EQ(window.version(), QStringLiteral("1.4.0"));
    window.performPrimary();
    EXPECT_EQ(pages, QList<QUrl>{QUrl(QStringLiteral("https://velmora.ai/download/1.4.0/"))});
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
    // The opener may be empty here because no update is ever found. Without a feed, start() moves
    // to failed at once, so there is no need to wait.
    UpdateCheck window(updater->controller(), QStringLiteral("1.2.0"), {});
    EXPECT_FALSE(window.canStart());
    window.start();
    EXPECT_EQ(window.phase(), UpdateCheck::Phase::failed);
    EXPECT_FALSE(window.failureReason().isEmpty());
    EXPECT_TRUE(reporter->errors.empty()) << "a missing address is not reported as a fault";
}

// The card over the window shows what the check holds, and its buttons act on it.
TEST_F(SoftwareUpdaterTest, WindowCheckCardShowsTheOutcomeAndRetries)
{
    auto updater = makeUpdater(server.url(QStringLiteral("/appcast.xml")).toString());
    UpdateCheck window(updater->controller(), QStringLiteral("1.2.0"), [](const QUrl &) { return true; });
    QQmlEngine engine;
    // Lets the engine find QML modules that are compiled into the program's resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Velmora/Updates/CheckForUpdatesView.qml")));
    // The check is passed as an initial property, so the view's bindings have it from the moment
    // of creation. The view is declared after the engine and the check and is therefore destroyed
    // before them.
    std::unique_ptr<QObject> view(component.createWithInitialProperties({{QStringLiteral("check"), QVariant::fromValue(&window)}}));
    ASSERT_TRUE(view) << qPrintable(component.errorString());
    // Returns an empty string for an item that is missing or hidden, so comparing with an empty
    // string asserts that the user cannot see it.
    auto text = [&](const char *name, const char *property = "text") {
        auto *item = view->findChild<QQuickItem *>(QString::fromLatin1(name));
        return item && item->isVisible() ? item->property(property).toString() : QString();
    };

    serve(503, "busy");
    window.start();
    EXPECT_EQ(text("updateCheckTitle"), QStringLiteral("Checking for Updates\u2026"));
    EXPECT_TRUE(view->findChild<QQuickItem *>(QStringLiteral("updateCheckSpinner"))->isVisible());
    EXPECT_EQ(text("updateCheckPrimary"), QString()) << "nothing to press while it runs but Cancel";
    EXPECT_EQ(text("updateCheckSecondary"), QStringLiteral("Cancel"));
    QTRY_COMPARE(window.phase(), UpdateCheck::Phase::failed);
    EXPECT_EQ(text("updateCheckTitle"), QStringLiteral("Couldn't check for updates"));
    EXPECT_EQ(text("updateCheckDetail"), window.failureReason());
    EXPECT_EQ(text("updateCheckPrimary"), QStringLiteral("Try Again"));
    EXPECT_EQ(text("updateCheckSecondary"), QStringLiteral("Close"));

    serve(200, feed({{QStringLiteral("1.3.0"), QStringLiteral("130"), QStringLiteral("1")}}));
    // Emits the button's signal directly, so the test needs no shown window and no mouse position.
    // The view's handler has to pass the click on to the check, which then fetches the feed served
    // just above.
    QMetaObject::invokeMethod(view->findChild<QQuickItem *>(QStringLiteral("updateCheckPrimary")), "clicked");
    QTRY_COMPARE(window.phase(), UpdateCheck::Phase::updateAvailable);
    EXPECT_EQ(text("updateCheckTitle"), QStringLiteral("Velmora AI Viveravir 1.3.0 is available"));
    EXPECT_EQ(text("updateCheckPrimary"), QStringLiteral("Update"));
    // The secondary button closes the card without a request, so the phase can be compared at
    // once.
    QMetaObject::invokeMethod(view->findChild<QQuickItem *>(QStringLiteral("updateCheckSecondary")), "clicked");
    EXPECT_EQ(window.phase(), UpdateCheck::Phase::idle) << "Later closes it";
}
