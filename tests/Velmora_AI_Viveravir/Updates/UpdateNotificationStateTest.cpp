/*
 * Checks the update notice from its state object up to its drawn forms. The first tests drive
 * UpdateNotificationState directly: a reported version makes the notice available, the style picks
 * its form, and setting it aside or starting an update takes it away. The UpdateNoticeViews tests
 * then load the QML forms from the application's resources and read back visibility, geometry,
 * text and colour by object name. The overlay test joins the two halves by handing a live state to
 * the QML, while the other view tests set plain properties.
 */
#include "Platform/Services/FeedUpdater.h"
#include "support/ServiceTestSupport.h"
#include "Foundation/CrashReporting.h"
#include "Updates/SoftwareUpdater.h"
#include "Updates/UpdateNotificationState.h"
#include "Shell/QmlModulePlugins.h"
#include "support/LoopbackHttpServer.h"
#include "support/Screenshot.h"

#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>


// The default style is a visible form, so it is availability alone that keeps the notice hidden
// here. The version, size and summary already hold text before any report arrives.
TEST(UpdateNotificationState, StartsHiddenWithItsDefaults)
{
    UpdateNotificationState state;
    EXPECT_EQ(state.style(), UpdateNotificationStyle::toolbarChip);
    EXPECT_FALSE(state.isAvailable());
    EXPECT_FALSE(state.isVisible()) << "no notice at launch";
    EXPECT_EQ(state.version(), QStringLiteral("1.4.0"));
    EXPECT_EQ(state.downloadSize(), QStringLiteral("84 MB"));
    EXPECT_EQ(state.summary(), QStringLiteral("Faster transcription and folder colors"));

    QStringList raw;
    // The list is compared as a whole, so both the spelling of the raw values and their order are
    // fixed.
    for (auto s : allUpdateNotificationStyles())
        raw << rawValue(s);
    EXPECT_EQ(raw, QStringList({QStringLiteral("off"), QStringLiteral("toolbarChip"), QStringLiteral("thinStrip"), QStringLiteral("gentleCard"), QStringLiteral("footerHint")}));
    // Parsing is case-sensitive: "Off" is not "off" and gives no style rather than a fallback.
    EXPECT_EQ(updateNotificationStyle(QStringLiteral("Off")), std::nullopt);
}

