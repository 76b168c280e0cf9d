/*
 * Runs one recording with the real QML pill and ends it with a simulated mouse click on the pill's
 * stop button. The rig supplies the recording state, the controller is attached to it and opens
 * the pill once recording starts, and the click travels back through the pill to the state. The
 * checks then cover both ends: status and transcript on one side, closed pill and raised main
 * window on the other.
 */
#include "Overlay/OverlayWindowController.h"
#include "Velmora_AI_Viveravir/Shell/RecordingRig.h"
#include "support/ServiceTestSupport.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "Shell/QmlModulePlugins.h"

using Status = RecordingState::Status;

namespace {

// Finds the pill by title among the visible top-level windows. Null means hidden or gone, which
// the test relies on both before and after the click.
QQuickWindow *pillWindow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible() && quick->title() == QStringLiteral("Recording"))
            return quick;
    return nullptr;
}

class OverlayStopTest : public TempDirTest
{
};

// The red stop on the real pill: its tap ends the recording, the pill goes,
// and the meeting reaches its closing run, with no view destroyed while its
// own handler runs.
TEST_F(OverlayStopTest, TappingStopOnThePillEndsTheRecordingAndClosesThePill)
{
    RecordingRig rig(tempPath());
    std::unique_ptr<RecordingState> state = rig.make();
    int mainWindowShown = 0;
    // The window maker, fourth in the list, is left empty so that no fake replaces the real pill.
    OverlayWindowController controller(
        {{}, [&] { ++mainWindowShown; }, [] { return std::pair{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}; }, {}, nullptr});
    controller.attach(state.get());

    rig.record(*state);
    ASSERT_TRUE(pumpUntil([&] { return pillWindow() != nullptr; }));
    QQuickWindow *window = pillWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *stop = window->contentItem()->findChild<QQuickItem *>(QStringLiteral("overlayStop"));
    ASSERT_TRUE(stop);
    rig.say(*state, QStringLiteral("Stop from the pill"));

    // Taken before the click, so the wait ends on a closing that the click caused.
    const int closings = rig.closings;
    // The centre is mapped out of the button's own coordinates, since mouseClick expects a
    // position in the window.
    const QPoint centre = stop->mapToScene(QPointF(stop->width() / 2, stop->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(pumpUntil([&] { return rig.closings > closings; }));

    EXPECT_EQ(state->status(), Status::summarizing);
    EXPECT_FALSE(controller.isShown());
    EXPECT_EQ(pillWindow(), nullptr);
    EXPECT_EQ(mainWindowShown, 1);
    ASSERT_EQ(state->transcriptSegments().size(), 1);
    EXPECT_EQ(state->transcriptSegments().front().text, QStringLiteral("Stop from the pill"));
}

} // namespace
