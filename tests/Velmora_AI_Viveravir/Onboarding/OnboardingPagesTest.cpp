/*
 * Checks the view models behind the onboarding pages without any view: label and layout functions
 * through tables, and the stateful models through fakes. A download test edits the fake's fields
 * and calls publish(), after which the page reads them again and may schedule work. Time is under
 * the test's control: ManualScheduler holds delayed calls until fireAll(), and the download page
 * reads a clock the rig owns. Tests therefore check the number of pending calls and their delays,
 * then fire them to reach the next state. The order matters, as one fired call often schedules the
 * next.
 */
#include "OnboardingFakes.h"
#include "Onboarding/ConnectCalendarPageModel.h"
#include "Onboarding/ModelDownloadPageModel.h"
#include "Onboarding/PermissionsPageModel.h"
#include "Onboarding/SummaryCardModel.h"
#include "Onboarding/WelcomeLayout.h"
#include "support/ServiceTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <cmath>

using Status = DownloadProgress::EngineStatus;
using PStatus = Permissions::Status;
using Display = PermissionsPageModel::RowDisplay;
using namespace std::chrono_literals;

TEST(ModelDownloadPage, StatusLabels)
{
    struct Case
    {
        Status status;
        bool preparing;
        double fraction;
        const char *text;
    };
    // Halves round up: 0.125 is 12.5 and reads 13%, 0.375 reads 38%, while 0.994 stays at 99%. The
    // preparing flag changes the text only for a downloading engine, so a queued one reads the
    // same either way.
    const Case cases[] = {
        {Status::queued, false, 0.5, "Queued"},
        {Status::queued, true, 0.5, "Queued"},
        {Status::downloading, true, 0.5, "Preparing for download\u2026"},
        {Status::downloading, false, 0.125, "13%"},
        {Status::downloading, false, 0.0, "0%"},
        {Status::downloading, false, 1.0, "100%"},
        {Status::downloading, false, 0.994, "99%"},
        {Status::downloading, false, 0.375, "38%"},
        {Status::downloading, false, 0.004, "0%"},
        // What a report out of range or not a number shows.
        {Status::downloading, false, 1.7, "100%"},
        {Status::downloading, false, -0.2, "0%"},
        {Status::downloading, false, std::nan(""), "0%"},
        {Status::downloading, false, INFINITY, "0%"},
        {Status::paused, false, 0.3, "Paused"},
        {Status::complete, false, 1.0, "Ready"},
        {Status::failed, false, 0.2, "Failed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ModelDownloadPageModel::statusLabel(c.status, c.preparing, c.fraction), QString::fromUtf8(c.text)) << c.text;
}

TEST(ModelDownloadPage, ByteSpeedAndTimeLeftTexts)
{
    struct Case
    {
        qint64 bytes;
        qint64 total;
        Status status;
        double bps;
        const char *text;
        bool timeLeft = true;
    };
    // Units are decimal, so 1'200'000'000 bytes read 1.2 GB. Speed shows only while downloading
    // and above 1024 bytes per second. The time left rounds up: 17'654'322 bytes at 1025 per
    // second take about 17'224 s, or 287.06 minutes, shown as 4 h 48 min. With no bytes left the
    // time is dropped but the speed stays. The huge rate of 1e30 is shown as 9e18 bytes per
    // second, which still fits a qint64, and its tiny remaining time becomes 1 s.
    const Case cases[] = {
        {0, 1'200'000'000, Status::paused, 5'000'000, "0 MB of 1.2 GB"},
        {12'345'678, 30'000'000, Status::downloading, 1024, "12.3 MB of 30 MB"},
        {12'345'678, 30'000'000, Status::downloading, 1025, "12.3 MB of 30 MB  \u00B7  0 MB/s  \u00B7  4 h 48 min left"},
        {500'000'000, 1'250'000'000, Status::downloading, 2'500'000.9, "500 MB of 1.25 GB  \u00B7  2.5 MB/s  \u00B7  5 min left"},
        {1'000'000, 1'500'000, Status::downloading, 100'000, "1 MB of 1.5 MB  \u00B7  0.1 MB/s  \u00B7  5 s left"},
        {1'500'000, 1'500'000, Status::downloading, 100'000, "1.5 MB of 1.5 MB  \u00B7  0.1 MB/s"},
        // A rate that is no number, endless or negative counts as none.
        {1'000'000, 1'500'000, Status::downloading, std::nan(""), "1 MB of 1.5 MB"},
        {1'000'000, 1'500'000, Status::downloading, INFINITY, "1 MB of 1.5 MB"},
        {1'000'000, 1'500'000, Status::downloading, -5'000'000, "1 MB of 1.5 MB"},
        {1'000'000, 1'500'000, Status::downloading, 1e30, "1 MB of 1.5 MB  \u00B7  9000000000 GB/s  \u00B7  1 s left"},
        // Without the time left, as the reference build reads it.
        {12'345'678, 30'000'000, Status::downloading, 1024, "12.3 MB of 30 MB", false},
        {12'345'678, 30'000'000, Status::downloading, 1025, "12.3 MB of 30 MB  \u00B7  0 MB/s", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ModelDownloadPageModel::byteText(c.bytes, c.total, c.status, c.bps, c.timeLeft), QString::fromUtf8(c.text))
            << c.text;
}

// A download page wired to a fake source, a manual scheduler and a clock that moves only when a
// test changes it.
struct DownloadRig
{
    // Totals, scheduler and clock are in place before setProgress() connects the page, so from its
    // first look at the downloads it works with the test's values and time.
    DownloadRig()
    {
        downloads.engine[ModelEngine::transcription].total = 30'000'000;
        downloads.engine[ModelEngine::summary].total = 1'200'000'000;
        page.setScheduler(&scheduler);
        // Reads the member at each call, so a test moves the page's time by assigning to now.
        page.setClock([this] { return now; });
        page.setProgress(&downloads);
    }
    QVariant row(int r, int role) const { return page.data(page.index(r), role); }

    FakeDownloads downloads;
    ManualScheduler scheduler;
    // A fixed moment, which keeps the results independent of when the tests run.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    // Declared last so that it is destroyed first: it was given pointers to the scheduler and the
    // downloads, and its clock reads now.
    ModelDownloadPageModel page;
};

// One row per engine the catalog lists, in its order, each from its own values.
TEST(ModelDownloadPage, RowsFollowTheDownloadsAndTheDisplayClock)
{
    DownloadRig rig;
    // Watches the model's signals and indexes for the whole test and aborts on a breach of Qt's
    // item model rules, beyond what the checks below look at.
    QAbstractItemModelTester tester(&rig.page, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(rig.page.rowCount(), 3);
    EXPECT_EQ(rig.row(0, ModelDownloadPageModel::NameRole).toString(), QStringLiteral("Transcription engine"));
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::NameRole).toString(), QStringLiteral("Summary engine"));
    EXPECT_EQ(rig.row(2, ModelDownloadPageModel::NameRole).toString(), QStringLiteral("Neural transcription engine"));

    rig.page.pageShown();
    EXPECT_EQ(rig.downloads.calls, QStringList{QStringLiteral("startIfNeeded")}) << "showing the page starts the downloads";

    auto &summary = rig.downloads.engine[ModelEngine::summary];
    summary.status = Status::downloading;
    // Setting a field tells nobody; publish() is what lets the page know.
    rig.downloads.publish();
    EXPECT_TRUE(rig.row(1, ModelDownloadPageModel::PreparingRole).toBool()) << "no byte yet";
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::ByteTextRole).toString(), QString());

    summary.bytes = 300'000'000;
    summary.bps = 10'000'000;
    const QDateTime start = rig.now;
    // Start is captured by value, so the estimate grows with the time asked about: 0.25 at the
    // start and 0.25 + 3 * 0.01 = 0.28 three seconds later.
    rig.downloads.estimate = [start](ModelEngine, const QDateTime &at) { return 0.25 + start.secsTo(at) * 0.01; };
    rig.downloads.publish();
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::StatusTextRole).toString(), QStringLiteral("25%"));
    // 900 MB remain at 10 MB/s, which is 90 s; a minute and a half rounds up to 2 min.
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::ByteTextRole).toString(),
              QString::fromUtf8("300 MB of 1.2 GB  \u00B7  10 MB/s  \u00B7  2 min left"));
    // Attached after the publish, so the single signal counted is the one from tick(). No new
    // download report is involved in it.
    QSignalSpy changed(&rig.page, &QAbstractItemModel::dataChanged);
    rig.now = rig.now.addSecs(3);
    rig.page.tick();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::StatusTextRole).toString(), QStringLiteral("28%")) << "the display clock carries the estimate on";

    // Resuming brings the preparing text back even though 300 MB have already arrived, so the text
    // does not depend on a zero byte count alone.
    rig.downloads.resuming = true;
    rig.downloads.publish();
    EXPECT_EQ(rig.row(1, ModelDownloadPageModel::StatusTextRole).toString(), QString::fromUtf8("Preparing for download\u2026"));
}

