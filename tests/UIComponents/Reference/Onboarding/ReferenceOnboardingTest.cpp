#include "Velmora_AI_Viveravir/Onboarding/OnboardingFakes.h"
#include "CalendarCore/CalendarStore.h"
#include "Onboarding/ModelDownloadPageModel.h"
#include "States/DesignMockEnvironment.h"
#include "States/ReferenceOnboarding.h"
#include "States/ReferenceOnboardingState.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>

using Step = OnboardingState::Step;
using Page = OnboardingFlow::Page;
using PStatus = Permissions::Status;

namespace {

class ReferenceOnboardingTest : public TempDirTest
{
};

int onboardingLogLines()
{
    return logLinesContaining(QStringLiteral("onboarding"), AppLog::Category::app, QStringLiteral("INFO"))
           + logLinesContaining(QString(), AppLog::Category::permissions, QStringLiteral("INFO"));
}

// The reference flow over stores a test sets: each condition the reference
// build skips on, and the page it brings up when it does not hold.
struct FlowRig
{
    explicit FlowRig(const QString &file) : defaults(file), state(defaults)
    {
        flow = std::make_unique<OnboardingFlow>(state, permissions, downloads, OnboardingFlow::Track(),
                                                ReferenceOnboarding::flowOptions(calendar));
        flow->setGatedDownload(true);
    }
    UserDefaults defaults;
    ReferenceOnboardingState state;
    FakePermissions permissions;
    FakeDownloads downloads;
    FakeCalendarConnection calendar;
    std::unique_ptr<OnboardingFlow> flow;
};

bool waitForStep(OnboardingState &state, Step step) { return QTest::qWaitFor([&] { return state.step() == step; }, 2000); }

} // namespace

// "Back to Welcome" with the mock stores: the permissions and calendar steps
// are passed over (recording allowed, the sample account connected), the
// download page shows until the simulation completes, and the page's own
// completion arriving after the container moved on changes nothing. Nothing
// is logged, and the flag is the reference preferences' own.
TEST_F(ReferenceOnboardingTest, TheMockStoresShowOnlyTheDownloadPage)
{
    DesignMockEnvironment env(tempFile(QStringLiteral("defaults.ini")), tempPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.calendarStore()->hasConnectedAccount(); }, 10000));
    const int logLines = onboardingLogLines();
    env.restartOnboarding();
    OnboardingFlow &flow = *env.onboardingFlow();
    ASSERT_EQ(env.root()->page(), ComponentsRootModel::Page::Onboarding);
    EXPECT_EQ(flow.page(), Page::welcome);
    EXPECT_FALSE(flow.showsTimeLeft());
    EXPECT_FALSE(flow.offersContinueWithoutSummaries());

    QList<Page> pages;
    QObject::connect(&flow, &OnboardingFlow::pageChanged, &flow, [&] { pages << flow.page(); });
    flow.getStarted();
    ASSERT_TRUE(waitForStep(*env.onboarding(), Step::modelDownload));
    EXPECT_EQ(flow.page(), Page::modelDownload);

    // The download page as the container builds it, on a scheduler of the test's.
    ManualScheduler scheduler;
    ModelDownloadPageModel page;
    page.setScheduler(&scheduler);
    page.setGatedDownload(flow.gatedDownload());
    page.setProgress(env.modelDownload());
    QObject::connect(&page, &ModelDownloadPageModel::completed, &flow,
                     [&] { flow.continueFrom(OnboardingState::Step::modelDownload); });
    page.pageShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return env.onboarding()->isComplete(); }, 15000));
    EXPECT_EQ(pages, (QList<Page>{Page::permissionsSkip, Page::modelDownload, Page::modelDownloadSkip,
                                  Page::connectCalendarSkip}));
    EXPECT_EQ(env.root()->page(), ComponentsRootModel::Page::Main);
    EXPECT_TRUE(env.defaults().boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(false));

    // A second later the page fades and reports its completion, for the step it was shown for.
    QSignalSpy completed(&page, &ModelDownloadPageModel::completed);
    scheduler.fireAll();
    scheduler.fireAll();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(env.onboarding()->step(), Step::connectCalendar);
    EXPECT_TRUE(env.onboarding()->isComplete());
    EXPECT_EQ(onboardingLogLines(), logLines);
}

