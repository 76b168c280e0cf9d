/*
 * Checks how the sizes of files on disk become published byte counts, fractions and rates. A test
 * creates a poller, adds bytes with grow, moves the clock with advance and calls tick itself; the
 * results are then read from the download state. Poller and state read the same `now`, so no real
 * time passes and rates can be compared exactly. The poller must exist before the clock moves,
 * because its first rate covers the time since it was made. The last test feeds counts and times
 * straight to the throughput tracker.
 */
#include "ModelCatalog/DownloadProgressPoller.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "ModelCatalog/ThroughputTracker.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using Engine = ModelEngine;

namespace {

// The poller over a temporary folder, with a clock the test moves.
class DownloadProgressTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        catalog.speech.huggingFaceID = QStringLiteral("org/speech");
        catalog.speech.files = {QStringLiteral("en-us/a.bin")};
        catalog.speech.approxBytes = 1'000'000;
        catalog.summary.huggingFaceID = QStringLiteral("org/lm");
        catalog.summary.files = {QStringLiteral("w.bin")};
        // Larger than a signed 32-bit integer can hold (2,147,483,647), so byte counts on this
        // path need 64 bits.
        catalog.summary.approxBytes = 3'613'527'369;
        ModelDownloadState::Services services;
        // Captures the fixture, not a time, so each advance() is seen by the state as well as by
        // the pollers.
        services.now = [this] { return now; };
        services.availableBytes = [](const QString &) { return std::optional<qint64>(); };
        state = std::make_unique<ModelDownloadState>(*defaults, ModelFolders(tempFile(QStringLiteral("models")), catalog), services);
        folder = state->localFolder(Engine::transcription);
    }

    // `baseline` is the byte count that the poller takes as already there: gains are measured from
    // it, not from zero.
    std::unique_ptr<DownloadProgressPoller> poller(qint64 expected, Engine engine = Engine::transcription, qint64 baseline = 0)
    {
        return std::make_unique<DownloadProgressPoller>(DownloadProgressPoller::Inputs{engine, state->localFolder(engine), expected, baseline},
                                                        state.get(), [this] { return now; });
    }

    // Appends, so repeated calls for one name add up. The file is closed on return, which flushes
    // the bytes before the next tick measures them. A failed open ends just this helper, not the
    // calling test.
    void grow(const QString &name, qint64 bytes, Engine engine = Engine::transcription)
    {
        QFile file(state->localFolder(engine) + QStringLiteral("/") + name);
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(bytes, 'x'));
    }

    void advance(int ms) { now = now.addMSecs(ms); }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    std::unique_ptr<UserDefaults> defaults;
    ModelCatalog::Catalog catalog;
    std::unique_ptr<ModelDownloadState> state;
    QString folder;
};

} // namespace

