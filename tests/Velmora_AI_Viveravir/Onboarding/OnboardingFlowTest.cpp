/*
 * Drives the onboarding step machine and the flow above it against fakes. StoredOnboardingState
 * holds the current step for one run and keeps the finished flag in a UserDefaults store;
 * OnboardingFlow turns that step, the permissions and the download state into a page. A test
 * changes fields on the download fake and then calls publish(), which is what makes the flow look
 * again. Events reach the tests through a callback, in the order they were sent. The model page is
 * skipped from the event loop, so tests wait for that step instead of reading it at once.
 */
#include "OnboardingFakes.h"
#include "Foundation/UserDefaults.h"
#include "Onboarding/OnboardingFlow.h"
#include "Onboarding/OnboardingState.h"
#include "support/ServiceTestSupport.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>

using Step = OnboardingState::Step;
using Page = OnboardingFlow::Page;

class OnboardingFlowTest : public TempDirTest
{
protected:
    // Made on the first call and shared for the rest of the test, so one state object reads what
    // another wrote. Tests that need a clean store for each case build their own from a distinct
    // file name.
    UserDefaults &defaults()
    {
        if (!m_defaults)
            m_defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        return *m_defaults;
    }

private:
    // Destroyed before the TempDirTest part of the fixture, which handed out its path.
    std::unique_ptr<UserDefaults> m_defaults;
};

// The step machine: each step's successor, and the last one finishing.
TEST_F(OnboardingFlowTest, EachStepAdvancesToItsSuccessorAndTheLastFinishes)
{
    struct Case
    {
        // Calls to advance() from a fresh state; the number also names the case's store file.
        int advances;
        Step step;
        bool complete;
        const char *loggedStep;
    };
    // Three advances reach connectCalendar. The fourth has no successor to go to, so the step
    // stays and the flag turns true; the fifth repeats that without harm to either.
    const Case cases[] = {
        {0, Step::welcome, false, nullptr},
        {1, Step::permissions, false, "onboarding advanced to: permissions"},
        {2, Step::modelDownload, false, "onboarding advanced to: modelDownload"},
        {3, Step::connectCalendar, false, "onboarding advanced to: connectCalendar"},
        {4, Step::connectCalendar, true, "onboarding advanced to: connectCalendar"},
        {5, Step::connectCalendar, true, "onboarding advanced to: connectCalendar"},
    };
    for (const Case &c : cases) {
        // One file per case: with a shared one, the flag stored by the case of 4 advances would
        // make the case of 5 start as finished.
        const QString file = tempFile(QStringLiteral("steps%1.ini").arg(c.advances));
        UserDefaults store(file);
        StoredOnboardingState state(store);
        EXPECT_FALSE(state.isComplete()) << "a missing flag reads as not finished";
        // Counted before the advances, because earlier cases may have left the same line in the
        // log. Only the growth is compared: 4 advances add one line, 5 add two.
        const int completedBefore = logLinesContaining(QStringLiteral("onboarding completed"), AppLog::Category::app, QStringLiteral("INFO"));
        for (int i = 0; i < c.advances; ++i)
            state.advance();
        EXPECT_EQ(state.step(), c.step) << c.advances;
        EXPECT_EQ(state.isComplete(), c.complete) << c.advances;
        // Reads the key straight from the store, past the state object, so a flag that was changed
        // only in memory would be caught.
        EXPECT_EQ(store.boolValue(QLatin1String(StoredOnboardingState::completedKey)).valueOr(false), c.complete);
        // Each advance from the last step stores and logs the completion again.
        EXPECT_EQ(logLinesContaining(QStringLiteral("onboarding completed"), AppLog::Category::app, QStringLiteral("INFO")) - completedBefore,
                  std::max(0, c.advances - 3));
        if (c.loggedStep) {
            // A lower bound, since longer cases pass through the same steps and log them again.
            EXPECT_GE(logLinesContaining(QString::fromUtf8(c.loggedStep), AppLog::Category::app, QStringLiteral("INFO")), 1);
        }
    }
    // Analytics names use underscores, unlike the camel-case names in the log lines above.
    EXPECT_EQ(OnboardingState::stepEventName(Step::modelDownload), QStringLiteral("model_download"));
    EXPECT_EQ(OnboardingState::stepEventName(Step::connectCalendar), QStringLiteral("connect_calendar"));
}

