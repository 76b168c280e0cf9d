#include "Reference/DesignMockEnvironment.h"
#include "Reference/SoundEffect.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ComponentsRoot : public TempDirTest
{
protected:
    QString defaultsFile() const { return tempFile(QStringLiteral("defaults.ini")); }
};

} // namespace

TEST_F(ComponentsRoot, ShowsOnboardingUntilItIsCompleteAndKeepsTheFlag)
{
    UserDefaults defaults(defaultsFile());
    ReferenceOnboardingState onboarding(defaults);
    MockMeetingDetections detections;
    ReferenceBannerController banner;
    ReferenceHotKeyManager hotKey;
    ComponentsRootModel root(onboarding, detections, banner, hotKey);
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

TEST_F(ComponentsRoot, AccentIsDarkUntilSetAndNamedAsTheDesignLayerNamesIt)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    ComponentsRootModel &root = *env.root();
    EXPECT_EQ(root.buttonAccent(), ComponentsRootModel::ButtonAccentStyle::Dark);
    EXPECT_EQ(root.accentName(), QStringLiteral("dark"));
    QSignalSpy changed(&root, &ComponentsRootModel::buttonAccentChanged);
    root.setButtonAccent(ComponentsRootModel::ButtonAccentStyle::Velmora);
    root.setButtonAccent(ComponentsRootModel::ButtonAccentStyle::Velmora);
    EXPECT_EQ(root.accentName(), QStringLiteral("velmora"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ComponentsRoot, BannerFollowsTheDetectionWhileShown)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    ComponentsRootModel &root = *env.root();
    MockMeetingDetections &detections = *env.meetingDetection();
    ReferenceBannerController &banner = *env.banner();

    // Not on screen: nothing follows.
    detections.detect(QStringLiteral("Zoom"), QStringLiteral("us.zoom.xos"));
    EXPECT_FALSE(banner.showing());

    // Coming on screen takes the detection there is now.
    root.appear();
    EXPECT_TRUE(banner.showing());
    EXPECT_EQ(banner.bundleID(), QStringLiteral("us.zoom.xos"));
    EXPECT_EQ(banner.dismissalStarts(), 1);

    // The same application again: one banner, its dismissal starts over.
    QSignalSpy replaced(&banner, &ReferenceBannerController::bannerChanged);
    detections.detect(QStringLiteral("Zoom"), QStringLiteral("us.zoom.xos"));
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(banner.dismissalStarts(), 2);

    // Another application replaces it.
    detections.detect(QStringLiteral("Microsoft Teams"), QStringLiteral("com.microsoft.teams2"));
    EXPECT_EQ(banner.bundleID(), QStringLiteral("com.microsoft.teams2"));
    EXPECT_EQ(replaced.count(), 1);

    // Cleared: dismissed; cleared again with none up: nothing changes.
    detections.clearDetection();
    EXPECT_FALSE(banner.showing());
    EXPECT_EQ(replaced.count(), 2);
    detections.clearDetection();
    EXPECT_EQ(replaced.count(), 2);
}

TEST_F(ComponentsRoot, HotKeyIsHeldWhileShownAndBannerGoesWithTheRoot)
{
    DesignMockEnvironment env(defaultsFile(), tempPath());
    ComponentsRootModel &root = *env.root();
    ReferenceHotKeyManager &hotKey = *env.hotKey();

    root.appear();
    root.appear(); // a registration that exists stays in place
    EXPECT_TRUE(hotKey.registered());
    EXPECT_EQ(hotKey.registrations(), 1);

    env.meetingDetection()->detect(QStringLiteral("Zoom"), QStringLiteral("us.zoom.xos"));
    ASSERT_TRUE(env.banner()->showing());
    root.disappear();
    EXPECT_FALSE(hotKey.registered());
    EXPECT_FALSE(env.banner()->showing());
    EXPECT_FALSE(root.onScreen());

    // Off screen, detections change nothing; back on screen, the key is held again.
    env.meetingDetection()->detect(QStringLiteral("Microsoft Teams"), QStringLiteral("com.microsoft.teams2"));
    EXPECT_FALSE(env.banner()->showing());
    root.appear();
    EXPECT_EQ(hotKey.registrations(), 2);
    EXPECT_EQ(env.banner()->bundleID(), QStringLiteral("com.microsoft.teams2"));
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