TEST(ModelDownloadPage, PauseResumeAndRetry)
{
    DownloadRig rig;
    EXPECT_EQ(rig.page.pauseTitle(), QStringLiteral("Pause"));
    rig.page.togglePause();
    // The page asks the source to pause and takes its title from what the source then reports, so
    // the test plays the source's part here.
    rig.downloads.paused = true;
    rig.downloads.publish();
    EXPECT_EQ(rig.page.pauseTitle(), QStringLiteral("Resume"));
    // The same action now sends resume, because the published state is paused.
    rig.page.togglePause();
    EXPECT_EQ(rig.downloads.calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));

    rig.downloads.failed = DownloadProgress::FailureReason::network();
    rig.downloads.engine[ModelEngine::summary].status = Status::failed;
    rig.downloads.ready = true;
    rig.downloads.publish();
    EXPECT_TRUE(rig.page.hasFailure());
    EXPECT_EQ(rig.page.failureMessage(), QStringLiteral("Connection interrupted. Check your internet and retry."));
    EXPECT_FALSE(rig.page.pauseEnabled()) << "Pause is off while a failure shows";
    EXPECT_TRUE(rig.page.canContinueWithoutSummaries()) << "offline, the user may go on without the summary model";
    // Withdraws the offer while the failure stays as it was, and the answer changes without
    // another publish.
    rig.page.setOffersContinueWithoutSummaries(false);
    EXPECT_FALSE(rig.page.canContinueWithoutSummaries()) << "a page without the offer leaves Retry the only way on";
    // Pause is disabled, so this press must add nothing: the list below gains only the retry.
    rig.page.togglePause();
    rig.page.retry();
    EXPECT_EQ(rig.downloads.calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume"), QStringLiteral("retry")}));
}

