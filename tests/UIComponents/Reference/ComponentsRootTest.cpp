#include "States/DesignMockEnvironment.h"
#include "Mocks/InPlaceWindows.h"
#include "Mocks/MockMeetingDetections.h"
#include "Kit/SoundEffect.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComponentsRoot : public TempDirTest
{
protected:
    QString defaultsFile() const { return tempFile(QStringLiteral("defaults.ini")); }
};

// A banner controller with its panel kept in place.
std::unique_ptr<MeetingDetectedBannerController> inPlaceBanner()
{
    MeetingDetectedBannerController::Dependencies d;
    d.makePanel = [](MeetingDetectedBannerViewState &) { return std::make_unique<InPlaceBannerPanel>(); };
    return std::make_unique<MeetingDetectedBannerController>(std::move(d));
}

// The hot key as the root holds it: how often a grab was made.
class CountingHotKey final : public HotKeyManager
{
public:
    void registerHotKey() override
    {
        if (m_registered)
            return;
        m_registered = true;
        ++registrations;
    }
    void unregisterHotKey() override { m_registered = false; }
    void setHandler(std::function<void()> handler) override { onHotKey = std::move(handler); }
    bool isRegistered() const override { return m_registered; }
    std::function<void()> onHotKey;
    int registrations = 0;

private:
    bool m_registered = false;
};

ReferenceFloatingWindows::Platform countingHotKey(CountingHotKey *&made)
{
    ReferenceFloatingWindows::Platform p;
    p.makeHotKey = [&made] {
        auto key = std::make_unique<CountingHotKey>();
        made = key.get();
        return std::unique_ptr<HotKeyManager>(std::move(key));
    };
    return p;
}

} // namespace

TEST_F(ComponentsRoot, ShowsOnboardingUntilItIsCompleteAndKeepsTheFlag)
{
    UserDefaults defaults(defaultsFile());
    ReferenceOnboardingState onboarding(defaults);
    MockMeetingDetections detections;
    auto banner = inPlaceBanner();
    NullHotKeyManager hotKey;
    ComponentsRootModel root(onboarding, detections, *banner, hotKey);
    EXPECT_EQ(root.page(), ComponentsRootModel::Page::Onboarding);
    QSignalSpy pageChanged(&root, &ComponentsRootModel::pageChanged);
    onboarding.complete();
    EXPECT_EQ(root.page(), ComponentsRootModel::Page::Main);
    EXPECT_EQ(pageChanged.count(), 1);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(false));
    onboarding.reset();
    EXPECT_EQ(root.page(), ComponentsRootModel::Page::Onboarding);
}

// The mock environment opens on the main view without writing the flag, so
// a reset from the gallery is what a later run sees.
TEST_F(ComponentsRoot, EnvironmentOpensOnTheMainViewAndStoresNothing)
{
    {
        DesignMockEnvironment env(defaultsFile(), tempPath());
        EXPECT_EQ(env.root()->page(), ComponentsRootModel::Page::Main);
        EXPECT_FALSE(env.defaults().contains(QStringLiteral("onboarding.completed.v1")));
        env.onboarding()->reset();
        EXPECT_EQ(env.root()->page(), ComponentsRootModel::Page::Onboarding);
    }
    DesignMockEnvironment again(defaultsFile(), tempPath());
    EXPECT_EQ(again.root()->page(), ComponentsRootModel::Page::Main);
    EXPECT_FALSE(again.defaults().boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(true));
}

TEST_F(ComponentsRoot, OnboardingStepsAndTheStoredFlag)
{
    UserDefaults defaults(defaultsFile());
    ReferenceOnboardingState state(defaults);
    using Step = OnboardingState::Step;
    EXPECT_EQ(state.step(), Step::welcome);
    EXPECT_FALSE(state.isComplete());
    for (Step next : {Step::permissions, Step::modelDownload, Step::connectCalendar}) {
        state.advance();
        EXPECT_EQ(state.step(), next);
        EXPECT_FALSE(state.isComplete());
    }
    state.advance();
    EXPECT_TRUE(state.isComplete());
    EXPECT_EQ(state.step(), Step::connectCalendar);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(false));
    // Once more: stored again, nothing else moves.
    defaults.remove(QStringLiteral("onboarding.completed.v1"));
    QSignalSpy changed(&state, &OnboardingState::isCompleteChanged);
    state.advance();
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(false));
    EXPECT_EQ(changed.count(), 0);
    state.reset();
    EXPECT_FALSE(state.isComplete());
    EXPECT_EQ(state.step(), Step::welcome);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("onboarding.completed.v1")).ok());
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("onboarding.completed.v1")).valueOr(true));
}