// Every condition false: each step shows its page, which gives way as soon
// as its store no longer needs it. A completion for a step already passed
// (the download page's, after the container replaced it) moves nothing.
TEST_F(ReferenceOnboardingTest, EachNeededStepShowsItsPageUntilItsStoreNoLongerNeedsIt)
{
    FlowRig rig(tempFile(QStringLiteral("steps.ini")));
    rig.flow->getStarted();
    EXPECT_EQ(rig.state.step(), Step::permissions);
    EXPECT_EQ(rig.flow->page(), Page::permissions);
    rig.permissions.set(PStatus::granted, PStatus::notDetermined);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.flow->page(), Page::permissions) << "the system audio is still missing";
    rig.permissions.set(PStatus::granted, PStatus::granted);
    EXPECT_EQ(rig.flow->page(), Page::permissionsSkip);
    ASSERT_TRUE(waitForStep(rig.state, Step::modelDownload));
    EXPECT_EQ(rig.flow->page(), Page::modelDownload);

    rig.downloads.ready = true;
    rig.downloads.publish();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.flow->page(), Page::modelDownload) << "the speech model alone does not pass the step";
    rig.downloads.complete = true;
    rig.downloads.publish();
    EXPECT_EQ(rig.flow->page(), Page::modelDownloadSkip);
    ASSERT_TRUE(waitForStep(rig.state, Step::connectCalendar));
    EXPECT_EQ(rig.flow->page(), Page::connectCalendar);

    rig.flow->continueFrom(Step::modelDownload);
    EXPECT_EQ(rig.state.step(), Step::connectCalendar);
    EXPECT_FALSE(rig.state.isComplete()) << "the download page's late completion must not pass the calendar step";

    QSignalSpy completed(&rig.state, &OnboardingState::isCompleteChanged);
    rig.calendar.setConnected(true);
    EXPECT_EQ(rig.flow->page(), Page::connectCalendarSkip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.state.isComplete(); }, 2000));
    // The calendar page's own continue, after its sign-in returns.
    rig.flow->continueFrom(Step::connectCalendar);
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);
    EXPECT_TRUE(rig.defaults.boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(false));
}

// From "Get started", the first page the stores need, or completion.
TEST_F(ReferenceOnboardingTest, GetStartedLeadsToTheFirstNeededPage)
{
    struct Case
    {
        bool allowed, downloaded, connected;
        Step step;
        Page page;
        bool complete;
    };
    const Case cases[] = {
        {false, true, true, Step::permissions, Page::permissions, false},
        {true, false, true, Step::modelDownload, Page::modelDownload, false},
        {true, true, false, Step::connectCalendar, Page::connectCalendar, false},
        {true, true, true, Step::connectCalendar, Page::connectCalendarSkip, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        FlowRig rig(tempFile(QStringLiteral("start%1.ini").arg(n++)));
        if (c.allowed)
            rig.permissions.set(PStatus::granted, PStatus::granted);
        rig.downloads.complete = rig.downloads.ready = c.downloaded;
        rig.downloads.publish();
        rig.calendar.setConnected(c.connected);
        rig.flow->getStarted();
        if (c.complete)
            EXPECT_TRUE(QTest::qWaitFor([&] { return rig.state.isComplete(); }, 2000)) << n;
        else
            EXPECT_TRUE(waitForStep(rig.state, c.step)) << n;
        // Nothing moves on by itself from a needed page.
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.state.step(), c.step) << n;
        EXPECT_EQ(rig.flow->page(), c.page) << n;
        EXPECT_EQ(rig.state.isComplete(), c.complete) << n;
    }
}