// A summary model stopped because the computer is offline says so on its
// row and in a box that is news with Retry, not an error; another cause
// keeps the error's words and look.
TEST(ModelDownloadPage, OfflineIsToldApartFromAFailure)
{
    using Failure = DownloadProgress::FailureReason;
    using Cause = DownloadFailureCause::Kind;
    struct Case
    {
        const char *what;
        Failure failure;
        bool offline;
        QString status;
        QString icon;
    };
    const QString model = QStringLiteral("Qwen Small");
    // All three share the network reason and a failed summary engine; only the cause differs. Just
    // the offline cause changes the row's words and icon, and a failure with no cause is treated
    // like a refusal.
    const Case cases[] = {
        {"offline", Failure::network().of(Cause::offline, model), true, QStringLiteral("Offline"), QStringLiteral("wifi.slash")},
        {"refused", Failure::network().of(Cause::refused, model), false, QStringLiteral("Failed"), QStringLiteral("exclamationmark.circle.fill")},
        {"no cause known", Failure::network(), false, QStringLiteral("Failed"), QStringLiteral("exclamationmark.circle.fill")},
    };
    for (const Case &c : cases) {
        DownloadRig rig;
        rig.downloads.failed = c.failure;
        // The status is plain failed in each case, so the word Offline on the row has to come from
        // the failure's cause.
        rig.downloads.engine[ModelEngine::summary].status = Status::failed;
        rig.downloads.ready = true;
        rig.downloads.publish();
        EXPECT_TRUE(rig.page.hasFailure()) << c.what;
        EXPECT_EQ(rig.page.failureIsOffline(), c.offline) << c.what;
        EXPECT_EQ(rig.row(1, ModelDownloadPageModel::StatusTextRole).toString(), c.status) << c.what;
        EXPECT_EQ(rig.row(1, ModelDownloadPageModel::IconRole).toString(), c.icon) << c.what;
    }
}