// One instance of each state object, handed out the same every time; the
// onboarding pages run over the environment's own objects; the preview
// calendar and the mock states write only the reference preferences.
TEST_F(ComponentsRoot, EnvironmentHandsOutItsOwnInstances)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    EXPECT_EQ(env.onboardingFlow()->state(), env.onboarding());
    EXPECT_EQ(env.onboardingFlow()->permissions(), env.permissions());
    EXPECT_EQ(env.onboardingFlow()->downloads(), env.modelDownload());
    EXPECT_EQ(env.property("folderStore").value<FolderStore *>(), env.folderStore());
    EXPECT_EQ(env.property("meetingDetection").value<MockMeetingDetections *>(), env.meetingDetection());
    EXPECT_TRUE(env.modelDownload()->isComplete());
    // The download step waits for both models in either mode.
    EXPECT_TRUE(env.onboardingFlow()->gatedDownload());
    env.appMode()->setOnboardingMode(AppMode::OnboardingMode::backgroundDownload);
    EXPECT_TRUE(env.onboardingFlow()->gatedDownload());
    EXPECT_EQ(env.folderStore()->filePath(), tempFile(QStringLiteral("folders.json")));

    // Every permission is granted: nothing is asked of the desktop.
    QCoreApplication::processEvents();
    using Status = Permissions::Status;
    EXPECT_EQ(env.permissions()->microphone(), Status::granted);
    EXPECT_EQ(env.permissions()->systemAudio(), Status::granted);
    EXPECT_EQ(env.permissions()->notifications(), Status::granted);
    EXPECT_FALSE(env.permissions()->notificationsRequested());
    // The preview calendar's sample account (its sign-in is simulated) is kept
    // in the reference preferences.
    EXPECT_TRUE(QTest::qWaitFor([&] { return env.defaults().contains(QStringLiteral("calendar.primaryEmail")); }, 10000));

    // "Back to Welcome": the download at zero, onboarding at its first page.
    env.restartOnboarding();
    EXPECT_EQ(env.root()->page(), ComponentsRootModel::Page::Onboarding);
    EXPECT_EQ(env.onboarding()->step(), OnboardingState::Step::welcome);
    EXPECT_FALSE(env.modelDownload()->isComplete());
    EXPECT_DOUBLE_EQ(env.modelDownload()->overallProgress(), 0.0);

    // The what's-new flag follows whether a layout is previewed, not which.
    EXPECT_FALSE(env.whatsNewActive());
    EXPECT_FALSE(env.showSendFeedback());
    QSignalSpy whatsNew(&env, &DesignMockEnvironment::whatsNewActiveChanged);
    env.appUpdate()->previewWhatsNew(AppUpdateState::WhatsNewStyle::grid);
    EXPECT_TRUE(env.whatsNewActive());
    env.appUpdate()->previewWhatsNew(AppUpdateState::WhatsNewStyle::loom);
    EXPECT_EQ(whatsNew.count(), 1);
    env.appUpdate()->closeWhatsNewPreview();
    EXPECT_FALSE(env.whatsNewActive());
    EXPECT_EQ(whatsNew.count(), 2);
}

// What the gallery changes is there after a restart, in its own files; the
// delete sequence leaves no note filed in a folder that is gone.
TEST_F(ComponentsRoot, FoldersAndSwitchesOutliveARestart)
{
    QUuid kept;
    bool detection = false;
    {
        DesignMockEnvironment env(defaultsFile(), tempPath());
        detection = !env.meetingDetection()->enabled();
        env.meetingDetection()->setEnabled(detection);
        env.meetingDetection()->setZoomEnabled(false);
        kept = env.folderStore()->createFolder(QStringLiteral("Plans"))->id;
        const QUuid gone = env.folderStore()->createFolder(QStringLiteral("Old"))->id;
        const QUuid note = env.notesStore()->notes().at(0).id;
        env.notesStore()->moveNote(note, gone);
        env.deleteFolder(gone.toString(QUuid::WithoutBraces));
        env.deleteFolder(QStringLiteral("not an id"));
        EXPECT_FALSE(env.notesStore()->notes().at(0).folderId);
        EXPECT_EQ(env.folderStore()->count(), 1);
    }
    DesignMockEnvironment again(defaultsFile(), tempPath());
    ASSERT_EQ(again.folderStore()->count(), 1);
    EXPECT_EQ(again.folderStore()->folders()[0].id, kept);
    EXPECT_EQ(again.meetingDetection()->enabled(), detection);
    EXPECT_FALSE(again.meetingDetection()->zoomEnabled());
    EXPECT_TRUE(QFile::exists(tempFile(QStringLiteral("folders.json"))));
}

TEST_F(ComponentsRoot, AccentIsDarkUntilSetAndNamedAsTheDesignLayerNamesIt)
{
    UserDefaults defaults(defaultsFile());
    ReferenceOnboardingState onboarding(defaults);
    MockMeetingDetections detections;
    auto banner = inPlaceBanner();
    NullHotKeyManager hotKey;
    ComponentsRootModel root(onboarding, detections, *banner, hotKey);
    EXPECT_EQ(root.buttonAccent(), ComponentsRootModel::ButtonAccentStyle::Dark);
    EXPECT_EQ(root.accentName(), QStringLiteral("dark"));
    QSignalSpy changed(&root, &ComponentsRootModel::buttonAccentChanged);
    root.setButtonAccent(ComponentsRootModel::ButtonAccentStyle::Velmora);
    root.setButtonAccent(ComponentsRootModel::ButtonAccentStyle::Velmora);
    EXPECT_EQ(root.accentName(), QStringLiteral("velmora"));
    EXPECT_EQ(changed.count(), 1);
}

