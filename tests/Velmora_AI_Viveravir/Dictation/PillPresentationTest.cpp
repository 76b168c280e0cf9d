/*
 * Checks the dictation pill from plain geometry up to a real window. Screen rectangles from two
 * helpers go through the choice of presentation, the panel frame and the flip to Qt's coordinates,
 * and the bar's outline is tested as a painter path. A fixture then drives the pill model from a
 * controller and a flag, and the last test runs the overlay controller with settings, a fake
 * desktop and the event loop. Screen rectangles have their origin at the bottom left, while window
 * geometry counts from the top.
 */
#include "DictationFakes.h"

#include "Dictation/DictationController.h"
#include "Dictation/DictationOverlayController.h"
#include "Dictation/DictationPillModel.h"
#include "Dictation/NotchBarShape.h"
#include "Dictation/PillPresentation.h"
#include "Foundation/UserDefaults.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "Shell/QmlModulePlugins.h"

using Kind = PillPresentation::Kind;

namespace {

// The notch exists only as the gap between the two auxiliary rectangles in the 37-point top strip.
// With left 600 and gap 200 the right one starts at 800 and is 712 wide; a negative gap makes them
// overlap. x shifts the whole screen for layouts of several.
ScreenGeometry notched(double left, double gap, double x = 0)
{
    ScreenGeometry s;
    s.frame = QRectF(x, 0, 1512, 982);
    s.visibleFrame = QRectF(x, 0, 1512, 945);
    s.topInset = 37;
    s.auxiliaryTopLeft = QRectF(x, 945, left, 37);
    s.auxiliaryTopRight = QRectF(x + left + gap, 945, 1512 - left - gap, 37);
    return s;
}

// The inset and the auxiliary rectangles keep their defaults, so no notch is measured here. The
// visible height stays 875 whatever height is passed; only the default 900 leaves a 25-point strip
// at the top.
ScreenGeometry plain(double x = 0, double width = 1440, double height = 900)
{
    ScreenGeometry s;
    s.frame = QRectF(x, 0, width, height);
    s.visibleFrame = QRectF(x, 0, width, 875);
    return s;
}

TEST(PillPresentationTest, NotchWidthIsClampedAndScreensWithoutANotchGetAVirtualOne)
{
    const struct
    {
        double gap;
        // Measured gaps are held between 160 and 240: 150 is raised, 260 is cut, and the negative
        // one also ends at 160.
        double width;
    } cases[] = {{150, 160}, {260, 240}, {200, 200}, {-20, 160}};
    for (const auto &c : cases) {
        const auto metrics = NotchMetrics::of(notched(600, c.gap));
        ASSERT_TRUE(metrics);
        EXPECT_EQ(metrics->notchWidth, c.width) << c.gap;
        EXPECT_EQ(metrics->notchHeight, 37);
        EXPECT_EQ(metrics->earWidth, 600);
        EXPECT_EQ(metrics->screenMidX, 756);
    }
    // Measuring yields nothing on a plain screen; the virtual notch comes in only when a
    // presentation is chosen.
    EXPECT_FALSE(NotchMetrics::of(plain()));

    const QList<ScreenGeometry> screens{plain(), notched(600, 200, 1440)};
    // The mouse is on the notched screen, yet with the setting off the pill floats.
    EXPECT_EQ(PillPresentation::current(false, {2000, 10}, screens).kind, Kind::floating);
    EXPECT_EQ(PillPresentation::current(true, {100, 10}, screens).kind, Kind::notchBar);
    EXPECT_EQ(PillPresentation::current(true, {2000, 10}, screens).kind, Kind::notchBar);
    EXPECT_EQ(PillPresentation::current(true, {0, 0}, {}).kind, Kind::notchFallback);
    // The top and right edges lie outside the frame: the main screen is used.
    EXPECT_EQ(PillPresentation::screenUnderMouse({1440, 10}, {plain()}), 0);
    // A height of 900 is the first value past the screen, just as 1440 is past its width; 1500
    // falls inside the second screen.
    EXPECT_EQ(PillPresentation::screenUnderMouse({100, 900}, {plain(), plain(1440)}), 0);
    EXPECT_EQ(PillPresentation::screenUnderMouse({1500, 10}, {plain(), plain(1440)}), 1);
    // Two notched screens differ; the compact forms carry no screen.
    const auto a = PillPresentation::current(true, {10, 10}, {notched(600, 200), notched(600, 200, 1512)});
    // Both notches have the same size, so the middles tell them apart: 756 against 1512 + 756 =
    // 2268.
    const auto b = PillPresentation::current(true, {1600, 10}, {notched(600, 200), notched(600, 200, 1512)});
    EXPECT_FALSE(a == b);
    EXPECT_TRUE((PillPresentation{Kind::floating, {1, 2, 3, 4}} == PillPresentation{Kind::floating, {}}));
}

TEST(PillPresentationTest, ChoiceByTheSettingAndTheScreenUnderTheMouse)
{
    // A virtual notch is 160 by 32 at the screen's middle, which leaves ears of (1440 - 160) / 2 =
    // 640. On the 1920-point screen starting at 1440 the ears are 880 and the middle is 1440 + 960
    // = 2400.
    const NotchMetrics virtualOnPlain{160, 32, 640, 720, true};
    const struct
    {
        const char *name;
        bool attach;
        QPointF mouse;
        QList<ScreenGeometry> screens;
        Kind kind;
        NotchMetrics metrics;
    } cases[] = {
        {"off, notched screen", false, {10, 10}, {notched(600, 200)}, Kind::floating, {}},
        {"off, plain screen", false, {10, 10}, {plain()}, Kind::floating, {}},
        {"on, plain screen", true, {10, 10}, {plain()}, Kind::notchBar, virtualOnPlain},
        {"on, the notched second screen", true, {2000, 10}, {plain(), notched(600, 200, 1440)}, Kind::notchBar,
         {200, 37, 600, 1440 + 756, false}},
        {"on, a wider plain second screen", true, {2000, 10}, {plain(), plain(1440, 1920, 1080)}, Kind::notchBar,
         {160, 32, 880, 2400, true}},
        {"on, the mouse on no screen: the main one", true, {-50, 10}, {plain(), plain(1440, 1920, 1080)}, Kind::notchBar,
         virtualOnPlain},
        {"on, the mouse on the right edge: the main one", true, {1440, 10}, {plain()}, Kind::notchBar, virtualOnPlain},
        {"on, no screen", true, {10, 10}, {}, Kind::notchFallback, {}},
    };
    for (const auto &c : cases) {
        const PillPresentation p = PillPresentation::current(c.attach, c.mouse, c.screens);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        // The other kinds carry no metrics worth comparing.
        if (c.kind == Kind::notchBar) {
            EXPECT_EQ(p.metrics, c.metrics) << c.name;
        }
    }
    // Moving between screens without a notch moves the bar: the virtual
    // notches differ by the screen's middle.
    const QList<ScreenGeometry> two{plain(), plain(1440)};
    EXPECT_FALSE(PillPresentation::current(true, {10, 10}, two) == PillPresentation::current(true, {1500, 10}, two));
    // A virtual notch and a measured one of the same size are not the same.
    NotchMetrics measured = virtualOnPlain;
    measured.virtualNotch = false;
    EXPECT_FALSE((PillPresentation{Kind::notchBar, measured} == PillPresentation{Kind::notchBar, virtualOnPlain}));
}

TEST(PillPresentationTest, PanelFramesAndTheFlipToQtCoordinates)
{
    const ScreenGeometry screen = plain();
    // Centred on 720, a 470-point panel starts at 485. Its bottom is 875 - 6 - 200 = 669; the
    // fallback below drops the 6-point gap and touches the top of the visible area.
    EXPECT_EQ(PillPanel::frame({Kind::floating, {}}, screen), QRectF(485, 669, 470, 200));
    EXPECT_EQ(PillPanel::frame({Kind::notchFallback, {}}, screen), QRectF(485, 675, 470, 200));
    // The bar hangs from the full frame instead, not the visible area: 900 - 340 = 560.
    EXPECT_EQ(PillPanel::frame({Kind::notchBar, {200, 37, 600, 720}}, screen), QRectF(361, 560, 718, 340));
    EXPECT_EQ(PillPanel::frame({Kind::floating, {}}, std::nullopt), QRectF());
    // The bar over a virtual notch: 160 + 400 + 38 + 80 wide, from the top.
    const QRectF bar = PillPanel::frame({Kind::notchBar, NotchMetrics::virtualFor(screen)}, screen);
    EXPECT_EQ(bar, QRectF(381, 560, 678, 340));
    // The flip is the primary height less the rectangle's top edge, 900 - (560 + 340) = 0, so the
    // bar touches the top of the screen. Applying it twice gives back the input.
    EXPECT_EQ(ScreenCoordinates::flipped(bar, 900), QRectF(381, 0, 678, 340));
    // Top-left form: the floating panel sits 6 points below the top of the
    // visible area (which starts 25 below the screen's top here).
    EXPECT_EQ(ScreenCoordinates::flipped(QRectF(485, 669, 470, 200), 900), QRectF(485, 31, 470, 200));
    EXPECT_EQ(ScreenCoordinates::flipped(ScreenCoordinates::flipped(QRectF(1, 2, 3, 4), 900), 900), QRectF(1, 2, 3, 4));
}

TEST(PillPresentationTest, NotchBarOutline)
{
    const NotchBarGeometry collapsed = NotchBarGeometry::forState(true, 200, 37);
    // Collapsed, the bar is exactly the notch: no added width, no cove, and only the bottom
    // corners rounded.
    EXPECT_EQ(collapsed, (NotchBarGeometry{200, 37, 0, 10, 0, 0}));
    for (double notch : {160.0, 240.0}) {
        const NotchBarGeometry g = NotchBarGeometry::forState(false, notch, 37);
        EXPECT_EQ(g.bodyWidth, notch + 400);
        NotchBarShape shape{g.bodyWidth, g.barHeight, g.cove, g.bottomRadius, true};
        // A wide rect does not stretch the bar: only its top and centre count.
        const QRectF bounds = shape.path(QRectF(0, 0, 2000, 500)).boundingRect();
        // The cove of 19 flares out on both sides of the body, which adds the 38.
        EXPECT_NEAR(bounds.width(), notch + 400 + 38, 1e-6);
        EXPECT_NEAR(bounds.height(), 47, 1e-6);
        EXPECT_NEAR(bounds.center().x(), 1000, 1e-6);
    }
    // No cove: square top corners, top edge exactly the body width.
    NotchBarShape square{300, 40, 0, 10, true};
    const QPainterPath p = square.path(QRectF(0, 0, 300, 40));
    EXPECT_EQ(p.boundingRect(), QRectF(0, 0, 300, 40));
    EXPECT_TRUE(p.contains(QPointF(1, 1)));
    EXPECT_FALSE(p.contains(QPointF(0.5, 39.5))) << "rounded bottom corner";
    // A corner radius larger than the body is cut to it.
    NotchBarShape shallow{300, 20, 19, 16, true};
    // Cove and radius together want 19 + 16 = 35 points, but the body has only 20 and the path
    // must not grow past it.
    EXPECT_NEAR(shallow.path(QRectF(0, 0, 300, 20)).boundingRect().height(), 20, 1e-6);
    // The open outline never runs along the top edge.
    NotchBarShape open{300, 47, 19, 16, false};
    const QPainterPath outline = open.path(QRectF(0, 0, 300, 47));
    // The path starts at the right end of the top edge, centre plus half the body plus the cove,
    // and finishes at the left end, 19 points outside the body. Closing it would draw the line
    // along the top.
    EXPECT_EQ(outline.elementAt(0).x, 150 + 150 + 19);
    EXPECT_EQ(outline.elementAt(0).y, 0);
    EXPECT_NEAR(outline.currentPosition().x(), -19, 1e-6);
    EXPECT_NEAR(outline.currentPosition().y(), 0, 1e-6);
}

// The tests build their model as a local, so it is destroyed before the controller it refers to.
class PillModelTest : public ::testing::Test
{
protected:
    PillModelTest() : controller(std::make_unique<DictationController>()) {}
    std::unique_ptr<DictationController> controller;
    // The model reads this through a callback, so a test changes the setting just by assigning it,
    // with no call to the model.
    bool always = false;
};

TEST_F(PillModelTest, IdleStatesLevelsAndZones)
{
    DictationPillModel model(*controller, [this] { return always; });
    model.setPresentation({Kind::floating, {}});
    EXPECT_FALSE(model.showsPill());
    EXPECT_FALSE(model.isTappable());
    EXPECT_EQ(model.bubble(), DictationPillModel::Bubble::none);
    EXPECT_EQ(model.leftZoneID(), QStringLiteral("idle"));
    EXPECT_EQ(model.rightZoneID(), QStringLiteral("idle"));
    always = true;
    // The flag alone brings up the resting pill; the controller is still idle.
    EXPECT_TRUE(model.showsPill());
    EXPECT_TRUE(model.isTappable());
    EXPECT_EQ(model.leftZoneID(), QStringLiteral("idle-prompt"));
    EXPECT_EQ(model.rightZoneID(), QStringLiteral("waveform"));
    EXPECT_EQ(model.idlePrompt(), QStringLiteral("Hold Right Ctrl to dictate"));
    model.setHovering(true);
    EXPECT_EQ(model.pillScale(), 1.04);
    // Flat levels give 4-point bars; levels from 0.390625 reach the 20-point cap.
    for (const QVariant &h : model.barHeights())
        EXPECT_EQ(h.toDouble(), 4);
    EXPECT_EQ(DictationPillModel::barHeight(1.0, false), 20);
    EXPECT_EQ(DictationPillModel::barHeight(0.390625, false), 20);
    // With the second argument true, even a full level leaves the bar at its 4-point minimum.
    EXPECT_EQ(DictationPillModel::barHeight(1.0, true), 4);
    EXPECT_EQ(model.topPadding(), 30);
    model.setPresentation({Kind::notchFallback, {}});
    EXPECT_EQ(model.topPadding(), 8);
    // The notch bar: collapsed while idle without the resting pill.
    always = false;
    model.setPresentation({Kind::notchBar, {200, 37, 600, 720}});
    // The same idle controller that shows no floating pill still has bar geometry here: the
    // outline of the bare notch.
    EXPECT_EQ(model.barGeometry(), NotchBarGeometry::forState(true, 200, 37));
}

TEST_F(PillModelTest, NotchBarGeometryAndTextsByState)
{
    DictationPillModel model(*controller, [this] { return always; });
    // Both notches in the table measure 160 by 32, so one pair of geometries serves every case.
    // Expanded, the body is 160 + 400 = 560 wide.
    const NotchBarGeometry collapsedVirtual{160, 32, 0, 10, 0, 0};
    const NotchBarGeometry expandedVirtual{560, 47, 19, 16, 1, 1};
    const struct
    {
        const char *name;
        // At equal sizes this flag alone decides the opacity of an idle bar: a measured notch
        // covers it, so it may stay at 1, while over a virtual one it has to go to 0.
        bool virtualNotch;
        bool always;
        bool error;
        NotchBarGeometry geometry;
        double barOpacity;
        QString left;
        QString right;
    } cases[] = {
        // Nothing hides a collapsed bar where there is no notch.
        {"idle, virtual notch", true, false, false, collapsedVirtual, 0, {}, {}},
        {"idle, measured notch", false, false, false, collapsedVirtual, 1, {}, {}},
        {"resting prompt", true, true, false, expandedVirtual, 1, QStringLiteral("Hold Right Ctrl to dictate"), {}},
        {"error", true, false, true, expandedVirtual, 1, QStringLiteral("Microphone access needed"),
         QStringLiteral("try again")},
    };
    for (const auto &c : cases) {
        NotchMetrics metrics{160, 32, 640, 720, c.virtualNotch};
        model.setPresentation({Kind::notchBar, metrics});
        always = c.always;
        // Returns the controller to idle first, so an error shown for one case cannot leak into
        // the next.
        controller->cancel();
        if (c.error)
            controller->showError(QStringLiteral("Microphone access needed"), 1.0);
        EXPECT_EQ(model.barGeometry(), c.geometry) << c.name;
        EXPECT_EQ(model.barOpacity(), c.barOpacity) << c.name;
        EXPECT_EQ(model.leftText(), c.left) << c.name;
        EXPECT_EQ(model.rightText(), c.right) << c.name;
        EXPECT_EQ(model.notchWidth(), 160) << c.name;
    }
    EXPECT_EQ(model.orb().speed, 40) << "the listening orb outside cleaning";
}

// Settings are followed by an explicit refresh, while changes of phase reach the overlay from the
// controller through the event loop. The settings and the controller are declared before the
// overlay and so outlive it.
TEST(OverlayTest, VisibilityFollowsPhaseAndSettings)
{
    TempDir temp;
    UserDefaults defaults(temp.filePath(QStringLiteral("d.ini")));
    DictationController controller;
    DictationOverlayController::Desktop desktop;
    // The fake desktop fixes one plain screen and the mouse on it, which makes the window geometry
    // below predictable on any machine.
    desktop.screens = [] { return QList<ScreenGeometry>{plain()}; };
    desktop.mouse = [] { return QPointF(100, 100); };
    // The height used to flip frames into Qt's coordinates; it has to match the screen's 900
    // points.
    desktop.primaryHeight = 900;
    DictationOverlayController overlay(defaults, desktop);
    overlay.attach(&controller);
    EXPECT_FALSE(overlay.isShown());

    defaults.setBool(QStringLiteral("dictation.enabled.v1"), true);
    overlay.refreshVisibility();
    EXPECT_FALSE(overlay.isShown()) << "idle, floating, always-show off";
    defaults.setBool(QStringLiteral("dictation.alwaysShowPill.v1"), true);
    overlay.refreshVisibility();
    // Asserted, because the lines below dereference the window.
    ASSERT_TRUE(overlay.isShown()) << "the pill's window could not be made";
    // The floating frame (485, 669) after the flip: 900 - 669 - 200 = 31.
    EXPECT_EQ(overlay.window()->geometry(), QRect(485, 31, 470, 200));
    EXPECT_TRUE(overlay.window()->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(overlay.window()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(overlay.window()->flags() & Qt::FramelessWindowHint);

    // The notch asked for on a screen without one: the bar over a virtual
    // notch, hanging from the top edge at the middle of the screen.
    defaults.setBool(QStringLiteral("dictation.attachToNotch.v1"), true);
    overlay.refreshVisibility();
    // The presentation is applied to the window already up, which moves and grows to the bar's
    // frame.
    EXPECT_EQ(overlay.appliedPresentation()->kind, Kind::notchBar);
    EXPECT_TRUE(overlay.appliedPresentation()->metrics.virtualNotch);
    EXPECT_EQ(overlay.window()->geometry(), QRect(381, 0, 678, 340));
    EXPECT_TRUE(overlay.window()->isVisible());
    // Idle without the resting pill the bar collapses and, with no notch to
    // hide it, fades; the window leaves the screen once nothing is drawn.
    defaults.setBool(QStringLiteral("dictation.alwaysShowPill.v1"), false);
    overlay.refreshVisibility();
    // Being shown and being visible are separate: the overlay still counts as shown while its
    // faded window is off the screen, and that lets an error bring the window back.
    EXPECT_TRUE(overlay.isShown());
    // The fade takes time, so the test pumps events until the window goes, for five seconds at
    // most.
    EXPECT_TRUE(Waiting::pumpUntil([&] { return !overlay.window()->isVisible(); }, std::chrono::seconds(5)));
    controller.showError(QStringLiteral("Recording in progress"), 1.0);
    EXPECT_TRUE(Waiting::pumpUntil([&] { return overlay.window()->isVisible(); }, std::chrono::seconds(5))) << "back on the screen for an error";
    controller.cancel();
    // Lets the return to idle arrive before the setting changes, so the refresh below judges an
    // idle pill.
    QCoreApplication::processEvents();
    defaults.setBool(QStringLiteral("dictation.attachToNotch.v1"), false);
    overlay.refreshVisibility();
    // Floating again, an idle pill has nothing to keep it up, unlike the bar, which stayed shown
    // in the same state.
    EXPECT_FALSE(overlay.isShown());

    // A phase other than idle shows the pill even with dictation off.
    defaults.setBool(QStringLiteral("dictation.enabled.v1"), false);
    // No refresh is called from here on: the change of phase alone has to show the pill, and the
    // cancel has to take it away.
    controller.showError(QStringLiteral("Recording in progress"), 1.0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(overlay.isShown());
    controller.cancel();
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlay.isShown());
}

} // namespace
