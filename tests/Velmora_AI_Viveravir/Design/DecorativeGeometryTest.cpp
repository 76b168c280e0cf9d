/*
 * Checks the maths behind the decorations with exact numbers where the result is fixed and with
 * bounds where it moves or is random. The blob tests go from unit-square rest points through a
 * looping phase to canvas points and a path. The particle test steps a live field by hand, so no
 * real time passes.
 */
#include "Design/Decorative/DecorativeGeometry.h"
#include "Design/Decorative/DecorativeItems.h"

#include <QLineF>
#include <gtest/gtest.h>
#include <cmath>

using namespace DecorativeGeometry;

TEST(WavyBlobGeometry, RestPointsAreTheHexagon)
{
    // Centre (0.5, 0.5), radius 0.9, one point each 60 degrees from angle 0: the second is 0.5 +
    // 0.9 × cos 60° = 0.95 and 0.5 + 0.9 × sin 60° = 1.27942.
    const QList<QPointF> expected{{1.4, 0.5}, {0.95, 1.27942}, {0.05, 1.27942}, {-0.4, 0.5}, {0.05, -0.27942}, {0.95, -0.27942}};
    const auto points = blobRestPoints();
    ASSERT_EQ(points.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-5) << i;
        EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-5) << i;
    }
}

TEST(WavyBlobGeometry, WobbleStaysNearRestAndRepeatsEachCycle)
{
    const QSizeF canvas(200, 100);
    const double loop = 8;
    const auto rest = blobRestPoints();
    // r = 0.45 × 100 = 45; every point within 0.15 r = 6.75 of where it rests.
    for (double seconds : {0.0, 1.3, 2.0, 5.5, 7.99}) {
        const double phase = blobPhase(seconds, loop);
        EXPECT_LE(std::abs(phase), loop / 2);
        const auto moved = wobbledPoints(rest, phase, loop, canvas);
        for (int i = 0; i < 6; ++i) {
            // The unit centre maps to the canvas centre: rest point (1.4, 0.5) lands at (100 + 45
            // × 0.9, 50) = (140.5, 50).
            const QPointF at(100 + 45 * (rest[i].x() - 0.5), 50 + 45 * (rest[i].y() - 0.5));
            EXPECT_LE(QLineF(at, moved[i]).length(), 6.75 + 1e-9) << seconds << " " << i;
        }
    }
    for (double seconds : {0.4, 3.1}) {
        const auto a = wobbledPoints(rest, blobPhase(seconds, loop), loop, canvas);
        const auto b = wobbledPoints(rest, blobPhase(seconds + loop, loop), loop, canvas);
        for (int i = 0; i < 6; ++i)
            EXPECT_LT(QLineF(a[i], b[i]).length(), 1e-6);
    }
    const QPainterPath path = blobPath(rest, 0, loop, canvas);
    // QPainterPath stores each cubic as three elements, hence at least 19.
    EXPECT_GE(path.elementCount(), 1 + 6 * 3) << "a move and six cubic curves";
    EXPECT_TRUE(path.boundingRect().intersects(QRectF(0, 0, 200, 100)));
}

TEST(DecorativeTiming, GlowTurnsAndEmitterSettings)
{
    // 360 / 90 = 4 seconds a turn; a speed of 0 gives 0 instead of dividing by it.
    EXPECT_EQ(glowTurnMs(90), 4000);
    EXPECT_EQ(glowTurnMs(360), 1000);
    EXPECT_EQ(glowTurnMs(0), 0);
    // A fixed seed repeats the same draws; the random alpha keys are still checked only by range.
    std::mt19937 random(7);
    const auto s = emitterSettings(10, 20, 0.5, 1, 10, 0, 0.3, random);
    EXPECT_DOUBLE_EQ(s.birthRate, 5);
    EXPECT_DOUBLE_EQ(s.lifetimeMin, 1.5);
    EXPECT_DOUBLE_EQ(s.lifetimeMax, 2.5);
    EXPECT_DOUBLE_EQ(s.alphaKeys[0], 0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(s.alphaKeys[i], 0);
        EXPECT_LE(s.alphaKeys[i], 0.3);
    }
    EXPECT_DOUBLE_EQ(s.scaleKeys[0], 0.35);
    EXPECT_DOUBLE_EQ(s.scaleKeys[1], 0.9);
    EXPECT_DOUBLE_EQ(s.scaleKeys[2], 1);
    EXPECT_DOUBLE_EQ(s.scaleKeys[3], 0.4);
    EXPECT_DOUBLE_EQ(s.accelerationY, 20);
}

TEST(ParticleFieldTest, BirthRateAndLifetimeHold)
{
    ParticleField field;
    field.setProperty("particleCount", 10);
    // Ten seconds in small steps: five a second, none older than 2.5 s.
    for (int i = 0; i < 600; ++i)
        field.advance(1.0 / 60);
    // Five births a second living about 2 s leave around 10 alive, give or take 3.
    EXPECT_GE(field.liveParticles(), 7);
    EXPECT_LE(field.liveParticles(), 13);
    field.setProperty("particleCount", 0);
    // Three seconds outlast the longest lifetime of 2.5 s, so with no births the field empties.
    field.advance(3);
    EXPECT_EQ(field.liveParticles(), 0);
}
