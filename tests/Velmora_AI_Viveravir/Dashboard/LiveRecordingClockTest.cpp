/*
 * Checks the text and ticking of the live recording clock without real waiting. LiveClockRig moves
 * a wall clock and a fake scheduler together: the scheduler only wakes the clock, while the time
 * shown comes from the wall clock and the session start. That is why pausing loses no seconds and
 * a hidden row catches up when it is shown again.
 */
#include "DashboardFixture.h"
#include "Dashboard/LiveRecordingClock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The live row's clock over a hand-moved wall clock and scheduler.
struct LiveClockRig
{
    QDateTime start{QDate(2025, 3, 14), QTime(10, 0), QTimeZone::utc()};
    QDateTime now = start;
    FakeScheduler scheduler;
    // Declared last, as it is built from the members above. The callback holds the rig's address,
    // so a rig must not be copied or moved.
    LiveRecordingClock clock{[this] { return now; }, scheduler};

    // The wall clock moves first, because calls that fall due inside advance() read it.
    void pass(int seconds)
    {
        now = now.addSecs(seconds);
        scheduler.advance(qint64(seconds) * 1000);
    }
};

} // namespace

TEST(LiveRecordingClockTest, CountsFromTheSessionStartOncePerSecondWhileShown)
{
    LiveClockRig rig;
    rig.clock.setSessionStartedAt(rig.start);
    rig.clock.setRunning(true);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:00"));

    QSignalSpy textChanges(&rig.clock, &LiveRecordingClock::textChanged);
    rig.pass(1);
    EXPECT_EQ(rig.clock.elapsedSeconds(), 1);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:01"));
    EXPECT_EQ(textChanges.count(), 1);

    // 1 + 3598 = 3599 seconds, the last reading without hours.
    rig.pass(3598);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 59:59"));
    rig.pass(1);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 1:00:00"));
    // One call waits at any time, however long the row has shown.
    EXPECT_EQ(rig.scheduler.live(), 1);
}

TEST(LiveRecordingClockTest, NoStartAndAFutureStartReadZero)
{
    LiveClockRig rig;
    rig.clock.setRunning(true);
    rig.pass(5);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:00"));

    // A start 30 seconds ahead would give -30; it reads as zero.
    rig.clock.setSessionStartedAt(rig.now.addSecs(30));
    EXPECT_EQ(rig.clock.elapsedSeconds(), 0);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:00"));
}

TEST(LiveRecordingClockTest, PausedKeepsCountingUnderItsOwnWord)
{
    LiveClockRig rig;
    rig.clock.setSessionStartedAt(rig.start);
    rig.clock.setRunning(true);
    rig.pass(60);
    rig.clock.setPaused(true);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Paused · 1:00"));
    rig.pass(5);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Paused · 1:05"));
    rig.clock.setPaused(false);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 1:05"));
}

TEST(LiveRecordingClockTest, StandsStillWhileHiddenAndReadsAfreshWhenShownAgain)
{
    LiveClockRig rig;
    rig.clock.setSessionStartedAt(rig.start);
    rig.clock.setRunning(true);
    rig.pass(2);
    rig.clock.setRunning(false);
    // No call is left waiting while hidden.
    EXPECT_EQ(rig.scheduler.live(), 0);

    QSignalSpy textChanges(&rig.clock, &LiveRecordingClock::textChanged);
    rig.pass(40);
    EXPECT_EQ(textChanges.count(), 0);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:02"));

    // Reads 2 + 40 = 42 seconds at once, before any tick.
    rig.clock.setRunning(true);
    EXPECT_EQ(rig.clock.text(), QStringLiteral("Recording · 0:42"));
}