// The gate by mode; its opening starts one advance: a second, a fade, once.
TEST(ModelDownloadPage, AnOpeningGateCompletesOnceAfterTheWaitAndTheFade)
{
    for (const bool gated : {true, false}) {
        DownloadRig rig;
        rig.page.setGatedDownload(gated);
        rig.page.pageShown();
        QSignalSpy completed(&rig.page, &ModelDownloadPageModel::completed);
        // Makes the summary model count as under way, which background mode asks for besides the
        // speech model. In gated mode this is not enough.
        rig.downloads.engine[ModelEngine::summary] = {Status::downloading, 4096};
        rig.downloads.ready = true;
        rig.downloads.publish();
        EXPECT_EQ(rig.scheduler.live(), gated ? 0 : 1) << "gated: the speech model alone does not open the gate";
        // This opens the gate in gated mode. In background mode the wait is already pending, and
        // the count must stay at 1.
        rig.downloads.complete = true;
        rig.downloads.publish();
        ASSERT_EQ(rig.scheduler.live(), 1);
        EXPECT_EQ(rig.scheduler.entries.back().delay, 1000ms);
        // The gate closing and opening again during the wait starts nothing new.
        rig.downloads.complete = rig.downloads.ready = false;
        rig.downloads.publish();
        rig.downloads.complete = rig.downloads.ready = true;
        rig.downloads.publish();
        EXPECT_EQ(rig.scheduler.live(), 1);
        // Runs the one-second wait. That starts the fade and schedules its end, so completed() has
        // to wait for the second round.
        rig.scheduler.fireAll();
        EXPECT_TRUE(rig.page.fadingToNextScreen());
        EXPECT_EQ(completed.count(), 0);
        ASSERT_EQ(rig.scheduler.live(), 1);
        EXPECT_EQ(rig.scheduler.entries.back().delay, 250ms);
        rig.scheduler.fireAll();
        EXPECT_EQ(completed.count(), 1);
        // The gate is still open, but the page has already advanced, and a fresh report must not
        // start another wait.
        rig.downloads.publish();
        EXPECT_EQ(rig.scheduler.live(), 0) << "a faded page starts nothing more";
    }
}

// In the background mode the page waits until the summary model is under
// way: one that fails at once keeps the page, with its reason and the way on.
TEST(ModelDownloadPage, ASummaryModelThatFailsAtOnceKeepsThePage)
{
    DownloadRig rig;
    rig.page.setGatedDownload(false);
    rig.page.pageShown();
    // A reference into the fake, so the edits below change what the next publish shows.
    auto &summary = rig.downloads.engine[ModelEngine::summary];
    rig.downloads.ready = true;
    rig.downloads.publish();
    EXPECT_EQ(rig.scheduler.live(), 0) << "the speech model is there, the summary model not started";
    // The status alone does not open the gate. The byte count is still zero, and moving on now
    // would hide a download that fails at its start.
    summary.status = Status::downloading;
    rig.downloads.publish();
    EXPECT_EQ(rig.scheduler.live(), 0) << "not under way before its first bytes";
    // The speech model is ready and the summary model has failed, so the page stays but offers to
    // go on without summaries.
    summary.status = Status::failed;
    rig.downloads.publish();
    EXPECT_EQ(rig.scheduler.live(), 0);
    EXPECT_TRUE(rig.page.canContinueWithoutSummaries());

    // A retry that gets the bytes flowing moves on.
    summary.status = Status::downloading;
    // Same status as in the first try; the bytes are what makes the difference and start the wait.
    summary.bytes = 4096;
    rig.downloads.publish();
    EXPECT_EQ(rig.scheduler.live(), 1);
}

TEST(ModelDownloadPage, AGateAlreadyOpenWhenShownDoesNotAdvance)
{
    DownloadRig rig;
    rig.downloads.ready = true;
    rig.page.pageShown();
    rig.downloads.publish();
    EXPECT_EQ(rig.scheduler.live(), 0);
}

TEST(PermissionsPage, RowDisplayTable)
{
    using P = Permissions::Permission;
    struct Case
    {
        P permission;
        PStatus status;
        bool inFlight;
        bool requested;
        Display display;
    };
    // Microphone and system audio go by their status, whatever the two flags say. For
    // notifications the order counts: granted wins even with a request in flight, then a running
    // request shows as requesting, then a refusal or an earlier request leads to the settings, and
    // only an untouched permission offers allow.
    const Case cases[] = {
        {P::microphone, PStatus::notDetermined, true, true, Display::allow},
        {P::microphone, PStatus::granted, false, false, Display::granted},
        {P::systemAudio, PStatus::denied, true, true, Display::denied},
        {P::notifications, PStatus::granted, true, true, Display::granted},
        {P::notifications, PStatus::denied, true, false, Display::requesting},
        {P::notifications, PStatus::denied, false, false, Display::openSettings},
        {P::notifications, PStatus::notDetermined, false, true, Display::openSettings},
        {P::notifications, PStatus::notDetermined, false, false, Display::allow},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PermissionsPageModel::rowDisplay(c.permission, c.status, c.inFlight, c.requested), c.display)
            << int(c.permission) << int(c.status) << c.inFlight << c.requested;
}

