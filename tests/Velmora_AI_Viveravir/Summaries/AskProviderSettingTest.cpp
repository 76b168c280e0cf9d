#include "Foundation/UserDefaults.h"
#include "Summaries/AskProviderSetting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class AskProviderSettingTest : public TempDirTest
{
};

TEST_F(AskProviderSettingTest, KeptAcrossLaunchesAndUnknownValuesReadAsClaude)
{
    const QString file = tempFile("defaults.ini");
    {
        UserDefaults defaults(file);
        AskProviderSetting setting(defaults);
        EXPECT_EQ(setting.providerRaw(), "claude");
        int changes = 0;
        QObject::connect(&setting, &AskProviderSetting::providerRawChanged, [&] { ++changes; });
        setting.setProviderRaw("perplexity");
        setting.setProviderRaw("not-an-assistant"); // refused
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(setting.providerRaw(), "perplexity");
    }
    {
        UserDefaults defaults(file);
        EXPECT_EQ(AskProviderSetting(defaults).providerRaw(), "perplexity");
        defaults.setString(AskProviderSetting::key, "gemini");
        EXPECT_EQ(AskProviderSetting(defaults).providerRaw(), "claude");
    }
}
