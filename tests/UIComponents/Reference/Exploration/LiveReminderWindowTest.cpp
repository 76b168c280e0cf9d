/*
 * Shows the reminder banner in a real Qt Quick window and follows it on screen: it slides in,
 * opens its menu, closes it and appears again under reduced motion. The controller creates the
 * panel through a factory that also hands the test a pointer to it. Animations run in real time
 * and are awaited by pumping events, while positions are compared in global coordinates so that a
 * moving window can't hide behind moving content.
 */
#include "States/LiveReminderPanelController.h"

#include "Shell/QmlModulePlugins.h"
#include "support/MeetingDetectionFakes.h"
#include "support/Waiting.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "MainWindow/ReferenceQmlPlugins.h"

using namespace std::chrono_literals;

// The banner glides in inside its window, which never moves; under reduced
// motion it is in place from the start and only fades in.
TEST(LiveReminderWindow, TheBannerSlidesInsideAStillWindow)
{
    // This clock is never advanced, so the banner's countdown can't close it during the waits
    // below.
    SteppedScheduler clock;
    // Captured by reference, so the change further down reaches the next panel.
    bool reduceMotion = false;
    // Doesn't own the panel, which goes to the controller, and points to the newest one after each
    // show.
    QuickBannerPanel *made = nullptr;
    LiveReminderPanelController::Dependencies deps;
    deps.makePanel = [&](LiveMeetingReminderBannerModel &banner) {
        auto panel = std::make_unique<QuickBannerPanel>(
            QUrl(QStringLiteral("qrc:/Velmora/Reference/AskAIWindows/LiveReminderPanelView.qml")), &banner,
            [&] { return reduceMotion; });
        made = panel.get();
        return panel;
    };
    deps.scheduler = &clock;
    deps.now = clock.clock();
    LiveReminderPanelController controller(std::move(deps));

    controller.showReminder(LiveReminderStyle::Value::outlinedMeet, UIComponents::MeetingProvider::googleMeet, {});
    ASSERT_TRUE(made && made->window());
    QQuickView *view = made->window();
    ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
    QQuickItem *content = view->rootObject();
    ASSERT_TRUE(content);
    const QRect frame = view->geometry();
    EXPECT_EQ(frame.size(), QSize(480, 144));
    // Equal geometry before and after would miss a window that moved and came back; the spy
    // notices that too.
    QSignalSpy moved(view, &QWindow::xChanged);
    // The window is 480 wide, so the content starts entirely outside its right edge.
    EXPECT_GE(content->x(), 480);
    ASSERT_TRUE(Waiting::pumpUntil([&] { return content->x() == 0; }, 10s));
    EXPECT_EQ(view->geometry(), frame);
    EXPECT_EQ(moved.count(), 0);
    ASSERT_TRUE(Waiting::pumpUntil([&] { return view->opacity() == 1.0 && view->isExposed(); }, 10s));
    const QImage image = view->grabWindow();
    // QImage::save doesn't create directories. The picture is for viewing and isn't compared.
    QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
    image.save(QStringLiteral(VELMORA_SCREENSHOT_DIR "/live-reminder-panel.png"));

    // The menu opens below the chevron inside the screen, in a window grown
    // to hold it, the banner left where it was; closed, the window shrinks.
    QQuickItem *card = content->findChild<QQuickItem *>(QStringLiteral("reminderCard"));
    QQuickItem *chevron = content->findChild<QQuickItem *>(QStringLiteral("reminderMenuButton"));
    QObject *menu = content->findChild<QObject *>(QStringLiteral("reminderMenu"));
    ASSERT_TRUE(card && chevron && menu);
    const QPointF cardOnScreen = card->mapToGlobal(QPointF(0, 0));
    ASSERT_TRUE(QMetaObject::invokeMethod(chevron, "clicked"));
    // A popup counts as opened once its enter transition has finished, so the measurements below
    // see its final place.
    ASSERT_TRUE(Waiting::pumpUntil([&] { return menu->property("opened").toBool(); }, 10s));
    // The parent of the content item is the popup's own item, whose corner is the menu's corner,
    // padding included.
    auto *menuItem = menu->property("contentItem").value<QQuickItem *>();
    ASSERT_TRUE(menuItem && menuItem->parentItem());
    const QRectF menuOnScreen(menuItem->parentItem()->mapToGlobal(QPointF(0, 0)),
                              QSizeF(menu->property("width").toReal(), menu->property("height").toReal()));
    EXPECT_GT(menuOnScreen.height(), 100);
    EXPECT_TRUE(QRectF(view->screen()->availableGeometry()).contains(menuOnScreen)) << menuOnScreen.x();
    EXPECT_TRUE(QRectF(view->geometry()).contains(menuOnScreen));
    EXPECT_GT(view->height(), 144);
    EXPECT_EQ(view->geometry().topLeft(), frame.topLeft());
    EXPECT_EQ(card->mapToGlobal(QPointF(0, 0)), cardOnScreen);
    EXPECT_GE(menuOnScreen.top(), chevron->mapToGlobal(QPointF(0, chevron->height())).y());
    // The root item may take the new window height later than the window itself, and the picture
    // needs both to agree.
    ASSERT_TRUE(Waiting::pumpUntil([&] { return content->height() == view->height(); }, 10s));
    view->grabWindow().save(QStringLiteral(VELMORA_SCREENSHOT_DIR "/live-reminder-panel-menu.png"));
    ASSERT_TRUE(QMetaObject::invokeMethod(menu, "close"));
    // Waits for visible, which turns false after the exit transition; the window has to be back at
    // its old size by then.
    ASSERT_TRUE(Waiting::pumpUntil([&] { return !menu->property("visible").toBool(); }, 10s));
    EXPECT_EQ(view->geometry(), frame);
    EXPECT_EQ(card->mapToGlobal(QPointF(0, 0)), cardOnScreen);

    reduceMotion = true;
    controller.showReminder(LiveReminderStyle::Value::providerLed, UIComponents::MeetingProvider::teams, {});
    ASSERT_TRUE(made && made->window() && made->window() != view);
    ASSERT_TRUE(made->window()->rootObject());
    // Read without pumping any events, so the content must be in place as soon as it is loaded.
    EXPECT_EQ(made->window()->rootObject()->x(), 0);
    EXPECT_EQ(made->window()->geometry(), frame);
    controller.dismissReminder();
    EXPECT_FALSE(controller.isShowing());
}
