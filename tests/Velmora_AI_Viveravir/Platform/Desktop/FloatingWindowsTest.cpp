#include "Platform/Desktop/CompositorWatch.h"
#include "Platform/Desktop/CornerStack.h"
#include "Platform/Desktop/WindowShape.h"

#include <QCoreApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include "Velmora_AI_Viveravir/Dictation/X11TestSupport.h" // last: Xlib's macros, taken back at its end

namespace {

// The top-right corner of a 1440 × 900 screen whose panel takes the top 25:
// the recording pill's drawn area and a 440-wide banner's card.
const QRectF pill(1362, 47, 56, 116);
const QRectF banner(980, 45, 440, 64);
const QRectF reminder(1020, 45, 400, 64);

} // namespace

TEST(CornerStack, EachLaterWindowGoesBelowTheOnesItWouldTouch)
{
    struct Case
    {
        const char *what;
        QList<QRectF> areas; // in the order the windows came
        QList<qreal> offsets;
    };
    const Case cases[] = {
        {"alone, it stays", {pill}, {0}},
        {"a pill after a banner goes below the card, 10 apart", {banner, pill}, {0, 45 + 64 + 10 - 47}},
        {"a banner after the pill goes below the pill", {pill, banner}, {0, 47 + 116 + 10 - 45}},
        {"windows in other columns stay", {banner, QRectF(200, 47, 56, 116)}, {0, 0}},
        {"closer than the gap counts as touching", {banner, QRectF(1362, 112, 56, 40)}, {0, 7}},
        {"a third goes below both, the lower one last", {banner, reminder, pill}, {0, 74, 45 + 64 + 10 + 64 + 10 - 47}},
        {"an empty area takes no room", {QRectF(), pill}, {0, 0}},
        {"far enough below already, it stays", {banner, QRectF(1362, 300, 56, 116)}, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CornerStack::offsets(c.areas), c.offsets) << c.what;
}

TEST(CornerStack, AWindowMovesBackUpOnceTheOneAboveHasGone)
{
    CornerStack corner;
    QList<qreal> pillMoves;
    auto first = corner.join(banner, [](qreal) { ADD_FAILURE() << "the first window never moves"; });
    auto second = corner.join(pill, [&](qreal down) { pillMoves << down; });
    EXPECT_EQ(pillMoves, QList<qreal>({72}));
    EXPECT_EQ(second->offset(), 72);

    // The banner grows (a taller card): the pill keeps clear of it.
    first->setArea(banner.adjusted(0, 0, 0, 20));
    EXPECT_EQ(pillMoves, QList<qreal>({72, 92}));

    first.reset();
    EXPECT_EQ(pillMoves, QList<qreal>({72, 92, 0}));
    EXPECT_EQ(corner.size(), 1);

    // A place that outlives its corner leaves nothing behind.
    auto orphan = std::make_unique<CornerStack>();
    auto place = orphan->join(pill, {});
    orphan.reset();
    place.reset();
}

TEST(WindowShape, CutToWhatIsDrawnOnlyWhileNoCompositorRuns)
{
    QWindow window;
    window.resize(100, 160);
    QRegion drawn(22, 22, 56, 116);
    auto watch = std::make_unique<FixedCompositorWatch>(false);
    FixedCompositorWatch *compositor = watch.get();
    WindowShape shape(window, [&] { return drawn; }, std::move(watch));
    EXPECT_TRUE(shape.isCut());
    EXPECT_EQ(window.mask(), drawn);

    compositor->setRunning(true);
    EXPECT_FALSE(shape.isCut());
    EXPECT_TRUE(window.mask().isEmpty()) << "the whole window, for its soft edges";

    compositor->setRunning(false);
    EXPECT_EQ(window.mask(), drawn);

    // What is drawn changes: the cut follows at the next refresh.
    drawn = QRegion(0, 0, 10, 10);
    shape.refresh();
    EXPECT_EQ(window.mask(), drawn);

    // Nothing drawn is nothing shown, not the whole black window.
    drawn = QRegion();
    shape.refresh();
    EXPECT_FALSE(window.mask().isEmpty());
    EXPECT_FALSE(window.mask().intersects(QRect(0, 0, 100, 160)));
}

namespace {

bool pumpUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(20'000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

} // namespace

TEST(CompositorWatch, FollowsACompositorThatComesAndGoesOnARealXServer)
{
    PrivateXServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "no Xvfb on this machine: a compositor cannot be watched";
    auto watch = CompositorWatch::forX11(server.display());
    ASSERT_TRUE(watch) << "the X server has the fixes extension";
    EXPECT_FALSE(watch->isRunning()) << "a bare X server composites nothing";
    int changes = 0;
    QObject::connect(watch.get(), &CompositorWatch::runningChanged, [&] { ++changes; });

    auto compositor = std::make_unique<StandInCompositor>(server.display());
    ASSERT_TRUE(compositor->started());
    EXPECT_TRUE(pumpUntil([&] { return watch->isRunning(); })) << "the compositor came";
    compositor.reset();
    EXPECT_TRUE(pumpUntil([&] { return !watch->isRunning(); })) << "the compositor went";
    EXPECT_EQ(changes, 2);

    // One already there when the watch starts.
    StandInCompositor before(server.display());
    EXPECT_TRUE(CompositorWatch::forX11(server.display())->isRunning());
}
