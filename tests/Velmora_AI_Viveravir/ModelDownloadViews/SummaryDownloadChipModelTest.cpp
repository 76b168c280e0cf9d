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

TEST(SummaryDownloadChipTest, PercentAndSizeTexts)
{
    EXPECT_EQ(Chip::percentText(0), "0%");
    EXPECT_EQ(Chip::percentText(0.425), "43%"); // halves away from zero
    EXPECT_EQ(Chip::percentText(1.07), "107%"); // no clamping
    EXPECT_EQ(Chip::sizeText(-5, 3'600'000'000), "0.0 of 3.6 GB");
    EXPECT_EQ(Chip::sizeText(1'500'000'000, 3'600'000'000), "1.5 of 3.6 GB");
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
    const QList<Case> cases{
        {false, 0.42, 1'500'000'000, 700'000'000.0 / 60, "42% · 1.5 of 3.6 GB · ~3 min left"},
        {false, 0.42, 1'500'000'000, 1024, "42% · 1.5 of 3.6 GB"},             // rate not above 1024
        {false, 1.0, approx, 5'000'000, "100% · 3.6 of 3.6 GB"},               // nothing left
        {false, 0.9, approx - 45 * 1'000'000, 1'000'000, "90% · 3.6 of 3.6 GB · ~45 sec left"},
        {true, 0.42, 1'500'000'000, 5'000'000, "Paused · 1.5 of 3.6 GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Chip::subtitle(c.paused, c.progress, c.bytes, approx, c.rate), c.expected) << c.expected.toStdString();
}

TEST(SummaryDownloadChipTest, FailureTexts)
{
    EXPECT_EQ(Chip::failureText(Failure::network()), "Connection interrupted");
    EXPECT_EQ(Chip::failureText(Failure::diskSpace()), "Not enough disk space");
    EXPECT_EQ(Chip::failureText(Failure::corrupted()), "Downloaded file corrupted");
    EXPECT_EQ(Chip::failureText(Failure::other("disk on fire")), "Something went wrong");
    EXPECT_EQ(Chip::failureText(std::nullopt), "Something went wrong");
}

TEST(SummaryDownloadChipTest, HoverAndPinning)
{
    Chip chip;
    QSignalSpy shown(&chip, &Chip::cardShownChanged);
    chip.setPillHover(true);
    EXPECT_TRUE(chip.cardShown());
    chip.pillClicked(); // pin
    chip.setCardHover(true); // through the strip into the card
    chip.setPillHover(false);
    EXPECT_TRUE(chip.cardShown());
    chip.setCardHover(false); // leaving both closes even a pinned card
    EXPECT_FALSE(chip.cardShown());
    chip.setPillHover(true);
    chip.pillClicked();
    chip.pillClicked(); // unpinned, still hovered
    EXPECT_TRUE(chip.cardShown());
    chip.setPillHover(false);
    EXPECT_FALSE(chip.cardShown());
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
    const ModelFolders folders(tempFile("models"), catalog);
    // The speech model on disk: the chip may show.
    ASSERT_TRUE(TinyModelDownloads::writeSpeechModel(folders));
    UserDefaults defaults(tempFile("defaults.ini"));
    ModelDownloadState state(defaults, folders, quietServices());
    ASSERT_TRUE(state.transcriptionReady());

    Chip chip;
    EXPECT_FALSE(chip.displayClockRunning()) << "no download state";
    ModelDownloadStateProgress progress(state);
    chip.setDownloads(&progress);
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
    const ModelFolders folders(tempFile("models"), catalog);
    ASSERT_TRUE(TinyModelDownloads::writeSpeechModel(folders));
    UserDefaults defaults(tempFile("defaults.ini"));
    ModelDownloadState state(defaults, folders, quietServices());
    Chip chip;
    ModelDownloadStateProgress progress(state);
    chip.setDownloads(&progress);
    EXPECT_EQ(chip.ctaTitle(), QStringLiteral("Downloading AI summary model\u2026"));
    EXPECT_EQ(chip.summarizeTooltip(), QStringLiteral("Downloading AI summary model\u2026 You can summarize once it's done."));

    state.startIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.hasActiveRun() && state.summaryStatus() == S::failed; }, 60'000));
    EXPECT_TRUE(state.transcriptionReady());
    ASSERT_TRUE(state.failure());
    EXPECT_EQ(state.failure()->kind, Failure::Kind::network);
    EXPECT_TRUE(chip.failed());
    EXPECT_EQ(chip.cardTitle(), QStringLiteral("Download failed"));
    EXPECT_EQ(chip.cardSubtitle(), QStringLiteral("Connection interrupted"));
    EXPECT_EQ(chip.ctaTitle(), QStringLiteral("Couldn't download the AI summary model"));
    EXPECT_EQ(chip.ctaSubtitle(), QStringLiteral("Connection interrupted. Check your internet and retry."));
    EXPECT_EQ(chip.summarizeTooltip(),
              QStringLiteral("The AI summary model couldn't be downloaded. Connection interrupted. Check your internet and retry."));
    EXPECT_FALSE(chip.displayClockRunning());
}
