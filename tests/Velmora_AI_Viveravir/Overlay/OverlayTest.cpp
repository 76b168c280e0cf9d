#include "Foundation/DelayScheduler.h"
#include "Overlay/OverlayWindowController.h"
#include "Velmora_AI_Viveravir/Shell/RecordingRig.h"
#include "support/ServiceTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using Status = RecordingState::Status;

namespace {

class FakeOverlay : public OverlayWindow
{
public:
    explicit FakeOverlay(QRect f) : at(f) {}
    QRect frame() const override { return at; }
    QRectF shownArea() const override { return {22, 22, 56, 116}; }
    void moveTo(const QPoint &topLeft) override { at.moveTopLeft(topLeft); }
    void present() override { ++presented; }
    QRect at;
    int presented = 0;
};

// A recording whose status and levels the test sets.
class SteppedSurface final : public RecordingSurface
{
public:
    Status status() const override { return now; }
    QDateTime startedAt() const override { return {}; }
    int elapsedSeconds(const QDateTime &) const override { return 0; }
    QList<float> levels() const override { return bands; }
    void start(EntryPoint, const QString &) override {}
    void togglePause(EntryPoint) override {}
    void stop(EntryPoint) override {}
    void focusLiveNote() override {}

    void set(Status s)
    {
        now = s;
        emit statusChanged();
    }
    void deliver(float level)
    {
        bands = QList<float>(24, level);
        emit levelsChanged();
    }

    Status now = Status::idle;
    QList<float> bands = QList<float>(24, 0.0f);
};

// Levels arrive every 20 ms from each side; while recording the bars take
// them up at the next tick only, so the pill redraws at the tick's pace.
TEST(RecordingOverlay, WhileRecordingTheBarsStepWithTheTick)
{
    SteppedSurface surface;
    RecordingOverlayModel model(&surface, {});
    QSignalSpy heights(&model, &RecordingOverlayModel::barHeightsChanged);
    QSignalSpy ticking(&model, &RecordingOverlayModel::tickingChanged);

    surface.set(Status::recording);
    EXPECT_TRUE(model.ticking());
    EXPECT_EQ(ticking.count(), 1);
    const QList<qreal> silent = model.barHeights();
    surface.deliver(1.0f);
    surface.deliver(0.5f);
    EXPECT_EQ(heights.count(), 0) << "no redraw between ticks";
    model.tick();
    EXPECT_EQ(heights.count(), 1);
    EXPECT_GT(model.barHeights().at(1), silent.at(1)) << "the tick draws the newest levels";

    // Paused, nothing ticks: the silence is drawn as it comes (and eased in).
    surface.set(Status::paused);
    EXPECT_FALSE(model.ticking());
    surface.deliver(0.0f);
    EXPECT_EQ(heights.count(), 2);
    EXPECT_EQ(model.barHeights(), silent);
}

// Each redraw of the pill is a change it can show: silence lies still, and
// the wobble of a steady level redraws it once a bar has moved half a point.
TEST(RecordingOverlay, OnlyAVisibleChangeRedrawsThePill)
{
    SteppedSurface surface;
    RecordingOverlayModel model(&surface, {});
    surface.set(Status::recording);
    QSignalSpy heights(&model, &RecordingOverlayModel::barHeightsChanged);
    for (int i = 0; i < 40; ++i)
        model.tick();
    EXPECT_EQ(heights.count(), 0) << "silence draws nothing";

    surface.deliver(0.2f);
    model.tick();
    ASSERT_EQ(heights.count(), 1) << "speech starting is drawn at the next tick";
    QList<qreal> shown = model.barHeights();
    constexpr int ticks = 100;
    for (int i = 0; i < ticks; ++i) {
        const qsizetype before = heights.count();
        model.tick();
        const QList<qreal> now = model.barHeights();
        double moved = 0;
        for (qsizetype bar = 0; bar < 3; ++bar)
            moved = std::max(moved, std::abs(now[bar] - shown[bar]));
        if (heights.count() > before) {
            EXPECT_GE(moved, RecordingOverlayModel::visibleChange) << "tick " << i;
            shown = now;
        } else {
            EXPECT_EQ(moved, 0.0) << "what is not redrawn is not reported either, tick " << i;
        }
    }
    EXPECT_GT(heights.count(), 1 + ticks / 10) << "the wobble still shows";
    EXPECT_LT(heights.count(), 1 + ticks / 2) << "but not at every tick";
}

TEST(RecordingOverlay, BarHeights)
{
    const QList<float> silence(24, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(RecordingOverlayModel::barHeight(i, silence, 0.7), 3.675) << i;
        EXPECT_DOUBLE_EQ(RecordingOverlayModel::barHeight(i, {}, 0.7), 3.675) << "no levels is silence, not a crash";
    }
    QList<float> loud(24, 0.0f);
    loud[2] = 1;
    loud[7] = 1;
    loud[12] = 1;
    // Bands 2, 7 and 12; at full loudness the wobble keeps 85 to 100 % of the range.
    double lowest = 100, highest = 0;
    for (double phase = 0; phase < 3; phase += 0.05) {
        const double h = RecordingOverlayModel::barHeight(1, loud, phase);
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    EXPECT_NEAR(highest, 13.65, 1e-9);
    EXPECT_GE(lowest, 3.675 + 0.85 * (13.65 - 3.675) - 1e-9);
    EXPECT_LE(RecordingOverlayModel::barHeight(0, loud, 0.3), 8.4);
    EXPECT_DOUBLE_EQ(RecordingOverlayModel::barHeight(2, QList<float>{0.0f, 0.0f, 1.0f}, 0), // (5*2+2) % 3 = 0
                     3.675);
    // A short list wraps: (5*1+2) % 3 = 1.
    EXPECT_GT(RecordingOverlayModel::barHeight(1, QList<float>{0.0f, 1.0f, 0.0f}, 0), 12);
}

class OverlayTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        rig = std::make_unique<RecordingRig>(tempPath());
        state = rig->make();
        controller = std::make_unique<OverlayWindowController>(OverlayWindowController::Dependencies{
            [this](const QString &e, const QVariantMap &p) { events.append({e, p}); },
            [this] { ++shown; },
            [] { return std::pair{QRect(0, 0, 1440, 900), QRect(0, 28, 1440, 832)}; },
            [this](const QRect &f, RecordingOverlayModel &, std::function<void()> m) {
                auto w = std::make_unique<FakeOverlay>(f);
                window = w.get();
                moved = std::move(m);
                ++made;
                return std::unique_ptr<OverlayWindow>(std::move(w));
            },
            &calls});
    }