TEST(PermissionsPage, RowsContinueAndActions)
{
    FakePermissions permissions;
    PermissionsPageModel page;
    QAbstractItemModelTester tester(&page, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Set before pageShown(), which asks this object to refresh its statuses.
    page.setPermissions(&permissions);
    page.pageShown();
    EXPECT_EQ(permissions.calls, QStringList{QStringLiteral("refresh")});
    EXPECT_FALSE(page.canContinue());

    // Sets microphone and system audio, rows 0 and 1. Row 2, notifications, keeps its undecided
    // status, as its display further down shows.
    permissions.set(PStatus::granted, PStatus::denied);
    EXPECT_EQ(page.display(0), Display::granted);
    EXPECT_EQ(page.display(1), Display::denied);
    // Only the ending is compared, as this row's label starts with its own title and description.
    EXPECT_TRUE(page.data(page.index(1), PermissionsPageModel::AccessibilityRole).toString().endsWith(QStringLiteral("denied, Open Settings button")));
    EXPECT_EQ(page.data(page.index(0), PermissionsPageModel::AccessibilityRole).toString(),
              QStringLiteral("Microphone, Records your side of the conversation, allowed"));
    EXPECT_FALSE(page.canContinue());
    EXPECT_FALSE(page.soundHelp().isEmpty()) << "a refused monitor says what to do on this desktop";

    permissions.set(PStatus::granted, PStatus::granted);
    EXPECT_TRUE(page.canContinue()) << "notifications are never required";
    EXPECT_EQ(page.display(2), Display::allow);
    EXPECT_TRUE(page.soundHelp().isEmpty());

    // Drops the refresh recorded earlier, so the list holds just what the three actions below
    // cause.
    permissions.calls.clear();
    // Accounts for the first two calls in the list: the request, then the settings for
    // notifications. The microphone's allow() at the end sends a request alone, although it is
    // already granted.
    page.allow(2);
    page.openSettings(1);
    page.allow(0);
    EXPECT_EQ(permissions.calls,
              (QStringList{QStringLiteral("request notifications"), QStringLiteral("settings notifications"), QStringLiteral("settings systemAudio"), QStringLiteral("request microphone")}));
}

// While a connection finishes neither button works: each press leads to
// exactly one continue, and no second sign-in starts.
TEST(ConnectCalendarPage, APressHoldsBothButtonsUntilTheConnectionReturns)
{
    FakeCalendarConnection calendar;
    ConnectCalendarPageModel page;
    page.setCalendar(&calendar);
    QSignalSpy continued(&page, &ConnectCalendarPageModel::continued);

    page.connectCalendar();
    EXPECT_TRUE(page.busy());
    EXPECT_TRUE(page.connecting());
    // The store clears its own flag before it has returned: the page's
    // in-flight flag still holds the buttons.
    calendar.connecting = false;
    emit calendar.isConnectingChanged();
    EXPECT_TRUE(page.busy()) << "both buttons stay disabled until connect returns";
    // Both presses fall into the time between connect and its return. They are dropped, not kept
    // for later, as the single continue after finish() shows.
    page.skip();
    page.connectCalendar();
    EXPECT_EQ(continued.count(), 0);
    EXPECT_EQ(calendar.attempts, 1) << "no second sign-in";
    // Ends the attempt. The page continues by itself and frees the buttons, with no second press
    // needed.
    calendar.finish();
    EXPECT_EQ(continued.count(), 1);
    EXPECT_FALSE(page.busy());

    // A connection started elsewhere disables both at once.
    calendar.connecting = true;
    // The page has no attempt of its own now, so what blocks Skip here is the store's flag alone.
    emit calendar.isConnectingChanged();
    page.skip();
    EXPECT_EQ(continued.count(), 1);
    calendar.connecting = false;
    emit calendar.isConnectingChanged();
    page.skip();
    EXPECT_EQ(continued.count(), 2) << "Skip continues at once";
    EXPECT_EQ(calendar.attempts, 1) << "and leaves the store untouched";
}

// A sign-in that adds no account (this copy has no OAuth client, the user
// closed the browser) keeps the page and says why; the next press clears it.
TEST(ConnectCalendarPage, AFailedSignInStaysWithItsReason)
{
    FakeCalendarConnection calendar;
    ConnectCalendarPageModel page;
    page.setCalendar(&calendar);
    QSignalSpy continued(&page, &ConnectCalendarPageModel::continued);

    page.connectCalendar();
    // Set after the press and before the return, so the page has to pick up the reason when the
    // attempt ends.
    calendar.failure = QStringLiteral("Google Calendar sign-in isn't available in this copy of Velmora.");
    calendar.finish();
    EXPECT_EQ(continued.count(), 0) << "onboarding does not end on a failed Connect";
    EXPECT_EQ(page.error(), calendar.failure);
    EXPECT_FALSE(page.busy());

    // The old reason goes at the press, before the outcome of the new try is known.
    page.connectCalendar();
    EXPECT_TRUE(page.error().isEmpty()) << "a new try starts clean";
    calendar.failure.clear();
    // Going on needs an account: the connection is marked as made before the attempt returns,
    // unlike in the first try.
    calendar.setConnected(true);
    calendar.finish();
    EXPECT_EQ(continued.count(), 1);
}

TEST(WelcomePage, PanelAndCardScale)
{
    // 691.2 is 54% of 1280. The same share of 900 would be 486, so at that width another limit
    // holds the panel to 420.
    EXPECT_NEAR(WelcomeLayout::panelWidth(1280), 691.2, 1e-9);
    EXPECT_DOUBLE_EQ(WelcomeLayout::panelWidth(900), 420);
    // The smaller of two fits wins: 691.2 * 0.8 / 590 gives 0.9372 by width, 760 * 0.7 / 471 gives
    // about 1.13 by height. A card height of 1 gives 532 by height, so the width decides again.
    // The result is kept within 0.62 and 1.25: a 200 by 200 panel would ask for 0.27, a 2000 by
    // 2000 one for 2.71.
    EXPECT_NEAR(WelcomeLayout::cardScale(691.2, 760, 471), 0.9372, 1e-4);
    EXPECT_NEAR(WelcomeLayout::cardScale(691.2, 760, 1), std::min(691.2 * 0.8 / 590, 760 * 0.7), 1e-9);
    EXPECT_DOUBLE_EQ(WelcomeLayout::cardScale(200, 200, 471), 0.62);
    EXPECT_DOUBLE_EQ(WelcomeLayout::cardScale(2000, 2000, 471), 1.25);
    EXPECT_EQ(WelcomeLayout::summaryLength(), 331);
    // The row at index 9 starts at 286 and is 45 characters long, which ends it at 331, the
    // summary's whole length.
    EXPECT_EQ(WelcomeLayout::summaryRows().at(9).toMap().value(QStringLiteral("start")).toInt(), 286);
    // Covers the roll-over from 59 seconds to a minute and the two-digit padding.
    for (const auto &[s, text] : {std::pair{18, "00:18"}, {59, "00:59"}, {60, "01:00"}, {600, "10:00"}})
        EXPECT_EQ(WelcomeLayout::timerText(s), QString::fromUtf8(text));
}

TEST(WelcomeDemoCard, RevealedTextAndFaintBand)
{
    using T = SummaryCardModel::RowText;
    struct Case
    {
        int start, length, front;
        bool band;
        T text;
    };
    // The first result is how many characters show: front minus start, kept within 0 and the row's
    // length. The second is where the faint part begins, 18 characters behind the front: for start
    // 14 and front 40 it is 40 - 18 - 14 = 8, and for start 286 and front 331 it is 27. Without
    // the band it equals the revealed count, so nothing is faint.
    const Case cases[] = {
        {0, 13, 0, true, {0, 0}},    // nothing yet
        {0, 13, 1, true, {1, 0}},    // a faint "K"
        {0, 13, 14, true, {13, 0}},  // complete, all faint
        {0, 13, 40, true, {13, 13}}, // full colour
        {14, 21, 40, true, {21, 8}}, // first 8 full, the rest faint
        {36, 45, 40, true, {4, 0}},  // "Teas", faint
        {286, 45, 331, true, {45, 27}},
        {286, 45, 331, false, {45, 45}},
        {286, 45, 400, false, {45, 45}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SummaryCardModel::rowText(c.start, c.length, c.front, c.band), c.text) << c.start << " " << c.front;
}

// One cycle of the film against its timetable; then it holds its last frame
// until it is started again.
TEST(WelcomeDemoCard, TheScriptPlaysOneCycleAndHoldsItsLastFrame)
{
    ManualScheduler scheduler;
    SummaryCardModel card;
    card.setScheduler(&scheduler);
    // Fires the one pending call and returns the delay it was scheduled with. The film is a chain
    // in which each call schedules the next, so more than one pending would mean two plays at
    // once.
    auto step = [&]() -> std::chrono::milliseconds {
        EXPECT_EQ(scheduler.live(), 1);
        // The check above does not stop the test, and back() on an empty list is undefined.
        if (scheduler.entries.empty())
            return 0ms;
        const auto delay = scheduler.entries.back().delay;
        scheduler.fireAll();
        return delay;
    };
    EXPECT_FALSE(card.revealed());
    EXPECT_EQ(scheduler.entries.back().delay, 350ms);
    step();
    EXPECT_TRUE(card.revealed());
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::recording);
    EXPECT_TRUE(card.showsRecordingPill());
    // The recording takes 33 ticks. Bubbles join at ticks 9 and 18, and the timer gains a second
    // at each tenth tick: from 00:18 to 00:19 at tick 10 and to 00:21 by tick 30.
    for (int tick = 1; tick <= 33; ++tick) {
        step();
        if (tick == 9) {
            EXPECT_EQ(card.visibleBubbles(), 2);
        }
        if (tick == 18) {
            EXPECT_EQ(card.visibleBubbles(), 3);
        }
        if (tick == 10) {
            EXPECT_EQ(card.timerText(), QStringLiteral("00:19"));
        }
    }
    EXPECT_EQ(card.timerText(), QStringLiteral("00:21"));
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::cta);
    EXPECT_TRUE(card.showsGenerateButton());
    EXPECT_FALSE(card.showsRecordingControls()) << "never both";
    // The cursor already has its target here but stays hidden until the next step shows it.
    EXPECT_EQ(card.cursorTarget(), SummaryCardModel::CursorTarget::generate);
    EXPECT_FALSE(card.cursorVisible());
    step(); // 60 ms
    EXPECT_TRUE(card.cursorVisible());
    EXPECT_TRUE(card.cursorArrived());
    step(); // 900 ms
    EXPECT_TRUE(card.ctaPressed());
    EXPECT_TRUE(card.cursorPressed());
    step(); // 120 ms
    EXPECT_FALSE(card.ctaPressed());
    step(); // 180 ms
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::streaming);
    EXPECT_EQ(card.displayedTab(), SummaryCardModel::Tab::summary);
    EXPECT_EQ(card.streamingRow(), -1);
    int steps = 0;
    // What a view bound to the streaming row last read.
    int rowSeen = -2;
    QObject::connect(&card, &SummaryCardModel::streamedCharsChanged, [&] { rowSeen = card.streamingRow(); });
    while (card.phase() == SummaryCardModel::Phase::streaming) {
        EXPECT_EQ(step(), 18ms);
        ++steps;
        // Row 1 covers characters 14 to 34, so 16 falls inside it.
        if (card.streamedChars() == 16) {
            EXPECT_EQ(card.streamingRow(), 1);
        }
    }
    // Two characters a step: 165 steps reach 330, and the last is cut to the 331 there are. At 18
    // ms each the text takes about three seconds.
    EXPECT_EQ(steps, 166);
    EXPECT_EQ(card.streamedChars(), 331);
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::done);
    // The view hears that the caret left the last row (else it blinks on,
    // unseen, and keeps the page redrawing).
    EXPECT_EQ(rowSeen, -1);
    EXPECT_EQ(step(), 600ms);
    EXPECT_TRUE(card.askVisible());
    // The target is set at the start of the cursor's way, and arrival follows 620 ms later as a
    // step of its own.
    EXPECT_EQ(step(), 500ms);
    EXPECT_EQ(card.cursorTarget(), SummaryCardModel::CursorTarget::ask);
    EXPECT_FALSE(card.cursorArrived());
    EXPECT_EQ(step(), 620ms);
    EXPECT_TRUE(card.cursorArrived());
    EXPECT_EQ(step(), 550ms);
    EXPECT_TRUE(card.askHovered());
    // With no call pending the film cannot loop by itself; a new play has to be asked for.
    EXPECT_EQ(scheduler.live(), 0) << "nothing more to draw: the page rests";
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::done);
    EXPECT_TRUE(card.askBarShown());

    // Shown again (the window back from the tray): a whole new play.
    card.setAnimated(false);
    card.setAnimated(true);
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(step(), 350ms);
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::recording) << "the next play resets the card";
    EXPECT_EQ(card.visibleBubbles(), 1);
    EXPECT_FALSE(card.askVisible());
    EXPECT_EQ(card.cursorTarget(), SummaryCardModel::CursorTarget::none);
}