TEST(UpdateNotificationState, DownloadSizeText)
{
    // Units are powers of 1024. 1048575 is one byte short of a megabyte, so it stays in kilobytes
    // and rounds up to "1024 KB", while 1048576 switches to "1 MB". 88080384 is 84 × 1048576.
    const std::pair<quint64, const char *> cases[] = {
        {1048575, "1024 KB"}, {1048576, "1 MB"}, {52428800, "50 MB"}, {2048, "2 KB"}, {88080384, "84 MB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(UpdateNotificationState::formatDownloadSize(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(UpdateNotificationState, ReportedUpdateShowsTheStripUntilSetAside)
{
    UpdateNotificationState state;
    QStringList order;
    // The handler reads the version while the style signal is being sent. Seeing "style:2.0.0"
    // therefore proves that the new version was stored before the style changed, so a view that
    // reacts to the signal cannot show the old one.
    QObject::connect(&state, &UpdateNotificationState::styleChanged, [&] { order << QStringLiteral("style:") + state.version(); });
    QObject::connect(&state, &UpdateNotificationState::isAvailableChanged, [&] { order << QStringLiteral("available"); });

    state.applyUpdate(QStringLiteral("2.0.0"), 0);
    EXPECT_EQ(order, QStringList({QStringLiteral("style:2.0.0"), QStringLiteral("available")})) << "content first, then style, then shown";
    EXPECT_EQ(state.downloadSize(), QStringLiteral("84 MB")) << "a length of 0 leaves the size";
    EXPECT_EQ(state.style(), UpdateNotificationStyle::thinStrip);
    EXPECT_TRUE(state.isVisible());

    // The style changes while the update stays available, so hiding comes from the style alone.
    state.setStyle(UpdateNotificationStyle::off);
    EXPECT_FALSE(state.isVisible()) << "off hides every form";
    state.setStyle(UpdateNotificationStyle::gentleCard);
    // Setting aside works the other way round: the style is still a visible form, yet the notice
    // goes.
    state.setAside();
    EXPECT_FALSE(state.isVisible());
    // 52428800 is 50 × 1048576, so this time the size is replaced. The report carries no summary,
    // which is why that text is unchanged below.
    state.applyUpdate(QStringLiteral("2.0.1"), 52428800);
    EXPECT_TRUE(state.isVisible()) << "a new report shows it again";
    EXPECT_EQ(state.downloadSize(), QStringLiteral("50 MB"));
    EXPECT_EQ(state.summary(), QStringLiteral("Faster transcription and folder colors"));
}

TEST(UpdateNotificationState, UpdateActionNeedsACheckThatCanStart)
{
    // The server, network, scheduler and reporting come before the updaters because locals are
    // destroyed in reverse order, and the updaters are built on these objects.
    LoopbackHttpServer server;
    server.route("GET", "/feed.xml", [](const auto &) { return LoopbackHttpServer::Response::text(200, "<rss/>"); });
    QNetworkAccessManager network;
    ManualScheduler scheduler;
    const AppInfo info = infoWith({});
    CrashReporting reporting(info, std::make_unique<FakeReporter>());
    // Builds a real updater on a given feed address. An empty address is how the test gets an
    // updater whose check cannot start.
    auto make = [&](const QString &feed) {
        return std::make_unique<AppUpdater>(
            std::make_unique<FeedUpdater>(QUrl(feed), QStringLiteral("1.0.0"), QStringLiteral("1"), network, scheduler, [](const QUrl &) { return true; }),
            reporting);
    };

    UpdateNotificationState state;
    auto cannot = make(QString());
    state.applyUpdate(QStringLiteral("2.0.0"), 1);
    EXPECT_FALSE(state.startUpdate(cannot.get()));
    EXPECT_TRUE(state.isVisible()) << "the notice stays when no check can start";

    auto can = make(server.url(QStringLiteral("/feed.xml")).toString());
    // The state follows the updater before the update starts, so it is already connected when the
    // check begins.
    state.follow(*can);
    EXPECT_TRUE(state.startUpdate(can.get()));
    EXPECT_FALSE(state.isAvailable());
    // The request travels asynchronously, so the test waits for it. Its arrival shows that a true
    // result stands for a check that really went out.
    EXPECT_TRUE(server.waitForRequests(1));
}

namespace {

// Loads single QML forms without a window. Each test gets a new fixture, and with it a new engine,
// so no view carries over from one test to the next.
class UpdateNoticeViews : public ::testing::Test
{
protected:
    // Creates a form with its properties in place from the start. It returns null when creation
    // fails or the root is not an item. A failure is only recorded here, because the fatal ASSERT
    // macros need a void function, so callers must assert on the result before using it.
    QQuickItem *load(const QString &file, const QVariantMap &properties)
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Velmora/Updates/") + file));
        QObject *object = component.createWithInitialProperties(properties);
        EXPECT_NE(object, nullptr) << qPrintable(component.errorString());
        // The engine becomes the owner, so tests never delete a view, and the view outlives the
        // local component that made it.
        if (object)
            object->setParent(&engine);
        return qobject_cast<QQuickItem *>(object);
    }

    // Searches all descendants by objectName and gives null when none matches, so renaming an
    // object in the QML breaks these tests.
    QQuickItem *child(QQuickItem *root, const char *name) { return root->findChild<QQuickItem *>(QString::fromUtf8(name)); }

    // Lets imports such as Velmora.Updates resolve to the modules built into the resources.
    UpdateNoticeViews() { engine.addImportPath(QStringLiteral("qrc:/")); }

    QQmlEngine engine;
};

} // namespace

TEST_F(UpdateNoticeViews, OverlaysPlaceTheCardAndTheHint)
{
    // Animation is off because the checks below read visibility and geometry straight after each
    // change, without running an event loop in between.
    UpdateNotificationState state;
    QQuickItem *overlays = load(QStringLiteral("UpdateNotificationOverlays.qml"), {{QStringLiteral("notice"), QVariant::fromValue(&state)},
                                                                   {QStringLiteral("active"), true},
                                                                   {QStringLiteral("animated"), false},
                                                                   {QStringLiteral("width"), 960},
                                                                   {QStringLiteral("height"), 600}});
    ASSERT_NE(overlays, nullptr);
    QQuickItem *card = child(overlays, "updateGentleCard");
    QQuickItem *hint = child(overlays, "updateFooterHint");
    ASSERT_TRUE(card && hint);
    // The space between an item's lower edge and that of the overlays. At a height of 600, a gap
    // of 20 means that the item ends at 580.
    auto bottomGap = [&](QQuickItem *item) { return overlays->height() - (item->y() + item->height()); };

    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(hint->isVisible());

    state.applyUpdate(QStringLiteral("2.0.0"), 1);
    state.setStyle(UpdateNotificationStyle::gentleCard);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_DOUBLE_EQ(bottomGap(card), 20);
    EXPECT_DOUBLE_EQ(overlays->width() - (card->x() + card->width()), 20);
    EXPECT_LE(card->width(), 460);
    // The pill lifts the card by 56, from a gap of 20 to 76, so its lower edge moves from 580 to
    // 524.
    overlays->setProperty("detachedPillVisible", true);
    EXPECT_DOUBLE_EQ(bottomGap(card), 76) << "the card clears the detached pill";

    overlays->setProperty("active", false);
    EXPECT_FALSE(card->isVisible()) << "inactive shows nothing, whatever the state";
    overlays->setProperty("active", true);

    state.setStyle(UpdateNotificationStyle::footerHint);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_DOUBLE_EQ(hint->x(), 20);
    EXPECT_DOUBLE_EQ(bottomGap(hint), 20);

    // The card's Later sets the notice aside.
    state.setStyle(UpdateNotificationStyle::gentleCard);
    // Calling by name through the meta-object needs neither a window nor a mouse click. The state
    // changing afterwards shows that the overlays pass the card's request on to the notice.
    QMetaObject::invokeMethod(card, "later");
    EXPECT_FALSE(state.isAvailable());
    EXPECT_FALSE(card->isVisible());
}

TEST_F(UpdateNoticeViews, StripCrossDarkensOnHover)
{
    QQuickItem *strip = load(QStringLiteral("UpdateStrip.qml"), {{QStringLiteral("animated"), false}, {QStringLiteral("width"), 960}});
    ASSERT_NE(strip, nullptr);
    EXPECT_DOUBLE_EQ(strip->height(), 40);
    QQuickItem *icon = child(strip, "dismissIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("color").value<QColor>(), QColor("#717680"));
    // Sets the hover property directly instead of moving a pointer. With animation off the colour
    // is final at once, and setting it back must restore the first colour.
    strip->setProperty("hoveringClose", true);
    EXPECT_EQ(icon->property("color").value<QColor>(), QColor("#1F2937"));
    strip->setProperty("hoveringClose", false);
    EXPECT_EQ(icon->property("color").value<QColor>(), QColor("#717680"));
}

// Runs both forms through optional and required, and the card also with and without its band. Only
// the card has rows with band set, since the strip ties its band to required alone.
TEST_F(UpdateNoticeViews, SeverityOptionOfTheStripAndTheCard)
{
    const struct
    {
        const char *file;
        bool required;
        bool band;
        const char *laterName; // the control that puts the notice away
    } cases[] = {
        {"UpdateStrip.qml", false, false, "dismissButton"},
        {"UpdateStrip.qml", true, false, "dismissButton"},
        {"UpdateGentleCard.qml", false, false, "cardLaterButton"},
        {"UpdateGentleCard.qml", true, false, "cardLaterButton"},
        {"UpdateGentleCard.qml", false, true, "cardLaterButton"},
        {"UpdateGentleCard.qml", true, true, "cardLaterButton"},
    };
    for (const auto &c : cases) {
        QVariantMap properties{{QStringLiteral("width"), 720}, {QStringLiteral("required"), c.required}};
        // Only the card is given these properties. Summary and detail differ on purpose of the
        // check below: an optional update shows the summary, a required one the detail.
        if (QLatin1String(c.file) == QLatin1String("UpdateGentleCard.qml"))
            properties.insert({{QStringLiteral("band"), c.band},
                               {QStringLiteral("version"), QStringLiteral("1.4.0")},
                               {QStringLiteral("summary"), QStringLiteral("Faster transcription and folder colors")},
                               {QStringLiteral("detail"), QStringLiteral("Update to keep using Velmora \u00B7 1200 MB")}});
        QQuickItem *view = load(QString::fromUtf8(c.file), properties);
        ASSERT_NE(view, nullptr) << c.file;
        // Names the row in failure messages, for example "UpdateGentleCard.qml required band".
        const std::string what = std::string(c.file) + (c.required ? " required" : " optional") + (c.band ? " band" : "");
        QQuickItem *later = child(view, c.laterName);
        ASSERT_NE(later, nullptr) << what;
        EXPECT_EQ(later->isVisible(), !c.required) << what << ": a required update cannot be put away";
        if (QLatin1String(c.file) == QLatin1String("UpdateStrip.qml")) {
            EXPECT_EQ(child(view, "requiredRow")->isVisible(), c.required) << what;
            // The text is checked in the optional row too, where its row is hidden, so it must not
            // depend on visibility.
            EXPECT_EQ(child(view, "requiredMessage")->property("text").toString(),
                      QStringLiteral("Update required \u2014 this version is no longer supported"));
            EXPECT_EQ(child(view, "requiredBand")->isVisible(), c.required) << what;
            EXPECT_EQ(view->property("color").value<QColor>(), QColor(c.required ? "#FEF3E2" : "#F9FAFB")) << what;
            // The checks after this point look up children of the card, so the strip's rows must
            // not reach them.
            continue;
        }
        EXPECT_EQ(child(view, "gentleTitle")->property("text").toString(),
                  c.required ? QStringLiteral("Update required") : QStringLiteral("Version 1.4.0 is ready"))
            << what;
        EXPECT_EQ(child(view, "gentleDetail")->property("text").toString(),
                  c.required ? QStringLiteral("Update to keep using Velmora \u00B7 1200 MB")
                             : QStringLiteral("Faster transcription and folder colors"))
            << what;
        EXPECT_EQ(child(view, "requiredBadge")->isVisible(), c.required) << what;
        // The badge needs only a required update, but the card's band needs both flags.
        EXPECT_EQ(child(view, "requiredBand")->isVisible(), c.required && c.band) << what;
        const QColor surface = child(view, "gentleCardSurface")->property("color").value<QColor>();
        // The surface colour is fixed only for the band variant, so the plain card's colour can
        // change without failing this test.
        if (c.band) {
            EXPECT_EQ(surface, QColor(c.required ? "#FEF3E2" : "#EBF5FF")) << what;
        }
    }
}

// Puts all the forms in one real window, checks one pixel and saves the picture for viewing.
TEST_F(UpdateNoticeViews, PictureOfEveryForm)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Velmora.Updates
        Window {
            width: 720; height: 420; visible: true; color: "white"
            UpdateStrip { objectName: "strip"; anchors.left: parent.left; anchors.right: parent.right; animated: false }
            UpdateChip { id: chip; x: 20; y: 60; version: "1.4.0"; downloadSize: "84 MB"; summary: "Faster transcription and folder colors" }
            UpdatePopoverContent { x: 400; y: 50; version: "1.4.0"; downloadSize: "84 MB"; summary: "Faster transcription and folder colors" }
            UpdateGentleCard { x: 20; y: 250; version: "1.4.0"; summary: "Faster transcription and folder colors" }
            UpdateStrip { y: 200; width: 360; required: true }
            UpdateGentleCard { x: 360; y: 330; width: 360; band: true; required: true; version: "1.4.0"; detail: "Update to keep using Velmora \u00B7 84 MB" }
            UpdateFooterHint { x: 20; y: 350; version: "1.4.0" }
        })",
                      QUrl(QStringLiteral("qrc:/Velmora/Shell/ScreenshotScene.qml")));
    std::unique_ptr<QObject> window(component.create());
    ASSERT_NE(window, nullptr) << qPrintable(component.errorString());
    auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
    ASSERT_NE(quickWindow, nullptr);
    // A window that is not yet exposed may have drawn nothing, so the grab has to wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quickWindow));
    const QImage picture = Screenshot::grab(quickWindow);
    ASSERT_FALSE(picture.isNull());
    // The row is scaled by the picture's height, so it stays five logical pixels down on a dense
    // screen: at 840 pixels high it is row 10, still inside the 40-high strip.
    EXPECT_EQ(QColor(picture.pixel(int(picture.width() * 0.5), 5 * picture.height() / 420)), QColor("#F9FAFB"))
        << "the strip lies on the muted surface";
    EXPECT_FALSE(Screenshot::save(quickWindow, QStringLiteral("update-notice-forms")).isEmpty());
}