// The environment's root takes the stored mode's accent (velmora when none
// is stored) and writes the choice through, so a restart keeps it.
TEST_F(ComponentsRoot, EnvironmentAccentIsTheStoredMode)
{
    {
        DesignMockEnvironment env(defaultsFile(), tempPath());
        EXPECT_EQ(env.root()->buttonAccent(), ComponentsRootModel::ButtonAccentStyle::Velmora);
        EXPECT_FALSE(env.defaults().contains(QStringLiteral("buttonAccentStyle")));
        QSignalSpy changed(env.root(), &ComponentsRootModel::buttonAccentChanged);
        env.root()->setButtonAccent(ComponentsRootModel::ButtonAccentStyle::Dark);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(env.appMode()->buttonAccentStyle(), AppMode::ButtonAccentStyle::dark);
        EXPECT_EQ(env.defaults().stringValue(QStringLiteral("buttonAccentStyle")).valueOr({}), QStringLiteral("dark"));
    }
    DesignMockEnvironment again(defaultsFile(), tempPath());
    EXPECT_EQ(again.root()->accentName(), QStringLiteral("dark"));
}

TEST_F(ComponentsRoot, BannerFollowsTheDetectionWhileShown)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    ComponentsRootModel &root = *env.root();
    MockMeetingDetections &detections = *env.meetingDetection();
    MeetingDetectedBannerController &banner = *env.banner();
    QSignalSpy presented(&banner, &MeetingDetectedBannerController::presented);

    // Not on screen: nothing follows.
    detections.detect(QStringLiteral("zoom"));
    EXPECT_FALSE(banner.isShowing());

    // Coming on screen takes the detection there is now.
    root.appear();
    EXPECT_TRUE(banner.isShowing());
    EXPECT_EQ(banner.sourceKey(), QStringLiteral("audio.us.zoom.xos"));
    EXPECT_EQ(presented.count(), 1);

    // The same application again: the same banner stays.
    detections.detect(QStringLiteral("zoom"));
    EXPECT_EQ(presented.count(), 1);

    // Another application replaces it.
    detections.detect(QStringLiteral("teams"));
    EXPECT_EQ(banner.sourceKey(), QStringLiteral("audio.com.microsoft.teams2"));
    EXPECT_EQ(presented.count(), 2);

    // Cleared: dismissed.
    detections.clearDetection();
    EXPECT_FALSE(banner.isShowing());
}

TEST_F(ComponentsRoot, HotKeyIsHeldWhileShownAndBannerAndPanelGoWithTheRoot)
{
    CountingHotKey *hotKey = nullptr;
    DesignMockEnvironment env(defaultsFile(), tempPath(), countingHotKey(hotKey));
    ASSERT_TRUE(hotKey);
    ComponentsRootModel &root = *env.root();

    root.appear();
    root.appear(); // a registration that exists stays in place
    EXPECT_TRUE(hotKey->isRegistered());
    EXPECT_EQ(hotKey->registrations, 1);

    // The key toggles the panel.
    ASSERT_TRUE(hotKey->onHotKey);
    hotKey->onHotKey();
    EXPECT_TRUE(env.quickAccess()->isVisible());

    env.meetingDetection()->detect(QStringLiteral("zoom"));
    ASSERT_TRUE(env.banner()->isShowing());
    root.disappear();
    EXPECT_FALSE(hotKey->isRegistered());
    EXPECT_FALSE(env.banner()->isShowing());
    EXPECT_FALSE(env.quickAccess()->isVisible());
    EXPECT_FALSE(root.onScreen());

    // Off screen, detections change nothing; back on screen, the key is held again.
    env.meetingDetection()->detect(QStringLiteral("teams"));
    EXPECT_FALSE(env.banner()->isShowing());
    root.appear();
    EXPECT_EQ(hotKey->registrations, 2);
    EXPECT_EQ(env.banner()->sourceKey(), QStringLiteral("audio.com.microsoft.teams2"));
}

TEST(SoundEffect, RawValuesAreExactAndTheFileIsAResource)
{
    using SoundEffect::Effect;
    EXPECT_EQ(SoundEffect::rawValue(Effect::introOpenLogo), QStringLiteral("intro-open-logo"));
    EXPECT_EQ(SoundEffect::fromRawValue(QStringLiteral("intro-open-logo")), Effect::introOpenLogo);
    for (const char *other : {"intro-open-logo ", "Intro-Open-Logo", "", "intro_open_logo"})
        EXPECT_FALSE(SoundEffect::fromRawValue(QString::fromLatin1(other))) << other;
    const QUrl url = SoundEffect::resource(Effect::introOpenLogo);
    EXPECT_TRUE(QFile::exists(QLatin1Char(':') + url.path())) << url.toString().toStdString();
}