// Held (the page's time to move is up), the film keeps the frame it reached,
// a press included, and waits; let go, it plays again from its start.
TEST(WelcomeDemoCard, AHeldCardKeepsItsFrameUntilItPlaysAgain)
{
    ManualScheduler scheduler;
    SummaryCardModel card;
    card.setScheduler(&scheduler);
    // Plays up to the moment the button is down, a state that the next step would end.
    while (!card.ctaPressed())
        scheduler.fireAll();
    QSignalSpy liveness(&card, &SummaryCardModel::liveChanged);
    card.setHeld(true);
    // live() stays true while held; the signal is sent because moving() changed.
    EXPECT_EQ(liveness.count(), 1);
    EXPECT_EQ(scheduler.live(), 0) << "nothing more is drawn";
    EXPECT_TRUE(card.live());
    EXPECT_FALSE(card.moving());
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::cta);
    EXPECT_TRUE(card.ctaPressed()) << "the frame stays as it was";
    EXPECT_TRUE(card.showsGenerateButton());
    EXPECT_EQ(card.visibleBubbles(), 3);
    EXPECT_EQ(card.timerText(), QStringLiteral("00:21"));
    card.setHeld(true);
    EXPECT_EQ(liveness.count(), 1) << "no change, no signal";

    // Does not pick up where it stopped: the film starts over with its opening wait, and the
    // pressed state is cleared at once.
    card.setHeld(false);
    EXPECT_TRUE(card.moving());
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, 350ms);
    EXPECT_FALSE(card.ctaPressed()) << "the press is let go as the new play starts";
    scheduler.fireAll();
    EXPECT_EQ(card.phase(), SummaryCardModel::Phase::recording);
    EXPECT_EQ(card.visibleBubbles(), 1);

    // A card that is not live is not moving, held or not.
    card.setAnimated(false);
    EXPECT_FALSE(card.moving());
    // Letting go restarts the film only for a live card, so here nothing may be scheduled.
    card.setHeld(true);
    card.setHeld(false);
    EXPECT_EQ(scheduler.live(), 0);
}

