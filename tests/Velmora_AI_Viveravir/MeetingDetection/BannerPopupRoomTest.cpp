#include "MeetingDetection/BannerPanel.h"
#include "MeetingDetection/BannerPopupRoom.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"
#include "Platform/Desktop/ScreenGeometry.h"

#include "support/Waiting.h"

#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// A banner's panel at the top right of a 1440 × 900 screen, reaching 20
// beyond its top and right edges (the card sits 20 in from both), and the
// card's chevron near the card's right end.
namespace {
const QRect screen(0, 0, 1440, 900);
const QRect panel(1440 - 460, -20, 480, 144);
const QRectF chevron(400, 52, 30, 40);
} // namespace

TEST(BannerPopupRoom, PlacesThePopupInsideTheScreenAndGrowsTheWindowToHoldIt)
{
    struct Case
    {
        const char *what;
        QRect window;
        QRect area;
        QRectF anchor;
        QSizeF popup;
        qreal gap;
        QRect grown;
        QPointF position; // in the grown window
    };
    const Case cases[] = {
        // Below the chevron, pulled left from the screen's edge to end at
        // the chevron's right end; the window grows downwards only.
        {"at the screen's right edge", panel, screen, chevron, {200, 150}, 4,
         QRect(panel.x(), panel.y(), 480, 92 + 4 + 150), {230, 96}},
        // Hung from the chevron's left end where the screen has room.
        {"with room on the right", QRect(100, 100, 480, 144), screen, chevron, {200, 150}, 0,
         QRect(100, 100, 600, 242), {400, 92}},
        // Too low for the popup below: it opens above, the window grows upwards.
        {"at the screen's bottom", QRect(100, 900 - 144, 480, 144), screen, chevron, {200, 150}, 4,
         QRect(100, 900 - 144 - 102, 600, 246), {400, 0}},
        // Neither below nor above: as low as the screen allows.
        {"on a short screen", QRect(0, 0, 480, 144), QRect(0, 0, 1000, 160), chevron, {100, 150}, 0,
         QRect(0, 0, 500, 160), {400, 10}},
        // Left of the screen: pushed back in.
        {"past the screen's left edge", QRect(-420, 0, 480, 144), screen, QRectF(0, 40, 30, 40), {200, 50}, 0,
         QRect(-420, 0, 620, 144), {420, 80}},
        // A popup that fits the window as it is leaves it alone.
        {"inside the window", QRect(0, 0, 480, 400), screen, QRectF(40, 40, 30, 40), {200, 150}, 0,
         QRect(0, 0, 480, 400), {40, 80}},
        // The area of a main window is the window: it never grows.
        {"in a main window", QRect(0, 0, 600, 300), QRect(0, 0, 600, 300), QRectF(500, 200, 30, 40), {200, 150}, 0,
         QRect(0, 0, 600, 300), {330, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BannerPopupRoom::Placement placed = BannerPopupRoom::place(c.window, c.area, c.anchor, c.popup, c.gap);
        EXPECT_EQ(placed.window, c.grown);
        EXPECT_EQ(placed.popupPosition, c.position);
        // The window always holds what it held before.
        EXPECT_TRUE(placed.window.contains(c.window));
        const QRectF onScreen(placed.popupPosition + QPointF(placed.window.topLeft()), c.popup);
        EXPECT_TRUE(QRectF(c.area).contains(onScreen));
    }
}

// The meeting-detected banner's panel at the top right of the screen: its
// menu opens whole on the screen in the grown panel, and the panel is its
// own size again once the menu has closed.
TEST(BannerPopupRoom, TheMeetingBannersMenuGrowsItsPanelWhileOpen)
{
    MeetingDetectedBannerViewState state(QDateTime::currentDateTimeUtc());
    state.setContent(QStringLiteral("Design review"), QStringLiteral("Now"), QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij")), 0);
    QuickBannerPanel panel(QUrl(QStringLiteral("qrc:/Velmora/MeetingDetection/MeetingDetectedBanner.qml")), &state);
    const std::optional<QRectF> visible = mainScreenVisibleFrame();
    ASSERT_TRUE(visible);
    BannerPanel::Presentation presentation;
    presentation.frame = ScreenGeometry::topRightPanel(*visible, 400, 64, 20, 40);
    panel.present(QStringLiteral("detected"), presentation);
    QQuickView *view = panel.window();
    ASSERT_TRUE(view && view->rootObject()) << view->errors().value(0).toString().toStdString();
    ASSERT_TRUE(Waiting::pumpUntil([&] { return view->isExposed(); }, 10s));
    const QRect frame = view->geometry();
    QQuickItem *card = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("bannerCard"));
    QQuickItem *chevron = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("menuButton"));
    QObject *menu = view->rootObject()->findChild<QObject *>(QStringLiteral("bannerMenu"));
    ASSERT_TRUE(card && chevron && menu);
    const QPointF cardOnScreen = card->mapToGlobal(QPointF(0, 0));

    QTest::mouseClick(view, Qt::LeftButton, {}, chevron->mapToScene(QPointF(15, 10)).toPoint());
    ASSERT_TRUE(Waiting::pumpUntil([&] { return menu->property("opened").toBool(); }, 10s));
    auto *menuItem = menu->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(menuItem && menuItem->parentItem());
    const QRectF menuOnScreen(menuItem->parentItem()->mapToGlobal(QPointF(0, 0)),
                              QSizeF(menu->property("width").toReal(), menu->property("height").toReal()));
    EXPECT_GT(menuOnScreen.height(), 144);
    EXPECT_TRUE(QRectF(view->screen()->availableGeometry()).contains(menuOnScreen));
    EXPECT_TRUE(QRectF(view->geometry()).contains(menuOnScreen));
    EXPECT_EQ(card->mapToGlobal(QPointF(0, 0)), cardOnScreen);

    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "close"));
    ASSERT_TRUE(Waiting::pumpUntil([&] { return !menu->property("visible").toBool(); }, 10s));
    EXPECT_EQ(view->geometry(), frame);
    EXPECT_EQ(card->mapToGlobal(QPointF(0, 0)), cardOnScreen);
}
