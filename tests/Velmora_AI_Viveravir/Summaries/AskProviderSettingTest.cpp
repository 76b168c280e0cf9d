/*
 * Checks that the chosen assistant survives reopening the same defaults file, that an unknown name
 * is refused without a change signal, and that an unknown stored name reads back as the default.
 */
#include "Foundation/UserDefaults.h"
#include "Summaries/AskProviderSetting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class AskProviderSettingTest : public TempDirTest
{
};

TEST_F(AskProviderSettingTest, KeptAcrossLaunchesAndUnknownValuesReadAsClaude)
{
    const QString file = tempFile(QStringLiteral("defaults.ini"));
    {
        UserDefaults defaults(file);
        AskProviderSetting setting(defaults);
        EXPECT_EQ(setting.providerRaw(), QStringLiteral("claude"));
        int changes = 0;
        QObject::connect(&setting, &AskProviderSetting::providerRawChanged, [&] { ++changes; });
        setting.setProviderRaw(QStringLiteral("perplexity"));
        setting.setProviderRaw(QStringLiteral("not-an-assistant")); // refused
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(setting.providerRaw(), QStringLiteral("perplexity"));
    }
    {
        UserDefaults defaults(file);
        EXPECT_EQ(AskProviderSetting(defaults).providerRaw(), QStringLiteral("perplexity"));
        // Written straight to the defaults, past the setter's check, so the stored value itself is
        // unknown. The read then falls back to "claude".
        defaults.setString(QString::fromUtf8(AskProviderSetting::key), QStringLiteral("gemini"));
        EXPECT_EQ(AskProviderSetting(defaults).providerRaw(), QStringLiteral("claude"));
    }
}