// Reduced motion mid-press stops the film and lets go of the button; a card
// that is not live shows the finished note.
TEST(WelcomeDemoCard, ACardThatIsNotLiveShowsTheFinishedNote)
{
    ManualScheduler scheduler;
    SummaryCardModel card;
    card.setScheduler(&scheduler);
    while (!card.ctaPressed())
        scheduler.fireAll();
    // Takes the pending call away and ends the play, so the press has to be released here: the
    // step that would do it no longer comes.
    card.setReduceMotion(true);
    EXPECT_EQ(scheduler.live(), 0);
    EXPECT_FALSE(card.ctaPressed());
    EXPECT_FALSE(card.cursorPressed());
    EXPECT_FALSE(card.showsRecordingPill());
    EXPECT_FALSE(card.showsGenerateButton());
    EXPECT_TRUE(card.askBarShown());
    EXPECT_EQ(card.displayedTab(), SummaryCardModel::Tab::summary);
    // Row 9 is 45 characters long; both values at 45 mean it is fully shown with no faint part.
    EXPECT_EQ(card.rowState(9).value(QStringLiteral("revealed")).toInt(), 45);
    EXPECT_EQ(card.rowState(9).value(QStringLiteral("faintFrom")).toInt(), 45);
    card.setReduceMotion(false);
    ASSERT_EQ(scheduler.live(), 1);
    EXPECT_EQ(scheduler.entries.back().delay, 350ms) << "a new script starts with its wait";

    // Shares the scheduler with the first card, whose new play is still pending, so the count of
    // pending calls says nothing about this one.
    SummaryCardModel still;
    still.setScheduler(&scheduler);
    still.setAnimated(false);
    EXPECT_FALSE(still.live());
    // The phase and the timer keep their starting values. The finished note comes from the card
    // not being live, not from playing the script to its end.
    EXPECT_EQ(still.phase(), SummaryCardModel::Phase::recording);
    EXPECT_EQ(still.elapsed(), 18);
}