// The finished flag is kept across starts; the step is not.
TEST_F(OnboardingFlowTest, TheFlagOutlivesTheRunAndTheStepStartsOverAtWelcome)
{
    {
        // The scope ends this object before the next one is built, which stands for quitting after
        // two steps. The store itself lives on.
        StoredOnboardingState first(defaults());
        first.advance();
        first.advance();
        EXPECT_EQ(first.step(), Step::modelDownload);
    }
    StoredOnboardingState second(defaults());
    EXPECT_EQ(second.step(), Step::welcome) << "quitting mid-way starts again at welcome";
    EXPECT_FALSE(second.isComplete());
    // complete() sets the flag without walking through the steps; here it is called from welcome.
    second.complete();
    StoredOnboardingState third(defaults());
    EXPECT_TRUE(third.isComplete()) << "a stored true skips onboarding on the next start";
    third.reset();
    EXPECT_FALSE(third.isComplete());
    EXPECT_EQ(third.step(), Step::welcome);
    // A fresh object shows that reset() cleared the stored flag too, not just the copy that the
    // third one sees.
    StoredOnboardingState fourth(defaults());
    EXPECT_FALSE(fourth.isComplete());
}

// Joins a real state and a real flow to fake permissions and downloads, and records the events the
// flow sends.
struct FlowRig
{
    explicit FlowRig(UserDefaults &defaults) : state(defaults)
    {
        // Built in the body, when the state and both fakes it is given already exist.
        flow = std::make_unique<OnboardingFlow>(state, permissions, downloads,
                                                [this](const QString &name, const QVariantMap &props) {
                                                    // Keeps the name, then a space and the step_name if
                                                    // there are properties, so a whole event compares as
                                                    // one string.
                                                    events << name + (props.isEmpty() ? QString() : QStringLiteral(" ") + props.value(QStringLiteral("step_name")).toString());
                                                });
    }
    StoredOnboardingState state;
    FakePermissions permissions;
    FakeDownloads downloads;
    QStringList events;
    // Declared last and so destroyed first, while the event list that its callback writes to is
    // still there.
    std::unique_ptr<OnboardingFlow> flow;
};

// "Get started" skips the permissions page when recording is already allowed.
TEST_F(OnboardingFlowTest, GetStartedSkipsThePermissionsPageOnlyWhenRecordingIsAllowed)
{
    for (const bool allowed : {false, true}) {
        UserDefaults store(tempFile(allowed ? QStringLiteral("a.ini") : QStringLiteral("b.ini")));
        FlowRig rig(store);
        // The arguments are microphone and system audio; notifications are left alone, as they
        // play no part in the skip.
        if (allowed)
            rig.permissions.set(Permissions::Status::granted, Permissions::Status::granted);
        rig.flow->containerShown();
        rig.flow->getStarted();
        EXPECT_EQ(rig.state.step(), allowed ? Step::modelDownload : Step::permissions);
        EXPECT_EQ(rig.flow->page(), allowed ? Page::modelDownload : Page::permissions);
        rig.flow->getStarted();
        EXPECT_EQ(rig.state.step(), allowed ? Step::modelDownload : Step::permissions) << "a second press moves nothing";
        // When recording is allowed the state still passes through permissions on its way, so that
        // step's view event is sent although the flow ends on the model page.
        const QStringList expected = allowed ? QStringList{QStringLiteral("Dranivo Onboarding Started"), QStringLiteral("Dranivo Onboarding Step Viewed welcome"),
                                                           QStringLiteral("Dranivo Onboarding Step Viewed permissions"),
                                                           QStringLiteral("Dranivo Onboarding Step Viewed model_download")}
                                             : QStringList{QStringLiteral("Dranivo Onboarding Started"), QStringLiteral("Dranivo Onboarding Step Viewed welcome"),
                                                           QStringLiteral("Dranivo Onboarding Step Viewed permissions")};
        EXPECT_EQ(rig.events, expected);
    }
}

