/*
 * Tests the model behind the download chip. The text helpers are called without an object on fixed
 * numbers, and hover and pinning run on a chip that has no download state. The remaining tests
 * attach a download source with setDownloads and read texts, flags and the clock back from the
 * chip. That source is either a real ModelDownloadState wrapped in ModelDownloadStateProgress,
 * with its files in a temporary folder, or the StillDownloads double, whose answers the test sets.
 * Each attached source has the speech model ready, so the summary download alone decides the
 * outcome.
 */
#include "ModelDownloadViews/SummaryDownloadChipModel.h"

#include "Foundation/UserDefaults.h"
#include "ModelCatalog/ModelFolders.h"
#include "support/TempDir.h"
#include "support/TinyModelDownloads.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using Chip = SummaryDownloadChipModel;
using Failure = ModelDownloadState::FailureReason;

// Sizes count a gigabyte as 10^9 bytes and keep one decimal, so 3'600'000'000 reads as 3.6 GB. A
// negative byte count reads as 0.0, whereas a fraction above 1 passes through unchanged.
TEST(SummaryDownloadChipTest, PercentAndSizeTexts)
{
    EXPECT_EQ(Chip::percentText(0), QStringLiteral("0%"));
    EXPECT_EQ(Chip::percentText(0.425), QStringLiteral("43%")); // halves away from zero
    EXPECT_EQ(Chip::percentText(1.07), QStringLiteral("107%")); // no clamping
    EXPECT_EQ(Chip::sizeText(-5, 3'600'000'000), QStringLiteral("0.0 of 3.6 GB"));
    EXPECT_EQ(Chip::sizeText(1'500'000'000, 3'600'000'000), QStringLiteral("1.5 of 3.6 GB"));
}

TEST(SummaryDownloadChipTest, SubtitleAndTimeLeft)
{
    const qint64 approx = 3'600'000'000;
    struct Case
    {
        bool paused;
        double progress;
        qint64 bytes;
        double rate;
        QString expected;
    };
    // Time left is the remaining bytes over the rate: 2'100'000'000 bytes at 700'000'000 a minute
    // make 3 minutes. With 45'000'000 left at 1'000'000 a second the text stays in seconds,
    // although the 3'555'000'000 bytes received already round to 3.6 GB. The paused row has a rate
    // far above 1024 and still shows neither percent nor time left.
    const QList<Case> cases{
        {false, 0.42, 1'500'000'000, 700'000'000.0 / 60, QStringLiteral("42% · 1.5 of 3.6 GB · ~3 min left")},
        {false, 0.42, 1'500'000'000, 1024, QStringLiteral("42% · 1.5 of 3.6 GB")},             // rate not above 1024
        {false, 1.0, approx, 5'000'000, QStringLiteral("100% · 3.6 of 3.6 GB")},               // nothing left
        {false, 0.9, approx - 45 * 1'000'000, 1'000'000, QStringLiteral("90% · 3.6 of 3.6 GB · ~45 sec left")},
        {true, 0.42, 1'500'000'000, 5'000'000, QStringLiteral("Paused · 1.5 of 3.6 GB")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Chip::subtitle(c.paused, c.progress, c.bytes, approx, c.rate), c.expected) << c.expected.toStdString();
}

// The detail text of an "other" failure does not reach the user: it gives the same general line as
// a missing reason.
TEST(SummaryDownloadChipTest, FailureTexts)
{
    EXPECT_EQ(Chip::failureText(Failure::network()), QStringLiteral("Connection interrupted"));
    EXPECT_EQ(Chip::failureText(Failure::diskSpace()), QStringLiteral("Not enough disk space"));
    EXPECT_EQ(Chip::failureText(Failure::corrupted()), QStringLiteral("Downloaded file corrupted"));
    EXPECT_EQ(Chip::failureText(Failure::other(QStringLiteral("disk on fire"))), QStringLiteral("Something went wrong"));
    EXPECT_EQ(Chip::failureText(std::nullopt), QStringLiteral("Something went wrong"));
}

TEST(SummaryDownloadChipTest, HoverAndPinning)
{
    Chip chip;
    QSignalSpy shown(&chip, &Chip::cardShownChanged);
    chip.setPillHover(true);
    EXPECT_TRUE(chip.cardShown());
    chip.pillClicked(); // pin
    // The card's hover starts before the pill's ends. In the opposite order both would be off for
    // a moment, and that closes the card, pinned or not.
    chip.setCardHover(true); // through the strip into the card
    chip.setPillHover(false);
    EXPECT_TRUE(chip.cardShown());
    chip.setCardHover(false); // leaving both closes even a pinned card
    EXPECT_FALSE(chip.cardShown());
    chip.setPillHover(true);
    // Two clicks cancel out: the first pins, the second unpins, and hover alone keeps the card
    // open until the pointer leaves.
    chip.pillClicked();
    chip.pillClicked(); // unpinned, still hovered
    EXPECT_TRUE(chip.cardShown());
    chip.setPillHover(false);
    EXPECT_FALSE(chip.cardShown());
    // One signal for each real change: open, close, open, close. The clicks and the move from pill
    // to card leave cardShown() as it was and must not emit.
    EXPECT_EQ(shown.count(), 4);
    EXPECT_FALSE(chip.shown()); // no download state: nothing to show
}

using ChipClockTest = TempDirTest;

using TinyModelDownloads::quietServices;

// The one-second display clock runs only while summary bytes are flowing
// under a shown chip: a paused, failed, queued or finished download leaves
// the window nothing to redraw.
TEST_F(ChipClockTest, DisplayClockRunsOnlyWhileTheSummaryDownloads)
{
    using S = ModelDownloadState::EngineStatus;
    using E = ModelDownloadState::Engine;
    const ModelCatalog::Catalog catalog = TinyModelDownloads::catalog();
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    // The speech model on disk: the chip may show.
    ASSERT_TRUE(TinyModelDownloads::writeSpeechModel(folders));
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    // Built once the speech model is on disk; the assert after it confirms that the state
    // recognised the files.
    ModelDownloadState state(defaults, folders, quietServices());
    ASSERT_TRUE(state.transcriptionReady());

    Chip chip;
    EXPECT_FALSE(chip.displayClockRunning()) << "no download state";
    ModelDownloadStateProgress progress(state);
    chip.setDownloads(&progress);
    // The rows share one state and run in order, so each also tests the step from the row before
    // it: downloading after failed is the retry. Reordering them changes what is tested.
    struct Case { S status; bool paused; bool running; const char *what; };
    const Case cases[] = {
        {S::queued, false, false, "queued"},
        {S::downloading, false, true, "downloading"},
        {S::failed, false, false, "failed"},
        {S::downloading, false, true, "retried"},
        {S::paused, true, false, "paused"},
        {S::complete, false, false, "complete (chip gone)"},
    };
    for (const Case &c : cases) {
        // Pausing takes a call of its own besides the status, and it comes first so that the clock
        // is read with both in place.
        if (c.paused)
            state.pause();
        state.setStatus(c.status, E::summary);
        EXPECT_EQ(chip.displayClockRunning(), c.running) << c.what;
    }
}

// Offline: the summary model's mirror cannot be reached (a closed loopback
// port), so its run fails at once. The note's call to action and the notes
// tab's tooltip then say that it failed and why, instead of "Downloading…";
// the speech model, on disk, stays ready.
TEST_F(ChipClockTest, AFailedSummaryDownloadSaysSoWithItsReason)
{
    using S = ModelDownloadState::EngineStatus;
    const ModelCatalog::Catalog catalog = TinyModelDownloads::catalog();
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    ASSERT_TRUE(TinyModelDownloads::writeSpeechModel(folders));
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    ModelDownloadState state(defaults, folders, quietServices());
    Chip chip;
    ModelDownloadStateProgress progress(state);
    chip.setDownloads(&progress);
    // Read before any run starts: the texts already speak of downloading, so the change further
    // down can only come from the failed run.
    EXPECT_EQ(chip.ctaTitle(), QStringLiteral("Downloading AI summary model\u2026"));
    EXPECT_EQ(chip.summarizeTooltip(), QStringLiteral("Downloading AI summary model\u2026 You can summarize once it's done."));

    state.startIfNeeded();
    // The run ends asynchronously, so qWaitFor keeps the event loop turning, for up to a minute.
    // Waiting for the run to be over as well as for the failed status lets the checks below see a
    // settled state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.hasActiveRun() && state.summaryStatus() == S::failed; }, 60'000));
    EXPECT_TRUE(state.transcriptionReady());
    // Ends the test when there is no reason, because the next line dereferences it.
    ASSERT_TRUE(state.failure());
    EXPECT_EQ(state.failure()->kind, Failure::Kind::network);
    EXPECT_TRUE(chip.failed());
    EXPECT_EQ(chip.cardTitle(), QStringLiteral("Download failed"));
    // The same reason appears in three lengths: alone on the card, with advice added in the call
    // to action, and in the tooltip after a sentence that names what failed.
    EXPECT_EQ(chip.cardSubtitle(), QStringLiteral("Connection interrupted"));
    EXPECT_EQ(chip.ctaTitle(), QStringLiteral("Couldn't download the AI summary model"));
    EXPECT_EQ(chip.ctaSubtitle(), QStringLiteral("Connection interrupted. Check your internet and retry."));
    EXPECT_EQ(chip.summarizeTooltip(),
              QStringLiteral("The AI summary model couldn't be downloaded. Connection interrupted. Check your internet and retry."));
    EXPECT_FALSE(chip.displayClockRunning());
}

namespace {

// The summary model's download standing where it is put.
class StillDownloads final : public DownloadProgress
{
public:
    // The test sets status, reason and removed before attaching the chip, and the overrides hand
    // them back unchanged.
    EngineStatus status = EngineStatus::queued;
    std::optional<FailureReason> reason;
    bool removed = false;
    // Names the actions a click reached, in order. Only retry() and downloadSummary() write here;
    // starting, pausing and resuming do nothing and leave no trace.
    QStringList calls;

    bool transcriptionReady() const override { return true; }
    EngineStatus transcriptionStatus() const override { return EngineStatus::complete; }
    EngineStatus summaryStatus() const override { return status; }
    bool isComplete() const override { return status == EngineStatus::complete; }
    bool isPaused() const override { return false; }
    double transcriptionProgress() const override { return 1; }
    double summaryProgress() const override { return 0; }
    double estimatedSummaryProgress(const QDateTime &) const override { return 0; }
    std::optional<FailureReason> failure() const override { return reason; }
    qint64 summaryBytes() const override { return 0; }
    double summaryBytesPerSecond() const override { return 0; }
    qint64 bytes(ModelEngine) const override { return 0; }
    double bytesPerSecond(ModelEngine) const override { return 0; }
    double estimatedProgress(ModelEngine, const QDateTime &) const override { return 0; }
    qint64 expectedBytes(ModelEngine) const override { return 1; }
    bool isResumingActiveEngine() const override { return false; }
    void startIfNeeded() override {}
    void pause() override {}
    void resume() override {}
    void retry() override { calls << QStringLiteral("retry"); }
    bool summaryRemoved() const override { return removed; }
    void downloadSummary() override { calls << QStringLiteral("download"); }
};

} // namespace

// A failure the network caused while the computer is offline reads as news
// with a way out (no error red), a deleted model says so and offers
// Download; only the other failures are red.
TEST(SummaryDownloadChipTest, TheBlockedPillSaysWhyAndOffersTheWayOut)
{
    using S = DownloadProgress::EngineStatus;
    using Cause = DownloadFailureCause::Kind;
    const QString model = QStringLiteral("Qwen Small");
    struct Case
    {
        const char *what;
        S status;
        std::optional<Failure> reason;
        bool removed;
        QString pill;
        bool alarming;
        QString cardTitle;
        QString action;
        QString click;
    };
    // The offline and refused rows carry the same network failure and differ only in the cause
    // given to of(), so the cause alone decides between the calm text and the red one. The deleted
    // row has no failure at all: status queued plus the removed flag is enough to block the pill.
    const Case cases[] = {
        {"offline", S::failed, Failure::network().of(Cause::offline, model), false, QStringLiteral("Offline · Retry"), false,
         QStringLiteral("Waiting for the network"), QStringLiteral("Retry"), QStringLiteral("retry")},
        {"refused", S::failed, Failure::network().of(Cause::refused, model), false, QStringLiteral("Retry"), true, QStringLiteral("Download failed"), QStringLiteral("Retry"), QStringLiteral("retry")},
        {"disk full", S::failed, Failure::diskSpace().of(Cause::diskFull, model), false, QStringLiteral("Retry"), true, QStringLiteral("Download failed"), QStringLiteral("Retry"),
         QStringLiteral("retry")},
        {"deleted", S::queued, std::nullopt, true, QStringLiteral("Summary AI missing · Download"), false, QStringLiteral("Summary AI not downloaded"), QStringLiteral("Download"),
         QStringLiteral("download")},
    };
    for (const Case &c : cases) {
        // A new double for each row starts with an empty call list. It is declared before the chip
        // and so outlives it, since the chip is handed only its address.
        StillDownloads downloads;
        downloads.status = c.status;
        downloads.reason = c.reason;
        downloads.removed = c.removed;
        Chip chip;
        chip.setDownloads(&downloads);
        EXPECT_TRUE(chip.shown()) << c.what;
        EXPECT_TRUE(chip.blocked()) << c.what;
        EXPECT_EQ(chip.pillText(), c.pill) << c.what;
        EXPECT_EQ(chip.alarming(), c.alarming) << c.what;
        EXPECT_EQ(chip.cardTitle(), c.cardTitle) << c.what;
        EXPECT_EQ(chip.actionLabel(), c.action) << c.what;
        // Only the presence of an explanation is checked here, not its wording.
        EXPECT_FALSE(chip.cardSubtitle().isEmpty()) << c.what;
        EXPECT_FALSE(chip.pillText().contains(QLatin1String("Setting up AI"))) << c.what;
        chip.pillClicked();
        // Comparing the whole list shows that the click ran the offered action exactly once and
        // did not run the other one too.
        EXPECT_EQ(downloads.calls, QStringList{c.click}) << c.what;
    }
}