TEST_F(DownloadProgressTest, TicksPublishBytesRatesAndFractions)
{
    auto p = poller(1'000'000);
    grow(QStringLiteral("en-us/a.bin.partial"), 200'000);
    advance(500);
    p->tick();
    // 200,000 of 1,000,000 bytes is 0.2, and 200,000 bytes in half a second is 400,000 B/s. The
    // first rate is taken as it is, with nothing to smooth against.
    EXPECT_EQ(state->transcriptionBytes(), 200'000);
    EXPECT_DOUBLE_EQ(state->transcriptionProgress(), 0.2);
    EXPECT_DOUBLE_EQ(state->transcriptionBytesPerSecond(), 400'000);
    EXPECT_EQ(state->lastThroughputTimestamp(), std::optional<QDateTime>(now));
    ModelDownloadState::PollerTick first = state->debugPollerTick();
    EXPECT_EQ(first.engine, QStringLiteral("transcription"));
    EXPECT_EQ(first.tickCount, 1);
    EXPECT_EQ(first.gainedThisTick, 200'000);
    EXPECT_DOUBLE_EQ(first.rawBps, 400'000);

    grow(QStringLiteral("en-us/a.bin.partial"), 100'000);
    advance(500);
    p->tick();
    // The new sample is 100,000 bytes in 0.5 s, or 200,000 B/s. It weighs 0.3 and the previous
    // rate 0.7, which gives 340,000 B/s.
    EXPECT_DOUBLE_EQ(state->transcriptionBytesPerSecond(), 0.3 * 200'000 + 0.7 * 400'000);
    EXPECT_EQ(state->debugPollerTick().tickCount, 2);

    // A partial file restarted from zero does not lower the count.
    QFile::remove(folder + QStringLiteral("/en-us/a.bin.partial"));
    grow(QStringLiteral("en-us/a.bin.partial"), 10);
    advance(500);
    p->tick();
    // The folder now holds 10 bytes, which destBytes reports, while the published count keeps its
    // high mark of 300,000. The bar therefore does not jump back when a file starts again.
    EXPECT_EQ(state->transcriptionBytes(), 300'000);
    EXPECT_EQ(state->debugPollerTick().destBytes, 10);
    EXPECT_EQ(state->debugPollerTick().gainedThisTick, 0);
}

TEST_F(DownloadProgressTest, MoreThanExpectedIsClampedAndTheRateDecays)
{
    auto p = poller(100'000);
    grow(QStringLiteral("en-us/a.bin"), 150'000);
    advance(500);
    p->tick();
    EXPECT_EQ(state->transcriptionBytes(), 100'000);
    EXPECT_DOUBLE_EQ(state->transcriptionProgress(), 1.0);
    // The rate follows the clamped count: 100,000 bytes in half a second, not the 150,000 on disk.
    double expected = 200'000;
    EXPECT_DOUBLE_EQ(state->transcriptionBytesPerSecond(), expected);
    QDateTime lastRateAt = now;
    // Without gains the smoothed rate falls by 0.7 a tick, until it shows 0.
    while (expected > 1024) {
        // From 200,000 B/s, the 14th tick without gains leaves about 1,356, which is still shown.
        // The 15th leaves about 949, below the 1,024 limit, and ends the loop.
        advance(500);
        p->tick();
        expected *= 0.7;
        EXPECT_EQ(state->debugPollerTick().gainedThisTick, 0);
        // The unrounded rate goes on decaying in the debug tick even when the published one is 0.
        // The tolerance absorbs the rounding of the repeated products.
        EXPECT_NEAR(state->debugPollerTick().smoothedBps, expected, 1e-6);
        if (expected > 1024)
            lastRateAt = now;
    }
    EXPECT_EQ(state->transcriptionBytesPerSecond(), 0);
    EXPECT_EQ(state->lastThroughputTimestamp(), std::optional<QDateTime>(lastRateAt)) << "the timestamp stays at the last real rate";
}

TEST_F(DownloadProgressTest, ResumingClearsOnlyAfterMoreThan64KiB)
{
    state->resume();
    ASSERT_TRUE(state->isResumingActiveEngine());
    auto p = poller(1'000'000);
    // Exactly 64 KiB, which must not yet clear the flag.
    grow(QStringLiteral("en-us/a.bin.partial"), 65'536);
    advance(500);
    p->tick();
    EXPECT_TRUE(state->isResumingActiveEngine());
    // This growth alone is one byte over 64 KiB; the folder then holds 131,073 bytes.
    grow(QStringLiteral("en-us/a.bin.partial"), 65'537);
    advance(500);
    p->tick();
    EXPECT_FALSE(state->isResumingActiveEngine());
}

TEST_F(DownloadProgressTest, TinyExpectedSizesDivideByOne)
{
    // With 0 expected, the 5 bytes are clamped to 0 and divided by 1, giving 0.0 where a division
    // by zero would give no usable number. With 1 expected, the count is clamped to 1 and the
    // fraction is 1.0.
    for (qint64 expectedSize : {0, 1}) {
        auto p = poller(expectedSize);
        grow(QStringLiteral("en-us/a.bin"), 5);
        advance(500);
        p->tick();
        EXPECT_DOUBLE_EQ(state->transcriptionProgress(), expectedSize == 0 ? 0.0 : 1.0) << expectedSize;
    }
}

TEST_F(DownloadProgressTest, EstimatedProgressExtrapolatesAboveOneKiBPerSecond)
{
    // The estimate runs ahead of the published value while the engine is downloading; the paused
    // case at the end shows that it stops otherwise.
    state->setStatus(ModelDownloadState::EngineStatus::downloading, Engine::summary);
    auto p = poller(catalog.summary.approxBytes, Engine::summary);
    grow(QStringLiteral("w.bin.partial"), 1024, Engine::summary); // 2048 B/s over half a second
    advance(500);
    p->tick();
    const double published = state->summaryProgress();
    EXPECT_DOUBLE_EQ(state->summaryBytesPerSecond(), 2048);
    // Ten seconds at 2,048 B/s add 20,480 bytes to the last published count.
    EXPECT_DOUBLE_EQ(state->estimatedSummaryProgress(now.addSecs(10)), published + 20'480.0 / 3'613'527'369.0);
    EXPECT_DOUBLE_EQ(state->estimatedSummaryProgress(now.addSecs(-10)), published) << "no time before the tick";

    // A fresh poller has no earlier rate to smooth with; the old one would give 0.3 × 1,024 + 0.7
    // × 2,048, about 1,741 B/s, and miss the limit. The baseline keeps the first 1,024 bytes from
    // counting as a gain again.
    auto q = poller(catalog.summary.approxBytes, Engine::summary, state->summaryBytes());
    grow(QStringLiteral("w.bin.partial"), 512, Engine::summary); // 1024 B/s exactly: no rate is shown
    advance(500);
    q->tick();
    EXPECT_EQ(state->summaryBytesPerSecond(), 0);

    state->setStatus(ModelDownloadState::EngineStatus::paused, Engine::summary);
    EXPECT_DOUBLE_EQ(state->estimatedSummaryProgress(now.addSecs(10)), state->summaryProgress());
}

TEST(ThroughputTrackerTest, IgnoresSamplesCloserThanATenthOfASecond)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    ThroughputTracker tracker(start, 1000);
    // A sample after 50 ms is dropped entirely, its count included. The next one is therefore
    // measured from the start: 2,000 − 1,000 bytes over one second.
    EXPECT_EQ(tracker.update(5000, start.addMSecs(50)), 0);
    EXPECT_DOUBLE_EQ(tracker.update(2000, start.addMSecs(1000)), 1000);
    // The gain is taken as 0 rather than −1,000, so the rate becomes 0.3 × 0 + 0.7 × 1,000 = 700.
    EXPECT_DOUBLE_EQ(tracker.update(1000, start.addMSecs(2000)), 0.7 * 1000) << "a lower count gains nothing";
}
