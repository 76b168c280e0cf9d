/*
 * Steps a mock download of two engines through whole runs on a hand-driven clock, so that
 * progress, rates and states can be checked tick by tick. A run takes the transcription engine
 * first and the summary engine second, 24 ticks of 50 ms apiece, with the first tick due at once.
 * A new state is already finished, so a run needs resetForFreshStart() before resume(). The tests
 * then pause, reset, retry or destroy the state at chosen ticks and check that no stray timer
 * carries on.
 */
#include "Mocks/MockDownloadProgress.h"
#include "support/MeetingDetectionFakes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Status = DownloadProgress::EngineStatus;

namespace {

struct Rig
{
    // Declared before the state, which takes its address; members are destroyed in reverse, so the
    // clock also outlives the state.
    SteppedScheduler clock;
    MockDownloadProgress state{MockDownloadProgress::Live{&clock, clock.clock()}};

    // A run from zero, started and on its first tick.
    void startFresh()
    {
        state.resetForFreshStart();
        state.resume();
        // The first tick is due without delay, so advancing by zero runs it and leaves the time
        // where it was.
        clock.advance(0);
    }
};

} // namespace

TEST(ReferenceDownload, ANewStateIsFinishedAndIgnoresPauseAndResume)
{
    Rig rig;
    EXPECT_TRUE(rig.state.isComplete());
    EXPECT_DOUBLE_EQ(rig.state.overallProgress(), 1.0);
    EXPECT_EQ(rig.state.bytes(ModelEngine::transcription), 482'000'000);
    EXPECT_EQ(rig.state.bytes(ModelEngine::summary), 3'614'000'000);
    EXPECT_EQ(rig.state.bytesPerSecond(), 0);
    EXPECT_EQ(rig.state.engines(), (QList<ModelEngine>{ModelEngine::transcription, ModelEngine::summary}));
    rig.state.pause();
    rig.state.resume();
    EXPECT_FALSE(rig.state.isPaused());
    EXPECT_FALSE(rig.state.running());
    // No live entry on the clock means that resume() started nothing on a finished state.
    EXPECT_EQ(rig.clock.live(), 0);

    rig.state.resetForFreshStart();
    EXPECT_DOUBLE_EQ(rig.state.overallProgress(), 0.0);
    EXPECT_EQ(rig.state.transcriptionStatus(), Status::queued);
    EXPECT_EQ(rig.state.summaryStatus(), Status::queued);
    EXPECT_FALSE(rig.state.isComplete());
    EXPECT_FALSE(rig.state.running());
}

TEST(ReferenceDownload, WeightsAndClamping)
{
    Rig rig;
    rig.state.setProgress(1.0, ModelEngine::transcription);
    rig.state.setProgress(0.0, ModelEngine::summary);
    // Engines weigh by their size in bytes: 482,000,000 of 4,096,000,000 is 0.11767578125, not one
    // half.
    EXPECT_DOUBLE_EQ(rig.state.overallProgress(), 0.11767578125);
    rig.state.setProgress(0.5, ModelEngine::transcription);
    rig.state.setProgress(0.5, ModelEngine::summary);
    EXPECT_DOUBLE_EQ(rig.state.overallProgress(), 0.5);
    // Values outside 0 to 1 are clamped, here 1.5 to 1.0 and below -0.2 to 0.0.
    rig.state.setProgress(1.5, ModelEngine::summary);
    EXPECT_EQ(rig.state.summaryProgress(), 1.0);
    rig.state.setProgress(-0.2, ModelEngine::summary);
    EXPECT_EQ(rig.state.summaryProgress(), 0.0);
    EXPECT_EQ(MockDownloadProgress::totalBytes(), 4'096'000'000);
}

TEST(ReferenceDownload, ARunTicksEachEngineThenCompletes)
{
    Rig rig;
    rig.startFresh();
    EXPECT_EQ(rig.state.transcriptionStatus(), Status::downloading);
    EXPECT_DOUBLE_EQ(rig.state.transcriptionProgress(), 1.0 / 24);
    EXPECT_EQ(rig.state.bytes(ModelEngine::transcription), 20'083'333);
    // One tick brings 482,000,000 / 24, about 20,083,333 bytes, in 0.05 seconds, which gives some
    // 401.67 million bytes a second.
    EXPECT_NEAR(rig.state.bytesPerSecond(ModelEngine::transcription), 401'666'666.67, 0.01);
    ASSERT_TRUE(rig.state.lastThroughputTimestamp());
    // Eleven ticks after the first make 12 of 24, so half of the 482,000,000 bytes are in.
    rig.clock.advance(11 * 50);
    EXPECT_EQ(rig.state.bytes(ModelEngine::transcription), 241'000'000);
    // The 24th tick falls at 1150 ms. The step at 1200 ms completes this engine and is also the
    // first tick of the summary engine: 3,614,000,000 / 24 is 150,583,333 bytes.
    rig.clock.advance(13 * 50);
    EXPECT_EQ(rig.state.transcriptionStatus(), Status::complete);
    EXPECT_EQ(rig.state.bytesPerSecond(ModelEngine::transcription), 0);
    EXPECT_EQ(rig.state.summaryStatus(), Status::downloading);
    EXPECT_EQ(rig.state.bytes(ModelEngine::summary), 150'583'333);
    EXPECT_NEAR(rig.state.bytesPerSecond(ModelEngine::summary), 3'011'666'666.67, 0.01);
    rig.clock.advance(11 * 50);
    EXPECT_EQ(rig.state.bytes(ModelEngine::summary), 1'807'000'000);
    EXPECT_FALSE(rig.state.isComplete());
    // The same count again reaches 2400 ms, or 48 steps of 50 ms after the first tick, where the
    // run ends and leaves no timer behind.
    rig.clock.advance(13 * 50);
    EXPECT_TRUE(rig.state.isComplete());
    EXPECT_EQ(rig.state.summaryStatus(), Status::complete);
    EXPECT_EQ(rig.state.downloadedBytes(), 4'096'000'000);
    EXPECT_FALSE(rig.state.running());
    EXPECT_EQ(rig.clock.live(), 0);
}

TEST(ReferenceDownload, PauseAndResume)
{
    // Paused during the summary engine, resumed: the run starts again at the
    // transcription engine's first tick.
    Rig rig;
    rig.startFresh();
    // At 1500 ms the transcription engine has been complete since 1200 ms and the summary engine
    // is on its seventh tick.
    rig.clock.advance(30 * 50);
    ASSERT_EQ(rig.state.summaryStatus(), Status::downloading);
    const double summaryAt = rig.state.summaryProgress();
    rig.state.pause();
    EXPECT_TRUE(rig.state.isPaused());
    EXPECT_EQ(rig.state.summaryStatus(), Status::paused);
    EXPECT_EQ(rig.state.transcriptionStatus(), Status::complete);
    // Half a second would be ten more ticks if the run had gone on.
    rig.clock.advance(500);
    EXPECT_EQ(rig.state.summaryProgress(), summaryAt);
    EXPECT_FALSE(rig.state.running());
    rig.state.resume();
    EXPECT_EQ(rig.state.summaryStatus(), Status::queued);
    rig.clock.advance(0);
    EXPECT_EQ(rig.state.transcriptionStatus(), Status::downloading);
    EXPECT_DOUBLE_EQ(rig.state.transcriptionProgress(), 1.0 / 24);

    // Pause and resume in one turn: one run goes on; a later start adds none.
    rig.state.pause();
    rig.state.resume();
    rig.state.startIfNeeded();
    rig.clock.advance(0);
    EXPECT_EQ(rig.clock.live(), 1);
    EXPECT_TRUE(rig.state.running());
    rig.clock.advance(48 * 50);
    EXPECT_TRUE(rig.state.isComplete());
    EXPECT_FALSE(rig.state.running());

    // Paused in the summary engine's 24th tick: it completes all the same.
    Rig late;
    late.startFresh();
    // At 2350 ms the summary engine has its full progress, but its status turns complete one step
    // later. The pause lands in that gap.
    late.clock.advance(47 * 50);
    ASSERT_EQ(late.state.summaryProgress(), 1.0);
    ASSERT_EQ(late.state.summaryStatus(), Status::downloading);
    late.state.pause();
    late.clock.advance(0);
    EXPECT_EQ(late.state.summaryStatus(), Status::complete);
    EXPECT_TRUE(late.state.isComplete());
    EXPECT_TRUE(late.state.isPaused());
    EXPECT_EQ(late.clock.live(), 0);
}

TEST(ReferenceDownload, ResetMidRunAndRetry)
{
    Rig rig;
    rig.startFresh();
    rig.clock.advance(5 * 50);
    const auto stamp = rig.state.lastThroughputTimestamp();
    rig.state.resetForFreshStart();
    // Long enough for twenty ticks of the old run: a wake-up left over from before the reset must
    // not add bytes to the fresh state.
    rig.clock.advance(1000);
    EXPECT_EQ(rig.state.downloadedBytes(), 0);
    EXPECT_DOUBLE_EQ(rig.state.overallProgress(), 0);
    // The reset clears progress but keeps the time of the last throughput sample.
    EXPECT_EQ(rig.state.lastThroughputTimestamp(), stamp);
    EXPECT_EQ(rig.clock.live(), 0);

    // A failure a screen shows goes back to queued on retry, and a run starts.
    rig.state.setFailure(ModelEngine::summary, DownloadProgress::FailureReason::network());
    EXPECT_EQ(rig.state.failure()->message(), QStringLiteral("Connection interrupted. Check your internet and retry."));
    rig.state.retry();
    EXPECT_FALSE(rig.state.failure());
    EXPECT_EQ(rig.state.summaryStatus(), Status::queued);
    EXPECT_TRUE(rig.state.running());

    // Retry on a finished state runs both engines again; pause does nothing meanwhile.
    Rig done;
    done.state.retry();
    done.clock.advance(0);
    EXPECT_EQ(done.state.transcriptionStatus(), Status::downloading);
    // The state still counts as complete while the engines run again, and a complete state ignores
    // pause, as in the first test.
    EXPECT_TRUE(done.state.isComplete());
    done.state.pause();
    EXPECT_FALSE(done.state.isPaused());
    done.clock.advance(48 * 50);
    EXPECT_EQ(done.state.summaryStatus(), Status::complete);
    EXPECT_FALSE(done.state.running());
}

TEST(ReferenceDownload, PendingWakeUpsOutliveTheStateHarmlessly)
{
    // Declared outside the block so that it still holds the wake-ups after the state is destroyed.
    SteppedScheduler clock;
    {
        MockDownloadProgress state{MockDownloadProgress::Live{&clock, clock.clock()}};
        state.resetForFreshStart();
        state.resume();
        clock.advance(100);
        state.pause();
    }
    // There is no expectation to check here: the test passes if the leftover wake-ups run without
    // touching the destroyed state.
    clock.advance(1000);
}