    std::unique_ptr<RecordingRig> rig;
    std::unique_ptr<RecordingState> state;
    ManualScheduler calls;
    QList<std::pair<QString, QVariantMap>> events;
    int shown = 0;
    int made = 0;
    FakeOverlay *window = nullptr;
    std::function<void()> moved;
    std::unique_ptr<OverlayWindowController> controller;
};

TEST_F(OverlayTest, ShownWhileCapturingAndRemovedOtherwise)
{
    controller->attach(state.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->isShown()) << "idle: no pill";

    controller->handleStatus(Status::preparing);
    EXPECT_FALSE(controller->isShown());
    controller->handleStatus(Status::recording);
    ASSERT_TRUE(controller->isShown());
    // The top-right corner of the visible area, no margin.
    EXPECT_EQ(window->frame(), QRect(1340, 28, 100, 160));
    controller->handleStatus(Status::paused);
    EXPECT_EQ(made, 1) << "paused keeps the same pill";
    EXPECT_EQ(window->presented, 2);
    controller->handleStatus(Status::summarizing);
    EXPECT_FALSE(controller->isShown());
    controller->handleStatus(Status::recording);
    EXPECT_EQ(made, 2) << "a new session gets a new pill in the corner";
}

TEST_F(OverlayTest, ADragIsReportedOnceAfterItSettles)
{
    controller->attach(state.get());
    controller->handleStatus(Status::recording);
    ASSERT_TRUE(window);
    for (int i = 0; i < 5; ++i) {
        window->at.moveTo(600 + i, 300 + i);
        moved();
    }
    ASSERT_EQ(calls.entries.size(), 5u);
    EXPECT_EQ(calls.entries.back().delay, std::chrono::milliseconds(400));
    calls.fireAll();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].first, QStringLiteral("Dranivo Floating Panel Dragged"));
    // The lower-left corner with the origin at the bottom left: 900 - (304 + 160).
    EXPECT_EQ(events[0].second, (QVariantMap{{QStringLiteral("position_x"), 604}, {QStringLiteral("position_y"), 436}}));
}

// A banner in the top-right corner covers where the pill would be: the pill
// goes below the banner's card, comes back once it has gone, and a pill the
// user dragged elsewhere stays where it was put.
TEST_F(OverlayTest, ThePillKeepsClearOfABannerInTheSameCorner)
{
    CornerStack corner;
    controller->setCorner(&corner);
    const QRectF card(980, 48, 440, 64);
    auto banner = corner.join(card, {});
    controller->attach(state.get());
    controller->handleStatus(Status::recording);
    ASSERT_TRUE(window);
    // The pill's drawn area starts 22 into its window: its top comes 10 below the card.
    EXPECT_EQ(window->frame(), QRect(1340, 48 + 64 + 10 - 22, 100, 160));

    banner.reset();
    EXPECT_EQ(window->frame(), QRect(1340, 28, 100, 160)) << "back in the corner";

    window->at.moveTo(600, 300);
    moved();
    banner = corner.join(card, {});
    EXPECT_EQ(window->frame().topLeft(), QPoint(600, 300)) << "dragged away, it no longer stacks";
    EXPECT_EQ(corner.size(), 1);

    // A new session starts in the corner again, below the banner still there.
    controller->handleStatus(Status::summarizing);
    controller->handleStatus(Status::recording);
    EXPECT_EQ(window->frame(), QRect(1340, 100, 100, 160));
}

TEST_F(OverlayTest, TapRaisesTheLiveNoteRequest)
{
    controller->attach(state.get());
    controller->handleStatus(Status::recording);
    ASSERT_TRUE(controller->model());
    const int before = state->focusLiveNoteRequests();
    controller->model()->focusLiveNote();
    controller->model()->focusLiveNote();
    EXPECT_EQ(state->focusLiveNoteRequests(), before + 2);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(controller->model()->barHeights().size(), 3);
    const double phase = controller->model()->phase();
    controller->model()->tick();
    EXPECT_DOUBLE_EQ(controller->model()->phase(), phase) << "the wobble turns only while recording";
}

} // namespace
