/*
 * Checks how AppMode reads its two choices from the stored settings, falls back when they are
 * missing or unknown, and writes them on assignment. The tests start from a settings file in a
 * temporary folder and build a new AppMode whenever stored values should be read afresh, as a new
 * launch would.
 */
#include "Foundation/UserDefaults.h"
#include "Shell/AppMode.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AppModeTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, before tempFile is asked for a path.
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }
    std::unique_ptr<UserDefaults> defaults;
};

} // namespace

// The keys are looked up after both getters have run: falling back to a default must not store it,
// or a later change of the default would not reach this user.
TEST_F(AppModeTest, FirstLaunchWritesNothing)
{
    AppMode mode(*defaults);
    EXPECT_EQ(mode.onboardingMode(), AppMode::OnboardingMode::backgroundDownload);
    EXPECT_EQ(mode.buttonAccentStyle(), AppMode::ButtonAccentStyle::velmora);
    EXPECT_FALSE(defaults->contains(QStringLiteral("onboardingMode")));
    EXPECT_FALSE(defaults->contains(QStringLiteral("buttonAccentStyle")));
}

TEST_F(AppModeTest, OnlyExactRawValuesAreRead)
{
    const struct
    {
        // Raw text to store and the value expected back. "Gated download" is the title shown to
        // people, not the stored form, so it falls back just like wrong capitals do.
        const char *onboarding;
        const char *accent;
        AppMode::OnboardingMode mode;
        AppMode::ButtonAccentStyle style;
    } cases[] = {
        {"gatedDownload", "dark", AppMode::OnboardingMode::gatedDownload, AppMode::ButtonAccentStyle::dark},
        {"Gated download", "Dark", AppMode::OnboardingMode::backgroundDownload, AppMode::ButtonAccentStyle::velmora},
        {"gateddownload", "DARK", AppMode::OnboardingMode::backgroundDownload, AppMode::ButtonAccentStyle::velmora},
        {"backgroundDownload", "velmora", AppMode::OnboardingMode::backgroundDownload, AppMode::ButtonAccentStyle::velmora},
    };
    for (const auto &c : cases) {
        defaults->setString(QStringLiteral("onboardingMode"), QLatin1String(c.onboarding));
        defaults->setString(QStringLiteral("buttonAccentStyle"), QLatin1String(c.accent));
        AppMode mode(*defaults);
        EXPECT_EQ(mode.onboardingMode(), c.mode) << c.onboarding;
        EXPECT_EQ(mode.buttonAccentStyle(), c.style) << c.accent;
    }
    // A number under the key is not taken as an index into the choices; it gives the default too.
    defaults->setInt(QStringLiteral("onboardingMode"), 1);
    EXPECT_EQ(AppMode(*defaults).onboardingMode(), AppMode::OnboardingMode::backgroundDownload);
}

TEST_F(AppModeTest, AssignmentsAreStoredAtOnceAndReadBack)
{
    AppMode mode(*defaults);
    QSignalSpy accent(&mode, &AppMode::buttonAccentStyleChanged);
    QSignalSpy onboarding(&mode, &AppMode::onboardingModeChanged);
    mode.setButtonAccentStyle(AppMode::ButtonAccentStyle::dark);
    EXPECT_EQ(defaults->stringValue(QStringLiteral("buttonAccentStyle")).value, QStringLiteral("dark"));
    EXPECT_EQ(accent.count(), 1);
    // The same value assigned again is written too (and tells nobody).
    mode.setOnboardingMode(AppMode::OnboardingMode::backgroundDownload);
    // The mode already had this value by default, but the key was absent, so the assignment still
    // has to write it.
    EXPECT_EQ(defaults->stringValue(QStringLiteral("onboardingMode")).value, QStringLiteral("backgroundDownload"));
    EXPECT_EQ(onboarding.count(), 0);
    mode.setOnboardingMode(AppMode::OnboardingMode::gatedDownload);
    EXPECT_EQ(onboarding.count(), 1);

    // A second object shows that the values come from the settings and not from the first object's
    // memory.
    AppMode later(*defaults);
    EXPECT_EQ(later.buttonAccentStyle(), AppMode::ButtonAccentStyle::dark);
    EXPECT_EQ(later.onboardingMode(), AppMode::OnboardingMode::gatedDownload);
    EXPECT_EQ(AppMode::title(AppMode::OnboardingMode::gatedDownload), QStringLiteral("Gated download"));
    EXPECT_EQ(AppMode::title(AppMode::ButtonAccentStyle::velmora), QStringLiteral("Velmora blue"));
    // This constant is dark, although an AppMode without a stored style gives velmora; the two are
    // not interchangeable.
    EXPECT_EQ(AppMode::environmentDefaultAccent, AppMode::ButtonAccentStyle::dark);
}