// The skip rule by mode: gated waits for every model, background for the
// speech model and a summary model under way; one that failed or has not
// started is shown, not passed by.
TEST_F(OnboardingFlowTest, TheModelPageIsSkippedByTheGateOfTheMode)
{
    struct Case
    {
        bool gated;
        bool ready;
        bool complete;
        Page page;
        bool summaryFailed = false;
        bool summaryUnderWay = true;
    };
    // The last two rows differ from the third only in the summary model: failed in one, not
    // started in the other. Each alone is enough to keep the page in background mode.
    const Case cases[] = {
        {true, true, false, Page::modelDownload},
        {true, true, true, Page::modelDownloadSkip},
        {false, true, false, Page::modelDownloadSkip},
        {false, false, false, Page::modelDownload},
        {false, true, false, Page::modelDownload, true},
        {false, true, false, Page::modelDownload, false, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // The counter moves on here, so the number in a failure message below is one past the
        // row's index: the first row prints 1.
        UserDefaults store(tempFile(QStringLiteral("m%1.ini").arg(n++)));
        FlowRig rig(store);
        rig.flow->setGatedDownload(c.gated);
        // Two advances lead from welcome through permissions to modelDownload.
        rig.state.advance();
        rig.state.advance();
        rig.downloads.ready = c.ready;
        rig.downloads.complete = c.complete;
        if (c.summaryUnderWay)
            rig.downloads.engine[ModelEngine::summary] = {DownloadProgress::EngineStatus::downloading, 4096};
        // Changes the status alone. The entry keeps the bytes set above, so a failed model is told
        // by its status and not by missing bytes.
        if (c.summaryFailed)
            rig.downloads.engine[ModelEngine::summary].status = DownloadProgress::EngineStatus::failed;
        rig.downloads.publish();
        EXPECT_EQ(rig.flow->page(), c.page) << n;
        if (c.page == Page::modelDownloadSkip) {
            // The empty view moves on as soon as it is up.
            EXPECT_TRUE(QTest::qWaitFor([&] { return rig.state.step() == Step::connectCalendar; }, 2000));
        } else {
            // Gives a wrongly queued skip the chance to run before the step is checked.
            QCoreApplication::processEvents();
            EXPECT_EQ(rig.state.step(), Step::modelDownload);
        }
    }
}

// The model gate opens while the page is up: the container's skip view and
// the page's own completion both report it. Onboarding advances once and
// finishes only from the calendar page.
TEST_F(OnboardingFlowTest, AnOpeningOfTheModelGateAdvancesOnce)
{
    FlowRig rig(defaults());
    // Comes before the advances so that the step views counted at the end are recorded from the
    // start.
    rig.flow->containerShown();
    rig.state.advance();
    rig.state.advance();
    ASSERT_EQ(rig.flow->page(), Page::modelDownload);
    rig.downloads.ready = true;
    rig.downloads.engine[ModelEngine::summary] = {DownloadProgress::EngineStatus::downloading, 4096};
    rig.downloads.publish(); // background mode: the gate opens
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.state.step() == Step::connectCalendar; }, 2000));
    // The page's completion arrives 1.25 s later, for the step it was shown for.
    rig.flow->continueFrom(Step::modelDownload);
    // continueFrom() acts only if the step it names is still the current one; modelDownload is
    // past by now, so the call is dropped.
    EXPECT_EQ(rig.state.step(), Step::connectCalendar);
    EXPECT_FALSE(rig.state.isComplete()) << "a late completion must not finish onboarding on the calendar page";
    // count() matches whole strings, so a step announced twice, once per report, would give 2.
    EXPECT_EQ(rig.events.count(QStringLiteral("Dranivo Onboarding Step Viewed connect_calendar")), 1);
    EXPECT_EQ(rig.events.count(QStringLiteral("Dranivo Onboarding Step Viewed model_download")), 1);
    rig.flow->continueFrom(Step::connectCalendar);
    EXPECT_TRUE(rig.state.isComplete());
    rig.flow->continueFrom(Step::connectCalendar);
    EXPECT_EQ(logLinesContaining(QStringLiteral("onboarding completed"), AppLog::Category::app, QStringLiteral("INFO")) >= 1, true);
}

// Settings' "Back to Welcome?" shows the container from the welcome page again.
TEST_F(OnboardingFlowTest, ResetReturnsTheFlowToTheWelcomePage)
{
    FlowRig rig(defaults());
    rig.state.advance();
    rig.state.advance();
    rig.state.advance();
    rig.flow->continueFrom(Step::connectCalendar);
    ASSERT_TRUE(rig.state.isComplete());
    // Attached after the walk to the end, so it counts only the page change that reset() causes.
    QSignalSpy pages(rig.flow.get(), &OnboardingFlow::pageChanged);
    rig.state.reset();
    EXPECT_EQ(rig.flow->page(), Page::welcome);
    EXPECT_EQ(pages.count(), 1);
    EXPECT_FALSE(rig.state.isComplete());
}
